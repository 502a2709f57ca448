// Running programs: what the host is asked to run, and how the screen
// behaves around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

using Argv = std::vector<std::string>;

class Programs : public PcTest {
  protected:
    // The argument list holds just the program's name and the closing null, so a child's recorded
    // arguments show what dos_spawn_path itself chose.
    int spawn(const char* program) {
        const char* argv[] = {program, nullptr};
        return dos_spawn_path(program, argv);
    }
};

TEST_F(Programs, CommandComRunsTheUsersShellAndResumesAtOnce) {
    pc().environment["SHELL"] = "/bin/bash";
    // A status other than 0 shows that the child's own result comes back, not a plain success.
    host.child_status = 7;

    EXPECT_EQ(spawn("command.com"), 7);
    // The name is matched whatever its case, so both spellings become the user's shell.
    EXPECT_EQ(spawn("COMMAND.COM"), 7);

    EXPECT_EQ(host.children(), (std::vector<Argv>{{"/bin/bash"}, {"/bin/bash"}}));
    EXPECT_EQ(host.child_screens().front(), ChildScreen::resume_at_once);
}

TEST_F(Programs, CommandComWithoutShellRunsSh) {
    spawn("command.com");
    // An empty SHELL counts as an unset one: both calls fall back to sh.
    pc().environment["SHELL"] = "";
    spawn("command.com");

    EXPECT_EQ(host.children(), (std::vector<Argv>{{"sh"}, {"sh"}}));
}

TEST_F(Programs, OtherProgramsRunAsNamedWithTheirArguments) {
    const char* argv[] = {"pmap", "/s", nullptr};

    dos_spawn_path("pmap", argv);

    EXPECT_EQ(host.children(), (std::vector<Argv>{{"pmap", "/s"}}));
}

TEST_F(Programs, ChildCouldNotStartGivesMinusOne) {
    host.child_status = -1;

    EXPECT_EQ(spawn("command.com"), -1);
}

TEST_F(Programs, SystemRunsTheComspecInterpreterAndKeepsItsOutputUntilAKey) {
    pc().environment["COMSPEC"] = "/bin/sh";

    EXPECT_EQ(dos_system("pmap /s"), 0);

    // The command line stays one argument after -c, so splitting it into words is left to the
    // interpreter.
    EXPECT_EQ(host.children(), (std::vector<Argv>{{"/bin/sh", "-c", "pmap /s"}}));
    EXPECT_EQ(host.child_screens().front(), ChildScreen::keep_until_key);
}

TEST_F(Programs, HostSystemRunsShWhateverComspecSaysAndKeepsItsOutputUntilAKey) {
    // A shell other than sh, so that the expected sh proves COMSPEC is not consulted.
    pc().environment["COMSPEC"] = "/bin/bash";

    EXPECT_EQ(host_system("pmap $PPID"), 0);

    EXPECT_EQ(host.children(), (std::vector<Argv>{{"sh", "-c", "pmap $PPID"}}));
    EXPECT_EQ(host.child_screens().front(), ChildScreen::keep_until_key);
}

TEST_F(Programs, SystemWithoutComspecRunsNothing) {
    EXPECT_EQ(dos_system("pmap /s"), -1);
    // First unset, now empty: either way the call gives -1 and no child reaches the host.
    pc().environment["COMSPEC"] = "";
    EXPECT_EQ(dos_system("pmap /s"), -1);

    EXPECT_TRUE(host.children().empty());
}

TEST_F(Programs, TheScreenIsShownBeforeAChildRuns) {
    pc().environment["COMSPEC"] = "/bin/sh";

    spawn("command.com");
    dos_system("true");

    // One present for each child, by way of dos_spawn_path and of dos_system alike.
    EXPECT_EQ(host.presents(), 2);
}

TEST_F(Programs, APrintJobEndsBeforeAChildRuns) {
    ScratchDir dir;
    std::string out = dir.file("printed");
    pc().environment["KORVANE_PRINTER"] = "|cat > '" + out + "'";
    for (char ch : std::string("page"))
        dos_fputc(ch, dos_stdprn());

    // No key is read here, so only the spawn can end the job; the file is read straight after, so
    // cat must have written it by the time the spawn returns.
    spawn("command.com");

    EXPECT_EQ(ScratchDir::read(out), "page");
}

}  // namespace
