#include "ModuleCalcsWidgets.h"

#include "GeneralHelp.h"
#include "GeneralInterfaces.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEdits.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEditsDate.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

QString LogBoxHint()
{
    return QStringLiteral("If Checked, will be included in the Log<br>and in the Overall Copy to Clipboard.");
}

TLogFieldSet ChosenLogFields(std::span<TKrvCheckBox *const> boxes)
{
    TLogFieldSet chosen;
    for (std::size_t f = 0; f < boxes.size(); ++f)
        if (boxes[f]->Checked() && boxes[f]->isEnabled())
            chosen.Include(static_cast<int>(f));
    return chosen;
}

TKrvCheckBox *NewLogBox(QWidget *parent, const char *name, TKrvUICtrl *uiCtrl)
{
    auto *box = new TKrvCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(name));
    box->setToolTip(LogBoxHint());
    box->SetUICtrl(uiCtrl);
    return box;
}

QToolButton *NewHeaderButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setAccessibleName(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QToolButton *NewSideButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setAccessibleName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

TKrvRadioGroup *NewCalendarTypeGroup(QWidget *parent, TKrvUICtrl *uiCtrl, bool julian)
{
    auto *group = new TKrvRadioGroup(parent);
    group->setObjectName(QStringLiteral("CalendarTypeRG"));
    group->SetUICtrl(uiCtrl);
    group->SetItems({QStringLiteral("Gregorian"), QStringLiteral("Julian")});
    group->SetColumns(2);
    group->SetItemIndex(julian ? 1 : 0);
    group->setToolTip(QStringLiteral("Choose the Desired Calendar Type"));
    group->setAccessibleName(QStringLiteral("Calendar"));
    return group;
}

QLabel *NewTitleLabel(QWidget *parent, const QString &caption)
{
    auto *title = new QLabel(caption, parent);
    title->setObjectName(QStringLiteral("TitleLbl"));
    title->setTextFormat(Qt::PlainText);
    return title;
}

void UpdateTitleFont(QLabel *title, const QFont &pageFont)
{
    QFont f = pageFont;
    f.setBold(true);
    if (pageFont.pointSize() > 0)
        f.setPointSize(pageFont.pointSize() + 8);
    title->setFont(f);
}

QString OutOfRangeMessage()
{
    return QStringLiteral("The entered value lies outside the range of dates the program can show.");
}

QString UnreadableTextMessage(const QString &text)
{
    // The box shows simple HTML: what was typed is shown as typed, never read as markup.
    return QStringLiteral("\"%1\" could not be read as a date.").arg(text.trimmed().toHtmlEscaped());
}

void ShowFieldMessage(QWidget *edit, const QString &message)
{
    ShowEditMessage(edit, message);
}

TCalcsPageFrame NewCalcsPageFrame(QWidget *page, ICalcForm *form, const QString &title,
                                  const std::vector<THeaderButtonSpec> &extraButtons, bool resizableContent)
{
    TCalcsPageFrame frame;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *header = new QWidget(page);
    header->setObjectName(QStringLiteral("HeaderBar"));
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Button);
    auto *bar = new QHBoxLayout(header);
    bar->setContentsMargins(6, 2, 10, 2);
    const auto separator = [&] {
        auto *sep = new QFrame(header);
        sep->setFrameShape(QFrame::VLine);
        bar->addWidget(sep);
    };
    frame.Header = header;
    frame.CopyBtn = NewHeaderButton(header, "CopyBtn", QStringLiteral("Copy"),
                                    QStringLiteral("Copies the currently selected calculations to the clipboard<br>ShortCut: [Ctrl-C]"));
    frame.ClearBtn = NewHeaderButton(header, "ClearBtn", QStringLiteral("Clear"),
                                     QStringLiteral("<b>Clears</b> all fields and resets to current Year.<br>ShortCut: [Alt-L]"));
    bar->addWidget(frame.CopyBtn);
    bar->addWidget(frame.ClearBtn);
    separator();
    for (const THeaderButtonSpec &spec : extraButtons) {
        QToolButton *button = NewHeaderButton(header, spec.Name, spec.Caption, spec.Hint);
        bar->addWidget(button);
        frame.ExtraBtns.push_back(button);
    }
    if (!extraButtons.empty())
        separator();
    frame.HelpBtn = NewHeaderButton(header, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Open <b>Help.</b><br>ShortCut: [F1]"));
    bar->addWidget(frame.HelpBtn);
    bar->addStretch(1);
    frame.Title = NewTitleLabel(header, title);
    bar->addWidget(frame.Title);
    outer->addWidget(header);

    frame.Scroll = new QScrollArea(page);
    frame.Scroll->setFrameShape(QFrame::NoFrame);
    // Only a frame around the figures: Tab goes to the controls inside, never stops on it.
    frame.Scroll->setFocusPolicy(Qt::NoFocus);
    frame.Scroll->setWidgetResizable(resizableContent);
    frame.Content = new QWidget();
    frame.Content->setObjectName(QStringLiteral("PageContent"));
    frame.Scroll->setWidget(frame.Content);
    outer->addWidget(frame.Scroll, 1);

    if (form) {
        QObject::connect(frame.CopyBtn, &QToolButton::clicked, page, [form] { form->DoCopy(); });
        QObject::connect(frame.ClearBtn, &QToolButton::clicked, page, [form] { form->DoClear(); });
    }
    QObject::connect(frame.HelpBtn, &QToolButton::clicked, page, [] { PressF1(); });
    return frame;
}

void TMonthPanel::Build(QWidget *parent, TKrvFormatter *formatter, TKrvUICtrl *uiCtrl, IMainWindow *mainWindow,
                        const QString &namePrefix)
{
    MonthCB = new TKrvMonthComboBox(parent);
    MonthCB->SetFormatter(formatter);
    MonthCB->SetUICtrl(uiCtrl);
    MonthCB->setObjectName(namePrefix + QStringLiteral("MonthCB"));
    MonthCB->setToolTip(QStringLiteral("Choose Desired Month"));
    MonthCB->setAccessibleName(QStringLiteral("Month"));
    YearSE = new TKrvYearSpinEdit(parent);
    YearSE->setObjectName(namePrefix + QStringLiteral("YearSE"));
    YearSE->setToolTip(QStringLiteral("Choose Desired Year"));
    YearSE->setAccessibleName(QStringLiteral("Year"));
    YearSE->SetFormatter(formatter);
    YearSE->SetUICtrl(uiCtrl);
    YearSE->SetAllowNegatives(true);
    YearSE->SetMinValue(-9999);
    YearSE->SetMaxValue(9999);
    YearSE->SetUseEraDisplay(true);
    GotoYearBtn = NewSideButton(parent, "GotoYearBtn", QStringLiteral("\u2192"), QStringLiteral("Go to Year page for Current Year"));
    GotoYearBtn->setObjectName(namePrefix + QStringLiteral("GotoYearBtn"));
    CalPanel = new TKrvCalendarRDPanel(parent);
    CalPanel->setObjectName(namePrefix + QStringLiteral("CalPanel"));
    CalPanel->setToolTip(QStringLiteral("Select Date"));
    CalPanel->setAccessibleName(QStringLiteral("Calendar"));
    CalPanel->SetFormatter(formatter);
    CalPanel->SetUICtrl(uiCtrl);

    MonthCB->OnChange = [this](QObject *) {
        if (MonthCB->Month() != CalPanel->CurrentMonth())
            CalPanel->SetCurrentMonth(MonthCB->Month());
    };
    // The panel follows the year when the spin buttons step it or the edit is left: following
    // every keystroke would run through years 2, 20 and 202 on the way to 2024.
    const auto yearChange = [this](QObject *) {
        if (YearSE->Year() != CalPanel->CurrentYear())
            CalPanel->SetCurrentYear(YearSE->Year());
    };
    YearSE->OnClick = yearChange;
    YearSE->OnExit = yearChange;
    QObject::connect(GotoYearBtn, &QToolButton::clicked, parent, [this, mainWindow] {
        if (mainWindow)
            mainWindow->GotoYear(YearSE->Year());
    });
}

int TMonthPanel::Width(const QFontMetrics &fm, TKrvCalendarRDPanel *panel)
{
    return std::max(panel->sizeHint().width(), fm.horizontalAdvance(QLatin1Char('0')) * 34);
}

int TMonthPanel::Arrange(const QFontMetrics &fm, int x, int y, int rowHeight, int gap)
{
    const int h = rowHeight;
    const int panelW = Width(fm, CalPanel);
    MonthCB->setGeometry(x, y, panelW * 11 / 20, h);
    GotoYearBtn->setGeometry(x + panelW - h, y, h, h);
    YearSE->setGeometry(MonthCB->geometry().right() + 1 + gap, y,
                        GotoYearBtn->x() - gap - MonthCB->geometry().right() - 1 - gap, h);
    y += h + gap;
    CalPanel->setGeometry(x, y, panelW, std::max(CalPanel->height(), CalPanel->sizeHint().height()));
    return CalPanel->geometry().bottom();
}

void TMonthPanel::UpdateFields()
{
    const QSignalBlocker block(MonthCB);
    MonthCB->SetMonth(CalPanel->CurrentMonth());
    YearSE->SetYear(CalPanel->CurrentYear());
}
