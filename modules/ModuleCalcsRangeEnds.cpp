#include "ModuleCalcsRangeEnds.h"

#include "GeneralInterfaces.h"
#include "ModuleCalcsWidgets.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsSpinEditsDate.h"

#include <QSignalBlocker>
#include <QToolButton>

namespace {
QString Named(const TRangeEndTexts &t, const char *before, const char *after)
{
    return QString::fromLatin1(before) + QString::fromLatin1(t.Prefix) + QString::fromLatin1(after);
}

QString SideText(const char *pattern, const TRangeEndTexts &t)
{
    return QString::fromUtf8(pattern).arg(QString::fromUtf8(t.Side));
}
} // namespace

void TRangeEnd::UpdateCalendarFields()
{
    const QSignalBlocker block(MonthCB);
    MonthCB->SetMonth(CalPanel->CurrentMonth());
    YearSE->SetYear(CalPanel->CurrentYear());
}

void TRangeEnd::DateToPanel()
{
    CalPanel->SetAsRefDate(Date->AsRefDate());
    if (CalPanel->AsRefDate() != Date->AsRefDate())
        Date->SetAsRefDate(CalPanel->AsRefDate());
}

TRangeEnd NewRangeEnd(QWidget *c, const TRangeEndTexts &t, TKrvFormatter *formatter, TKrvUICtrl *uiCtrl,
                      IMainWindow *mainWindow, std::function<void()> changed)
{
    TRangeEnd e;
    e.MonthCB = new TKrvMonthComboBox(c);
    e.MonthCB->SetFormatter(formatter);
    e.MonthCB->SetUICtrl(uiCtrl);
    e.MonthCB->setObjectName(Named(t, "", "MonthCB"));
    e.MonthCB->setToolTip(SideText("Choose Desired %1 Month", t));
    e.MonthCB->setAccessibleName(Named(t, "", " Month"));
    e.YearSE = new TKrvYearSpinEdit(c);
    e.YearSE->setObjectName(Named(t, "", "YearSE"));
    e.YearSE->setToolTip(SideText("Choose Desired %1 Year", t));
    e.YearSE->setAccessibleName(Named(t, "", " Year"));
    e.YearSE->SetFormatter(formatter);
    e.YearSE->SetUICtrl(uiCtrl);
    e.YearSE->SetAllowNegatives(true);
    e.YearSE->SetMinValue(-9999);
    e.YearSE->SetMaxValue(9999);
    e.YearSE->SetUseEraDisplay(true);
    const QByteArray gotoYear = Named(t, "Goto", "YearBtn").toLatin1();
    e.GotoYearBtn = NewSideButton(c, gotoYear.constData(), QStringLiteral("\u2192"), SideText("Go to Year page for %1 Year", t));
    e.CalPanel = new TKrvCalendarRDPanel(c);
    e.CalPanel->setObjectName(Named(t, "", "CalPanel"));
    e.CalPanel->setToolTip(SideText("Select %1 Date.", t));
    e.CalPanel->setAccessibleName(Named(t, "", " Calendar"));
    e.CalPanel->SetFormatter(formatter);
    e.CalPanel->SetUICtrl(uiCtrl);

    e.Date = new TKrvLabeledRefDateEdit(c);
    e.Date->SetLabelPosition(lpLeft);
    e.Date->SetLabelSpacing(6);
    e.Date->EditLabel()->SetCaption(QString::fromUtf8(t.DateLabel));
    e.Date->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e.Date->setObjectName(Named(t, "", "Date"));
    e.Date->setAccessibleName(QString::fromUtf8(t.DateLabel));
    e.Date->setToolTip(QString::fromUtf8(t.DateHint));
    e.Date->SetFormatter(formatter);
    e.Date->SetUICtrl(uiCtrl);
    if (t.TimeHint) {
        e.Time = new TKrvTimeEdit(c);
        e.Time->setObjectName(Named(t, "", "Time"));
        e.Time->setAccessibleName(Named(t, "", " Time"));
        e.Time->setToolTip(QString::fromUtf8(t.TimeHint));
        e.Time->SetFormatter(formatter);
        e.Time->SetUICtrl(uiCtrl);
    }
    const QByteArray logName = Named(t, "Log", "DateCB").toLatin1();
    e.LogBox = NewLogBox(c, logName.constData(), uiCtrl);
    const QByteArray todayName = Named(t, "", "TodayBtn").toLatin1();
    e.TodayBtn = NewSideButton(c, todayName.constData(), t.TimeHint ? QStringLiteral("Now") : QStringLiteral("Today"),
                               QString::fromUtf8(t.TodayHint));
    const QByteArray gotoDate = Named(t, "Goto", "DateBtn").toLatin1();
    e.GotoDateBtn = NewSideButton(c, gotoDate.constData(), QStringLiteral("\u2192"), QStringLiteral("Go to Date page for this Date"));

    // The handlers hold copies of the pointers: the controls live as long as the page.
    const TRangeEnd w = e;
    e.MonthCB->OnChange = [w](QObject *) {
        if (w.MonthCB->Month() != w.CalPanel->CurrentMonth())
            w.CalPanel->SetCurrentMonth(w.MonthCB->Month());
    };
    // As on the date page: the spin buttons and leaving the edit move the panel, keystrokes not.
    const auto yearChange = [w](QObject *) {
        if (w.YearSE->Year() != w.CalPanel->CurrentYear())
            w.CalPanel->SetCurrentYear(w.YearSE->Year());
    };
    e.YearSE->OnClick = yearChange;
    e.YearSE->OnExit = yearChange;
    QObject::connect(e.GotoYearBtn, &QToolButton::clicked, c, [w, mainWindow] {
        if (mainWindow)
            mainWindow->GotoYear(w.YearSE->Year());
    });
    QObject::connect(e.GotoDateBtn, &QToolButton::clicked, c, [w, mainWindow] {
        if (mainWindow)
            mainWindow->GotoDate(w.Date->AsRefDate());
    });
    e.CalPanel->OnDateChange = [w, changed](QObject *) {
        w.Date->SetAsRefDate(w.CalPanel->AsRefDate());
        changed();
    };
    // A panel that moves reports its change itself.
    const auto dateExit = [w, changed] {
        TRangeEnd end = w;
        const bool panelMoves = end.CalPanel->AsRefDate() != end.Date->AsRefDate();
        end.DateToPanel();
        if (!panelMoves)
            changed();
    };
    e.Date->OnExit = [dateExit](QObject *) { dateExit(); };
    if (e.Time)
        e.Time->OnExit = [changed](QObject *) { changed(); };
    QObject::connect(e.TodayBtn, &QToolButton::clicked, c, [w, dateExit] {
        if (w.Time)
            w.Time->Now();
        w.Date->Today();
        dateExit();
    });
    return e;
}

int ArrangeRangeEnd(const TRangeEnd &e, int x, int y, int panelW, int h, int gap, int labelWidth)
{
    e.MonthCB->setGeometry(x, y, panelW * 11 / 20, h);
    e.GotoYearBtn->setGeometry(x + panelW - h, y, h, h);
    e.YearSE->setGeometry(e.MonthCB->geometry().right() + 1 + gap, y,
                          e.GotoYearBtn->x() - gap - e.MonthCB->geometry().right() - 1 - gap, h);
    y += h + gap;
    e.CalPanel->setGeometry(x, y, panelW, std::max(e.CalPanel->height(), e.CalPanel->sizeHint().height()));
    y = e.CalPanel->geometry().bottom() + 1 + 2 * gap;

    // The date (and time) under the panel, its label in the panel's left part, the log box after.
    const QFontMetrics fm(e.Date->font());
    const int dateW = fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC")) + 16;
    const int timeW = e.Time ? fm.horizontalAdvance(QStringLiteral("23:59:59.999 PM")) + 16 : 0;
    const int ex = x + labelWidth;
    e.Date->setGeometry(ex, y, dateW, h);
    int right = e.Date->geometry().right();
    if (e.Time) {
        e.Time->setGeometry(right + 1 + gap, y, timeW, h);
        right = e.Time->geometry().right();
    }
    e.LogBox->setGeometry(right + 1 + gap, y, h, h);
    y += h + gap;
    const int todayW = fm.horizontalAdvance(QStringLiteral("Today")) + 16;
    e.GotoDateBtn->setGeometry(right + 1 - h, y, h, h);
    e.TodayBtn->setGeometry(e.GotoDateBtn->x() - gap - todayW, y, todayW, h);
    return y + h;
}

QString FreeEndOutOfRangeMessage()
{
    return QStringLiteral("That distance would move the free end of the range outside the range of dates the program "
                          "can show.");
}
