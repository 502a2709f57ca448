// Other programs run by the benchmark: the tools it compares with, the
// generator, and itself in a fresh process for each file.
#pragma once

#include <string>
#include <vector>

// Runs argv[0] (looked up along PATH) and waits for it, its output read
// and thrown away; the seconds it took, or a negative figure when it could
// not run.
double time_program(const std::vector<std::string>& argv);
// Starts argv[0] with its standard output into a pipe, whose reading end
// is *output (close-on-exec); its process, or -1.
int start_program(const std::vector<std::string>& argv, int* output);
// Waits for a program that start_program started.
void wait_for_program(int pid);
// Runs argv[0] and gives what it wrote to its standard output.
std::string program_output(const std::vector<std::string>& argv);
