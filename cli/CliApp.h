#pragma once
// kalendo-cli as a function: arguments and streams in, exit status out (0 success, 2 bad input).
// Every failure ends as one "kalendo-cli: message" line on the error stream, never as a partial
// result on the output stream.

#include <cstdio>

int RunKalendoCli(int argc, const char *const *argv, std::FILE *in, std::FILE *out, std::FILE *err);
