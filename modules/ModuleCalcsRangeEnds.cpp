#include "ModuleCalcsRangeEnds.h"

#include "GeneralInterfaces.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEditsDate.h"

#include <QFontMetrics>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
QString Named(const TRangeEndTexts &t, const char *before, const char *after)
{
    return QString::fromLatin1(before) + QString::fromLatin1(t.Prefix) + QString::fromLatin1(after);
}

struct TQuickRow {
    const char *name;
    const char *caption;
    const char *hint;
};
// clang-format off
constexpr TQuickRow kQuick[] = {
    {"ThisYearBtn",  "This Year",           "Set Date Range to be This Year."},
    {"LastYearBtn",  "Previous Year",       "Set Date Range to be Last Year."},
    {"NextYearBtn",  "Next Year",           "Set Date Range to be Next Year."},
    {"YTDBtn",       "Year To Date (YTD)",  "Set Date Range to be the Year to Date."},
    {"ThisMonthBtn", "This Month",          "Set Date Range to be This Month."},
    {"LastMonthBtn", "Previous Month",      "Set Date Range to be Last Month."},
    {"NextMonthBtn", "Next Month",          "Set Date Range to be Next Month."},
    {"MTDBtn",       "Month to Date (MTD)", "Set Date Range to be the Month to Date."},
    {"TodayBtn",     "Today",               "Set Date Range to be Today."},
};
// clang-format on
static_assert(std::size(kQuick) == QuickRangeTotal);

QString SideText(const char *pattern, const TRangeEndTexts &t)
{
    return QString::fromUtf8(pattern).arg(QString::fromUtf8(t.Side));
}
} // namespace

void TRangeEnd::DateToPanel()
{
    TKrvCalendarRDPanel *panel = Month.CalPanel;
    panel->SetAsRefDate(Date->AsRefDate());
    if (panel->AsRefDate() != Date->AsRefDate())
        Date->SetAsRefDate(panel->AsRefDate());
}

void TRangeEnd::DateExit()
{
    // A panel that moves reports its change itself.
    const bool panelMoves = Month.CalPanel->AsRefDate() != Date->AsRefDate();
    DateToPanel();
    if (!panelMoves)
        FChanged();
}

void TRangeEnd::Build(QWidget *c, const TRangeEndTexts &t, TKrvFormatter *formatter, TKrvUICtrl *uiCtrl,
                      IMainWindow *mainWindow, std::function<void()> changed)
{
    FChanged = std::move(changed);
    Month.Build(c, formatter, uiCtrl, mainWindow, QString::fromLatin1(t.Prefix));
    Month.MonthCB->setToolTip(SideText("Choose Desired %1 Month", t));
    Month.MonthCB->setAccessibleName(Named(t, "", " Month"));
    Month.YearSE->setToolTip(SideText("Choose Desired %1 Year", t));
    Month.YearSE->setAccessibleName(Named(t, "", " Year"));
    Month.GotoYearBtn->setObjectName(Named(t, "Goto", "YearBtn"));
    Month.GotoYearBtn->setAccessibleName(Named(t, "Goto", "YearBtn"));
    Month.GotoYearBtn->setToolTip(SideText("Go to Year page for %1 Year", t));
    Month.CalPanel->setToolTip(SideText("Select %1 Date.", t));
    Month.CalPanel->setAccessibleName(Named(t, "", " Calendar"));

    Date = new TKrvLabeledRefDateEdit(c);
    Date->SetLabelPosition(lpLeft);
    Date->SetLabelSpacing(6);
    Date->EditLabel()->SetCaption(QString::fromUtf8(t.DateLabel));
    Date->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Date->setObjectName(Named(t, "", "Date"));
    Date->setAccessibleName(QString::fromUtf8(t.DateLabel));
    Date->setToolTip(QString::fromUtf8(t.DateHint));
    Date->SetFormatter(formatter);
    Date->SetUICtrl(uiCtrl);
    if (t.TimeHint) {
        Time = new TKrvTimeEdit(c);
        Time->setObjectName(Named(t, "", "Time"));
        Time->setAccessibleName(Named(t, "", " Time"));
        Time->setToolTip(QString::fromUtf8(t.TimeHint));
        Time->SetFormatter(formatter);
        Time->SetUICtrl(uiCtrl);
    }
    LogBox = NewLogBox(c, Named(t, "Log", "DateCB").toLatin1().constData(), uiCtrl);
    TodayBtn = NewSideButton(c, Named(t, "", "TodayBtn").toLatin1().constData(),
                             t.TimeHint ? QStringLiteral("Now") : QStringLiteral("Today"), QString::fromUtf8(t.TodayHint));
    GotoDateBtn = NewSideButton(c, Named(t, "Goto", "DateBtn").toLatin1().constData(), QStringLiteral("\u2192"),
                                QStringLiteral("Go to Date page for this Date"));

    QObject::connect(GotoDateBtn, &QToolButton::clicked, c, [this, mainWindow] {
        if (mainWindow)
            mainWindow->GotoDate(Date->AsRefDate());
    });
    Month.CalPanel->OnDateChange = [this](QObject *) {
        Date->SetAsRefDate(Month.CalPanel->AsRefDate());
        FChanged();
    };
    Date->OnExit = [this](QObject *) { DateExit(); };
    if (Time)
        Time->OnExit = [this](QObject *) { FChanged(); };
    QObject::connect(TodayBtn, &QToolButton::clicked, c, [this] {
        if (Time)
            Time->Now();
        Date->Today();
        DateExit();
    });
}

int TRangeEnd::Arrange(const QFontMetrics &fm, int x, int y, int h, int gap, int labelWidth)
{
    y = Month.Arrange(fm, x, y, h, gap) + 1 + 2 * gap;
    // The date (and time) under the panel, the log box after them, the buttons under the last.
    const int dateW = fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC")) + 16;
    const int timeW = fm.horizontalAdvance(QStringLiteral("23:59:59.999 PM")) + 16;
    Date->setGeometry(x + labelWidth, y, dateW, h);
    int right = Date->geometry().right();
    if (Time) {
        Time->setGeometry(right + 1 + gap, y, timeW, h);
        right = Time->geometry().right();
    }
    LogBox->setGeometry(right + 1 + gap, y, h, h);
    y += h + gap;
    const int todayW = fm.horizontalAdvance(QStringLiteral("Today")) + 16;
    GotoDateBtn->setGeometry(right + 1 - h, y, h, h);
    TodayBtn->setGeometry(GotoDateBtn->x() - gap - todayW, y, todayW, h);
    return y + h;
}

QString FreeEndOutOfRangeMessage()
{
    return QStringLiteral("That distance would move the free end of the range outside the range of dates the program "
                          "can show.");
}

void TRangeChoices::Build(QWidget *parent, TKrvUICtrl *uiCtrl, bool endFixed, bool julian, const char *fixedHint,
                          std::function<void(TQuickRange)> quick)
{
    FixedRG = new TKrvRadioGroup(parent);
    FixedRG->setObjectName(QStringLiteral("FixedRG"));
    FixedRG->setAccessibleName(QStringLiteral("Fixed End"));
    FixedRG->SetUICtrl(uiCtrl);
    FixedRG->SetItems({QStringLiteral("Start Fixed"), QStringLiteral("End Fixed")});
    FixedRG->SetColumns(1);
    FixedRG->SetItemIndex(endFixed ? 1 : 0);
    FixedRG->setToolTip(QStringLiteral("Choose the Desired Range Type<br>which controls which %1 changes<br>"
                                       "when changing one of the \"apart\" fields.")
                            .arg(QString::fromUtf8(fixedHint)));

    CalendarTypeRG = NewCalendarTypeGroup(parent, uiCtrl, julian);

    for (int r = 0; r < QuickRangeTotal; ++r) {
        const TQuickRow &q = kQuick[r];
        auto *button = new QToolButton(parent);
        button->setObjectName(QString::fromLatin1(q.name));
        button->setText(QString::fromUtf8(q.caption));
        button->setAccessibleName(QString::fromUtf8(q.caption));
        button->setToolTip(QString::fromUtf8(q.hint));
        QuickBtns[static_cast<std::size_t>(r)] = button;
        QObject::connect(button, &QToolButton::clicked, button, [quick, r] { quick(static_cast<TQuickRange>(r)); });
    }
}

QPoint TRangeChoices::Arrange(const QFontMetrics &fm, int x, int y, int rowHeight, int gap, int maxRight)
{
    const int h = rowHeight;
    const int rgW = fm.horizontalAdvance(QStringLiteral("Start Fixed")) + 2 * h + 2 * gap;
    const int rgH = 2 * h + 2 * gap;
    const int calW = fm.horizontalAdvance(QStringLiteral("Gregorian")) + fm.horizontalAdvance(QStringLiteral("Julian")) + 4 * h + 4 * gap;
    FixedRG->setGeometry(x, y, rgW, rgH);
    CalendarTypeRG->setGeometry(x + rgW + 2 * gap, y, calW, h + 2 * gap);

    int buttonW = 0;
    for (const TQuickRow &q : kQuick)
        buttonW = std::max(buttonW, fm.horizontalAdvance(QString::fromUtf8(q.caption)) + 16);
    // A narrow window (a large scale, a large font) takes the buttons in fewer columns rather
    // than cutting them off at its edge.
    int columns = 3;
    while (columns > 1 && x + columns * (buttonW + gap) > maxRight)
        --columns;
    const int qy = y + rgH + 2 * gap;
    for (int r = 0; r < QuickRangeTotal; ++r)
        QuickBtns[static_cast<std::size_t>(r)]->setGeometry(x + (r % columns) * (buttonW + gap), qy + (r / columns) * (h + gap), buttonW, h);
    const int rows = (QuickRangeTotal + columns - 1) / columns;
    return {std::max(x + columns * (buttonW + gap), x + rgW + 2 * gap + calW), qy + rows * (h + gap)};
}

bool TRangeChoices::EndFixed() const { return FixedRG->ItemIndex() == 1; }

bool TRangeChoices::Julian() const { return CalendarTypeRG->ItemIndex() == 1; }

TKrvBaseEdit *TakeTypedPart(std::initializer_list<TKrvBaseEdit *> parts)
{
    TKrvBaseEdit *typed = nullptr;
    for (TKrvBaseEdit *part : parts) {
        if (part->isModified())
            typed = part;
        part->setModified(false);
    }
    return typed;
}

bool FreeEndWithin(double fixed, double offset, bool endFixed, double low, double high)
{
    const double target = endFixed ? fixed - offset : fixed + offset;
    return std::isfinite(target) && target >= low && target <= high;
}
