#include "GeneralPages.h"

#include "GeneralDlgFileViewer.h"
#include "GeneralInterfaces.h"
#include "ModuleSplash.h"

#include <array>

namespace {
// The pages built so far, by module ordinal. Each page joins with one line here, for example
//     c[modCalcYear] = [](QWidget *owner, IMainWindow *main) { return new TYearCalcsForm(owner, main); };
std::array<TPageCreator, AppModuleCount> BuiltPages()
{
    std::array<TPageCreator, AppModuleCount> c{};
    c[modSplash] = [](QWidget *owner, IMainWindow *) { return new TSplashForm(owner); };
    c[modFileView] = [](QWidget *owner, IMainWindow *) { return new TFileViewerForm(owner); };
    return c;
}

std::array<TPageCreator, AppModuleCount> &Creators()
{
    static std::array<TPageCreator, AppModuleCount> creators = BuiltPages();
    return creators;
}
} // namespace

bool PageAvailable(TAppModule module)
{
    return module < AppModuleCount && static_cast<bool>(Creators()[module]);
}

TAppPage *CreatePage(TAppModule module, QWidget *owner, IMainWindow *mainWindow)
{
    if (!PageAvailable(module))
        return nullptr;
    return Creators()[module](owner, mainWindow);
}

void SetPageCreator(TAppModule module, TPageCreator creator)
{
    if (module < AppModuleCount)
        Creators()[module] = std::move(creator);
}
