// Writes the configuration file named on the command line through TKrvIniFile, over and over,
// alternating between two images (IniKillTest's "old" and "new" files), until it is killed. Prints
// "ready" once the first write is done.

#include "IniKillImages.h"
#include "KrvIniFiles.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    TKrvIniFile ini(QString::fromLocal8Bit(argv[1]));
    for (unsigned round = 0;; ++round) {
        ini.SetText(inikill::Image(round % 2));
        if (!ini.UpdateFile()) {
            std::fprintf(stderr, "%s\n", qPrintable(ini.LastError()));
            return 1;
        }
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
