#include "ModulePages.h"

#include "GeneralPages.h"

// One line a page, for example
//     SetPageCreator(modCalcYear, [](QWidget *owner, IMainWindow *main) { return new TYearCalcsForm(owner, main); });
void RegisterModulePages()
{
}
