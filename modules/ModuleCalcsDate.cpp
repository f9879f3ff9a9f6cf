/*
 * Builds and drives the date-calculations page: one edit and one log check box for each row of a
 * field table, laid out in two columns beside a month calendar panel. A date entered anywhere
 * reaches the calculation logic: the date edit and the panel through DesiredDateExit and
 * CalPanelDateChange, each figure edit through FieldExit, which checks the range and applies it.
 * UpdateValues then writes every figure back from the logic and clears each edit's modified flag,
 * so only a user's edit triggers another apply. The checked log boxes choose which fields
 * GetLogInfo puts on the clipboard.
 */
#include "ModuleCalcsDate.h"

#include "GeneralDM.h"
#include "GeneralHelp.h"
#include "KrvCalendarDate.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGroupCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QToolButton>
#include <cmath>

namespace {
using L = TDateCalcsLogic;

// Decides how a row's edit is built: a date edit, a 32-bit or 64-bit integer, hexadecimal,
// editable text, or read-only text that gets no exit handler.
enum TEditKind : std::uint8_t { ekDate, ekInt, ekInt64, ekHex, ekText, ekReadOnly };

struct TFieldRow {
    // Index into the page's edit and log-box arrays; the hex layout in Arrange also relies on
    // these indices being in order.
    int field;
    const char *name;
    // Object name given to the row's log check box.
    const char *logName;
    TEditKind kind;
    const char *label; // empty: beside the previous row's edit
    const char *hint;
    int column;        // 0 left, 1 right
};

// clang-format off
constexpr TFieldRow kRows[] = {
    {L::fDate,              "DesiredDate",       "LogDateCB",              ekDate,     "Desired Date:",                "Enter desired date", 0},
    {L::fDayOfYear,         "DayOfYear",         "LogDayOfYearCB",         ekInt,      "Day of Year:",                 "This is the Day Number within the current Year<br>in the chosen Calendar.", 0},
    {L::fDaysLeft,          "DaysLeft",          "LogDaysLeftCB",          ekInt,      "Days Left in Year:",           "This is the Days left in the Year,<br>following the current date,<br>in the chosen Calendar.", 0},
    {L::fDaysLeftInMonth,   "DaysLeftInMonth",   "LogDaysLeftInMonthCB",   ekInt,      "Days Left in Month:",          "This is the Days left in the Month,<br>following the current date,<br>in the chosen Calendar.", 0},
    {L::fDigits,            "DigitStr",          "LogDigitStrCB",          ekText,     "Digit String:",                "Selected date displayed as a digit string<br>in the form of YYYYMMDD<br>which does include leading zeroes.", 0},
    {L::fISOWeek,           "ISOWeekStr",        "LogISOWeekStrCB",        ekText,     "ISO Week String:",             "Selected date according to the ISO-8601 standard<br>of YYYY-Www-D where 'YYYY' is the year,<br>'W' is a literal, 'ww' is the week number<br>and 'D' is the Day of the Week", 0},
    {L::fJulianDay,         "JulianDay",         "LogJulianDayCB",         ekInt64,    "Julian Day (at Noon UT):",     "Selected Date in the Selected Calendar as<br>the Astronomical Julian Day Number which represents<br>the number of days since Midday on<br>1 January 4713 BC, Julian Proleptic Calendar<br>measured at Greenwich Meridian", 1},
    {L::fModifiedJulianDay, "ModifiedJulianDay", "LogModifiedJulianDayCB", ekInt64,    "Modified Julian Day:",         "Selected Date in the Selected Calendar as<br>the Astronomical Julian Day Number which<br>represents the number of days since<br>Midnight 17 November 1858, Julian Proleptic Calendar<br>measured at Greenwich Meridian.", 1},
    {L::fNumericDay,        "MicrosoftDate",     "LogNumericDateCB",       ekInt64,    "Delphi, VBA, MS Access/Excel:", "Selected Date in the Selected Calendar as<br>the numeric date of many office products<br>and programming languages (Delphi, VBA,<br>MS Access/Excel): the number of days<br>since 30 December 1899.", 1},
    {L::fNumericHex,        "MicrosoftHex",      "LogNumericHexCB",        ekHex,      "",                             "Numeric Date in Hexadecimal.", 1},
    {L::fANSIDay,           "ANSIDate",          "LogANSIDateCB",          ekInt64,    "ANSI (COBOL):",                "Selected Date in the Selected Calendar as<br>the ANSI Integer Date which is used in<br>programming languages like COBOL.<br>It works around 1 January 1601<br>being day number 1.", 1},
    {L::fANSIHex,           "AnsiHex",           "LogAnsiHexCB",           ekHex,      "",                             "ANSI Date in Hexadecimal.", 1},
    {L::fRefDate,           "RefDate",           "LogRefDateCB",           ekInt64,    "Reference Date:",              "Selected Date in the Selected Calendar as<br>the Reference Date, which is based on days<br>from the day prior to 1 January 1 AD/CE<br>assuming that the Gregorian Calendar has always been in use.<br>This approach is used by Dershowitz and Reingold in their <i>Calendrical Calculations</i>.", 1},
    {L::fMSAccess,          "AccessStr",         "LogAccessStrCB",         ekText,     "MS Access String:",            "Selected date as a string suitable for<br>MS Access Date comparisons,<br>ie #MM/DD/YYYY#", 1},
    {L::fANSISQL,           "ANSISQLStr",        "LogANSISQLStrCB",        ekText,     "ANSI SQL String:",             "Selected date as a string suitable for<br>ANSI SQL comparisons,<br>ie { d 'YYYY-MM-DD' }.", 1},
    {L::fAltDay,            "AltDate",           "LogAltDateCB",           ekText,     "Julian Calendar Date:",        "Selected Date as its equivalent in the Julian Calendar.", 1},
    {L::fHebrewDay,         "HebrewDate",        "LogHebrewDateCB",        ekReadOnly, "Hebrew Calendar Date:",        "Selected Date in the Selected Calendar as<br>its equivalent in the Hebrew / Jewish Calendar.", 1},
    {L::fMuslimDay,         "MuslimDate",        "LogMuslimDateCB",        ekReadOnly, "Muslim (Civil Calendar) Date:", "Selected Date in the Selected Calendar as<br>its equivalent in the common Civil Calendar used in the Islamic world.", 1},
    {L::fRomanDay,          "RomanDate",         "LogRomanDateCB",         ekReadOnly, "Ancient Roman Date:",          "Selected Date in the Selected Calendar as<br>it would appear using Ancient Roman methods;<br>however we have kept our numerals<br>(rather than Roman ones) and are<br>using the Short Months from the Regional Settings.", 1},
    {L::fStarSign,          "StarSign",          "LogStarSignCB",          ekReadOnly, "Astrological Star Sign:",      "The commonly accepted Astrological star sign<br>for the selected date.", 1},
};
// clang-format on
static_assert(std::size(kRows) == L::FieldTotal);

// The range of reference dates the calendar panel holds; AcceptRefDate refuses any date outside
// it.
constexpr TKrvRefDate kMinRD = TKrvBaseCalendarPanel::MinRefDate;
constexpr TKrvRefDate kMaxRD = TKrvBaseCalendarPanel::MaxRefDate;
} // namespace

// Falls back to the shared data module when none is passed in. The logic is built on that module's
// formatter and date info, so the page and the logic share their state.
TDateCalcsForm::TDateCalcsForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TAppPage(owner)
    , FMainWindow(mainWindow)
    , FDM(dm ? dm : TGeneralDM::Instance())
    , FLogic(FDM->DefFormatter(), FDM->KrvDateInfo())
{
    setObjectName(QStringLiteral("TDateCalcsForm"));
    SetHelpContext(this, HelpContextDatePage);
    BuildControls();
    // The page starts on the component's date, which survives while other pages are shown.
    FMonth.CalPanel->SetAsRefDate(FLogic.DesiredDate());
    // The panel may keep a date inside its range, so the edit takes the panel's date rather than
    // the logic's.
    FDesiredDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    // Lays out and fills every field for the first time.
    UpdatePreferences(true);
}

TDateCalcsForm::~TDateCalcsForm() = default;

void TDateCalcsForm::BuildControls()
{
    TKrvFormatter *formatter = FDM->DefFormatter();
    TKrvUICtrl *uiCtrl = FDM->DefUICtrl();

    FFrame = NewCalcsPageFrame(this, this, QStringLiteral("Date Based Calculations"));
    QWidget *c = FFrame.Content;
    FMonth.Build(c, formatter, uiCtrl, FMainWindow);

    // Creates one edit and one log box per table row, storing both by the row's field index rather
    // than by its position in the table.
    for (const TFieldRow &row : kRows) {
        TKrvBaseEdit *edit = nullptr;
        switch (row.kind) {
        case ekDate: {
            auto *e = NewLabeledEdit<TKrvLabeledRefDateEdit>(c, QString::fromUtf8(row.label));
            // The date edit is the only edit kept in its own member; the handlers below and
            // Arrange rely on the table holding this row.
            FDesiredDate = e;
            edit = e;
            break;
        }
        case ekInt:
            edit = NewLabeledEdit<TKrvLabeledIntEdit>(c, QString::fromUtf8(row.label));
            break;
        case ekInt64:
            edit = NewLabeledEdit<TKrvLabeledInt64Edit>(c, QString::fromUtf8(row.label));
            break;
        case ekHex:
            // Hex edits get no label: they sit beside the number edit before them, whose label
            // serves both.
            edit = new TKrvHexEdit(c);
            break;
        case ekText:
        case ekReadOnly:
            edit = NewLabeledEdit<TKrvLabeledEdit>(c, QString::fromUtf8(row.label));
            edit->SetReadOnly(row.kind == ekReadOnly);
            break;
        }
        edit->setObjectName(QString::fromLatin1(row.name));
        // A row without a label takes its hint as the accessible name, for example "Numeric Date
        // in Hexadecimal.".
        edit->setAccessibleName(row.label[0] ? QString::fromUtf8(row.label) : QString::fromUtf8(row.hint));
        edit->setToolTip(QString::fromUtf8(row.hint));
        edit->SetFormatter(formatter);
        edit->SetUICtrl(uiCtrl);
        FEdits[static_cast<std::size_t>(row.field)] = edit;
        FLogBoxes[static_cast<std::size_t>(row.field)] = NewLogBox(c, row.logName, uiCtrl);
        // Only editable figures are routed through FieldExit. The date edit gets DesiredDateExit
        // below, and read-only rows have nothing to apply.
        if (row.field != L::fDate && row.kind != ekReadOnly) {
            const int field = row.field;
            // The field index is captured by value, because row is only a loop reference.
            edit->OnExit = [this, field](QObject *) { FieldExit(field); };
        }
    }
    // Kept so that UpdateValues can change the alternate date's caption after each recompute.
    FAltDateLabel = static_cast<TKrvLabeledEdit *>(FieldEdit(L::fAltDay))->EditLabel();
    FTodayBtn = NewSideButton(c, "TodayBtn", QStringLiteral("Today"), QStringLiteral("Set to Current Date"));

    FLeapYearCB = new TKrvCheckBox(c);
    FLeapYearCB->setObjectName(QStringLiteral("LeapYearCB"));
    FLeapYearCB->SetCaption(QStringLiteral("Leap Year?"));
    FLeapYearCB->setToolTip(
        QStringLiteral("When checked, indicates that the chosen<br>year is a <b>Leap Year</b> in the Current Calendar."));
    FLeapYearCB->SetUICtrl(uiCtrl);
    FLeapYearCB->SetReadOnly(true);
    FLeapYearCB->SetTransparent(true);

    // Starts on the Julian item when the logic already uses that calendar.
    FCalendarTypeRG = NewCalendarTypeGroup(c, uiCtrl, FLogic.CalendarType() == krvJulian);

    // Handlers.
    FMonth.CalPanel->OnDateChange = [this](QObject *) { CalPanelDateChange(); };
    // Hooked up after the loop, because FDesiredDate is only set inside it.
    FDesiredDate->OnExit = [this](QObject *) { DesiredDateExit(); };
    // Today sets the edit only; DesiredDateExit then moves the panel and recomputes, just as
    // leaving the edit would.
    connect(FTodayBtn, &QToolButton::clicked, this, [this] {
        FDesiredDate->Today();
        DesiredDateExit();
    });
    // Switching calendar recomputes at once; UpdateValues reads the group's index into the logic.
    FCalendarTypeRG->OnStateChange = [this](QObject *) { UpdateValues(); };
}

void TDateCalcsForm::Arrange()
{
    const QFontMetrics fm(font());
    // Every row takes the date edit's preferred height, and gaps scale with it with a minimum of 4
    // pixels: a 24-pixel edit gives a gap of 6.
    const int h = FDesiredDate->sizeHint().height();
    const int gap = std::max(4, h / 4);
    // Log boxes are square.
    const int boxW = h;
    const auto labelWidth = [&](int column) {
        // Labels are made at least as wide as this text, whatever the table holds, plus 8 pixels
        // of padding. Captions set later by UpdateValues are not measured here.
        int w = fm.horizontalAdvance(QStringLiteral("Gregorian Calendar Date:"));
        for (const TFieldRow &r : kRows)
            if (r.column == column && r.label[0])
                w = std::max(w, fm.horizontalAdvance(QString::fromUtf8(r.label)));
        return w + 8;
    };

    // Left column: month, year and panel, then the date and its figures.
    const int x0 = 10;
    int y = 10;
    const int panelW = TMonthPanel::Width(fm, FMonth.CalPanel);
    // FMonth.Arrange returns the bottom of the month controls, and the date rows start about two
    // gaps below it.
    y = FMonth.Arrange(fm, x0, y, h, gap) + 1 + 2 * gap;

    const int lw0 = labelWidth(0);
    const int ex0 = x0 + lw0;
    // Makes the edit end where the panel does, at x0 + panelW, unless the longest short date needs
    // more room.
    const int ew0 = std::max(panelW - lw0, fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC")) + 16);
    const auto place = [&](int field, int x, int yy, int w) {
        FieldEdit(field)->setGeometry(x, yy, w, h);
        LogBox(field)->setGeometry(x + w + gap, yy, boxW, h);
    };
    // The Today button sits to the right of the date's log box.
    FTodayBtn->setGeometry(ex0 + ew0 + gap + boxW + gap, y, fm.horizontalAdvance(QStringLiteral("Today")) + 16, h);
    place(L::fDate, ex0, y, ew0);
    y += h + gap;
    FLeapYearCB->setGeometry(ex0, y, ew0, h);
    y += h + gap;
    for (const int f : {L::fDayOfYear, L::fDaysLeft, L::fDaysLeftInMonth, L::fDigits, L::fISOWeek}) {
        place(f, ex0, y, ew0);
        y += h + gap;
    }
    const int rgW = fm.horizontalAdvance(QStringLiteral("Gregorian")) + fm.horizontalAdvance(QStringLiteral("Julian")) + 4 * h + 4 * gap;
    // The calendar group spans at least the edit and its log box.
    FCalendarTypeRG->setGeometry(ex0, y, std::max(ew0 + gap + boxW, rgW), h + 2 * gap);
    int bottom = FCalendarTypeRG->geometry().bottom();
    // The right column starts past whichever reaches further right, the Today button or the panel.
    const int leftRight = std::max(FTodayBtn->geometry().right(), FMonth.CalPanel->geometry().right());

    // Right column.
    const int x1 = leftRight + 3 * gap + 10;
    const int lw1 = labelWidth(1);
    const int ex1 = x1 + lw1;
    // Number edits are sized for the widest 32-bit value; the hex edit beside each one takes the
    // rest of the row.
    const int numW = fm.horizontalAdvance(QStringLiteral("-2,147,483,648")) + 16;
    const int hexW = fm.horizontalAdvance(QStringLiteral("FFFFFFFF")) + 16;
    const int ew1 = std::max(numW + gap + boxW + gap + hexW, fm.horizontalAdvance(QStringLiteral("Wed 31 December 9999 BC")) + 16);
    y = 10;
    for (const TFieldRow &r : kRows) {
        if (r.column != 1)
            continue;
        if (r.kind == ekHex) {
            // A hex row shares the line of the row just before it in field order and does not
            // advance y. It starts after that edit's log box and ends at ex1 + ew1: with the
            // number edit ending at x = 299, a gap of 4 and a box of 20, it starts at 328.
            const QRect prev = FieldEdit(r.field - 1)->geometry();
            place(r.field, prev.right() + 1 + gap + boxW + gap, prev.y(), ex1 + ew1 - (prev.right() + 1 + gap + boxW + gap));
            continue;
        }
        const bool withHex = r.field == L::fNumericDay || r.field == L::fANSIDay;
        place(r.field, ex1, y, withHex ? numW : ew1);
        y += h + gap;
    }
    bottom = std::max(bottom, y);
    // Leaves room for the last log box plus a margin on the right and at the bottom.
    FFrame.Content->resize(ex1 + ew1 + gap + boxW + 12, bottom + 12);
}

void TDateCalcsForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    UpdateTitleFont(FFrame.Title, font());
    // Layout comes first, since a font change alters the edit height; the values are filled in
    // after.
    Arrange();
    UpdateValues();
}

void TDateCalcsForm::UpdateCalendarFields()
{
    FMonth.UpdateFields();
}

void TDateCalcsForm::UpdateValues()
{
    // Item 1 is Julian and any other index Gregorian; the logic takes both inputs before it
    // recomputes.
    FLogic.SetCalendarType(FCalendarTypeRG->ItemIndex() == 1 ? krvJulian : krvGregorian);
    FLogic.SetDesiredDate(FDesiredDate->AsRefDate());
    FLogic.UpdateValues();
    UpdateCalendarFields();
    // The date edit shows the date in the calendar just written into the formatter.
    FDesiredDate->DisplayText();

    FLeapYearCB->SetChecked(FLogic.LeapYear());
    // Sets each figure edit's enabled state and text and clears its modified flag; the cleared
    // flag keeps FieldExit from applying text set here.
    for (int f = L::fDayOfYear; f < L::FieldTotal; ++f) {
        TKrvBaseEdit *edit = FieldEdit(f);
        const bool enabled = FLogic.FieldEnabled(f);
        edit->setEnabled(enabled);
        LogBox(f)->setEnabled(enabled);
        edit->SetText(FLogic.FieldText(f));
        edit->setModified(false);
    }
    // The caption, hint and accessible name of the alternate date all take the logic's current
    // values after each recompute.
    if (FAltDateLabel)
        static_cast<TKrvLabel *>(FAltDateLabel)->SetCaption(FLogic.AltDateLabel());
    FieldEdit(L::fAltDay)->setToolTip(FLogic.AltDateHint());
    FieldEdit(L::fAltDay)->setAccessibleName(FLogic.AltDateLabel());
}

QString TDateCalcsForm::GetLogInfo()
{
    // Only fields whose log box is checked go into the text.
    const TLogFieldSet chosen = ChosenLogFields(FLogBoxes);
    return FLogic.GetLogInfo(chosen);
}

void TDateCalcsForm::DoCopy()
{
    QApplication::clipboard()->setText(GetLogInfo());
}

void TDateCalcsForm::DoClear()
{
    for (TKrvCheckBox *box : FLogBoxes)
        box->SetChecked(false);
    // Resets to the first calendar item and to today's date. The button's handler runs
    // DesiredDateExit, which recomputes with that index.
    FCalendarTypeRG->SetItemIndex(0);
    FTodayBtn->click();
}

void TDateCalcsForm::DisplayDate(TKrvRefDate RD)
{
    // Lets other pages show a date: it takes the same path as a typed date, including clamping by
    // the panel.
    FDesiredDate->SetAsRefDate(RD);
    DesiredDateExit();
}

void TDateCalcsForm::DesiredDateExit()
{
    FMonth.CalPanel->SetAsRefDate(FDesiredDate->AsRefDate());
    // The panel keeps its dates inside its range; the date follows it.
    if (FMonth.CalPanel->AsRefDate() != FDesiredDate->AsRefDate())
        FDesiredDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    // Recomputes only once the panel and the edit agree on the date.
    UpdateValues();
}

void TDateCalcsForm::CalPanelDateChange()
{
    // The panel's date already lies inside its range, so no clamping check is needed here.
    FDesiredDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    UpdateValues();
}

void TDateCalcsForm::SyncCalPanel()
{
    // The logic already holds the applied date and both controls follow it; UpdateValues runs
    // exactly once on either branch.
    const TKrvRefDate rd = FLogic.DesiredDate();
    FDesiredDate->SetAsRefDate(rd);
    if (FMonth.CalPanel->AsRefDate() != rd)
        FMonth.CalPanel->SetAsRefDate(rd); // reports the change: CalPanelDateChange
    else
        UpdateValues();
}

bool TDateCalcsForm::AcceptRefDate(TKrvBaseEdit *edit, std::int64_t rd)
{
    // On refusal the message is shown and UpdateValues puts the logic's unchanged values back into
    // every edit, the rejected one included.
    if (rd >= kMinRD && rd <= kMaxRD)
        return true;
    ShowFieldMessage(edit, OutOfRangeMessage());
    UpdateValues();
    return false;
}

void TDateCalcsForm::ApplyText(int field, void (TDateCalcsLogic::*apply)(const QString &))
{
    TKrvBaseEdit *edit = FieldEdit(field);
    const QString text = edit->Text();
    TKrvDateInfo *info = FLogic.DateInfo();
    const TKrvRefDate before = FLogic.DesiredDate();
    // The component ignores a text it cannot read (or turns null on it). Applied from two
    // different days, a readable text lands on the same day both times.
    const TKrvRefDate other = before < kMaxRD ? before + 1 : before - 1;
    // With before at kMaxRD, for example, other is kMaxRD - 1, so the two starting days always
    // differ.
    info->SetAsRefDate(other);
    (FLogic.*apply)(text);
    // The first pass's results are recorded before the null flag and the date are reset for the
    // second pass.
    const bool firstNull = info->Null();
    const TKrvRefDate first = info->AsRefDate();
    info->SetNull(false);
    info->SetAsRefDate(before);
    (FLogic.*apply)(text);
    // The text counts only if neither pass went null, both passes land on the same day and that
    // day is in range. Otherwise the old date is restored in the date info and in the logic, and
    // UpdateValues resets the edit.
    if (firstNull || info->Null() || info->AsRefDate() != first || first < kMinRD || first > kMaxRD) {
        info->SetNull(false);
        info->SetAsRefDate(before);
        FLogic.SetDesiredDate(before);
        ShowFieldMessage(edit, UnreadableTextMessage(text));
        UpdateValues();
        return;
    }
    // On success the logic already holds the new date, and the controls follow it.
    SyncCalPanel();
}

void TDateCalcsForm::FieldExit(int field)
{
    TKrvBaseEdit *edit = FieldEdit(field);
    // Only text the user changed is applied; UpdateValues clears the flag after filling each edit.
    if (!edit->isModified())
        return;
    // Cleared first so that the same text is not applied again on a later exit.
    edit->setModified(false);
    const auto int64Of = [&] { return static_cast<TKrvInt64Edit *>(edit)->AsInt64(); };
    // The hex edit's bits are read as a signed 32-bit day count, so "FFFFFFFF" is -1, the day
    // before the base.
    const auto signedHex = [&] { return static_cast<std::int32_t>(static_cast<TKrvHexEdit *>(edit)->AsFixedUInt()); };
    switch (field) {
    case L::fDayOfYear:
        FLogic.ApplyDayOfYear(static_cast<TKrvIntEdit *>(edit)->AsInteger());
        break;
    case L::fDaysLeft:
        FLogic.ApplyDaysLeftInYear(static_cast<TKrvIntEdit *>(edit)->AsInteger());
        break;
    case L::fDaysLeftInMonth:
        FLogic.ApplyDaysLeftInMonth(static_cast<TKrvIntEdit *>(edit)->AsInteger());
        break;
    case L::fJulianDay:
        // The Julian day number minus that of reference day 0 gives the reference date to check.
        if (!AcceptRefDate(edit, int64Of() - JulianDayOfRefDateZero))
            return;
        FLogic.ApplyJulianDay(static_cast<double>(int64Of()));
        break;
    case L::fModifiedJulianDay: {
        // A date's Modified Julian Day is that of its midnight.
        const std::int64_t target = int64Of() + static_cast<std::int64_t>(ModifiedJulianOffset + 0.5) - JulianDayOfRefDateZero;
        if (!AcceptRefDate(edit, target))
            return;
        FLogic.ApplyModifiedJulianDay(static_cast<double>(int64Of()));
        break;
    }
    case L::fNumericDay:
    case L::fANSIDay: {
        // Both counts are day offsets from a base, so the date is the count plus DateTimeEpoch or
        // ANSIDateBase.
        const std::int64_t base = field == L::fNumericDay ? DateTimeEpoch : ANSIDateBase;
        const std::int64_t target = int64Of() + base;
        if (!AcceptRefDate(edit, target))
            return;
        // The day counts are 32-bit in the component; the earliest dates lie below that.
        if (int64Of() < INT32_MIN || int64Of() > INT32_MAX)
            FLogic.ApplyRefDate(static_cast<TKrvRefDate>(target));
        else if (field == L::fNumericDay)
            FLogic.ApplyMicrosoftDate(static_cast<std::int32_t>(int64Of()));
        else
            FLogic.ApplyANSIDate(static_cast<std::int32_t>(int64Of()));
        break;
    }
    case L::fNumericHex:
        // The range is checked on the signed value, while the logic is given the raw unsigned
        // bits.
        if (!AcceptRefDate(edit, std::int64_t{signedHex()} + DateTimeEpoch))
            return;
        FLogic.ApplyMicrosoftHex(static_cast<TKrvHexEdit *>(edit)->AsFixedUInt());
        break;
    case L::fANSIHex:
        if (!AcceptRefDate(edit, std::int64_t{signedHex()} + ANSIDateBase))
            return;
        FLogic.ApplyANSIHex(static_cast<TKrvHexEdit *>(edit)->AsFixedUInt());
        break;
    case L::fRefDate:
        if (!AcceptRefDate(edit, int64Of()))
            return;
        FLogic.ApplyRefDate(static_cast<TKrvRefDate>(int64Of()));
        break;
    case L::fDigits:
        // Text fields go through ApplyText, which does its own checks, restoring and syncing, so
        // they return before SyncCalPanel.
        return ApplyText(field, &L::ApplyDigitStr);
    case L::fISOWeek:
        return ApplyText(field, &L::ApplyISOWeekStr);
    case L::fMSAccess:
        return ApplyText(field, &L::ApplyMSAccessStr);
    case L::fANSISQL:
        return ApplyText(field, &L::ApplyANSISQLStr);
    case L::fAltDay:
        return ApplyText(field, &L::ApplyAltDate);
    // The date edit and the read-only rows have no handler here.
    default:
        return;
    }
    // Numeric fields that passed their checks bring the panel and the edits to the applied date.
    SyncCalPanel();
}
