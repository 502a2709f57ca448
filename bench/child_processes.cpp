// fork and exec, with the child's standard output on a pipe that the
// parent reads to the end.
#include "bench/child_processes.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "bench/bench_clock.h"

namespace {

[[noreturn]] void exec_program(const std::vector<std::string>& argv, int output_fd) {
    dup2(output_fd, STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// The child's exit status as waitpid gives it.
int wait_for(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Runs argv with its standard output on a pipe that is read to its end,
// into output when given: the child's exit status, or -1 when it did not
// start. (GNU grep that writes to /dev/null stops at its first match, -c
// or not; a pipe has it count them all, as a user's terminal does.)
int run_reading_output(const std::vector<std::string>& argv, std::string* output) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) exec_program(argv, pipe_fds[1]);
    close(pipe_fds[1]);
    char chunk[4096];
    for (ssize_t got; (got = read(pipe_fds[0], chunk, sizeof chunk)) > 0;) {
        if (output) output->append(chunk, static_cast<size_t>(got));
    }
    close(pipe_fds[0]);
    return child > 0 ? wait_for(child) : -1;
}

}  // namespace

double time_program(const std::vector<std::string>& argv) {
    const auto start = std::chrono::steady_clock::now();
    const int status = run_reading_output(argv, nullptr);
    const double seconds = seconds_since(start);
    // grep -c exits 1 when it counts nothing: that is a run, not a failure.
    const bool ran = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) != 127;
    return ran ? seconds : -1;
}

int start_program(const std::vector<std::string>& argv, int* output) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) exec_program(argv, pipe_fds[1]);
    close(pipe_fds[1]);
    *output = pipe_fds[0];
    return child;
}

void wait_for_program(int pid) {
    if (pid > 0) wait_for(pid);
}

std::string program_output(const std::vector<std::string>& argv) {
    std::string output;
    run_reading_output(argv, &output);
    return output;
}
