#include "CliApp.h"

#include <cstdio>

int main(int argc, char **argv)
{
    return RunKalendoCli(argc, argv, stdin, stdout, stderr);
}
