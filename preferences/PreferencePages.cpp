#include "PreferencePages.h"

#include "GeneralPages.h"

// One line a page, for example
//     SetPageCreator(modPrefUI, [](QWidget *owner, IMainWindow *main) { return new TPrefsUIForm(owner, main); });
void RegisterPreferencePages()
{
}
