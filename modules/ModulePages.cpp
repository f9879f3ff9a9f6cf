/*
 * Registers, in one call, the hook that shows an edit's refusal message in the program's warning
 * box, and a creator for each calculation page keyed by its module identifier.
 */
#include "ModulePages.h"

#include "GeneralDlgMsg.h"
#include "GeneralPages.h"
#include "KrvWidgetsEdits.h"
#include "ModuleCalcsDate.h"
#include "ModuleCalcsDateTime.h"
#include "ModuleCalcsDateRange.h"
#include "ModuleCalcsDateTimeRange.h"
#include "ModuleCalcsTimeZones.h"
#include "ModuleCalcsYear.h"
#include "ModuleToolsDecode.h"
#include "ModuleToolsDuration.h"

void RegisterModulePages()
{
    // An edit that refuses what it was left with says why in the program's own box.
    SetEditMessageHook([](QWidget *, const QString &message) { ShowWarning(QStringLiteral("Invalid Entry"), message); });

    // Each creator builds a new form only when the shell asks for that page. It passes on the
    // owner and main window as given (main may be null) and no data module, so each form falls
    // back to the program's own.
    SetPageCreator(modCalcYear, [](QWidget *owner, IMainWindow *main) { return new TYearCalcsForm(owner, main); });
    SetPageCreator(modCalcDate, [](QWidget *owner, IMainWindow *main) { return new TDateCalcsForm(owner, main); });
    SetPageCreator(modCalcDateTime, [](QWidget *owner, IMainWindow *main) { return new TDateTimeCalcsForm(owner, main); });
    SetPageCreator(modCalcDateRange, [](QWidget *owner, IMainWindow *main) { return new TDateRangeForm(owner, main); });
    SetPageCreator(modCalcDateTimeRange, [](QWidget *owner, IMainWindow *main) { return new TDateTimeRangeForm(owner, main); });
    SetPageCreator(modCalcTimeZone, [](QWidget *owner, IMainWindow *main) { return new TTimeZonesForm(owner, main); });
    SetPageCreator(modToolsDuration, [](QWidget *owner, IMainWindow *main) { return new TDurationForm(owner, main); });
    SetPageCreator(modToolsDecode, [](QWidget *owner, IMainWindow *main) { return new TDecodeForm(owner, main); });
}
