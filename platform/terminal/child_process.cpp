// The child program: fork, exec along PATH, wait. A close-on-exec pipe tells
// a failed exec (the child writes its errno) from a program that ran and
// failed (the pipe closes without a word).
#include "platform/terminal/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/host_signals.h"

namespace {

constexpr int kExecFailedStatus = 127;

[[noreturn]] void exec_child(const std::vector<std::string>& argv, int tty_fd, int report_fd) {
    host_signals::reset_for_child();
    for (int standard_fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // dup2 onto itself changes nothing, close-on-exec included.
        if (standard_fd == tty_fd) {
            fcntl(tty_fd, F_SETFD, 0);
        } else {
            dup2(tty_fd, standard_fd);
        }
    }
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    int error = errno;
    [[maybe_unused]] ssize_t written = write(report_fd, &error, sizeof error);
    _exit(kExecFailedStatus);
}

bool exec_failed(int report_fd) {
    int error = 0;
    ssize_t got;
    do {
        got = read(report_fd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got > 0;
}

// Waits until the child ends; a stopped child stops this process too.
int wait_for(pid_t child) {
    while (true) {
        int status = 0;
        pid_t waited = waitpid(child, &status, WUNTRACED);
        if (waited < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        if (WIFSTOPPED(status)) {
            host_signals::stop_process();
            kill(child, SIGCONT);
        }
    }
}

class SignalIgnored {
  public:
    explicit SignalIgnored(int signal_number) : signal_number_(signal_number) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(signal_number_, &ignore, &previous_);
    }
    ~SignalIgnored() { sigaction(signal_number_, &previous_, nullptr); }
    SignalIgnored(const SignalIgnored&) = delete;
    SignalIgnored& operator=(const SignalIgnored&) = delete;

  private:
    int signal_number_;
    struct sigaction previous_ {};
};

// An interactive shell moves the terminal's foreground to a process group
// of its own; one that dies without giving it back would leave this process
// in the background, unable to read keys.
void reclaim_foreground(int tty_fd) {
    if (tcgetpgrp(tty_fd) == getpgrp()) return;
    SignalIgnored background_write(SIGTTOU);
    tcsetpgrp(tty_fd, getpgrp());
}

}  // namespace

int run_program(const std::vector<std::string>& argv, int tty_fd) {
    if (argv.empty() || argv[0].empty()) return -1;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    bool foreground = tcgetpgrp(tty_fd) == getpgrp();
    SignalIgnored interrupt(SIGINT);
    SignalIgnored quit(SIGQUIT);
    pid_t child = fork();
    if (child == 0) exec_child(argv, tty_fd, report[1]);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return -1;
    }
    bool failed = exec_failed(report[0]);
    close(report[0]);
    int status = wait_for(child);
    if (foreground) reclaim_foreground(tty_fd);
    return failed ? -1 : status;
}
