// Find first: which search patterns find a normal file, case-blind and with
// wildcards, and what is not a normal file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/pc/dos_names.h"
#include "platform/pc/platform.h"
#include "tests/support/scratch_dir.h"

namespace {

// Tests the search in two layers. The table rows go to name_matches_pattern, which compares a
// pattern with a bare name and touches no file. The FindFirst tests then give dos_find_first whole
// paths in a scratch directory, where the directory part has to be resolved and the kind of file
// counts as well; a return of 0 means found.
struct PatternCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class Pattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Pattern, MatchesNamesAsDosDid) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(name_matches_pattern(c.pattern, c.name), c.matches)
        << c.pattern << " against " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pattern,
    ::testing::Values(
        PatternCase{"README.TXT", "readme.txt", true},
        PatternCase{"readme.txt", "README.TXT", true},
        PatternCase{"README.TXT", "readme.txt~", false}, PatternCase{"*.TXT", "guide.txt", true},
        PatternCase{"*.TXT", "a.b.txt", true}, PatternCase{"*.TXT", "guide.text", false},
        PatternCase{"A?C.*", "abc.doc", true}, PatternCase{"A?C.*", "abc", true},
        PatternCase{"A?C.*", "ac.doc", false}, PatternCase{"A?C.*", "abbc.doc", false},
        PatternCase{"*.*", "makefile", true}, PatternCase{"*.*", "x.y", true},
        PatternCase{"*", "anything.at.all", true}, PatternCase{"*A*B*", "xxaxxbxx", true},
        PatternCase{"*A*B*", "xxbxxaxx", false}, PatternCase{"??", "abc", false},
        PatternCase{"", "a", false}));

class FindFirst : public ::testing::Test {
  protected:
    ScratchDir dir;

    bool finds(const std::string& spec) {
        return dos_find_first(spec.c_str(), kNormalFileAttribute) == 0;
    }
};

TEST_F(FindFirst, FindsFilesCaseBlindWithWildcards) {
    dir.write("guide.txt", "x");

    EXPECT_TRUE(finds(dir.file("GUIDE.TXT")));
    EXPECT_TRUE(finds(dir.file("*.TXT")));
    EXPECT_TRUE(finds(dir.file("G?IDE.*")));
    EXPECT_FALSE(finds(dir.file("*.DOC")));
}

TEST_F(FindFirst, ResolvesTheDirectoryPartCaseBlindWithBackslashes) {
    dir.write("docs/manual/intro.txt", "x");

    EXPECT_TRUE(finds(dir.file("DOCS/MANUAL/INTRO.TXT")));
    // Slashes from the scratch path and backslashes meet in one spec, and both must separate
    // directories.
    EXPECT_TRUE(finds(dir.path() + "\\Docs\\Manual\\*.*"));
    EXPECT_FALSE(finds(dir.file("DOCS/OTHER/*.*")));
}

TEST_F(FindFirst, DirectoriesAndDotFilesAreNotNormalFiles) {
    dir.make_dir("chapter.txt");
    dir.write(".hidden.txt", "x");

    EXPECT_FALSE(finds(dir.file("CHAPTER.TXT")));
    // Both names fit this pattern, so only being a directory or starting with a dot keeps them
    // out.
    EXPECT_FALSE(finds(dir.file("*.TXT")));
    EXPECT_FALSE(finds(dir.file(".HIDDEN.TXT")));
}

TEST_F(FindFirst, ReadOnlyFilesMatch) {
    std::string path = dir.write("locked.txt", "x");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);

    EXPECT_TRUE(finds(dir.file("LOCKED.TXT")));
}

TEST_F(FindFirst, EmptySpecOrDirectoryOnlyFindsNothing) {
    dir.write("a.txt", "x");

    EXPECT_FALSE(finds(""));
    // The directory exists, but nothing follows the slash to search for.
    EXPECT_FALSE(finds(dir.path() + "/"));
    EXPECT_FALSE(finds(dir.file("missing/*.*")));
}

TEST_F(FindFirst, ABareNameSearchesTheCurrentDirectory) {
    dir.write("here.txt", "x");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);

    // The current directory belongs to the whole process. The results are therefore kept in
    // variables and checked only after the old directory is restored.
    bool found = finds("HERE.TXT");
    bool found_missing = finds("THERE.TXT");

    ASSERT_EQ(chdir(previous), 0);
    EXPECT_TRUE(found);
    EXPECT_FALSE(found_missing);
}

}  // namespace
