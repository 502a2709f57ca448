// Running a program on the user's terminal and waiting for it (F10's shell,
// ALT-G's command interpreter).
#pragma once

#include <string>
#include <vector>

// Runs argv[0], looked up along PATH, with the terminal as its standard
// input, output and error, and waits for it. While it runs, SIGINT and
// SIGQUIT (typed at the terminal, meant for the child) leave this process
// alone; should the child stop (Ctrl-Z), this process stops with it and
// continues it when it is itself continued. The result is the child's exit
// status, 128 plus the signal that ended it, or -1 when it could not start.
int run_program(const std::vector<std::string>& argv, int tty_fd);
