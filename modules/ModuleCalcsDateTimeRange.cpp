/*
 * Shows the distance between a start and an end date-time in days, weeks, hours, minutes, seconds
 * and a days/hours/minutes/seconds split, and moves one end when a distance is typed. Each end is
 * a TRangeEnd with date and time edits and a month panel; any change on it calls UpdateValues,
 * which writes both ends, the calendar type and the decimals into FLogic and writes every text
 * back. A typed distance is converted to days, checked by AcceptOffset against the panels' range
 * for the end that is not fixed, applied by the logic, and SyncCalPanels then sets both ends from
 * the logic. SetEnds holds FUpdating while it sets the controls, so only its own closing
 * UpdateValues reaches the logic.
 */
#include "ModuleCalcsDateTimeRange.h"

#include "GeneralDM.h"
#include "GeneralHelp.h"
#include "KrvCalendarRange.h"
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEdits.h"
#include "ModuleCalcsWidgets.h"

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
using L = TDateTimeRangeLogic;

// One distance row: the logic's field index, the object names of its edit and log box, its label
// and tooltip.
struct TFieldRow {
    int field;
    const char *name;
    const char *logName;
    const char *label;
    const char *hint;
};

// clang-format off
constexpr TFieldRow kRows[] = {
    {L::fDaysApart,    "DaysApart",    "LogDaysApartCB",    "Days Apart:",    "Number of Decimal Days apart."},
    {L::fWeeksApart,   "WeeksApart",   "LogWeeksApartCB",   "Weeks Apart:",   "Number of Decimal Weeks apart."},
    {L::fHoursApart,   "HoursApart",   "LogHoursApartCB",   "Hours Apart:",   "Number of Decimal Hours apart."},
    {L::fMinutesApart, "MinutesApart", "LogMinutesApartCB", "Minutes Apart:", "Number of Decimal Minutes apart."},
    {L::fSecondsApart, "SecondsApart", "LogSecondsApartCB", "Seconds Apart:", "Number of Decimal Seconds apart."},
    {L::fDHMS,         "DHMSStr",      "LogDHMSCB",         "Above as string:", "Above Days/Hours/Minutes/Seconds<br>as a string."},
};

constexpr TRangeEndTexts kStartTexts{"Start", "\"From\"", "Start Date / Time", "Enter \"From\" Date", "Enter \"From\" Time",
                                     "Set to Current Date/Time"};
constexpr TRangeEndTexts kEndTexts{"End", "\"To\"", "End Date / Time", "Enter \"To\" Date", "Enter \"To\" Time",
                                   "Set to Current Date/Time"};



// Shared set-up of the four days/hours/minutes/seconds parts; a part never takes a negative value.
template <typename Edit>
Edit *Part(Edit *edit, const char *name, const char *hint, TKrvFormatter *formatter, TKrvUICtrl *uiCtrl)
{
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(QString::fromLatin1(name));
    edit->setToolTip(QString::fromUtf8(hint));
    edit->SetFormatter(formatter);
    edit->SetUICtrl(uiCtrl);
    edit->SetAllowNegatives(false);
    return edit;
}

// The days the panels can show, as doubles, because the free end is an instant: a day plus a time
// fraction.
constexpr double kMinRD = TKrvBaseCalendarPanel::MinRefDate;
constexpr double kMaxRD = TKrvBaseCalendarPanel::MaxRefDate;
} // namespace

// The data module is chosen before FLogic is built, because FLogic's initializer reads from FDM.
TDateTimeRangeForm::TDateTimeRangeForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TAppPage(owner)
    , FMainWindow(mainWindow)
    , FDM(dm ? dm : TGeneralDM::Instance())
    , FLogic(FDM->DefFormatter(), FDM->KrvDateTimeRangeCalc())
{
    setObjectName(QStringLiteral("TDateTimeRangeForm"));
    SetHelpContext(this, HelpContextDateTimeRangePage);
    BuildControls();
    FDecimalsSE->SetValue(FLogic.DecimalPlaces());
    // Set while both ends and panels take the logic's values, so any UpdateValues their change
    // handlers start meanwhile returns at once.
    FUpdating = true;
    FStart.Date->SetAsRefDate(FLogic.StartDate());
    FStart.Time->SetTime(FLogic.StartTime());
    FEnd.Date->SetAsRefDate(FLogic.EndDate());
    FEnd.Time->SetTime(FLogic.EndTime());
    FStart.DateToPanel();
    FEnd.DateToPanel();
    FUpdating = false;
    // Arranges the controls and runs the first UpdateValues, which fills every field.
    UpdatePreferences(true);
}

TDateTimeRangeForm::~TDateTimeRangeForm() = default;

void TDateTimeRangeForm::BuildControls()
{
    TKrvFormatter *formatter = FDM->DefFormatter();
    TKrvUICtrl *uiCtrl = FDM->DefUICtrl();

    const TCalcsPageFrame frame = NewCalcsPageFrame(this, this, QStringLiteral("  Date / Time Range Calculations"));
    FTitle = frame.Title;
    FScroll = frame.Scroll;
    FContent = frame.Content;
    // The decimal places sit in the header bar, after Help.
    auto *decimalsLbl = new QLabel(QStringLiteral("Decimal Places"), frame.Header);
    FDecimalsSE = new TKrvSpinEdit(frame.Header);
    decimalsLbl->setBuddy(FDecimalsSE);
    FDecimalsSE->setObjectName(QStringLiteral("DecimalsSE"));
    FDecimalsSE->setAccessibleName(QStringLiteral("Decimal Places"));
    FDecimalsSE->setToolTip(QStringLiteral("Decimal Places to Display"));
    FDecimalsSE->SetUICtrl(uiCtrl);
    FDecimalsSE->SetMinValue(0);
    FDecimalsSE->SetMaxValue(12);
    FDecimalsSE->SetAllowNegatives(false);
    FDecimalsSE->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("000")) + 40);
    // The spin edit goes into the header's horizontal layout after the Help button, with a
    // 12-pixel gap and its label before it. If the button is not in the layout, indexOf gives -1
    // and the three go at the start.
    auto *bar = static_cast<QHBoxLayout *>(frame.Header->layout());
    const int afterHelp = bar->indexOf(frame.HelpBtn) + 1;
    bar->insertSpacing(afterHelp, 12);
    bar->insertWidget(afterHelp + 1, decimalsLbl);
    bar->insertWidget(afterHelp + 2, FDecimalsSE);

    QWidget *c = FContent;
    // Both ends call this on any change of date, time or panel.
    const auto changed = [this] { UpdateValues(); };
    FStart.Build(c, kStartTexts, formatter, uiCtrl, FMainWindow, changed);
    FEnd.Build(c, kEndTexts, formatter, uiCtrl, FMainWindow, changed);
    // The end dates sit in the same field-indexed arrays as the distances, so FieldEdit and LogBox
    // cover them too.
    FEdits[L::fStartDate] = FStart.Date;
    FEdits[L::fEndDate] = FEnd.Date;
    FLogBoxes[L::fStartDate] = FStart.LogBox;
    FLogBoxes[L::fEndDate] = FEnd.LogBox;

    for (const TFieldRow &row : kRows) {
        TKrvBaseEdit *edit = nullptr;
        // The split string is read only and never applied; each other distance is a float edit
        // read back by FieldExit.
        if (row.field == L::fDHMS) {
            edit = NewLabeledEdit<TKrvLabeledEdit>(c, QString::fromUtf8(row.label));
            edit->SetReadOnly(true);
        } else {
            edit = NewLabeledEdit<TKrvLabeledFloatEdit>(c, QString::fromUtf8(row.label));
            const int field = row.field;
            edit->OnExit = [this, field](QObject *) { FieldExit(field); };
        }
        edit->setObjectName(QString::fromLatin1(row.name));
        edit->setAccessibleName(QString::fromUtf8(row.label));
        edit->setToolTip(QString::fromUtf8(row.hint));
        edit->SetFormatter(formatter);
        edit->SetUICtrl(uiCtrl);
        FEdits[static_cast<std::size_t>(row.field)] = edit;
        FLogBoxes[static_cast<std::size_t>(row.field)] = NewLogBox(c, row.logName, uiCtrl);
    }
    // Only the days part carries the row's label; hours, minutes and seconds are bare edits beside
    // it, and leaving any of the four runs DaysExit.
    auto *days = NewLabeledEdit<TKrvLabeledIntEdit>(c, QString::fromUtf8("Days/Hours/Minutes/Seconds"));
    FDaysPart = Part<TKrvIntEdit>(days, "Days", "Days portion of Days/Hours/<br>Minutes/Seconds apart.", formatter, uiCtrl);
    FHoursPart = Part(new TKrvIntEdit(c), "Hours", "Hours portion of Days/Hours/<br>Minutes/Seconds apart.", formatter, uiCtrl);
    FMinutesPart = Part(new TKrvIntEdit(c), "Minutes", "Minutes portion of Days/Hours/<br>Minutes/Seconds apart.", formatter, uiCtrl);
    FSecondsPart = Part(new TKrvFloatEdit(c), "Seconds", "Seconds portion of Days/Hours/<br>Minutes/Seconds apart.", formatter, uiCtrl);
    FSecondsPart->SetDecimalPlaces(3);
    FSecondsPart->SetDecimalOverride(true);
    for (TKrvBaseEdit *part : std::initializer_list<TKrvBaseEdit *>{FDaysPart, FHoursPart, FMinutesPart, FSecondsPart})
        part->OnExit = [this](QObject *) { DaysExit(); };

    FChoices.Build(c, uiCtrl, FLogic.FixedDate() == fdEnd, FLogic.CalendarType() == krvJulian, "date/time",
                   [this](TQuickRange range) { QuickRange(range); });

    const auto decimals = [this](QObject *) { UpdateValues(); };
    FDecimalsSE->OnClick = decimals;
    FDecimalsSE->OnExit = decimals;
    // Changing the fixed end only tells the logic which end a typed distance keeps; no figure
    // changes, so there is no refresh.
    FChoices.FixedRG->OnStateChange = [this](QObject *) { FLogic.SetFixedDate(FChoices.EndFixed() ? fdEnd : fdStart); };
    FChoices.CalendarTypeRG->OnStateChange = [this](QObject *) { UpdateValues(); };
}

void TDateTimeRangeForm::Arrange()
{
    const QFontMetrics fm(font());
    const int h = FStart.Date->sizeHint().height();
    const int gap = std::max(4, h / 4);
    const int panelW = TMonthPanel::Width(fm, FStart.Month.CalPanel);
    const int endLabelW = fm.horizontalAdvance(QStringLiteral("Start Date / Time")) + 8;
    // Each end column is at least as wide as a month panel and as its label, date and time edits
    // and log box side by side.
    const int endW = std::max(panelW, endLabelW + fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC")) +
                                          fm.horizontalAdvance(QStringLiteral("23:59:59.999 PM")) + 32 + 2 * gap + h);

    const int x0 = 10;
    int bottom = FStart.Arrange(fm, x0, 10, h, gap, endLabelW);
    const int x1 = x0 + endW + 4 * gap;
    bottom = std::max(bottom, FEnd.Arrange(fm, x1, 10, h, gap, endLabelW));

    int labelW = fm.horizontalAdvance(QStringLiteral("Days/Hours/Minutes/Seconds"));
    for (const TFieldRow &r : kRows)
        labelW = std::max(labelW, fm.horizontalAdvance(QString::fromUtf8(r.label)));
    const int ex = x0 + labelW + 8;
    const int partW = fm.horizontalAdvance(QStringLiteral("999999")) + 16;
    const int secondsW = fm.horizontalAdvance(QStringLiteral("59.999")) + 16;
    // The distance edits fit the largest day figure with 12 decimals and at least the four parts
    // of the split row.
    const int numW = std::max(fm.horizontalAdvance(QStringLiteral("-185,542,587,100,800.000000000000")) + 16,
                              3 * (partW + gap) + secondsW);
    int y = bottom + 3 * gap;
    const int top = y;
    const auto place = [&](int field) {
        FieldEdit(field)->setGeometry(ex, y, numW, h);
        LogBox(field)->setGeometry(ex + numW + gap, y, h, h);
        y += h + gap;
    };
    for (const int f : {L::fDaysApart, L::fWeeksApart, L::fHoursApart, L::fMinutesApart, L::fSecondsApart})
        place(f);
    FDaysPart->setGeometry(ex, y, partW, h);
    FHoursPart->setGeometry(ex + partW + gap, y, partW, h);
    FMinutesPart->setGeometry(ex + 2 * (partW + gap), y, partW, h);
    // The seconds part takes the rest of the row's width, so the split row ends where the distance
    // edits end.
    FSecondsPart->setGeometry(ex + 3 * (partW + gap), y, numW - 3 * (partW + gap), h);
    y += h + gap;
    place(L::fDHMS);
    bottom = y;

    // The choices and quick ranges right of the distances, under the "To" end where there is room.
    const int x2 = std::max(x1, ex + numW + gap + h + 4 * gap);
    // The page is as wide as the view where it can be: the quick ranges take fewer columns.
    const int viewRight = FScroll->maximumViewportSize().width() - 12;
    const QPoint choicesEnd = FChoices.Arrange(fm, x2, top, h, gap, std::max(viewRight, x1 + endW));
    const int right = std::max(x1 + endW, choicesEnd.x());
    bottom = std::max(bottom, choicesEnd.y());
    FContent->resize(right + 12, bottom + 12);
}

// Only a change of width rearranges, since the quick ranges depend on the view's width alone.
void TDateTimeRangeForm::resizeEvent(QResizeEvent *event)
{
    TAppPage::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        Arrange();
}

// FromMain is not used; any preference change refits the title, the layout and the texts.
void TDateTimeRangeForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    UpdateTitleFont(FTitle, font());
    Arrange();
    UpdateValues();
}

void TDateTimeRangeForm::UpdateCalendarFields()
{
    FStart.UpdateCalendarFields();
    FEnd.UpdateCalendarFields();
}

void TDateTimeRangeForm::UpdateValues()
{
    // While SetEnds or the constructor is setting the controls, the ends may be half set, so
    // nothing is written to the logic.
    if (FUpdating)
        return;
    FLogic.SetDecimalPlaces(FDecimalsSE->Value());
    FLogic.SetCalendarType(FChoices.Julian() ? krvJulian : krvGregorian);
    FLogic.SetStartDate(FStart.Date->AsRefDate());
    FLogic.SetStartTime(FStart.Time->Time());
    FLogic.SetEndDate(FEnd.Date->AsRefDate());
    FLogic.SetEndTime(FEnd.Time->Time());
    FLogic.UpdateValues();
    UpdateCalendarFields();
    for (const TRangeEnd *end : {&FStart, &FEnd}) {
        end->Date->DisplayText();
        end->Time->DisplayText();
    }
    for (const TFieldRow &r : kRows) {
        TKrvBaseEdit *edit = FieldEdit(r.field);
        // setModified(false) keeps FieldExit and DaysExit from re-applying a text the program
        // wrote.
        edit->SetText(FLogic.FieldText(r.field));
        edit->setModified(false);
    }
    // Texts rather than values: an edit still holding a refused text takes the shown one.
    const TKrvIntegerFormatter *ints = FDM->DefFormatter()->IntegerFormatter();
    FDaysPart->SetText(ints->IntToStr(FLogic.Days()));
    FHoursPart->SetText(ints->IntToStr(FLogic.Hours()));
    FMinutesPart->SetText(ints->IntToStr(FLogic.Minutes()));
    FSecondsPart->SetText(FLogic.SecondsText());
    for (TKrvBaseEdit *part : std::initializer_list<TKrvBaseEdit *>{FDaysPart, FHoursPart, FMinutesPart, FSecondsPart})
        part->setModified(false);
}

void TDateTimeRangeForm::SyncCalPanels()
{
    SetEnds(FLogic.StartDate(), FLogic.StartTime(), FLogic.EndDate(), FLogic.EndTime());
}

// Both ends are written before either panel moves, and the one UpdateValues at the end sees all
// four values at once.
void TDateTimeRangeForm::SetEnds(TKrvRefDate startDate, double startTime, TKrvRefDate endDate, double endTime)
{
    FUpdating = true;
    FStart.Date->SetAsRefDate(startDate);
    FStart.Time->SetTime(startTime);
    FEnd.Date->SetAsRefDate(endDate);
    FEnd.Time->SetTime(endTime);
    FStart.DateToPanel();
    FEnd.DateToPanel();
    FUpdating = false;
    UpdateValues();
}

QString TDateTimeRangeForm::GetLogInfo()
{
    // Only fields whose log box is checked go into the log line.
    TLogFieldSet chosen;
    for (int f = 0; f < L::FieldTotal; ++f)
        if (LogBox(f)->Checked())
            chosen.Include(f);
    return FLogic.GetLogInfo(chosen);
}

void TDateTimeRangeForm::DoCopy()
{
    QApplication::clipboard()->setText(GetLogInfo());
}

void TDateTimeRangeForm::DoClear()
{
    // Clearing unchecks every log box and returns to Gregorian; the ends and the fixed end stay as
    // they are.
    for (TKrvCheckBox *box : FLogBoxes)
        box->SetChecked(false);
    FChoices.CalendarTypeRG->SetItemIndex(0);
    UpdateValues();
}

void TDateTimeRangeForm::QuickRange(TQuickRange range)
{
    // Brings the logic up to the controls first, so the range is computed in the calendar shown.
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
    case qrToday: {
        // The component has no day range of its own: today from 00:00 to the end time the other
        // quick ranges end their last day at.
        const TKrvRefDate today = GregorianYMDToRefDate(TodayAsYMD());
        return SetEnds(today, 0, today, FLogic.RangeCalc()->DateTimeRange()->EndTimeOfDay());
    }
    case QuickRangeTotal: return;
    }
    SyncCalPanels();
}

bool TDateTimeRangeForm::AcceptOffset(TKrvBaseEdit *edit, double days)
{
    const bool endFixed = FLogic.FixedDate() == fdEnd;
    // The fixed end as one instant: its day plus the time fraction.
    const double fixed = endFixed ? FLogic.EndDate() + FLogic.EndTime() : FLogic.StartDate() + FLogic.StartTime();
    // The last day shown ends at its midnight, which is no longer on it.
    if (FreeEndWithin(fixed, days, endFixed, kMinRD, std::nextafter(kMaxRD + 1, 0.0)))
        return true;
    // On refusal UpdateValues puts the logic's distances back into the edits, replacing the
    // refused one.
    ShowFieldMessage(edit, FreeEndOutOfRangeMessage());
    UpdateValues();
    return false;
}

void TDateTimeRangeForm::FieldExit(int field)
{
    TKrvBaseEdit *edit = FieldEdit(field);
    if (!edit->isModified())
        return;
    edit->setModified(false);
    // Every distance field is a float edit; the date fields have their own exits, and anything
    // else leaves through default.
    const double value = static_cast<double>(static_cast<TKrvFloatEdit *>(edit)->AsFloat());
    // The typed value converted to days for the range check: 36 hours gives 1.5, 3 weeks 21; the
    // logic is still given the value as typed.
    double days = value;
    void (TDateTimeRangeLogic::*apply)(double) = nullptr;
    switch (field) {
    case L::fDaysApart: apply = &L::ApplyDaysApart; break;
    case L::fWeeksApart: days = value * 7; apply = &L::ApplyWeeksApart; break;
    case L::fHoursApart: days = value / 24; apply = &L::ApplyHoursApart; break;
    case L::fMinutesApart: days = value / 1440; apply = &L::ApplyMinutesApart; break;
    case L::fSecondsApart: days = value / 86400; apply = &L::ApplySecondsApart; break;
    default: return;
    }
    if (!AcceptOffset(edit, days))
        return;
    (FLogic.*apply)(value);
    SyncCalPanels();
}

void TDateTimeRangeForm::DaysExit()
{
    // Returns the part that was typed into, or null when no part needs applying.
    TKrvBaseEdit *edit = TakeTypedPart({FDaysPart, FHoursPart, FMinutesPart, FSecondsPart});
    if (!edit)
        return;
    const std::int32_t d = FDaysPart->AsInteger();
    const std::int32_t h = FHoursPart->AsInteger();
    const std::int32_t m = FMinutesPart->AsInteger();
    const double s = static_cast<double>(FSecondsPart->AsFloat());
    // The duration keeps whole seconds in 32 bits; more is no distance the ends can have anyway.
    const double total = d + h / 24.0 + m / 1440.0 + s / 86400;
    // Seconds of 2^31 or more are handed over as HUGE_VAL, an offset beyond any bound, so
    // AcceptOffset refuses them.
    if (!AcceptOffset(edit, s < 2147483648.0 ? total : HUGE_VAL))
        return;
    // The logic is given the four parts as typed, and the ends then move to where it put them.
    FLogic.ApplyDHMS(d, h, m, s);
    SyncCalPanels();
}
