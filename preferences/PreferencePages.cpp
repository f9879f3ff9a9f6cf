/*
 * Gives each of the four preference page ids a creator that builds its form with the given owner
 * and main window; the data module argument is left at its default.
 */
#include "PreferencePages.h"

#include "GeneralPages.h"
#include "ModulePreferencesCalendar.h"
#include "ModulePreferencesPrinting.h"
#include "ModulePreferencesUI.h"
#include "ModulePreferencesUpdates.h"

void RegisterPreferencePages()
{
    SetPageCreator(modPrefUI, [](QWidget *owner, IMainWindow *main) { return new TPrefUIForm(owner, main); });
    SetPageCreator(modPrefCalendar, [](QWidget *owner, IMainWindow *main) { return new TPrefCalendarForm(owner, main); });
    SetPageCreator(modPrefPrinting, [](QWidget *owner, IMainWindow *main) { return new TPrefPrintingForm(owner, main); });
    SetPageCreator(modPrefUpdates, [](QWidget *owner, IMainWindow *main) { return new TPrefUpdatesForm(owner, main); });
}
