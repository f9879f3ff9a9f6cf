/*
 * The date range page: two date ends, each with a date edit and calendar panel, and under them the
 * distances between the ends, a weekend-day count, a work-days group and the fixed-end and
 * calendar choices with quick ranges. The figures are TDateRangeLogic's: UpdateValues writes the
 * calendar and both ends into it, recomputes and fills every edit, and FUpdating holds that off
 * while both ends are written together. A typed distance is checked by AcceptOffset against the
 * panel's reference-date range and applied through the logic. SyncCalPanels then puts the logic's
 * ends back into the edits and panels. Arrange places every control from font metrics and runs
 * again when the width changes.
 */
#include "ModuleCalcsDateRange.h"

#include "GeneralDM.h"
#include "GeneralHelp.h"
#include "KrvFormattersComponents.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGroupCtrls.h"
#include "ModuleCalcsWidgets.h"
#include "ModuleCalcsWorkDays.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
using L = TDateRangeLogic;

// The kind picks the edit class: ekInt and ekYMD get an editable integer edit, ekReadOnly a plain
// read-only edit; ekYMD is the years part, with months and days edits placed beside it.
enum TEditKind : std::uint8_t { ekInt, ekReadOnly, ekYMD };

// One distance row; field indexes both FEdits and FLogBoxes, name and logName become object names,
// label and hint are the shown texts (hints break lines with <br>).
struct TFieldRow {
    int field;
    const char *name;
    const char *logName;
    TEditKind kind;
    const char *label;
    const char *hint;
};

// clang-format off
constexpr TFieldRow kRows[] = {
    {L::fDaysInRange,   "DaysInRange",    "LogDaysInRangeCB",    ekInt,      "Days in Range:",         "Number of Days in the Date Range"},
    {L::fDaysApart,     "DaysApart",      "LogDaysApartCB",      ekInt,      "Days Apart:",            "Number of Days apart"},
    {L::fWeeksApart,    "WeeksApart",     "LogWeeksApartCB",     ekInt,      "Weeks Apart:",           "Number of weeks apart."},
    {L::fWeekDaysApart, "WeekDaysApart",  "LogWeekDaysApartCB",  ekReadOnly, "Week Days Apart",        "Number of Week Days apart.<br>Does not include Saturday<br>nor Sunday."},
    {L::fDays360US,     "Days360USApart", "LogDays360USApartCB", ekReadOnly, "Days Apart (360/US):",   "Number of days apart based on<br>360 day Years of 30 day Months<br>using US (NASD) calculation"},
    {L::fDays360EU,     "Days360EUApart", "LogDays360EUApartCB", ekReadOnly, "Days Apart (360/Euro):", "Number of days apart based on<br>360 day Years of 30 day Months<br>using European calculation"},
    {L::fYMD,           "Years",          "LogYMDCB",            ekYMD,      "Years/Months/Days:",     "Years portion of Time Difference in Years / Months / Days"},
};

// The fifth text is null for both ends.
constexpr TRangeEndTexts kStartTexts{"Start", "\"From\"", "Start Date:", "Enter the \"From\" Date", nullptr, "Set to Current Date"};
constexpr TRangeEndTexts kEndTexts{"End", "\"To\"", "End Date:", "Enter the \"To\" Date.", nullptr, "Set to Current Date"};



// A months or days part of the years/months/days row; it has no label of its own and, like the
// years edit, refuses negatives.
TKrvIntEdit *NewPartEdit(QWidget *parent, const char *name, const char *hint, TKrvFormatter *formatter, TKrvUICtrl *uiCtrl)
{
    auto *edit = new TKrvIntEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(QString::fromLatin1(name));
    edit->setToolTip(QString::fromUtf8(hint));
    edit->SetFormatter(formatter);
    edit->SetUICtrl(uiCtrl);
    edit->SetAllowNegatives(false);
    return edit;
}

// The calendar panel's reference-date limits; ends and distance offsets are checked against them.
constexpr TKrvRefDate kMinRD = TKrvBaseCalendarPanel::MinRefDate;
constexpr TKrvRefDate kMaxRD = TKrvBaseCalendarPanel::MaxRefDate;

// Both limits are inclusive.
bool InPanelRange(TKrvRefDate rd) { return rd >= kMinRD && rd <= kMaxRD; }
} // namespace

// FLogic is built from FDM's formatter and range component, so FDM has to be set first.
TDateRangeForm::TDateRangeForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TAppPage(owner)
    , FMainWindow(mainWindow)
    , FDM(dm ? dm : TGeneralDM::Instance())
    , FLogic(FDM->DefFormatter(), FDM->KrvDateRangeCalc())
{
    setObjectName(QStringLiteral("TDateRangeForm"));
    SetHelpContext(this, HelpContextDateRangePage);
    BuildControls();
    // The page starts on the component's range, which survives while other pages are shown.
    FUpdating = true;
    // With FUpdating set, change notices from these writes return early from UpdateValues, so the
    // logic never takes the new start with the old end.
    FStart.Date->SetAsRefDate(FLogic.StartDate());
    FEnd.Date->SetAsRefDate(FLogic.EndDate());
    FStart.DateToPanel();
    FEnd.DateToPanel();
    FUpdating = false;
    // Arranges the page and runs the first recompute.
    UpdatePreferences(true);
}

TDateRangeForm::~TDateRangeForm() = default;

void TDateRangeForm::BuildControls()
{
    TKrvFormatter *formatter = FDM->DefFormatter();
    TKrvUICtrl *uiCtrl = FDM->DefUICtrl();

    const TCalcsPageFrame frame = NewCalcsPageFrame(this, this, QStringLiteral("Date Range Calculations"));
    FTitle = frame.Title;
    FScroll = frame.Scroll;
    FContent = frame.Content;

    QWidget *c = FContent;
    // Each change of an end's date or panel recomputes the whole page.
    const auto changed = [this] { UpdateValues(); };
    FStart.Build(c, kStartTexts, formatter, uiCtrl, FMainWindow, changed);
    FEnd.Build(c, kEndTexts, formatter, uiCtrl, FMainWindow, changed);
    // The ends share the field-indexed arrays with the distance rows, so GetLogInfo and DoClear
    // reach them in the same loop.
    FEdits[L::fStartDate] = FStart.Date;
    FEdits[L::fEndDate] = FEnd.Date;
    FLogBoxes[L::fStartDate] = FStart.LogBox;
    FLogBoxes[L::fEndDate] = FEnd.LogBox;

    for (const TFieldRow &row : kRows) {
        TKrvBaseEdit *edit = nullptr;
        switch (row.kind) {
        case ekInt:
        case ekYMD:
            edit = NewLabeledEdit<TKrvLabeledIntEdit>(c, QString::fromUtf8(row.label));
            break;
        case ekReadOnly:
            edit = NewLabeledEdit<TKrvLabeledEdit>(c, QString::fromUtf8(row.label));
            edit->SetReadOnly(true);
            // Counts, like the editable ones above them.
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        }
        edit->setObjectName(QString::fromLatin1(row.name));
        edit->setAccessibleName(QString::fromUtf8(row.label));
        edit->setToolTip(QString::fromUtf8(row.hint));
        edit->SetFormatter(formatter);
        edit->SetUICtrl(uiCtrl);
        FEdits[static_cast<std::size_t>(row.field)] = edit;
        FLogBoxes[static_cast<std::size_t>(row.field)] = NewLogBox(c, row.logName, uiCtrl);
        // Read-only rows get no exit handler; only the editable counts are written back.
        if (row.kind != ekReadOnly) {
            const int field = row.field;
            edit->OnExit = [this, field](QObject *) { FieldExit(field); };
        }
    }
    // The weekend count stands outside kRows and has no log box.
    FWeekendDays = NewLabeledEdit<TKrvLabeledEdit>(c, QStringLiteral("Weekend Days:"));
    FWeekendDays->setObjectName(QStringLiteral("WeekendDaysApart"));
    FWeekendDays->setAccessibleName(QStringLiteral("Weekend Days:"));
    FWeekendDays->setToolTip(QStringLiteral("Number of Saturdays and Sundays<br>from the first to the last day,<br>both included."));
    FWeekendDays->SetFormatter(formatter);
    FWeekendDays->SetUICtrl(uiCtrl);
    FWeekendDays->SetReadOnly(true);
    FWeekendDays->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The years row was built as a labeled integer edit, so the cast holds; the three parts then
    // act as one field whose exits all go to FieldExit(fYMD).
    FYears = static_cast<TKrvIntEdit *>(FieldEdit(L::fYMD));
    FYears->SetAllowNegatives(false);
    FMonths = NewPartEdit(c, "Months", "Months portion of Time Difference in Years / Months / Days<br>This is Calendar Months.", formatter, uiCtrl);
    FDays = NewPartEdit(c, "Days", "Days portion of Time Difference in Years / Months / Days", formatter, uiCtrl);
    FMonths->OnExit = [this](QObject *) { FieldExit(L::fYMD); };
    FDays->OnExit = [this](QObject *) { FieldExit(L::fYMD); };

    // The choices start from the logic's fixed end and calendar.
    FChoices.Build(c, uiCtrl, FLogic.FixedDate() == fdEnd, FLogic.CalendarType() == krvJulian, "date",
                   [this](TQuickRange range) { QuickRange(range); });

    FWorkDays = new TWorkDaysGroup(c, FDM);

    // A new fixed end only tells the logic which end later distance edits keep; nothing is
    // recomputed.
    FChoices.FixedRG->OnStateChange = [this](QObject *) { FLogic.SetFixedDate(FChoices.EndFixed() ? fdEnd : fdStart); };
    FChoices.CalendarTypeRG->OnStateChange = [this](QObject *) { UpdateValues(); };
}

void TDateRangeForm::Arrange()
{
    const QFontMetrics fm(font());
    const int h = FStart.Date->sizeHint().height();
    const int gap = std::max(4, h / 4);
    const int panelW = TMonthPanel::Width(fm, FStart.Month.CalPanel);
    const int endLabelW = fm.horizontalAdvance(QStringLiteral("Start Date:")) + 8;
    // The end column is the wider of the panel and the label plus the widest date text, a gap and
    // the square today button.
    const int endW = std::max(panelW, endLabelW + fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC")) + 16 + gap + h);

    const int x0 = 10;
    int bottom = FStart.Arrange(fm, x0, 10, h, gap, endLabelW);
    const int x1 = x0 + endW + 4 * gap;
    bottom = std::max(bottom, FEnd.Arrange(fm, x1, 10, h, gap, endLabelW));

    // The distances under the "From" end, the choices and quick ranges under the "To" end.
    int labelW = 0;
    for (const TFieldRow &r : kRows)
        labelW = std::max(labelW, fm.horizontalAdvance(QString::fromUtf8(r.label)));
    const int ex = x0 + labelW + 8;
    const int partW = fm.horizontalAdvance(QStringLiteral("99999")) + 16;
    // Wide enough for a 32-bit maximum with separators, or for three parts and two gaps; the days
    // part takes what the other two leave, so the row ends where the others do.
    const int numW = std::max(fm.horizontalAdvance(QStringLiteral("2,147,483,647")) + 16, 3 * partW + 2 * gap);
    int y = bottom + 3 * gap;
    const int top = y;
    for (const TFieldRow &r : kRows) {
        TKrvBaseEdit *edit = FieldEdit(r.field);
        if (r.kind == ekYMD) {
            edit->setGeometry(ex, y, partW, h);
            FMonths->setGeometry(ex + partW + gap, y, partW, h);
            FDays->setGeometry(ex + 2 * (partW + gap), y, numW - 2 * (partW + gap), h);
        } else {
            edit->setGeometry(ex, y, numW, h);
        }
        LogBox(r.field)->setGeometry(ex + numW + gap, y, h, h);
        y += h + gap;
        // The weekend count gets its own row straight under week days.
        if (r.field == L::fWeekDaysApart) {
            FWeekendDays->setGeometry(ex, y, numW, h);
            y += h + gap;
        }
    }
    bottom = ArrangeWorkDays(x0, y + gap);

    // The choices and quick ranges right of the distances, under the "To" end where there is room.
    const int x2 = std::max(x1, ex + numW + gap + h + 4 * gap);
    // The page is as wide as the view where it can be: the quick ranges take fewer columns.
    const int viewRight = FScroll->maximumViewportSize().width() - 12;
    const QPoint choicesEnd = FChoices.Arrange(fm, x2, top, h, gap, std::max(viewRight, x1 + endW));
    const int right = std::max(x1 + endW, choicesEnd.x());
    bottom = std::max(bottom, choicesEnd.y());
    // The 12-pixel margin keeps the last controls off the scroll area's edge.
    FContent->resize(right + 12, bottom + 12);
}

// Before the group exists y comes back unchanged; else the group's bottom plus 4.
int TDateRangeForm::ArrangeWorkDays(int x, int y)
{
    if (!FWorkDays)
        return y;
    const QSize size = FWorkDays->sizeHint();
    FWorkDays->setGeometry(x, y, size.width(), size.height());
    return y + size.height() + 4;
}

// Only a width change rearranges, since the quick ranges' columns follow the view's width.
void TDateRangeForm::resizeEvent(QResizeEvent *event)
{
    TAppPage::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        Arrange();
}

void TDateRangeForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    UpdateTitleFont(FTitle, font());
    Arrange();
    UpdateValues();
}

void TDateRangeForm::UpdateCalendarFields()
{
    FStart.UpdateCalendarFields();
    FEnd.UpdateCalendarFields();
}

void TDateRangeForm::UpdateValues()
{
    // Set while both ends are written together; each end's change notice would otherwise recompute
    // with one end stale.
    if (FUpdating)
        return;
    // Calendar and both ends go in before the logic recomputes, since every figure depends on all
    // three.
    FLogic.SetCalendarType(FChoices.Julian() ? krvJulian : krvGregorian);
    FLogic.SetStartDate(FStart.Date->AsRefDate());
    FLogic.SetEndDate(FEnd.Date->AsRefDate());
    FLogic.UpdateValues();
    UpdateCalendarFields();
    // The date edits show their days in the calendar just written into the formatter.
    FStart.Date->DisplayText();
    FEnd.Date->DisplayText();
    for (const TFieldRow &r : kRows) {
        if (r.kind == ekYMD)
            continue;
        TKrvBaseEdit *edit = FieldEdit(r.field);
        edit->SetText(FLogic.FieldText(r.field));
        // A cleared modified flag makes FieldExit ignore an exit without a typed change.
        edit->setModified(false);
    }
    // The count comes from the logic as text, like the distance rows.
    FWeekendDays->SetText(FLogic.WeekendDaysText());
    // Texts rather than values: an edit still holding a refused text takes the shown one.
    const TKrvIntegerFormatter *ints = FDM->DefFormatter()->IntegerFormatter();
    FYears->SetText(ints->IntToStr(FLogic.Years()));
    FMonths->SetText(ints->IntToStr(FLogic.Months()));
    FDays->SetText(ints->IntToStr(FLogic.Days()));
    for (TKrvIntEdit *part : {FYears, FMonths, FDays})
        part->setModified(false);
    // Ends written while the controls are being built come before the group exists.
    if (FWorkDays)
        FWorkDays->UpdateValues(FLogic.StartDate(), FLogic.EndDate());
}

// Ends moved by a distance or quick range go back into the edits and panels; SetEnds recomputes
// once both are in.
void TDateRangeForm::SyncCalPanels()
{
    SetEnds(FLogic.StartDate(), FLogic.EndDate());
}

void TDateRangeForm::SetEnds(TKrvRefDate start, TKrvRefDate end)
{
    FUpdating = true;
    FStart.Date->SetAsRefDate(start);
    FEnd.Date->SetAsRefDate(end);
    FStart.DateToPanel();
    FEnd.DateToPanel();
    FUpdating = false;
    UpdateValues();
}

// One bit per field whose log box is checked; the logic builds the log line from those fields
// only.
QString TDateRangeForm::GetLogInfo()
{
    TLogFieldSet chosen;
    for (int f = 0; f < L::FieldTotal; ++f)
        if (LogBox(f)->Checked())
            chosen.Include(f);
    return FLogic.GetLogInfo(chosen);
}

void TDateRangeForm::DoCopy()
{
    QApplication::clipboard()->setText(GetLogInfo());
}

// Unchecks every log box and goes back to the calendar choice's first item; the ends stay.
void TDateRangeForm::DoClear()
{
    for (TKrvCheckBox *box : FLogBoxes)
        box->SetChecked(false);
    FChoices.CalendarTypeRG->SetItemIndex(0);
    UpdateValues();
}

void TDateRangeForm::QuickRange(TQuickRange range)
{
    // The quick ranges are taken in the calendar shown.
    UpdateValues();
    switch (range) {
    case qrThisYear: FLogic.ThisYear(); break;
    case qrLastYear: FLogic.LastYear(); break;
    case qrNextYear: FLogic.NextYear(); break;
    case qrYTD: FLogic.YTD(); break;
    case qrThisMonth: FLogic.ThisMonth(); break;
    case qrLastMonth: FLogic.LastMonth(); break;
    case qrNextMonth: FLogic.NextMonth(); break;
    case qrMTD: FLogic.MTD(); break;
    case qrToday: FLogic.Today(); break;
    // QuickRangeTotal is the count, not a range; the ends are left untouched.
    case QuickRangeTotal: return;
    }
    SyncCalPanels();
}

// The edits still hold the old ends, so UpdateValues writes them back into the logic and replaces
// the refused text with the logic's figure.
void TDateRangeForm::Refuse(TKrvBaseEdit *edit)
{
    ShowFieldMessage(edit, FreeEndOutOfRangeMessage());
    // The ends of the date edits go back into the component.
    UpdateValues();
}

// Accepts when the free end, offset days from the fixed end, lands within the panel limits widened
// by slack days on each side.
bool TDateRangeForm::AcceptOffset(TKrvBaseEdit *edit, double offset, double slack)
{
    const bool endFixed = FLogic.FixedDate() == fdEnd;
    if (FreeEndWithin(endFixed ? FLogic.EndDate() : FLogic.StartDate(), offset, endFixed, kMinRD - slack, kMaxRD + slack))
        return true;
    Refuse(edit);
    return false;
}

void TDateRangeForm::FieldExit(int field)
{
    TKrvBaseEdit *edit = FieldEdit(field);
    if (field == L::fYMD) {
        // TakeTypedPart gives the part edit that was changed; a null result leaves the range as it
        // is.
        edit = TakeTypedPart({FYears, FMonths, FDays});
        if (!edit)
            return;
        const std::int32_t years = FYears->AsInteger();
        const std::int32_t months = FMonths->AsInteger();
        const std::int32_t days = FDays->AsInteger();
        // Calendar steps are not days: a rough length refuses what is far off (and keeps the
        // engine's day numbers from wrapping); the ends are checked once they have moved.
        const double yearLength = FLogic.CalendarType() == krvJulian ? 365.25 : 365.2425;
        // Example, Gregorian, 2 years 3 months 10 days: 730.485 + 91.310625 + 10 = 831.795625
        // days; the slack of 40 covers the gap between this and real calendar steps.
        const double estimate = years * yearLength + months * (yearLength / 12) + days;
        if (!AcceptOffset(edit, estimate, 40))
            return;
        FLogic.ApplyYMD(years, months, days);
        // After the real calendar step both ends are checked exactly; a miss is refused, which
        // restores the ends from the edits.
        if (!InPanelRange(FLogic.StartDate()) || !InPanelRange(FLogic.EndDate()))
            return Refuse(edit);
        return SyncCalPanels();
    }
    // Exits without a changed text leave the range alone.
    if (!edit->isModified())
        return;
    edit->setModified(false);
    const std::int32_t value = static_cast<TKrvIntEdit *>(edit)->AsInteger();
    const double magnitude = std::fabs(static_cast<double>(value));
    switch (field) {
    case L::fDaysInRange:
        // Days in range counts both ends, so 10 days puts the ends 9 days apart; 0 checks an
        // offset of 0.
        if (!AcceptOffset(edit, value == 0 ? 0 : magnitude - 1, 0))
            return;
        FLogic.ApplyDaysInRange(value);
        break;
    case L::fDaysApart:
        if (!AcceptOffset(edit, value, 0))
            return;
        FLogic.ApplyDaysApart(value);
        break;
    case L::fWeeksApart:
        // A week is 7 days: 3 weeks checks an offset of 21.
        if (!AcceptOffset(edit, 7.0 * value, 0))
            return;
        FLogic.ApplyWeeksApart(value);
        break;
    // Other fields have no write-back.
    default:
        return;
    }
    // Reached only when the distance was accepted and applied.
    SyncCalPanels();
}
