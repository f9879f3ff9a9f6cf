#include "PreferencePages.h"

#include "GeneralPages.h"
#include "ModulePreferencesUI.h"

void RegisterPreferencePages()
{
    SetPageCreator(modPrefUI, [](QWidget *owner, IMainWindow *main) { return new TPrefUIForm(owner, main); });
}
