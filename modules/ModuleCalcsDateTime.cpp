/*
 * Shows one instant of the shared date-time component in every form the logic offers and applies
 * whichever form is typed. The constructor builds the controls from kRows, puts the logic's
 * instant on the month panel, date edit, time edit and decimals, then fills everything through
 * UpdatePreferences. Every input path (panel click, date or time exit, Now, a typed field) ends in
 * UpdateValues, which writes the date, time, calendar type and decimals into FLogic and writes
 * every text back. A typed field is checked against the panels' day range before FLogic applies
 * it, and SyncCalPanel then moves the date controls to the logic's new instant.
 */
#include "ModuleCalcsDateTime.h"

#include "GeneralDM.h"
#include "GeneralHelp.h"
#include "KrvCalendarDate.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QToolButton>
#include <cmath>

namespace {
using L = TDateTimeCalcsLogic;

// Picks the edit class BuildControls creates for a row: ekDate the one date edit, ekFloat real
// numbers, ekInt64 64-bit counts, ekText free text.
enum TEditKind : std::uint8_t { ekDate, ekFloat, ekInt64, ekText };

// One row of the page: the logic's field index, the object names of its edit and log box, its edit
// kind, label, tooltip and the column Arrange puts it in.
struct TFieldRow {
    int field;
    const char *name;
    const char *logName;
    TEditKind kind;
    const char *label;
    const char *hint;
    int column; // 0 left, 1 right
};

// clang-format off
constexpr TFieldRow kRows[] = {
    {L::fDate,              "DesiredDate",       "LogDateCB",              ekDate,  "Desired Date / Time", "Enter desired date", 0},
    {L::fISOStr,            "ISOStr",            "LogISOStrCB",            ekText,  "ISO String:",         "The selected Date / Time as a string in th<br>format YYYY-MM-DD hh.mm.ss.nnn,<br>according to ISO-8601.<br>", 0},
    {L::fTimeStamp,         "TimeStamp",         "LogTimeStampCB",         ekText,  "Time Stamp:",         "The selected Date / Time as a string in the<br>Format of: <br>YYYYMMDD-HHMMSSmmm", 0},
    {L::fANSISQL,           "ANSISQLStr",        "LogANSISQLStrCB",        ekText,  "ANSI SQL String:",    "The selected Date / Time as a string suitable<br>for ANSI SQL comparisons,<br>ie { ts 'YYYY-MM-DD hh:mm:ss' }.<br>", 0},
    {L::fJulianDay,         "JulianDay",         "LogJulianDayCB",         ekFloat, "Julian Day:",         "The selected Date / Time in the Selected Calendar<br>as the Astronomical Julian Day, the number of days<br>since Midday on 1 January 4713 BC,<br>Julian Proleptic Calendar, measured at Greenwich Meridian.<br>The Fractional Portion is the Time.", 1},
    {L::fModifiedJulianDay, "ModifiedJulianDay", "LogModifiedJulianDayCB", ekFloat, "Modified Julian Day:", "The selected Date / Time in the Selected Calendar<br>as the Modified Julian Day, the number of days<br>since Midnight on 17 November 1858,<br>Julian Proleptic Calendar, measured at Greenwich Meridian.<br>The Fractional Portion is the Time.", 1},
    {L::fMicrosoftTime,     "MicrosoftTime",     "LogMicrosoftTimeCB",     ekFloat, "Delphi, VBA, MS Access/Excel:", "The selected Date / Time in the Selected Calendar<br>as the numeric date/time of many office products<br>and programming languages (Delphi, VBA, MS Access/Excel):<br>the number of days since 30 December 1899.<br>The Fractional Portion is the Time.", 1},
    {L::fRefDateTime,       "RefDateTime",       "LogRefDateTimeCB",       ekFloat, "Reference Date / Time:", "The selected Date / Time in the Selected Calendar<br>as the Reference Date / Time, which is based on days<br>from the day prior to 1 January 1 AD/CE<br>assuming that the Gregorian Calendar has<br>always been in use, starting at Midnight.<br>This approach is used by Dershowitz and Reingold<br>in their <i>Calendrical Calculations</i>.<br>The Fractional Portion is the Time.", 1},
    {L::fFileTime,          "FileTime",          "LogFileTimeCB",          ekInt64, "Windows File Time:",  "The selected Date / Time in the Selected Calendar,<br>and assuming UTC (GMT),<br>as the Microsoft Windows File Time,<br>which is the number of 100-nanosecond intervals<br>since the start of 1 January 1601 (UTC).", 1},
    {L::fUnixTime,          "UnixTime",          "LogUnixTimeCB",          ekInt64, "Unix Time:",          "The selected Date / Time in the Selected Calendar,<br>and assuming UTC (GMT),<br>as the Unix Time Stamp being seconds<br>since the start of 1 January 1970 (UTC).", 1},
    {L::fMacTime,           "MacTime",           "LogMacTimeCB",           ekInt64, "Mac Time:",           "The selected Date / Time in the Selected Calendar,<br>and assuming UTC (GMT),<br>as the Mac (Apple Macintosh) Time Stamp<br>being seconds since the start of<br>1 January 1904 (UTC). ", 1},
    {L::fCoreDataTime,      "CoreDataTime",      "LogCoreDataTimeCB",      ekInt64, "Cocoa Core Data Time:", "The selected Date / Time in the Selected Calendar,<br>and assuming UTC (GMT), <br>as the Apple Cocoa Core Data Time Stamp<br>being seconds since the start of<br>1 January 2001 (UTC). ", 1},
    {L::fGregorian,         "Gregorian",         "LogGregorianCB",         ekText,  "Gregorian:",          "The Date / Time in a nice format<br>using the Gregorian Calendar regardless of<br>the setting of the Selected Calendar.", 1},
    {L::fJulian,            "Julian",            "LogJulianCB",            ekText,  "Julian:",             "The Date / Time in a nice format<br>using the Julian Calendar regardless of<br>the setting of the Selected Calendar.", 1},
};
// clang-format on
static_assert(std::size(kRows) == L::FieldTotal);

// The days the calendar panels can show; AcceptRefDate refuses any typed value whose day falls
// outside them.
constexpr TKrvRefDate kMinRD = TKrvBaseCalendarPanel::MinRefDate;
constexpr TKrvRefDate kMaxRD = TKrvBaseCalendarPanel::MaxRefDate;
constexpr double kSecondsPerDay = 86400.0;
} // namespace

// The data module is chosen before FLogic is built, because FLogic's initializer reads its
// formatter and date-time info through FDM.
TDateTimeCalcsForm::TDateTimeCalcsForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TAppPage(owner)
    , FMainWindow(mainWindow)
    , FDM(dm ? dm : TGeneralDM::Instance())
    , FLogic(FDM->DefFormatter(), FDM->KrvDateTimeInfo())
{
    setObjectName(QStringLiteral("TDateTimeCalcsForm"));
    SetHelpContext(this, HelpContextDateTimePage);
    BuildControls();
    // The panel takes the logic's date first and the date edit takes the panel's, so the edit
    // shows whatever day the panel actually accepted.
    FMonth.CalPanel->SetAsRefDate(FLogic.DesiredDate());
    FDesiredDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    FDesiredTime->SetTime(FLogic.DesiredTime());
    FDecimalsSE->SetValue(FLogic.DecimalPlaces());
    // Arranges the controls and runs the first UpdateValues, which fills every field.
    UpdatePreferences(true);
}

TDateTimeCalcsForm::~TDateTimeCalcsForm() = default;

void TDateTimeCalcsForm::BuildControls()
{
    TKrvFormatter *formatter = FDM->DefFormatter();
    TKrvUICtrl *uiCtrl = FDM->DefUICtrl();

    FFrame = NewCalcsPageFrame(this, this, QStringLiteral("Date / Time Based Calculations"));
    QWidget *c = FFrame.Content;
    FMonth.Build(c, formatter, uiCtrl, FMainWindow);

    // The edit is created by kind; each row's edit and log box are stored by field index, so
    // FieldEdit and LogBox find them by the logic's field numbers.
    for (const TFieldRow &row : kRows) {
        TKrvBaseEdit *edit = nullptr;
        switch (row.kind) {
        case ekDate:
            FDesiredDate = NewLabeledEdit<TKrvLabeledRefDateEdit>(c, QString::fromUtf8(row.label));
            edit = FDesiredDate;
            break;
        case ekFloat:
            edit = NewLabeledEdit<TKrvLabeledFloatEdit>(c, QString::fromUtf8(row.label));
            break;
        case ekInt64:
            edit = NewLabeledEdit<TKrvLabeledInt64Edit>(c, QString::fromUtf8(row.label));
            break;
        case ekText:
            edit = NewLabeledEdit<TKrvLabeledEdit>(c, QString::fromUtf8(row.label));
            break;
        }
        edit->setObjectName(QString::fromLatin1(row.name));
        edit->setAccessibleName(QString::fromUtf8(row.label));
        edit->setToolTip(QString::fromUtf8(row.hint));
        edit->SetFormatter(formatter);
        edit->SetUICtrl(uiCtrl);
        FEdits[static_cast<std::size_t>(row.field)] = edit;
        FLogBoxes[static_cast<std::size_t>(row.field)] = NewLogBox(c, row.logName, uiCtrl);
        // The date edit is left out here; it gets DesiredDateExit later in this method, while
        // every other field is read back through FieldExit.
        if (row.field != L::fDate) {
            const int field = row.field;
            edit->OnExit = [this, field](QObject *) { FieldExit(field); };
        }
    }
    FDesiredTime = new TKrvTimeEdit(c);
    FDesiredTime->setObjectName(QStringLiteral("DesiredTime"));
    FDesiredTime->setAccessibleName(QStringLiteral("Desired Time"));
    FDesiredTime->setToolTip(QStringLiteral("Enter desired time"));
    FDesiredTime->SetFormatter(formatter);
    FDesiredTime->SetUICtrl(uiCtrl);
    FTodayBtn = NewSideButton(c, "TodayBtn", QStringLiteral("Now"), QStringLiteral("Set to Current Date/Time"));
    FGotoDateBtn = NewSideButton(c, "GotoDateBtn", QStringLiteral("\u2192"), QStringLiteral("Go to Date page for Current Date"));

    FDecimalsSE = NewLabeledEdit<TKrvLabeledSpinEdit>(c, QStringLiteral("Decimal Places"));
    FDecimalsSE->setObjectName(QStringLiteral("DecimalsSE"));
    FDecimalsSE->setAccessibleName(QStringLiteral("Decimal Places"));
    FDecimalsSE->setToolTip(QStringLiteral("Decimal Places to Display"));
    FDecimalsSE->SetUICtrl(uiCtrl);
    FDecimalsSE->SetMinValue(0);
    // The logic's real numbers show 0 to 12 decimal places.
    FDecimalsSE->SetMaxValue(12);
    FDecimalsSE->SetAllowNegatives(false);

    // Starts on Julian when the logic's calendar is Julian, otherwise on Gregorian.
    FCalendarTypeRG = NewCalendarTypeGroup(c, uiCtrl, FLogic.CalendarType() == krvJulian);

    connect(FGotoDateBtn, &QToolButton::clicked, this, [this] {
        // With no main window (a page hosted alone) the button does nothing.
        if (FMainWindow)
            FMainWindow->GotoDate(FDesiredDate->AsRefDate());
    });
    FMonth.CalPanel->OnDateChange = [this](QObject *) { CalPanelDateChange(); };
    FDesiredDate->OnExit = [this](QObject *) { DesiredDateExit(); };
    FDesiredTime->OnExit = [this](QObject *) { UpdateValues(); };
    // Time first, then date, then DesiredDateExit, so the panel and the logic take the new instant
    // in one pass.
    connect(FTodayBtn, &QToolButton::clicked, this, [this] {
        FDesiredTime->Now();
        FDesiredDate->Today();
        DesiredDateExit();
    });
    // A click on the spin arrows and leaving the spin edit both refresh the texts with the new
    // decimal places.
    const auto decimals = [this](QObject *) { UpdateValues(); };
    FDecimalsSE->OnClick = decimals;
    FDecimalsSE->OnExit = decimals;
    FCalendarTypeRG->OnStateChange = [this](QObject *) { UpdateValues(); };
}

void TDateTimeCalcsForm::Arrange()
{
    // Sizes come from the font: with a row height h of 24, gap is max(4, 6) = 6; at h 12 the floor
    // of 4 applies.
    const QFontMetrics fm(font());
    const int h = FDesiredDate->sizeHint().height();
    const int gap = std::max(4, h / 4);
    const int boxW = h;
    // A column's label width is the widest of its rows' labels and "Decimal Places", plus 8.
    const auto labelWidth = [&](int column) {
        int w = fm.horizontalAdvance(QStringLiteral("Decimal Places"));
        for (const TFieldRow &r : kRows)
            if (r.column == column)
                w = std::max(w, fm.horizontalAdvance(QString::fromUtf8(r.label)));
        return w + 8;
    };

    const int x0 = 10;
    int y = 10;
    // The month panel on top, then one blank band before the date row.
    y = FMonth.Arrange(fm, x0, y, h, gap) + 1 + 2 * gap;

    const int lw0 = labelWidth(0);
    const int ex0 = x0 + lw0;
    // The left column's text edits are as wide as a full ANSI SQL string.
    const int ew0 = fm.horizontalAdvance(QStringLiteral("{ ts '2024-03-12 23:59:59' }")) + 16;
    const auto place = [&](int field, int x, int yy, int w) {
        FieldEdit(field)->setGeometry(x, yy, w, h);
        LogBox(field)->setGeometry(x + w + gap, yy, boxW, h);
    };
    // The date and its time on one row, the log box after the time; the buttons under the time.
    const int dateW = fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC")) + 16;
    const int timeW = fm.horizontalAdvance(QStringLiteral("23:59:59.999 PM")) + 16;
    FDesiredDate->setGeometry(ex0, y, dateW, h);
    FDesiredTime->setGeometry(ex0 + dateW + gap, y, timeW, h);
    LogBox(L::fDate)->setGeometry(FDesiredTime->geometry().right() + 1 + gap, y, boxW, h);
    y += h + gap;
    FDecimalsSE->setGeometry(ex0, y, fm.horizontalAdvance(QStringLiteral("000")) + 40, h);
    const int nowW = fm.horizontalAdvance(QStringLiteral("Now")) + 16;
    // The go-to button is right-aligned under the end of the time edit, with Now just left of it.
    FGotoDateBtn->setGeometry(FDesiredTime->geometry().right() + 1 - h, y, h, h);
    FTodayBtn->setGeometry(FGotoDateBtn->x() - gap - nowW, y, nowW, h);
    y += h + gap;
    // Room for both calendar names and their radio marks; the group is at least as wide as the
    // text edits.
    const int rgW = fm.horizontalAdvance(QStringLiteral("Gregorian")) + fm.horizontalAdvance(QStringLiteral("Julian")) + 4 * h + 4 * gap;
    FCalendarTypeRG->setGeometry(ex0, y, std::max(ew0, rgW), h + 2 * gap);
    y = FCalendarTypeRG->geometry().bottom() + 1 + gap;
    for (const int f : {L::fISOStr, L::fTimeStamp, L::fANSISQL}) {
        place(f, ex0, y, ew0);
        y += h + gap;
    }
    int bottom = y;
    // The right column starts past whichever reaches furthest: the date row's log box, the month
    // panel or the text edits with their boxes.
    const int leftRight = std::max({LogBox(L::fDate)->geometry().right(), FMonth.CalPanel->geometry().right(), ex0 + ew0 + gap + boxW});

    const int x1 = leftRight + 2 * gap;
    const int lw1 = labelWidth(1);
    const int ex1 = x1 + lw1;
    // Wide enough for a Gregorian or Julian text with its time and for the largest count the
    // integer fields show.
    const int ew1 = std::max(fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC 23:59:59")),
                             fm.horizontalAdvance(QStringLiteral("-134,416,316,810,000,000"))) + 16;
    // The right column starts at the top, beside the month panel, in kRows order.
    y = 10;
    for (const TFieldRow &r : kRows) {
        if (r.column != 1)
            continue;
        place(r.field, ex1, y, ew1);
        y += h + gap;
    }
    bottom = std::max(bottom, y);
    // The content covers both columns plus a margin, so the scroll area can scroll to all of it.
    FFrame.Content->resize(ex1 + ew1 + gap + boxW + 12, bottom + 12);
}

// FromMain is not used; any preference change refits the title, the layout and the texts.
void TDateTimeCalcsForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    UpdateTitleFont(FFrame.Title, font());
    Arrange();
    UpdateValues();
}

void TDateTimeCalcsForm::UpdateCalendarFields()
{
    FMonth.UpdateFields();
}

void TDateTimeCalcsForm::UpdateValues()
{
    // Controls to logic first: the radio group's index 1 is Julian, any other index Gregorian.
    FLogic.SetCalendarType(FCalendarTypeRG->ItemIndex() == 1 ? krvJulian : krvGregorian);
    FLogic.SetDecimalPlaces(FDecimalsSE->Value());
    FLogic.SetDesiredDate(FDesiredDate->AsRefDate());
    FLogic.SetDesiredTime(FDesiredTime->Time());
    // The logic recomputes every field from the date, time, calendar type and decimals just set.
    FLogic.UpdateValues();
    UpdateCalendarFields();
    FDesiredDate->DisplayText();
    FDesiredTime->DisplayText();
    // The date edit was redrawn above; the loop covers the other fields. Fields the logic marks
    // disabled lose their edit and log box, and setModified(false) keeps FieldExit from
    // re-applying a text the program wrote.
    for (int f = L::fDate + 1; f < L::FieldTotal; ++f) {
        TKrvBaseEdit *edit = FieldEdit(f);
        const bool enabled = FLogic.FieldEnabled(f);
        edit->setEnabled(enabled);
        LogBox(f)->setEnabled(enabled);
        edit->SetText(FLogic.FieldText(f));
        edit->setModified(false);
    }
}

QString TDateTimeCalcsForm::GetLogInfo()
{
    // Only the fields whose log box is checked go into the log line.
    const TLogFieldSet chosen = ChosenLogFields(FLogBoxes);
    return FLogic.GetLogInfo(chosen);
}

void TDateTimeCalcsForm::DoCopy()
{
    QApplication::clipboard()->setText(GetLogInfo());
}

void TDateTimeCalcsForm::DoClear()
{
    // Clearing unchecks every log box and returns to Gregorian; the Now click then sets the
    // current date and time and runs DesiredDateExit, which refreshes the page.
    for (TKrvCheckBox *box : FLogBoxes)
        box->SetChecked(false);
    FCalendarTypeRG->SetItemIndex(0);
    FTodayBtn->click();
}

void TDateTimeCalcsForm::DisplayDateTime(TKrvRefDate RD, double Time)
{
    // Time before date, because DesiredDateExit refreshes from both edits.
    FDesiredTime->SetTime(Time);
    FDesiredDate->SetAsRefDate(RD);
    DesiredDateExit();
}

void TDateTimeCalcsForm::DesiredDateExit()
{
    // If the panel ends on another day than the edit asked for, the edit takes the panel's day, so
    // edit, panel and logic agree before UpdateValues.
    FMonth.CalPanel->SetAsRefDate(FDesiredDate->AsRefDate());
    if (FMonth.CalPanel->AsRefDate() != FDesiredDate->AsRefDate())
        FDesiredDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    UpdateValues();
}

void TDateTimeCalcsForm::CalPanelDateChange()
{
    FDesiredDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    UpdateValues();
}

// Called after the logic applied a typed field, so FLogic holds the new instant while the controls
// still show the old one.
void TDateTimeCalcsForm::SyncCalPanel()
{
    // UpdateValues re-applies both inputs, so both take the typed instant first.
    const TKrvRefDate rd = FLogic.DesiredDate();
    FDesiredTime->SetTime(FLogic.DesiredTime());
    FDesiredDate->SetAsRefDate(rd);
    // When the panel already shows rd, UpdateValues runs here; a moved panel's change goes through
    // OnDateChange to CalPanelDateChange, which ends in UpdateValues.
    if (FMonth.CalPanel->AsRefDate() != rd)
        FMonth.CalPanel->SetAsRefDate(rd);
    else
        UpdateValues();
}

bool TDateTimeCalcsForm::AcceptRefDate(TKrvBaseEdit *edit, double rd)
{
    // NaN and infinity are refused with the out-of-range days; the refresh puts the logic's texts
    // back into the edits, replacing the refused one.
    if (std::isfinite(rd) && rd >= kMinRD && rd <= kMaxRD)
        return true;
    ShowFieldMessage(edit, OutOfRangeMessage());
    UpdateValues();
    return false;
}

void TDateTimeCalcsForm::ApplyText(int field, void (TDateTimeCalcsLogic::*apply)(const QString &))
{
    TKrvBaseEdit *edit = FieldEdit(field);
    const QString text = edit->Text();
    TKrvDateTimeInfo *info = FLogic.DateTimeInfo();
    const TKrvRefDate before = FLogic.DesiredDate();
    const double beforeTime = FLogic.DesiredTime();
    // The component ignores a text it cannot read (or turns null on it). Applied from two
    // different days, a readable text lands on the same instant both times.
    const TKrvRefDate other = before < kMaxRD ? before + 1 : before - 1;
    // Every attempt starts from a non-null component at the given day with the time of day before
    // the edit.
    const auto restore = [&](TKrvRefDate rd) {
        info->SetNull(false);
        info->AssignRefDate(rd);
        info->AssignTime(beforeTime);
    };
    restore(other);
    (FLogic.*apply)(text);
    const bool firstNull = info->Null();
    const TKrvRefDate firstDay = info->AsRefDate();
    const double firstTime = info->AsTimeFloat();
    restore(before);
    (FLogic.*apply)(text);
    // Unreadable if either attempt turned null, the two attempts disagree on day or time, or the
    // day read lies outside the panels. The component, the logic and the edits then go back to the
    // instant before the edit.
    if (firstNull || info->Null() || info->AsRefDate() != firstDay || info->AsTimeFloat() != firstTime ||
        firstDay < kMinRD || firstDay > kMaxRD) {
        restore(before);
        FLogic.SetDesiredDate(before);
        FLogic.SetDesiredTime(beforeTime);
        ShowFieldMessage(edit, UnreadableTextMessage(text));
        UpdateValues();
        return;
    }
    SyncCalPanel();
}

// Runs when any field but the date is left; a field the user did not change is ignored.
void TDateTimeCalcsForm::FieldExit(int field)
{
    TKrvBaseEdit *edit = FieldEdit(field);
    if (!edit->isModified())
        return;
    // Cleared before applying, so a second exit without a new edit does nothing.
    edit->setModified(false);
    // Reading the edit as its float or int64 class follows from the field: the float cases use
    // real and the count cases int64, matching the edit kinds in kRows.
    const auto real = [&] { return static_cast<double>(static_cast<TKrvFloatEdit *>(edit)->AsFloat()); };
    const auto int64 = [&] { return static_cast<TKrvInt64Edit *>(edit)->AsInt64(); };
    switch (field) {
    case L::fJulianDay:
        // Each number case works out the day it names, checks it with AcceptRefDate and only then
        // lets the logic apply it. Julian days start at midday, hence the half day: with J the
        // value of JulianDayOfRefDateZero, a value of J + 0.25 gives floor(0.75) = 0, and J - 0.6
        // gives floor(-0.1) = -1.
        if (!AcceptRefDate(edit, std::floor(real() - (static_cast<double>(JulianDayOfRefDateZero) - 0.5))))
            return;
        FLogic.ApplyJulianDay(real());
        break;
    case L::fModifiedJulianDay:
        // The modified Julian value is first moved onto the Julian count by ModifiedJulianOffset,
        // then converted as above.
        if (!AcceptRefDate(edit, std::floor(real() + ModifiedJulianOffset - (static_cast<double>(JulianDayOfRefDateZero) - 0.5))))
            return;
        FLogic.ApplyModifiedJulianDay(real());
        break;
    case L::fMicrosoftTime:
        // trunc drops the fraction toward zero: 2.75 and -0.5 both keep their whole part, giving
        // DateTimeEpoch + 2 and DateTimeEpoch.
        if (!AcceptRefDate(edit, std::trunc(real()) + DateTimeEpoch))
            return;
        FLogic.ApplyMicrosoftDate(real());
        break;
    case L::fRefDateTime:
        if (!AcceptRefDate(edit, std::trunc(real())))
            return;
        FLogic.ApplyRefDateTime(real());
        break;
    case L::fFileTime:
        // 100-nanosecond steps from the start of 1 January 1601.
        if (!AcceptRefDate(edit, std::floor(static_cast<double>(int64()) / (kSecondsPerDay * 1e7)) + ANSIDateBase + 1))
            return;
        FLogic.ApplyFileTime(int64());
        break;
    case L::fUnixTime:
    case L::fMacTime:
    case L::fCoreDataTime: {
        // The three second counts differ only in their epoch day.
        const TKrvRefDate epoch = field == L::fUnixTime ? UnixEpoch : field == L::fMacTime ? MacEpoch : CoreDataEpoch;
        // floor, not trunc: -1 second lands on epoch - 1 and 86400 seconds on epoch + 1.
        if (!AcceptRefDate(edit, std::floor(static_cast<double>(int64()) / kSecondsPerDay) + epoch))
            return;
        if (field == L::fUnixTime)
            FLogic.ApplyUnixTime(int64());
        else if (field == L::fMacTime)
            FLogic.ApplyMacTime(int64());
        else
            FLogic.ApplyCoreDataTime(int64());
        break;
    }
    // Text fields return straight away: ApplyText checks the text, applies it and does its own
    // SyncCalPanel.
    case L::fISOStr:
        return ApplyText(field, &L::ApplyISOStr);
    case L::fTimeStamp:
        return ApplyText(field, &L::ApplyTimeStamp);
    case L::fANSISQL:
        return ApplyText(field, &L::ApplyANSISQLStr);
    case L::fGregorian:
        return ApplyText(field, &L::ApplyGregorianStr);
    case L::fJulian:
        return ApplyText(field, &L::ApplyJulianStr);
    // Fields without a case here return without applying anything.
    default:
        return;
    }
    // Every number case that got past its range check ends here, moving the date controls to the
    // applied instant.
    SyncCalPanel();
}
