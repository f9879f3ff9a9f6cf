#include "ModuleCalcsTimeZones.h"

#include "GeneralDM.h"
#include "GeneralDlgMsg.h"
#include "GeneralHelp.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsLabels.h"
#include "KrvWidgetsSpinEditsDate.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <exception>

namespace {
using L = TTimeZonesLogic;

// The zones as a zone box lists them: a damaged file's cleared record is left out there too.
TKrvTimeZoneArray PageZones()
{
    TKrvTimeZoneArray zones;
    LoadTimeZones(zones);
    zones.removeIf([](const TKrvTimeZoneInfo &z) { return z.KeyName.isEmpty(); });
    return zones;
}

QLabel *NewCaption(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QFrame *NewRule(QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

// The boxes start on the page's default zone (the computer's where the database lacks it).
void StartOnDefaultZone(TKrvTimeZoneComboBox *combo)
{
    combo->SetUseLocal(true);
    combo->SetKeyName(L::DefaultKeyName);
}
} // namespace

TTimeZonesForm::TTimeZonesForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TAppPage(owner)
    , FMainWindow(mainWindow)
    , FDM(dm ? dm : TGeneralDM::Instance())
    , FZones(PageZones())
    , FLogic(FDM->DefFormatter(), &FZones)
{
    setObjectName(QStringLiteral("TTimeZonesForm"));
    SetHelpContext(this, HelpContextTimeZonesPage);
    BuildControls();
    // Nothing ticks until the page is shown.
    SetClocksActive(false);
    FMonth.CalPanel->SetAsRefDate(FLogic.FromDate());
    FFromDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    FFromTime->SetTime(FLogic.FromTime());
    UpdatePreferences(true);
}

TTimeZonesForm::~TTimeZonesForm() = default;

TKrvTimeZoneComboBox *TTimeZonesForm::ChosenTimeCombo() const { return FChosenTimeCombo; }

void TTimeZonesForm::ShowChosenZone() { FClocks[ckChosen]->SetKeyName(FChosenTimeCombo->KeyName()); }
TKrvTimeZoneComboBox *TTimeZonesForm::FromZoneCombo() const { return FFromTimeZoneCombo; }
TKrvTimeZoneComboBox *TTimeZonesForm::ToZoneCombo() const { return FToTimeZoneCombo; }

void TTimeZonesForm::BuildControls()
{
    TKrvFormatter *formatter = FDM->DefFormatter();
    TKrvUICtrl *uiCtrl = FDM->DefUICtrl();

    FFrame = NewCalcsPageFrame(this, this, QStringLiteral("Time Zone Calculations"));
    QWidget *c = FFrame.Content;

    FCurrentTimeLbl = NewCaption(c, "CurrentTimeLbl", QStringLiteral("Current Times"));
    const char *captionNames[] = {"LocalTimeLbl", "GMTLbl", nullptr};
    const char *clockNames[] = {"LocalTimeStatus", "GMTStatus", "ChosenTimeStatus"};
    const QString captions[] = {QStringLiteral("Local Time:"), QStringLiteral("GMT / UTC Time:"), QString()};
    for (int k = 0; k < ClockTotal; ++k) {
        if (captionNames[k]) {
            FClockCaptions[k] = NewCaption(c, captionNames[k], captions[k]);
            FClockCaptions[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        auto *clock = new TKrvTimeStatusLabel(c);
        clock->setObjectName(QString::fromLatin1(clockNames[k]));
        clock->SetFormatter(formatter);
        clock->SetFormatType(dtfLongDateLongTime);
        FClocks[k] = clock;
    }
    FClocks[ckUTC]->SetUseGMT(true);

    // The chosen clock always shows the time of the zone its box names, from the first showing on:
    // a clock beside "(UTC+08:00) Perth" that ran on the computer's time would show a wrong figure.
    FChosenTimeCombo = new TKrvLabeledTimeZoneComboBox(c);
    FChosenTimeCombo->EditLabel()->hide();
    FChosenTimeCombo->setObjectName(QStringLiteral("ChosenTimeCombo"));
    FChosenTimeCombo->setAccessibleName(QStringLiteral("Chosen Time Zone"));
    FChosenTimeCombo->setToolTip(QStringLiteral("Select desired Time Zone"));
    FChosenTimeCombo->SetFormatter(formatter);
    FChosenTimeCombo->SetUICtrl(uiCtrl);
    StartOnDefaultZone(FChosenTimeCombo);
    FChosenTimeCombo->OnChange = [this](QObject *) { ShowChosenZone(); };
    ShowChosenZone();

    FRule1 = NewRule(c);
    FConvertLbl = NewCaption(c, "ConvertLbl", QStringLiteral("Convert between Time Zones"));
    FMonth.Build(c, formatter, uiCtrl, FMainWindow);

    FFromDate = NewLabeledEdit<TKrvLabeledRefDateEdit>(c, QStringLiteral("From Date / Time"));
    FFromDate->setObjectName(QStringLiteral("FromDate"));
    FFromDate->setAccessibleName(QStringLiteral("From Date"));
    FFromDate->setToolTip(QStringLiteral("Enter Desired Date."));
    FFromDate->SetFormatter(formatter);
    FFromDate->SetUICtrl(uiCtrl);
    FFromTime = new TKrvTimeEdit(c);
    FFromTime->setObjectName(QStringLiteral("FromTime"));
    FFromTime->setAccessibleName(QStringLiteral("From Time"));
    FFromTime->setToolTip(QStringLiteral("Enter Desired Time."));
    FFromTime->SetFormatter(formatter);
    FFromTime->SetUICtrl(uiCtrl);
    FTodayBtn = NewSideButton(c, "TodayBtn", QStringLiteral("Now"), QStringLiteral("Set to Current Date/Time"));
    FGotoDateBtn = NewSideButton(c, "GotoDateBtn", QStringLiteral("\u2192"), QStringLiteral("Go to Date page for Selected Date"));
    FLogFromDateCB = NewLogBox(c, "LogFromDateCB", uiCtrl);

    const auto zoneCombo = [&](const char *name, const QString &label, const QString &hint) {
        auto *combo = new TKrvLabeledTimeZoneComboBox(c);
        combo->EditLabel()->SetCaption(label);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setAccessibleName(label);
        combo->setToolTip(hint);
        combo->SetFormatter(formatter);
        combo->SetUICtrl(uiCtrl);
        StartOnDefaultZone(combo);
        combo->OnChange = [this](QObject *) { UpdateValues(); };
        return combo;
    };
    FFromTimeZoneCombo = zoneCombo("FromTimeZoneCombo", QStringLiteral("From Time Zone:"), QStringLiteral("Choose the \"From\" TimeZone."));
    FToTimeZoneCombo = zoneCombo("ToTimeZoneCombo", QStringLiteral("To Time Zone:"), QStringLiteral("Choose the \"To\" TimeZone."));
    FRule2 = NewRule(c);
    FToDateTimeLbl = NewCaption(c, "ToDateTimeLbl", QString());
    FToDateTimeLbl->setTextFormat(Qt::PlainText);
    FToZoneLbl = NewCaption(c, "ToZoneLbl", QString());
    FToZoneLbl->setTextFormat(Qt::PlainText);
    FFromZoneLbl = NewCaption(c, "FromZoneLbl", QString());
    FFromZoneLbl->setTextFormat(Qt::PlainText);
    FFromZoneLbl->setWordWrap(true);
    FLogToDateCB = NewLogBox(c, "LogToDateCB", uiCtrl);

    FMonth.CalPanel->OnDateChange = [this](QObject *) { CalPanelDateChange(); };
    FFromDate->OnExit = [this](QObject *) { FromDateExit(); };
    FFromTime->OnExit = [this](QObject *) { UpdateValues(); };
    connect(FTodayBtn, &QToolButton::clicked, this, [this] {
        FFromTime->Now();
        FFromDate->Today();
        FromDateExit();
    });
    connect(FGotoDateBtn, &QToolButton::clicked, this, [this] {
        if (FMainWindow)
            FMainWindow->GotoDate(FMonth.CalPanel->AsRefDate());
    });
}

void TTimeZonesForm::Arrange()
{
    const QFontMetrics fm(font());
    const int h = FFromDate->sizeHint().height();
    const int gap = std::max(4, h / 4);
    const int comboW = std::max(328, fm.horizontalAdvance(QStringLiteral("(UTC+12:45) Chatham Islands Standard Time")) + h + 16);
    const int clockW = fm.horizontalAdvance(QStringLiteral("Wednesday, 30 September 2026 23:59:59 PM")) + 16;

    // The clocks: captions right-aligned at one edge, each clock beside its caption.
    int y = 12;
    FCurrentTimeLbl->adjustSize();
    FCurrentTimeLbl->move(12, y);
    y += FCurrentTimeLbl->height() + 2 * gap;
    const int edge = 12 + comboW;
    for (int k = 0; k < ClockTotal; ++k) {
        if (k == ckChosen) {
            FChosenTimeCombo->setGeometry(edge - comboW, y, comboW, h);
        } else {
            FClockCaptions[k]->setGeometry(12, y, comboW, h);
        }
        FClocks[k]->setGeometry(edge + 12, y, clockW, h);
        y += h + gap;
    }
    y += gap;

    const int panelW = TMonthPanel::Width(fm, FMonth.CalPanel);
    const int dateW = fm.horizontalAdvance(QStringLiteral("Wed 31 Dec 9999 BC")) + 16;
    const int timeW = fm.horizontalAdvance(QStringLiteral("23:59:59.999 PM")) + 16;
    const int leftW = std::max(panelW, dateW + gap + timeW + gap + h);
    const int x1 = 12 + leftW + 4 * gap;
    const int right = std::max({x1 + comboW, edge + 12 + clockW});
    FRule1->setGeometry(12, y, right - 12, 2);
    y += 2 * gap;
    FConvertLbl->adjustSize();
    FConvertLbl->move(12, y);
    y += FConvertLbl->height() + 2 * gap;

    // Left: the month panel, then the date and time, their buttons and the log box.
    const int top = y;
    int ly = FMonth.Arrange(fm, 12, y, h, gap) + 1 + gap;
    const QFontMetrics lfm(FFromDate->EditLabel()->font());
    ly += lfm.height() + 2;
    FFromDate->SetLabelPosition(lpAbove);
    // The caption names the date and the time beside it: it starts where they start.
    FFromDate->EditLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FFromDate->setGeometry(12, ly, dateW, h);
    FFromTime->setGeometry(12 + dateW + gap, ly, timeW, h);
    FLogFromDateCB->setGeometry(FFromTime->geometry().right() + 1 + gap, ly, h, h);
    ly += h + gap;
    const int nowW = fm.horizontalAdvance(QStringLiteral("Now")) + 16;
    FTodayBtn->setGeometry(12 + dateW + gap, ly, nowW, h);
    FGotoDateBtn->setGeometry(FTodayBtn->geometry().right() + 1 + gap, ly, h, h);
    ly += h + gap;

    // Right: the two zones, a rule, the result with its zone and the input's reading.
    int ry = top + lfm.height() + 2;
    FFromTimeZoneCombo->SetLabelPosition(lpAbove);
    FToTimeZoneCombo->SetLabelPosition(lpAbove);
    FFromTimeZoneCombo->setGeometry(x1, ry, comboW, h);
    ry += h + gap + lfm.height() + 2;
    FToTimeZoneCombo->setGeometry(x1, ry, comboW, h);
    ry += h + 3 * gap;
    FRule2->setGeometry(x1, ry, comboW, 2);
    ry += 3 * gap;
    const int resultW = std::max(comboW, QFontMetrics(FToDateTimeLbl->font()).horizontalAdvance(QStringLiteral("Wednesday, 30 September -9999 23:59:59")) + 8);
    FToDateTimeLbl->setGeometry(x1, ry, resultW, h);
    FLogToDateCB->setGeometry(x1 + resultW + gap, ry, h, h);
    ry += h + gap;
    FToZoneLbl->setGeometry(x1, ry, resultW, h);
    ry += h + gap;
    FFromZoneLbl->setGeometry(x1, ry, resultW, 3 * fm.height());
    ry += 3 * fm.height() + gap;

    FFrame.Content->resize(std::max(right, x1 + resultW + gap + h) + 12, std::max(ly, ry) + 12);
}

void TTimeZonesForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    UpdateTitleFont(FFrame.Title, font());
    QFont section = font();
    section.setPointSizeF(section.pointSizeF() + 2);
    FCurrentTimeLbl->setFont(section);
    FConvertLbl->setFont(section);
    QFont bold = font();
    bold.setBold(true);
    FToDateTimeLbl->setFont(bold);
    Arrange();
    UpdateValues();
}

void TTimeZonesForm::UpdateValues()
{
    const TKrvRefDate date = FFromDate->AsRefDate();
    if (!TTimeZonesLogic::ConvertibleDate(date))
        return;
    FLogic.SetFromDate(date);
    FLogic.SetFromTime(FFromTime->Time());
    // The boxes and the logic list the same zones; a key names one zone in both.
    FLogic.SetFromZone(FLogic.FindZone(FFromTimeZoneCombo->KeyName()));
    FLogic.SetToZone(FLogic.FindZone(FToTimeZoneCombo->KeyName()));
    try {
        FLogic.UpdateValues();
    } catch (const std::exception &e) {
        // A rule the engine cannot evaluate for the year: the result keeps its previous texts.
        ShowWarning(QStringLiteral("Error"), QString::fromUtf8(e.what()).toHtmlEscaped());
        return;
    }
    FMonth.UpdateFields();
    FFromDate->DisplayText();
    FFromTime->DisplayText();
    FToDateTimeLbl->setText(FLogic.FieldText(L::fTo));
    FToZoneLbl->setText(FLogic.FieldText(L::fToZone));
    FFromZoneLbl->setText(FLogic.FieldText(L::fFromZone));
}

QString TTimeZonesForm::GetLogInfo()
{
    // Each box logs its side together with the zone time read there.
    TLogFieldSet chosen;
    if (FLogFromDateCB->Checked()) {
        chosen.Include(L::fFrom);
        chosen.Include(L::fFromZone);
    }
    if (FLogToDateCB->Checked()) {
        chosen.Include(L::fTo);
        chosen.Include(L::fToZone);
    }
    return FLogic.GetLogInfo(chosen);
}

void TTimeZonesForm::DoCopy()
{
    QApplication::clipboard()->setText(GetLogInfo());
}

void TTimeZonesForm::DoClear()
{
    FLogFromDateCB->SetChecked(false);
    FLogToDateCB->SetChecked(false);
    // The boxes go to the computer's zone without their change events, so that the conversion below
    // takes both zones at once; the chosen clock follows its box.
    for (TKrvTimeZoneComboBox *combo : {ChosenTimeCombo(), FromZoneCombo(), ToZoneCombo()})
        combo->SetUseLocal(true);
    ShowChosenZone();
    FTodayBtn->click();
}

void TTimeZonesForm::FromDateExit()
{
    FMonth.CalPanel->SetAsRefDate(FFromDate->AsRefDate());
    if (FMonth.CalPanel->AsRefDate() != FFromDate->AsRefDate())
        FFromDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    UpdateValues();
}

void TTimeZonesForm::CalPanelDateChange()
{
    FFromDate->SetAsRefDate(FMonth.CalPanel->AsRefDate());
    UpdateValues();
}

void TTimeZonesForm::SetClocksActive(bool active)
{
    for (TKrvTimeStatusLabel *clock : FClocks)
        clock->SetActive(active);
}

void TTimeZonesForm::showEvent(QShowEvent *event)
{
    TAppPage::showEvent(event);
    SetClocksActive(true);
}

void TTimeZonesForm::hideEvent(QHideEvent *event)
{
    SetClocksActive(false);
    TAppPage::hideEvent(event);
}
