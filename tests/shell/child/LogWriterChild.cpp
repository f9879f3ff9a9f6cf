// Saves the log named on the command line through SaveLogFile, over and over, alternating between
// two logs (LogKillTest's "old" and "new" files), until it is killed. Prints "ready" once the
// first save is done.

#include "LogKillImages.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QStringList lines[2] = {logkill::Lines(0), logkill::Lines(1)};
    for (unsigned round = 0;; ++round) {
        QString error;
        if (!SaveLogFile(path, lines[round % 2], logkill::Encoding(static_cast<int>(round % 2)), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
