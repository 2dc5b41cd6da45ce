#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumen::test {

// Whether a program of that name is on the PATH.
bool OnPath(const std::string& program);

// All that the file holds; empty when it cannot be read.
std::string FileText(const std::filesystem::path& file);

// Starts a program with a few more environment variables, its output going to a file. The descriptor
// `inherited`, when given, reaches the program as descriptor 3, and `input` as its standard input.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::filesystem::path& output, int inherited = -1, int input = -1);

// A loopback port that is free, with its neighbour, which the room service takes.
int FreePortPair();

// Its exit code, or -1 when a signal ended it.
int Wait(pid_t child);
void Stop(pid_t child);

}  // namespace lumen::test
