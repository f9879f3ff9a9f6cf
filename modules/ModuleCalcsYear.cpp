/*
 * The year page: a year spin edit drives TYearCalcsLogic, which fills read-only figures for the
 * year (leap year, day count, first and last day, first Monday), editable equivalents in other
 * reckonings, and a grid of special days from the chosen families. BuildControls walks kRows to
 * create one control and one log box per logic field, and Arrange places every widget by hand each
 * time the content frame is resized. Every control change copies the whole control state into the
 * logic through UpdateValues, which then rewrites the fields and the grid. FUpdating, set through
 * scoped rollbacks, keeps handlers fired by programmatic changes from starting a second refresh.
 * Grid row numbers index the logic's SpecialDayRows directly, so hiding, going to, help, search,
 * log, export and print all depend on FillGrid rebuilding the grid from those rows.
 */
#include "ModuleCalcsYear.h"

#include "DlgHidden.h"
#include "GeneralDM.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarToolsRoman.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEditsDate.h"
#include "ModuleLogicCalendarExport.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

namespace {
using L = TYearCalcsLogic;

// ekNumber and ekText become read-only edits and ekEditNumber and ekEditText become editable ones
// (see BuildControls); ekYear is the year spin edit and ekCheck the leap-year box.
enum TEditKind : std::uint8_t { ekYear, ekCheck, ekNumber, ekText, ekEditNumber, ekEditText };

// One row per logic field: field indexes FFields and FLogBoxes, name and logName become the object
// names of the control and its log box, and label is also the accessible name and sets the label
// column's width in Arrange.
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
    {L::fYear,          "DesiredYear",   "LogYearCB",         ekYear,       "Desired Year:",            "The Year around all the Calculations are computed."},
    {L::fLeapYear,      "LeapYearCB",    "LogLeapYearCB",     ekCheck,      "Leap Year?",               "When checked, indicates that the chosen<br>year is a <b>Leap Year</b> in the Current Calendar."},
    {L::fNoOfDays,      "NoOfDays",      "LogNoDaysCB",       ekNumber,     "No. of Days:",             "No of Days in the Year<br>for the Current Calendar."},
    {L::fFirstDay,      "FirstDay",      "LogFirstDayCB",     ekText,       "First Day of the Year:",   "First Day of the Year<br>in the Current Calendar."},
    {L::fLastDay,       "LastDay",       "LogLastDayCB",      ekText,       "Last Day of the Year:",    "Last Day of the Year<br>in the Current Calendar."},
    {L::fFirstMonday,   "FirstMonday",   "LogFirstMondayCB",  ekText,       "First Monday of the Year:", "First Monday of the Year<br>in the Current Calendar."},
    {L::fRomanNumerals, "RomanNumerals", "LogRomanNumeralCB", ekEditText,   "Roman Numerals:",          "Calendar Year in Roman Numerals"},
    {L::fRomanYear,     "RomanYear",     "LogRomanCB",        ekEditNumber, "Roman (A.U.C.):",          "the equivalent Roman Year (in A.U.C.)"},
    {L::fHebrewYear,    "HebrewYear",    "LogHebrewCB",       ekEditNumber, "Hebrew Year:",             "The equivalent Hebrew Year (Jewish Calendar)."},
    {L::fMuslimYear,    "MuslimYear",    "LogMuslimCB",       ekEditNumber, "Muslim Year:",             "The equivalent Muslim Year (Islamic Calendar)."},
};
// clang-format on
static_assert(std::size(kRows) == L::FieldTotal);

// The bounds of the year spin edit, the clamp in DisplayYear and the range that AcceptMovedYear
// accepts after another field has moved the year.
constexpr int kMinYear = -9999;
constexpr int kMaxYear = 9999;

// Builds one of the four special-day choice boxes; the caller attaches its OnStateChange handler.
TKrvCheckBox *NewSpecialBox(QWidget *parent, const char *name, const QString &caption, const QString &hint, TKrvUICtrl *uiCtrl)
{
    auto *box = new TKrvCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetCaption(caption);
    box->setToolTip(hint);
    box->SetUICtrl(uiCtrl);
    box->SetTransparent(true);
    return box;
}

// The grid's cells are text; the reference date and the ids are numbers written as text.
QTableWidgetItem *NewCell(const QString &text)
{
    // Only enabled and selectable, so a cell can't be edited even when it is activated.
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

// Each day type gets its own block of 1000 help ids above the base, with the category added in,
// e.g. category 2, type 5 gives HelpContextSpecialDayBase + 5002.
int SpecialDayHelpContext(int category, int typeId)
{
    return HelpContextSpecialDayBase + 1000 * typeId + category;
}

// A null dm falls back to the shared instance; FLogic is built from FDM's formatter and special
// days, so FDM has to be initialised before FLogic.
TYearCalcsForm::TYearCalcsForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TAppPage(owner)
    , FMainWindow(mainWindow)
    , FDM(dm ? dm : TGeneralDM::Instance())
    , FLogic(FDM->DefFormatter(), FDM->KrvSpecialDays())
{
    setObjectName(QStringLiteral("TYearCalcsForm"));
    SetHelpContext(this, HelpContextYearPage);
    BuildControls();
    {
        // The page starts on the component's year.
        const QScopedValueRollback guard(FUpdating, true);
        // BuildControls has already attached OnChange to the spin edit, so without the guard this
        // would run a refresh before the preferences are applied.
        FDesiredYear->SetYear(FLogic.DesiredYear());
    }
    // Sets the fonts, arranges the page and runs the first UpdateValues, which fills the fields
    // and the grid.
    UpdatePreferences(true);
    UpdateShowHideBtn();
}

TYearCalcsForm::~TYearCalcsForm() = default;

// qobject_cast gives null when the field's control isn't a TKrvBaseEdit; the callers here pass
// only fields that kRows turns into edits.
TKrvBaseEdit *TYearCalcsForm::FieldEdit(int field) const
{
    return qobject_cast<TKrvBaseEdit *>(FieldControl(field));
}

// Creates the page frame, one control and log box for each kRows entry, the side buttons, both
// radio groups, the special-day boxes, the grid with its buttons and search edit, and then
// connects all their handlers.
void TYearCalcsForm::BuildControls()
{
    TKrvFormatter *formatter = FDM->DefFormatter();
    TKrvUICtrl *uiCtrl = FDM->DefUICtrl();

    FFrame = NewCalcsPageFrame(
        this, this, QStringLiteral("Year Based Calculations"),
        {{"ToggleHideBtn", QStringLiteral("Show Hidden"), QStringLiteral("Toggle whether Hidden units are visible.<br>ShortCut: [Alt-H]")},
         {"EditHideBtn", QStringLiteral("Edit Hidden"), QStringLiteral("Brings up Hide Unit Dialog.<br>ShortCut: [Alt-E]")},
         {"ExportIcsBtn", QStringLiteral("Export…"),
          ICalendarExportAvailable()
              ? QStringLiteral("Saves the listed special days of this year<br>and the years after it as an iCalendar file.")
              : QStringLiteral("This build has no iCalendar export<br>(it was built without libical).")},
         {"PrintCalendarBtn", QStringLiteral("Print…"),
          QStringLiteral("Prints the twelve months of this year<br>with the listed special days marked (preview first).")}},
        true);
    // ExtraBtns follow the order of the list above: 0 toggle hidden, 1 edit hidden, 2 export, 3
    // print.
    FToggleHideBtn = FFrame.ExtraBtns[0];
    FEditHideBtn = FFrame.ExtraBtns[1];
    QWidget *c = FFrame.Content;
    // The content frame's resize events reach eventFilter, which calls Arrange.
    c->installEventFilter(this);

    for (const TFieldRow &row : kRows) {
        QWidget *control = nullptr;
        TKrvBaseEdit *edit = nullptr;
        switch (row.kind) {
        // The year is the only control with an era display and negative values, bounded by
        // kMinYear and kMaxYear.
        case ekYear: {
            auto *e = NewLabeledEdit<TKrvLabeledYearSpinEdit>(c, QString::fromUtf8(row.label));
            e->SetAllowNegatives(true);
            e->SetMinValue(kMinYear);
            e->SetMaxValue(kMaxYear);
            e->SetUseEraDisplay(true);
            FDesiredYear = e;
            edit = e;
            break;
        }
        // The leap-year box only shows the logic's answer, so it is read-only and leaves edit
        // null, which skips the shared edit setup below.
        case ekCheck:
            FLeapYearCB = new TKrvCheckBox(c);
            FLeapYearCB->SetCaption(QString::fromUtf8(row.label));
            FLeapYearCB->SetUICtrl(uiCtrl);
            FLeapYearCB->SetReadOnly(true);
            FLeapYearCB->SetTransparent(true);
            control = FLeapYearCB;
            break;
        case ekNumber:
        case ekEditNumber:
            edit = NewLabeledEdit<TKrvLabeledIntEdit>(c, QString::fromUtf8(row.label));
            edit->setAlignment(Qt::AlignCenter);
            break;
        case ekText:
        case ekEditText:
            edit = NewLabeledEdit<TKrvLabeledEdit>(c, QString::fromUtf8(row.label));
            break;
        }
        // Shared setup for every edit kind; only ekNumber and ekText are read-only, so the year
        // and the four other-reckoning fields accept typing.
        if (edit) {
            edit->SetFormatter(formatter);
            edit->SetUICtrl(uiCtrl);
            edit->SetReadOnly(row.kind == ekNumber || row.kind == ekText);
            control = edit;
        }
        // Each kind assigns either control or edit, so control is set here.
        control->setObjectName(QString::fromLatin1(row.name));
        control->setAccessibleName(QString::fromUtf8(row.label));
        control->setToolTip(QString::fromUtf8(row.hint));
        // Both arrays are indexed by the logic's field number, not by the row's position in kRows.
        FFields[static_cast<std::size_t>(row.field)] = control;
        FLogBoxes[static_cast<std::size_t>(row.field)] = NewLogBox(c, row.logName, uiCtrl);
    }
    FThisYearBtn = NewSideButton(c, "ThisYearBtn", QStringLiteral("This Year"), QStringLiteral("Set to Current Year"));
    // The order has to match refDateOf below: first day, last day, first Monday.
    const char *gotoNames[] = {"GotoFirstDayBtn", "GotoLastDayBtn", "GotoFirstMondayBtn"};
    for (std::size_t i = 0; i < FGotoBtns.size(); ++i)
        FGotoBtns[i] = NewSideButton(c, gotoNames[i], QStringLiteral("\u2192"), QStringLiteral("Go to Date page for this Date"));

    FDateTypeRG = new TKrvRadioGroup(c);
    FDateTypeRG->setObjectName(QStringLiteral("DateTypeRG"));
    FDateTypeRG->setAccessibleName(QStringLiteral("Year Look-Ups Based On"));
    FDateTypeRG->SetUICtrl(uiCtrl);
    FDateTypeRG->SetItems({QStringLiteral("Start"), QStringLiteral("Middle"), QStringLiteral("End")});
    FDateTypeRG->SetColumns(3);
    // Start maps to 0 and Middle to 1; any other conversion shows as End.
    FDateTypeRG->SetItemIndex(FLogic.YearConversion() == ycStart ? 0 : FLogic.YearConversion() == ycMiddle ? 1 : 2);
    FDateTypeRG->setToolTip(QStringLiteral(
        "Year look ups below are based on<br>First Day of the Year<br>Middle of the Year (1 July)<br>Last Day of Year."));
    FCalendarTypeRG = NewCalendarTypeGroup(c, uiCtrl, FLogic.CalendarType() == krvJulian);

    // The special days.
    FSpecialCaption = new QLabel(QStringLiteral("Special Days Selection"), c);
    FSpecialCaption->setObjectName(QStringLiteral("SpecialDaysCaption"));
    FNationalHolsCB = NewSpecialBox(c, "NationalHolsCB", QStringLiteral("National Holidays"),
                                    QStringLiteral("When checked then National Holidays<br>will be included in the Special<br>Day Grid."), uiCtrl);
    FChristianHolsCB = NewSpecialBox(c, "ChristianHolsCB", QStringLiteral("Christian Holidays"),
                                     QStringLiteral("When checked then Christian Holidays<br>will be included in the Special<br>Day Grid."), uiCtrl);
    FHebrewHolsCB = NewSpecialBox(c, "HebrewHolsCB", QStringLiteral("Hebrew / Jewish Holidays"),
                                  QStringLiteral("When checked then Hebrew/Jewish Holidays<br>will be included in the Special<br>Day Grid."), uiCtrl);
    FSunsetCB = NewSpecialBox(c, "SunsetCB", QStringLiteral("Sunset Date?"),
                              QStringLiteral("When True the Date is when Sunset occurs<br>ie the Start of the Hebrew/Jewish Day.<br>"
                                             "When False the Date is the one that coincides with the bulk<br>of time in the Jewish Day."),
                              uiCtrl);
    FRule = new QFrame(c);
    FRule->setFrameShape(QFrame::HLine);
    FRule->setFrameShadow(QFrame::Sunken);
    FHideBtn = NewSideButton(c, "HideBtn", QStringLiteral("Hide"), QStringLiteral("Hide Special Day that is selected below.<br>ShortCut: [Ctrl-F7]"));
    FGotoSpecialDayBtn = NewSideButton(c, "GotoSpecialDayBtn", QStringLiteral("Go to Date"),
                                       QStringLiteral("Go to Date page for the selected Date<br>ShortCut: [Ctrl-F8]"));
    FDayHelpBtn = NewSideButton(c, "DayHelpBtn", QStringLiteral("Day Help"), QStringLiteral("Show Help for the selected Day<br>ShortCut: [Ctrl-F1]"));
    FSearchBtn = NewSideButton(c, "SearchBtn", QStringLiteral("Search"),
                               QStringLiteral("Find the Next Entry that contains the Search Text.<br>ShortCut: [Ctrl-F9]"));
    FSearchEdit = new QLineEdit(c);
    FSearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    FSearchEdit->setAccessibleName(QStringLiteral("Search"));
    FSearchEdit->setPlaceholderText(QStringLiteral("Search"));
    FSearchEdit->setToolTip(QStringLiteral("Search for this Text in the Grid Below"));
    FSearchEdit->installEventFilter(this);

    // The last three columns hold the reference date and the two ids for lookups and stay hidden;
    // search covers only the name and date columns.
    FGrid = new QTableWidget(0, GridColumnCount, c);
    FGrid->setObjectName(QStringLiteral("HolsGrid"));
    FGrid->setAccessibleName(QStringLiteral("Special Days"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Special Day"), QStringLiteral("Date"), QStringLiteral("RefDate"),
                                      QStringLiteral("ID"), QStringLiteral("TypeID")});
    for (int col = gcRefDate; col < GridColumnCount; ++col)
        FGrid->setColumnHidden(col, true);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(false);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FGrid->setWordWrap(true);
    FGrid->setTabKeyNavigation(false);
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    FGrid->installEventFilter(this);

    FSpecialDaysLbl = new QLabel(c);
    FSpecialDaysLbl->setObjectName(QStringLiteral("SpecialDaysLbl"));
    FSpecialDaysLbl->setToolTip(QStringLiteral("Special Days: Available / Showing / Hidden"));
    FNoteLbl = new QLabel(QStringLiteral("Dates above may not make sense as you go back in History, or in some Calendars."), c);
    FNoteLbl->setObjectName(QStringLiteral("NoteLbl"));

    // Handlers.
    FDesiredYear->OnChange = [this](QObject *) {
        // Programmatic year changes made under the guard are skipped, and their callers refresh
        // once themselves.
        if (!FUpdating)
            UpdateValues();
    };
    connect(FThisYearBtn, &QToolButton::clicked, this, [this] {
        {
            // ThisYear changes the spin edit, so the guard holds back OnChange and the single
            // refresh runs after it.
            const QScopedValueRollback guard(FUpdating, true);
            FDesiredYear->ThisYear();
        }
        UpdateValues();
    });
    // Reads the special-days component when a button is clicked, so the dates come from the latest
    // refresh of the logic.
    const auto refDateOf = [this](std::size_t i) {
        TKrvSpecialDays *days = FLogic.SpecialDays();
        return i == 0 ? days->FirstDayAsRefDate() : i == 1 ? days->LastDayAsRefDate() : days->FirstMondayAsRefDate();
    };
    for (std::size_t i = 0; i < FGotoBtns.size(); ++i)
        connect(FGotoBtns[i], &QToolButton::clicked, this, [this, i, refDateOf] {
            if (FMainWindow)
                FMainWindow->GotoDate(refDateOf(i));
        });
    // Both radio groups change derived figures, so they run a full refresh.
    FDateTypeRG->OnStateChange = [this](QObject *) { UpdateValues(); };
    FCalendarTypeRG->OnStateChange = [this](QObject *) { UpdateValues(); };
    // The four other-reckoning fields act only on exit and move the desired year from their value.
    FieldEdit(L::fRomanNumerals)->OnExit = [this](QObject *) { RomanNumeralsExit(); };
    FieldEdit(L::fRomanYear)->OnExit = [this](QObject *) { OtherYearExit(L::fRomanYear, &L::ApplyRomanYear); };
    FieldEdit(L::fHebrewYear)->OnExit = [this](QObject *) { OtherYearExit(L::fHebrewYear, &L::ApplyHebrewYear); };
    FieldEdit(L::fMuslimYear)->OnExit = [this](QObject *) { OtherYearExit(L::fMuslimYear, &L::ApplyMuslimYear); };
    // The family and sunset choices change only the grid, so they refill the special days without
    // recomputing the year figures.
    for (TKrvCheckBox *box : {FNationalHolsCB, FChristianHolsCB, FHebrewHolsCB, FSunsetCB})
        box->OnStateChange = [this](QObject *) { UpdateSpecialDays(); };
    connect(FToggleHideBtn, &QToolButton::clicked, this, [this] { ToggleHidden(); });
    connect(FEditHideBtn, &QToolButton::clicked, this, [this] { EditHidden(); });
    // The button stays visible but disabled when the build has no iCalendar export, matching its
    // hint.
    FFrame.ExtraBtns[2]->setEnabled(ICalendarExportAvailable());
    connect(FFrame.ExtraBtns[2], &QToolButton::clicked, this, [this] { AskExportICalendar(); });
    connect(FFrame.ExtraBtns[3], &QToolButton::clicked, this, [this] { PrintCalendar(); });
    connect(FHideBtn, &QToolButton::clicked, this, [this] { HideSelected(); });
    connect(FGotoSpecialDayBtn, &QToolButton::clicked, this, [this] { GotoSelectedDay(); });
    connect(FDayHelpBtn, &QToolButton::clicked, this, [this] { ShowDayHelp(); });
    // The menu is local and runs modally, so it is destroyed when the chosen action returns.
    connect(FGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(FGrid);
        menu.addAction(QStringLiteral("&Hide Selected Unit"), this, [this] { HideSelected(); });
        menu.addAction(QStringLiteral("H&elp on Selected Unit"), this, [this] { ShowDayHelp(); });
        menu.exec(FGrid->viewport()->mapToGlobal(pos));
    });
    connect(FSearchBtn, &QToolButton::clicked, this, [this] { SearchGrid(); });
    connect(FSearchEdit, &QLineEdit::textChanged, this, [this] {
        // Text set while the edit has no focus does not search, and FillGrid also blocks the
        // signal when it clears the edit.
        if (!FSearchEdit->hasFocus())
            return;
        SearchGrid();
        FSearchEdit->setFocus();
    });
}

// Places every widget by absolute geometry from the font and the year edit's height: a left column
// of fields, each followed by its log box and an optional side button, and to its right the
// special-day choices and a grid that fills the remaining width and height.
void TYearCalcsForm::Arrange()
{
    const QFontMetrics fm(font());
    const int h = FDesiredYear->sizeHint().height();
    // With a 24-pixel row height the gap is 6; rows under 16 pixels still get a 4-pixel gap.
    const int gap = std::max(4, h / 4);
    const int boxW = h;
    int labelW = 0;
    for (const TFieldRow &r : kRows)
        if (r.kind != ekCheck)
            labelW = std::max(labelW, fm.horizontalAdvance(QString::fromUtf8(r.label)));
    labelW += 8;

    // Left column: the year and its figures, each with its log box; buttons after the log box.
    const int x0 = 10;
    const int ex = x0 + labelW;
    // Fields are sized for the widest date text, including a BC era.
    const int ew = fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC")) + 24;
    const int sideW = fm.horizontalAdvance(QStringLiteral("This Year")) + 16;
    int y = 10;
    const auto place = [&](int field) {
        FieldControl(field)->setGeometry(ex, y, ew, h);
        LogBox(field)->setGeometry(ex + ew + gap, y, boxW, h);
        y += h + gap;
    };
    // Placed before place() moves y, so it sits on the year's row.
    FThisYearBtn->setGeometry(ex + ew + gap + boxW + gap, y, sideW, h);
    place(L::fYear);
    for (const int f : {L::fLeapYear, L::fNoOfDays})
        place(f);
    // Relies on fFirstDay, fLastDay and fFirstMonday being consecutive field numbers, each with a
    // go-to button on its row.
    for (std::size_t i = 0; i < FGotoBtns.size(); ++i) {
        FGotoBtns[i]->setGeometry(ex + ew + gap + boxW + gap, y, h, h);
        place(L::fFirstDay + static_cast<int>(i));
    }
    place(L::fRomanNumerals);
    // The radio groups as wide as their captions need, at least as wide as the fields.
    const auto groupWidth = [&](std::initializer_list<const char *> items) {
        int w = 0;
        for (const char *item : items)
            w += fm.horizontalAdvance(QString::fromLatin1(item)) + 2 * h + gap;
        return std::max(ew + gap + boxW, w + gap);
    };
    FDateTypeRG->setGeometry(ex, y, groupWidth({"Start", "Middle", "End"}), h + 2 * gap);
    // The group takes h + 2·gap, so advancing h + 3·gap leaves one gap below it.
    y += h + 3 * gap;
    for (const int f : {L::fRomanYear, L::fHebrewYear, L::fMuslimYear})
        place(f);
    FCalendarTypeRG->setGeometry(ex, y, groupWidth({"Gregorian", "Julian"}), h + 2 * gap);
    y += h + 3 * gap;
    const int leftBottom = y;
    // The right part starts past the widest thing on the left: a side button's right edge or
    // either radio group.
    const int leftRight = std::max({ex + ew + gap + boxW + gap + sideW, FDateTypeRG->geometry().right(),
                                    FCalendarTypeRG->geometry().right()});

    // Right part: the special-day choices, the grid's buttons and the grid down to the counter.
    const int x1 = leftRight + 3 * gap;
    int y1 = 10;
    FSpecialCaption->setGeometry(x1, y1, fm.horizontalAdvance(FSpecialCaption->text()) * 3 / 2 + 16, h);
    y1 += h + gap;
    const int boxesW = fm.horizontalAdvance(QStringLiteral("Hebrew / Jewish Holidays")) + 3 * h;
    for (TKrvCheckBox *box : {FNationalHolsCB, FChristianHolsCB, FHebrewHolsCB}) {
        box->setGeometry(x1, y1, boxesW, h);
        y1 += h;
    }
    FSunsetCB->setGeometry(x1 + 2 * h, y1, boxesW, h);
    y1 += h + gap;
    const int buttonsW = fm.horizontalAdvance(QStringLiteral("Hide Go to Date Day Help Search")) + 4 * 16 + 3 * gap;
    const int searchW = fm.horizontalAdvance(QStringLiteral("Search for a day")) + 16;
    // The grid is never narrower than its button row with the search edit, the choice boxes, or 36
    // digit widths.
    const int minGridW = std::max({buttonsW + gap + searchW, boxesW, fm.horizontalAdvance(QStringLiteral("0")) * 36});
    // Otherwise the grid stretches to the content's right edge, leaving a 12-pixel margin.
    const int gridW = std::max(minGridW, FFrame.Content->width() - x1 - 12);
    FRule->setGeometry(x1, y1, gridW, 2);
    y1 += 2 + gap;
    int bx = x1;
    for (QToolButton *b : {FHideBtn, FGotoSpecialDayBtn, FDayHelpBtn, FSearchBtn}) {
        const int w = fm.horizontalAdvance(b->text()) + 16;
        b->setGeometry(bx, y1, w, h);
        bx += w + gap;
    }
    // The search edit takes the rest of the row up to the grid's right edge, but never less than
    // searchW.
    FSearchEdit->setGeometry(bx, y1, std::max(searchW, x1 + gridW - bx), h);
    y1 += h + gap;
    const int gridTop = y1;
    const int minGridH = 8 * h;
    const int bottomArea = h + gap + h + 12; // counter, note
    // The grid fills the content's height, with at least 8 rows' height and room for the left
    // column above the counter and note, e.g. h 24 and gap 6 give bottomArea 66 and minGridH 192.
    const int height = std::max({leftBottom + bottomArea, gridTop + minGridH + bottomArea, FFrame.Content->height()});
    const int gridH = height - bottomArea - gridTop;
    FGrid->setGeometry(x1, gridTop, gridW, gridH);
    // The name column gets 55% of the grid (at least 150) and the date column the rest minus the
    // scroll bar.
    const int nameW = std::max(150, gridW * 55 / 100);
    FGrid->setColumnWidth(gcName, nameW);
    FGrid->setColumnWidth(gcDate, std::max(150, gridW - nameW - FGrid->verticalScrollBar()->sizeHint().width() - 4));
    FSpecialDaysLbl->setGeometry(x1, gridTop + gridH + 2, gridW, h);
    FNoteLbl->setGeometry(x0, gridTop + gridH + 2 + h + gap, std::max(gridW + x1 - x0, fm.horizontalAdvance(FNoteLbl->text()) + 8), h);
    // The minimum size keeps the content from shrinking below what the layout above assumes.
    FFrame.Content->setMinimumSize(x1 + minGridW + 12, std::max(leftBottom, gridTop + minGridH) + bottomArea);
}

bool TYearCalcsForm::eventFilter(QObject *watched, QEvent *event)
{
    // Column widths change on resize, so the wrapped rows are measured again.
    if (watched == FFrame.Content && event->type() == QEvent::Resize) {
        Arrange();
        FGrid->resizeRowsToContents();
    } else if (watched == FGrid && event->type() == QEvent::KeyPress) {
        // A printable key typed in the grid starts a search with it.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Characters below 32 and DEL don't count as typed text, and keys with Ctrl, Alt or Meta
        // stay with the grid.
        if (!text.isEmpty() && text.at(0).unicode() > 31 && text.at(0).unicode() != 127 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            FSearchEdit->setFocus(Qt::OtherFocusReason);
            FSearchEdit->setText(text);
            FSearchEdit->setCursorPosition(static_cast<int>(text.size()));
            // The key is consumed here; the search edit gets it as its text instead.
            return true;
        }
    } else if (watched == FSearchEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter searches and moves focus to the grid so the hit can be handled at once.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchGrid();
            FGrid->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return TAppPage::eventFilter(watched, event);
}

// FromMain is not used; fonts change the layout, so Arrange and a full refresh follow.
void TYearCalcsForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    UpdateTitleFont(FFrame.Title, font());
    QFont bold = font();
    bold.setBold(true);
    FSpecialCaption->setFont(bold);
    FSpecialDaysLbl->setFont(bold);
    Arrange();
    UpdateValues();
}

// Copies every choice from the controls into the logic, recomputes, then writes each field and the
// grid back while guarded so the edits' own handlers don't start another refresh.
void TYearCalcsForm::UpdateValues()
{
    if (FUpdating)
        return;
    const QScopedValueRollback guard(FUpdating, true);
    FLogic.SetDesiredYear(FDesiredYear->Year());
    FLogic.SetCalendarType(FCalendarTypeRG->ItemIndex() == 1 ? krvJulian : krvGregorian);
    const int conversion = FDateTypeRG->ItemIndex();
    FLogic.SetYearConversion(conversion == 1 ? ycMiddle : conversion == 2 ? ycEnd : ycStart);
    FLogic.SetIncludeNational(FNationalHolsCB->Checked());
    FLogic.SetIncludeChristian(FChristianHolsCB->Checked());
    FLogic.SetIncludeHebrew(FHebrewHolsCB->Checked());
    FLogic.SetSunsetDate(FSunsetCB->Checked());
    FLogic.UpdateValues();

    FLeapYearCB->SetChecked(FLogic.LeapYear());
    // The year and leap-year fields are skipped; the spin edit holds the year and the leap box is
    // set above.
    for (int f = L::fNoOfDays; f < L::FieldTotal; ++f) {
        TKrvBaseEdit *edit = FieldEdit(f);
        const bool enabled = FLogic.FieldEnabled(f);
        edit->setEnabled(enabled);
        LogBox(f)->setEnabled(enabled);
        edit->SetText(FLogic.FieldText(f));
        // Cleared so the exit handlers act only on text that the user typed afterwards.
        edit->setModified(false);
    }
    FillGrid();
}

// Applies only the family and sunset choices and rebuilds the special-day rows, leaving the year
// figures as they are.
void TYearCalcsForm::UpdateSpecialDays()
{
    if (FUpdating)
        return;
    FLogic.SetIncludeNational(FNationalHolsCB->Checked());
    FLogic.SetIncludeChristian(FChristianHolsCB->Checked());
    FLogic.SetIncludeHebrew(FHebrewHolsCB->Checked());
    FLogic.SetSunsetDate(FSunsetCB->Checked());
    FLogic.UpdateSpecialDays();
    FillGrid();
}

// Rewrites the grid from the logic's rows, reusing existing cells; any search position is dropped
// because row contents may have changed.
void TYearCalcsForm::FillGrid()
{
    {
        const QSignalBlocker block(FSearchEdit);
        FSearchEdit->clear();
    }
    // The next search starts at the top.
    FSearchCell = {-1, -1};
    const std::vector<TKrvDayRec> &rows = FLogic.SpecialDayRows();
    FGrid->setUpdatesEnabled(false);
    FGrid->clearSelection();
    // Extra rows are removed and new ones get fresh cells in the loop below.
    FGrid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TKrvDayRec &day = rows[static_cast<std::size_t>(r)];
        const QString texts[GridColumnCount] = {day.Description, day.DateStr, QString::number(day.RefDate),
                                                QString::number(day.CategoryID), QString::number(day.TypeID)};
        for (int col = 0; col < GridColumnCount; ++col) {
            if (QTableWidgetItem *item = FGrid->item(r, col))
                item->setText(texts[col]);
            else
                FGrid->setItem(r, col, NewCell(texts[col]));
        }
    }
    FGrid->resizeRowsToContents();
    FGrid->setUpdatesEnabled(true);
    FSpecialDaysLbl->setText(FLogic.SpecialDaysCounter());
}

void TYearCalcsForm::UpdateShowHideBtn()
{
    FToggleHideBtn->setText(FLogic.ShowHideCaption());
    FToggleHideBtn->setAccessibleName(FToggleHideBtn->text());
}

// Grid row numbers in ascending order; each one indexes the logic's SpecialDayRows directly.
std::vector<int> TYearCalcsForm::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : FGrid->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString TYearCalcsForm::GetLogInfo()
{
    // The log text holds the fields whose log boxes are checked and the selected grid rows.
    const TLogFieldSet chosen = ChosenLogFields(FLogBoxes);
    const std::vector<int> rows = SelectedRows();
    return FLogic.GetLogInfo(chosen, rows);
}

void TYearCalcsForm::DoCopy()
{
    QApplication::clipboard()->setText(GetLogInfo());
}

// Unchecks every log box, resets both radio groups and the three families, then moves to this
// year; the sunset choice is kept.
void TYearCalcsForm::DoClear()
{
    {
        // One refill at the end instead of one per control.
        const QScopedValueRollback guard(FUpdating, true);
        for (TKrvCheckBox *box : FLogBoxes)
            box->SetChecked(false);
        FCalendarTypeRG->SetItemIndex(0);
        FDateTypeRG->SetItemIndex(0);
        FNationalHolsCB->SetChecked(false);
        FChristianHolsCB->SetChecked(false);
        FHebrewHolsCB->SetChecked(false);
    }
    // Runs after the guard is released, so the This Year handler's refresh picks up every reset
    // above at once.
    FThisYearBtn->click();
}

void TYearCalcsForm::DisplayYear(int Year)
{
    {
        const QScopedValueRollback guard(FUpdating, true);
        // A year outside the range is pulled to its nearest end, e.g. 12000 shows 9999.
        FDesiredYear->SetYear(std::clamp(Year, kMinYear, kMaxYear));
    }
    UpdateValues();
}

void TYearCalcsForm::HideSelected()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // The logic hides the days of these rows; the grid is then rebuilt without them unless hidden
    // days are shown.
    FLogic.HideRows(rows);
    FillGrid();
}

void TYearCalcsForm::GotoSelectedDay()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || !FMainWindow)
        return;
    // With several rows selected, the first in grid order is used.
    FMainWindow->GotoDate(FLogic.SpecialDayRows()[static_cast<std::size_t>(rows.front())].RefDate);
}

void TYearCalcsForm::ShowDayHelp()
{
    // Uses the current row rather than the selection, and checks it against the logic's rows
    // before indexing them.
    const int row = FGrid->currentRow();
    if (row < 0 || row >= static_cast<int>(FLogic.SpecialDayRows().size()))
        return;
    const TKrvDayRec &day = FLogic.SpecialDayRows()[static_cast<std::size_t>(row)];
    ShowHelp(SpecialDayHelpContext(day.CategoryID, day.TypeID));
}

void TYearCalcsForm::EditHidden()
{
    // The dialog can change which days are hidden, so the special days are rebuilt afterwards.
    ShowHiddenDays(FDM);
    UpdateSpecialDays();
}

void TYearCalcsForm::ToggleHidden()
{
    // Only the grid and the button caption depend on this choice.
    FLogic.SetShowHiddenDays(!FLogic.ShowHiddenDays());
    UpdateShowHideBtn();
    UpdateSpecialDays();
}

// Finds the next name or date cell containing the search text, ignoring case, and selects its row.
void TYearCalcsForm::SearchGrid()
{
    const QString text = FSearchEdit->text();
    if (text.isEmpty())
        return;
    // The same text again, in any case, continues after the last hit; new text starts from the
    // top.
    if (text.compare(FLastSearch, Qt::CaseInsensitive) != 0) {
        FSearchCell = {-1, -1};
        FLastSearch = text;
    }
    // Row by row, the visible columns left to right, from the cell after the last hit; after a
    // miss the next search starts again at the top.
    const int rows = FGrid->rowCount();
    const int startRow = FSearchCell.y() < 0 ? 0 : FSearchCell.y();
    // FSearchCell holds column in x and row in y; e.g. a hit at row 3 column 0 makes the next
    // search start at row 3 column 1.
    const int startCol = FSearchCell.y() < 0 ? 0 : FSearchCell.x() + 1;
    QPoint hit{-1, -1};
    for (int r = startRow; r < rows && hit.x() < 0; ++r)
        for (int col = r == startRow ? startCol : 0; col <= gcDate; ++col) {
            const QTableWidgetItem *item = FGrid->item(r, col);
            if (item && item->text().contains(FLastSearch, Qt::CaseInsensitive)) {
                hit = {col, r};
                break;
            }
        }
    // A miss stores {-1, -1}, so the next search starts at the top again.
    FSearchCell = hit;
    if (hit.x() < 0)
        return;
    QTableWidgetItem *item = FGrid->item(hit.y(), hit.x());
    FGrid->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    FGrid->clearSelection();
    FGrid->setCurrentItem(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The logic has already moved the year from another field; a result outside ±9999 is undone and
// reported, then the spin edit and every field are refreshed.
void TYearCalcsForm::AcceptMovedYear(TKrvBaseEdit *edit, std::int32_t before)
{
    // The moved year is read from the special-days component, not from the spin edit.
    const std::int32_t year = FLogic.SpecialDays()->Year();
    const bool inRange = year >= kMinYear && year <= kMaxYear;
    if (!inRange) {
        FLogic.SetDesiredYear(before);
        ShowFieldMessage(edit, OutOfRangeMessage());
    }
    {
        const QScopedValueRollback guard(FUpdating, true);
        FDesiredYear->SetYear(inRange ? year : before);
    }
    UpdateValues();
}

void TYearCalcsForm::RomanNumeralsExit()
{
    TKrvBaseEdit *edit = FieldEdit(L::fRomanNumerals);
    if (!edit->isModified())
        return;
    edit->setModified(false);
    // Kept so a result outside the range can be undone.
    const std::int32_t before = FLogic.DesiredYear();
    // Numerals are letters of the seven Roman digits only (blanks between them are allowed);
    // anything else would be read as year 0.
    QString text = edit->Text();
    // e.g. "MM XXV" becomes "MMXXV" before it is checked and applied.
    text.remove(QLatin1Char(' '));
    static const QString digits = QStringLiteral("IVXLCDMivxlcdm");
    const bool readable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return digits.contains(ch); });
    // The refresh on a refusal writes the field's old text back.
    if (!readable || RomanToInt(text) <= 0) {
        ShowFieldMessage(edit, QStringLiteral("\"%1\" could not be read as Roman numerals.").arg(edit->Text().trimmed().toHtmlEscaped()));
        UpdateValues();
        return;
    }
    FLogic.ApplyRomanNumerals(text);
    AcceptMovedYear(edit, before);
}

// Applies a typed year in another reckoning through the matching logic setter and then checks that
// the Gregorian year it gives is still in range.
void TYearCalcsForm::OtherYearExit(int field, void (TYearCalcsLogic::*apply)(std::int32_t))
{
    auto *edit = static_cast<TKrvIntEdit *>(FieldEdit(field));
    if (!edit->isModified())
        return;
    edit->setModified(false);
    const std::int32_t before = FLogic.DesiredYear();
    // A figure far outside what the year range can give is refused before the calendars are
    // asked about it (each of them lies within a few thousand years of the Gregorian one).
    const std::int64_t value = edit->AsInteger();
    // Shifts the value roughly onto the Gregorian count before the limit check, e.g. Hebrew 5785 −
    // 3761 = 2024, well within ±10002.
    const std::int64_t offset = field == L::fRomanYear ? 753 : field == L::fHebrewYear ? 3761 : 0;
    const std::int64_t limit = field == L::fMuslimYear ? 11000 : 10002;
    // A blank field is not applied; the refresh writes back the year's current value.
    if (edit->Null()) {
        UpdateValues();
        return;
    }
    if (value - offset < -limit || value - offset > limit) {
        ShowFieldMessage(edit, OutOfRangeMessage());
        UpdateValues();
        return;
    }
    (FLogic.*apply)(edit->AsInteger());
    AcceptMovedYear(edit, before);
}

void TYearCalcsForm::AskExportICalendar()
{
    // Brings the logic up to date so the first year and the families match the controls.
    UpdateValues();
    const int first = FLogic.DesiredYear();
    bool ok = false;
    // The last year runs from the first year up to MaxYears years in all, and never past 9999.
    const int last = QInputDialog::getInt(this, QStringLiteral("Export Special Days"),
                                          QStringLiteral("Special days of the years %1 to:").arg(first), first, first,
                                          std::min(first + TSpecialDaysExport::MaxYears - 1, 9999), 1, &ok);
    if (!ok)
        return;
    // e.g. years 2024 to 2026 give "special-days-2024-2026.ics"; a single year gives
    // "special-days-2024.ics".
    const QString suggested = QStringLiteral("special-days-%1%2.ics")
                                  .arg(first)
                                  .arg(last == first ? QString() : QStringLiteral("-%1").arg(last));
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Export Special Days"), suggested,
                                                          QStringLiteral("iCalendar files (*.ics);;All files (*)"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!ExportICalendar(fileName, last, &error))
        ShowWarning(QStringLiteral("Export Special Days"), error);
}

// Writes the special days of the page's year through lastYear to fileName as iCalendar text, using
// the same families, calendar and hidden days as the grid; on failure it returns false with a
// message in error when one is given.
bool TYearCalcsForm::ExportICalendar(const QString &fileName, int lastYear, QString *error)
{
    UpdateValues();
    TSpecialDaysExport exporter;
    exporter.SetFamilies(FLogic.IncludeNational(), FLogic.IncludeChristian(), FLogic.IncludeHebrew());
    exporter.SetCalendarType(FLogic.CalendarType());
    exporter.CopyHiddenFrom(*FLogic.SpecialDays());
    const int first = FLogic.DesiredYear();
    // Checked again here because this method can be called without the dialog's limits.
    if (lastYear < first || lastYear - first >= TSpecialDaysExport::MaxYears) {
        if (error)
            *error = QStringLiteral("At most %1 years from %2 on").arg(TSpecialDaysExport::MaxYears).arg(first);
        return false;
    }
    std::string text;
    // Collects the days for every year in the range, then turns them into text stamped with the
    // current time.
    if (!WriteICalendar(exporter.Collect(first, lastYear), QDateTime::currentSecsSinceEpoch(), text, error))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        if (error)
            *error = QStringLiteral("\"%1\" could not be written: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

// Builds the print data for the page's year: its calendar, the year field's text as title, and the
// special-day rows that aren't hidden.
TYearCalendarSheet TYearCalcsForm::CalendarSheet()
{
    UpdateValues();
    TYearCalendarSheet sheet;
    sheet.Year = FLogic.DesiredYear();
    sheet.Calendar = FLogic.CalendarType();
    sheet.Title = FLogic.FieldText(TYearCalcsLogic::fYear);
    sheet.Days = FLogic.SpecialDayRows();
    // The grid may show hidden days too; the printed legend holds the listed ones only.
    std::erase_if(sheet.Days, [](const TKrvDayRec &day) { return day.Hidden; });
    return sheet;
}

void TYearCalcsForm::PrintCalendar()
{
    // The sheet is built after a refresh, so the print matches the controls as they are now.
    PreviewYearCalendar(CalendarSheet(), this);
}
