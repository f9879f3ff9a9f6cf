/*
 * Builds the Calendar preferences page and keeps its controls and the shared settings in step both
 * ways. Each control's handler writes straight into the UI control's calendar section or the
 * formatter's date section, so the sample panel and other windows follow at once. UpdateChanges
 * reads those sections back into the controls under FFilling, so the handlers that fire during
 * that pass do not write again. Factory writes the defaults and then rereads them. Arrange places
 * every control by hand on each resize and font change, with the sample moving below the era
 * choice when the view is narrow.
 */
#include "ModulePreferencesCalendar.h"

#include "GeneralDM.h"
#include "GeneralHelp.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsGraphics.h"
#include "KrvWidgetsGroupCtrls.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {
using CalS = TKrvCalendarSection;

// One colour box: object names of the combo and its pick button, the label, the tooltip, and the
// getter and setter on the calendar section. The rows must stand in the order of the TColourBox
// enum, because ColourBox(i) is matched to row i. The static_assert checks only the count.
struct TColourRow {
    const char *name;
    const char *pickName;
    const char *label;
    const char *hint;
    TColor (CalS::*get)() const;
    void (CalS::*set)(const TColor &);
};

// clang-format off
const TColourRow kColourRows[] = {
    {"DayCCB",        "PickDayColourBtn",        "Day Colour",              "Changes the background colour of a <b>Normal Day</b> when viewing the Calendar.",      &CalS::DayColor,            &CalS::SetDayColor},
    {"FontCCB",       "PickFontColourBtn",       "Font Colour",             "Changes the colour to use for the Font in the Calendar Panel.",                          &CalS::FontColor,           &CalS::SetFontColor},
    {"WeekEndCCB",    "PickWeekEndColourBtn",    "Weekend Colour",          "Changes the background colour of a <b>Weekend Day</b> when viewing the Calendar.",     &CalS::WeekEndColor,        &CalS::SetWeekEndColor},
    {"WeekNoCCB",     "PickWeekNoColourBtn",     "Week No Colour",          "Changes the background colour for the <b>Week Numbers</b> when viewing the Calendar.", &CalS::WeekNoColor,         &CalS::SetWeekNoColor},
    {"OtherMonthCCB", "PickOtherMonthColourBtn", "Other Month Font Colour", "Changes the font colour of a <b>Other Month Days</b> when viewing the Calendar.",       &CalS::OtherMonthFontColor, &CalS::SetOtherMonthFontColor},
    {"SelectedCCB",   "PickSelectedColourBtn",   "Selected Colour",         "Changes the background colour of the <b>Selected Day</b> when viewing the Calendar.",  &CalS::SelectedCellColor,   &CalS::SetSelectedCellColor},
    {"SelFontCCB",    "PickSelFontColourBtn",    "Selected Font Colour",    "Changes the font colour of the <b>Selected Day</b> when viewing the Calendar.",        &CalS::SelectedFontColor,   &CalS::SetSelectedFontColor},
    {"LineCCB",       "PickLineColourBtn",       "Line Colour",             "Changes the colour of the Lines.",                                                      &CalS::LineColor,           &CalS::SetLineColor},
};
// clang-format on
static_assert(std::size(kColourRows) == TPrefCalendarForm::ColourBoxCount);

// The chosen index is cast straight to TKrvEraAbbrev, so this order must follow that enum. The
// strings also set the era group's width in Arrange.
const QStringList kEraItems = {
    QStringLiteral("Use BC and AD"),
    QStringLiteral("Use BC and AD with Leading Space"),
    QStringLiteral("Use BCE and CE"),
    QStringLiteral("Use BCE and CE with Leading Space"),
    QStringLiteral("Use BC Only"),
    QStringLiteral("Use BC with Leading Space Only"),
    QStringLiteral("Use BCE Only"),
    QStringLiteral("Use BCE with Leading Space Only"),
};

// A display-only grid of twelve months with number and name columns: no editing, selection or
// focus. FillGrids fills it.
QTableWidget *NewMonthGrid(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *grid = new QTableWidget(12, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setAccessibleName(accessibleName);
    grid->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Name")});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The height that shows every row without scrolling: header, the frame on both sides, and each
// row. Example: header 24, frame 1, twelve rows of 22 gives 24 + 2 + 264 = 290.
int GridHeight(const QTableWidget *grid)
{
    int h = grid->horizontalHeader()->height() + 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r)
        h += grid->rowHeight(r);
    return h;
}
} // namespace

TPrefCalendarForm::TPrefCalendarForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TPrefPageBase(owner, mainWindow, dm, QStringLiteral("  Calendar Preferences"), HelpContextPrefCalendar)
{
    setObjectName(QStringLiteral("TPrefCalendarForm"));
    // Controls must exist before UpdateForm reads the settings into them and arranges them.
    BuildControls();
    UpdateForm();
}

void TPrefCalendarForm::BuildControls()
{
    TGeneralDM *dm = DM();
    TKrvUICtrl *ui = dm->DefUICtrl();
    // The tab pages are created without a parent and are taken over by the tab widget when added.
    Tabs = new QTabWidget(Content());
    Tabs->setObjectName(QStringLiteral("CalendarTabs"));
    FMainTab = new QWidget();
    FMainTab->setObjectName(QStringLiteral("MainTab"));
    FMonthsTab = new QWidget();
    FMonthsTab->setObjectName(QStringLiteral("MonthsTab"));
    SetHelpContext(FMonthsTab, HelpContextPrefCalendarMonths);
    Tabs->addTab(FMainTab, QStringLiteral("Main"));
    Tabs->addTab(FMonthsTab, QStringLiteral("Months"));
    // F1 on the tab bar itself opens the help of the tab shown.
    connect(Tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 1 is the Months tab, as added above.
        SetHelpContext(Tabs, index == 1 ? HelpContextPrefCalendarMonths : HelpContextPrefCalendar);
    });
    SetHelpContext(Tabs, HelpContextPrefCalendar);

    ISOCB = new TKrvCheckBox(FMainTab);
    ISOCB->setObjectName(QStringLiteral("ISOCB"));
    ISOCB->SetCaption(QStringLiteral("Use ISO-8601 Standard for Weeks?"));
    ISOCB->setAccessibleName(QStringLiteral("Use ISO-8601 Standard for Weeks?"));
    ISOCB->setToolTip(QStringLiteral("If checked then uses <b>ISO-8601</b> Standard  for Start of Week (Monday) and Week numbering, else has "
                                     "Sunday as the start of the week."));
    ISOCB->SetUICtrl(ui);
    ISOCB->OnClick = [this](QObject *) {
        // The guard stops UpdateChanges' SetChecked from writing the same value back.
        if (!FFilling)
            DM()->DefUICtrl()->CalendarSettings()->SetISOMode(ISOCB->Checked());
    };

    EraDisplayRG = new TKrvRadioGroup(FMainTab);
    EraDisplayRG->setObjectName(QStringLiteral("EraDisplayRG"));
    EraDisplayRG->setAccessibleName(QStringLiteral("Era Display"));
    EraDisplayRG->setToolTip(QStringLiteral("Choose the Era Display Type"));
    EraDisplayRG->SetUICtrl(ui);
    EraDisplayRG->SetItems(kEraItems);
    EraDisplayRG->OnClick = [this](QObject *) {
        const int index = EraDisplayRG->ItemIndex();
        // An index below zero means no choice, which UpdateChanges sets for a custom era form, so
        // nothing is written.
        if (FFilling || index < 0)
            return;
        DM()->DefFormatter()->DateSettings()->SetEraAbbrev(static_cast<TKrvEraAbbrev>(index));
        // The era changes formatted dates everywhere, so this page and the main window are
        // re-applied.
        ReapplyPreferences();
    };

    for (int i = 0; i < ColourBoxCount; ++i) {
        const TColourRow &row = kColourRows[i];
        auto *combo = new TKrvLabeledColorComboBox(FMainTab);
        combo->setObjectName(QString::fromLatin1(row.name));
        combo->SetLabelPosition(lpLeft);
        combo->SetLabelSpacing(6);
        combo->EditLabel()->SetCaption(QString::fromLatin1(row.label));
        combo->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        combo->setAccessibleName(QString::fromLatin1(row.label));
        combo->setToolTip(QString::fromLatin1(row.hint));
        combo->SetUICtrl(ui);
        // The setter is copied into the lambda so that each box calls its own section setter on
        // every change.
        const auto set = row.set;
        combo->OnChange = [this, combo, set](QObject *) {
            if (!FFilling)
                (DM()->DefUICtrl()->CalendarSettings()->*set)(combo->SelectColor());
        };
        // The button opens the combo's own colour dialog. The chosen colour then comes back
        // through the combo's OnChange.
        QToolButton *pick = NewPickColourButton(FMainTab, row.pickName, combo,
                                                QStringLiteral("Choose %1 from Dialog").arg(QString::fromLatin1(row.label)));
        FColourBoxes[static_cast<std::size_t>(i)] = combo;
        FPickBtns[static_cast<std::size_t>(i)] = pick;
    }

    SampleLbl = new QLabel(QStringLiteral("Sample Calendar"), FMainTab);
    SampleLbl->setObjectName(QStringLiteral("SampleLbl"));
    SampleLbl->setAlignment(Qt::AlignCenter);
    SampleCalendar = new TKrvCalendarRDPanel(FMainTab);
    SampleCalendar->setObjectName(QStringLiteral("SampleCalendar"));
    SampleCalendar->setAccessibleName(QStringLiteral("Sample Calendar"));
    // The sample draws with the same formatter and UI control the page edits, so each change shows
    // in it.
    SampleCalendar->SetFormatter(dm->DefFormatter());
    SampleCalendar->SetUICtrl(ui);

    // Builds one month-naming choice. The item index is cast to the month-type enum, so "Default"
    // and "Alternate" must keep that order.
    const auto monthChoice = [&](const char *name, const QString &label) {
        auto *combo = new TKrvLabeledComboBox(FMonthsTab);
        combo->setObjectName(QString::fromLatin1(name));
        combo->EditLabel()->SetCaption(label);
        combo->setAccessibleName(label);
        combo->SetUICtrl(ui);
        combo->SetItems({QStringLiteral("Default"), QStringLiteral("Alternate")});
        return combo;
    };
    HebrewMonthsCB = monthChoice("HebrewMonthsCB", QStringLiteral("Hebrew Months"));
    MuslimMonthsCB = monthChoice("MuslimMonthsCB", QStringLiteral("Muslim Months"));
    HebrewGrid = NewMonthGrid(FMonthsTab, "HebrewGrid", QStringLiteral("Hebrew Month Names"));
    MuslimGrid = NewMonthGrid(FMonthsTab, "MuslimGrid", QStringLiteral("Muslim Month Names"));
    HebrewMonthsCB->OnChange = [this](QObject *) {
        if (FFilling || HebrewMonthsCB->ItemIndex() < 0)
            return;
        DM()->DefFormatter()->DateSettings()->SetHebrewMonthType(static_cast<TKrvHebrewMonthType>(HebrewMonthsCB->ItemIndex()));
        // The grid is refilled first, so the names it lists follow the new naming before the
        // windows are re-applied.
        FillGrids();
        ReapplyPreferences();
    };
    MuslimMonthsCB->OnChange = [this](QObject *) {
        if (FFilling || MuslimMonthsCB->ItemIndex() < 0)
            return;
        DM()->DefFormatter()->DateSettings()->SetMuslimMonthType(static_cast<TKrvMuslimMonthType>(MuslimMonthsCB->ItemIndex()));
        FillGrids();
        ReapplyPreferences();
    };
}

// Rewrites both grids from the formatter's current naming. Month m goes to row m - 1, for example
// month 1 to row 0 with the number "1".
void TPrefCalendarForm::FillGrids()
{
    const TKrvFormatter *f = DM()->DefFormatter();
    for (int m = 1; m <= 12; ++m) {
        const int r = m - 1;
        const auto set = [r](QTableWidget *grid, const QString &name) {
            auto *number = new QTableWidgetItem(QString::number(r + 1));
            number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, 0, number);
            grid->setItem(r, 1, new QTableWidgetItem(name));
        };
        set(HebrewGrid, f->DateSettings()->HebrewMonthName(m));
        set(MuslimGrid, f->DateSettings()->MuslimMonthName(m));
    }
}

void TPrefCalendarForm::UpdateChanges()
{
    // The controls' handlers fire while their values are set here, and the guard keeps them from
    // writing back into the sections.
    FFilling = true;
    TGeneralDM *dm = DM();
    const CalS *cal = dm->DefUICtrl()->CalendarSettings();
    const TKrvDateSection *date = dm->DefFormatter()->DateSettings();
    ISOCB->SetChecked(cal->ISOMode());
    // The row is taken apart from the call through its member pointer: GCC's bounds check misreads
    // the index of a member-pointer call made straight on an array element.
    for (int i = 0; i < ColourBoxCount; ++i) {
        const TColourRow &row = kColourRows[i];
        // The getter is called through the row's member pointer on the calendar section.
        ColourBox(i)->SetSelectColor((cal->*row.get)());
    }
    // A custom era form (stored by another program) shows no choice.
    EraDisplayRG->SetItemIndex(date->EraAbbrev() < kaCustom ? static_cast<int>(date->EraAbbrev()) : -1);
    HebrewMonthsCB->SetItemIndex(static_cast<int>(date->HebrewMonthType()));
    MuslimMonthsCB->SetItemIndex(static_cast<int>(date->MuslimMonthType()));
    // The grids are refilled because the month naming may have changed outside this page.
    FillGrids();
    FFilling = false;
}

void TPrefCalendarForm::Factory()
{
    TGeneralDM *dm = DM();
    TKrvUICtrl *ui = dm->DefUICtrl();
    CalS *cal = ui->CalendarSettings();
    // BeginUpdate and EndUpdate bracket the writes, so the component takes all the defaults as one
    // change.
    ui->BeginUpdate();
    cal->SetISOMode(false);
    cal->SetDayColor(clWindow);
    cal->SetOtherMonthFontColor(clInactiveCaption);
    cal->SetSelectedCellColor(clHighlight);
    cal->SetSelectedFontColor(clHighlightText);
    cal->SetWeekEndColor(clInfoBk);
    cal->SetWeekNoColor(RGBColor(240, 255, 255));
    cal->SetLineColor(clWindowFrame);
    ui->EndUpdate();
    TKrvFormatter *f = dm->DefFormatter();
    f->BeginUpdate();
    // The factory era is kaSpaceBCOnly.
    f->DateSettings()->SetEraAbbrev(kaSpaceBCOnly);
    f->DateSettings()->SetHebrewMonthType(hmDefault);
    f->DateSettings()->SetMuslimMonthType(mmDefault);
    f->EndUpdate();
    // The controls are reread, and then every window is re-applied with the defaults.
    UpdateChanges();
    ReapplyPreferences();
}

void TPrefCalendarForm::UpdatePreferences(bool FromMain)
{
    // The sample's caption is bold and two points larger than the interface font. The base then
    // sets the page font and arranges.
    QFont sampleFont = QFont(Prefs.UIFontName, Prefs.UIFontSize);
    sampleFont.setBold(true);
    sampleFont.setPointSize(Prefs.UIFontSize + 2);
    SampleLbl->setFont(sampleFont);
    TPrefPageBase::UpdatePreferences(FromMain);
}

void TPrefCalendarForm::resizeEvent(QResizeEvent *event)
{
    TPrefPageBase::resizeEvent(event);
    // The sample's position depends on the viewport width, so every resize re-arranges.
    Arrange();
}

void TPrefCalendarForm::ApplyGridLook(QTableWidget *grid)
{
    QPalette pal = grid->palette();
    // The grids take the read-only colour as their background, as the grids cannot be edited.
    const QColor back = ColorToQColor(DM()->DefUICtrl()->ColorSettings()->ReadOnlyColor(), palette());
    pal.setColor(QPalette::Base, back);
    // The read-only colour is light in the factory settings, also under a dark style: the names
    // keep a text colour that stands out against it.
    pal.setColor(QPalette::Text, back.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white));
    grid->setPalette(pal);
    grid->setFont(font());
    grid->horizontalHeader()->setFont(font());
    grid->setWordWrap(false);
    const QFontMetrics fm(font());
    // The number column fits the wider of its header and two digits, plus 16 pixels of padding.
    grid->setColumnWidth(0, std::max(fm.horizontalAdvance(QStringLiteral("No.")), fm.horizontalAdvance(QStringLiteral("00"))) + 16);
    grid->horizontalHeader()->setFixedHeight(fm.height() + 8);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, fm.height() + 6);
}

void TPrefCalendarForm::Arrange()
{
    const QFontMetrics fm(font());
    // All sizes derive from the page font, so a larger font spreads the whole layout.
    const int h = RowHeight();
    const int itemH = fm.height() + 6;
    const int gap = 6;

    // Main tab.
    ISOCB->setGeometry(6, 12, ISOCB->sizeHint().width(), h);
    int eraW = 0;
    for (const QString &s : kEraItems)
        eraW = std::max(eraW, fm.horizontalAdvance(s) + 3 * h);
    // Six pixels above and below the items. Example: eight items of 22 pixels give 6 + 176 + 6 =
    // 188.
    EraDisplayRG->setGeometry(6, ISOCB->geometry().bottom() + 1 + gap, eraW, 6 + static_cast<int>(kEraItems.size()) * itemH + 6);
    int labelW = 0;
    for (const TColourRow &row : kColourRows)
        labelW = std::max(labelW, fm.horizontalAdvance(QString::fromLatin1(row.label)));
    // Labels stand left of their combos, so the combos start past the era group, an 18-pixel gap,
    // the widest label and its 6-pixel spacing.
    const int comboX = EraDisplayRG->geometry().right() + 1 + 18 + labelW + 6;
    // Wide enough for a long system colour name plus the drop arrow, and never under 14 average
    // characters.
    const int comboW = std::max(fm.horizontalAdvance(QStringLiteral("Inactive Caption Text")) + 3 * h, 14 * fm.averageCharWidth());
    int y = 12;
    for (int i = 0; i < ColourBoxCount; ++i) {
        ColourBox(i)->setGeometry(comboX, y, comboW, h);
        PickButton(i)->setGeometry(comboX + comboW + 4, y, h, h);
        y += h + gap;
    }
    // Removes the gap added after the last box.
    const int colourBottom = y - gap;
    const int panelW = std::max(SampleCalendar->sizeHint().width(), fm.horizontalAdvance(QLatin1Char('0')) * 34);
    // The panel never shrinks below 34 digits wide and eight rows high.
    const int panelH = std::max(SampleCalendar->sizeHint().height(), 8 * (fm.height() + 8));
    const int labelH = QFontMetrics(SampleLbl->font()).height() + 4;
    // Right of the colours when the view has the room, else under the era choice, so that the
    // sample is never cut off at a narrow window or a large font.
    int sampleX = comboX + comboW + 4 + h + 18;
    int sampleY = 12;
    // The width the content has before scrolling: the viewport less 6-pixel margins on both sides
    // and the tab frame on both sides.
    const int room = Scroll()->viewport()->width() - 2 * 6 - 2 * Tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Example: sampleX 500 and panelW 300 need 812 pixels. With room 700 the sample moves under
    // the era choice at x 6.
    if (sampleX + panelW + 12 > room) {
        sampleX = 6;
        sampleY = EraDisplayRG->geometry().bottom() + 1 + 12;
    }
    SampleLbl->setGeometry(sampleX, sampleY, panelW, labelH);
    SampleCalendar->setGeometry(sampleX, SampleLbl->geometry().bottom() + 1 + gap, panelW, panelH);
    // The rightmost of the sample and the pick buttons and the lowest of the three blocks, each
    // with a 12-pixel margin.
    const QSize mainSize(std::max(sampleX + panelW, PickButton(0)->geometry().right()) + 12,
                         std::max({colourBottom, EraDisplayRG->geometry().bottom(), SampleCalendar->geometry().bottom()}) + 12);

    // Months tab: each choice above its grid, the two side by side.
    ApplyGridLook(HebrewGrid);
    ApplyGridLook(MuslimGrid);
    int nameW = fm.horizontalAdvance(QStringLiteral("Name"));
    // The name column fits the widest month name of either grid, and never less than its header.
    for (QTableWidget *grid : {HebrewGrid, MuslimGrid})
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1))
                nameW = std::max(nameW, fm.horizontalAdvance(grid->item(r, 1)->text()));
    // Both grids share this width, so they stand level side by side.
    const int gridW = HebrewGrid->columnWidth(0) + nameW + 24 + 2 * HebrewGrid->frameWidth();
    const int comboTop = 12 + fm.height() + 4;
    // The choice is at least wide enough for "Alternate" with its arrow, or half a grid.
    const int choiceW = std::max(fm.horizontalAdvance(QStringLiteral("Alternate")) + 3 * h, gridW / 2);
    HebrewMonthsCB->setGeometry(12, comboTop, choiceW, h);
    // The Muslim column starts 18 pixels past the Hebrew grid.
    MuslimMonthsCB->setGeometry(12 + gridW + 18, comboTop, choiceW, h);
    const int gridTop = comboTop + h + gap;
    HebrewGrid->setGeometry(12, gridTop, gridW, GridHeight(HebrewGrid));
    MuslimGrid->setGeometry(12 + gridW + 18, gridTop, gridW, GridHeight(MuslimGrid));
    // The Months tab's size follows the right grid's edge and the lower grid's bottom.
    const QSize monthsSize(MuslimGrid->geometry().right() + 12, std::max(HebrewGrid->geometry().bottom(), MuslimGrid->geometry().bottom()) + 12);

    // Minimum sizes make the tab widget's size hint cover the larger tab, whichever is shown.
    FMainTab->setMinimumSize(mainSize);
    FMonthsTab->setMinimumSize(monthsSize);
    const QSize tabs = Tabs->sizeHint().expandedTo(Tabs->minimumSizeHint());
    Tabs->setGeometry(6, 6, tabs.width(), tabs.height());
    // Plus 7: the 6-pixel margin and one pixel, because right() and bottom() are the last pixel
    // inside.
    Content()->resize(Tabs->geometry().right() + 7, Tabs->geometry().bottom() + 7);
}
