#include "GeneralAppStart.h"
#include "ModulePages.h"
#include "PreferencePages.h"

int main(int argc, char **argv)
{
    RegisterModulePages();
    RegisterPreferencePages();
    // The portable switch (GeneralDS.h) is fixed at build time, before anything else runs.
    return TAppStartup::Run(argc, argv);
}
