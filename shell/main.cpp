#include "GeneralAppStart.h"

int main(int argc, char **argv)
{
    // The portable switch (GeneralDS.h) is fixed at build time, before anything else runs.
    return TAppStartup::Run(argc, argv);
}
