#pragma once
// The time zones page: three live clocks (the computer's zone, UTC and a chosen zone) over the
// conversion of a date and time from one zone into another. The conversion, its notes and the log
// line are TTimeZonesLogic's (the command-line program's "tz convert" shows the same); the page
// builds the controls, hands the inputs to the logic and shows its texts. The clocks tick from the
// shared timer pool only while the page is shown.

#include "GeneralInterfaces.h"
#include "KrvCalendarTimeZones.h"
#include "ModuleCalcsWidgets.h"
#include "ModuleLogicTimeZones.h"

#include <array>

class IMainWindow;
class QLabel;
class QToolButton;
class TGeneralDM;
class TKrvCheckBox;
class TKrvLabeledRefDateEdit;
class TKrvLabeledTimeZoneComboBox;
class TKrvTimeEdit;
class TKrvTimeStatusLabel;
class TKrvTimeZoneComboBox;

inline constexpr int HelpContextTimeZonesPage = 25000;

class TTimeZonesForm : public TAppPage, public ICalcForm {
    Q_OBJECT
public:
    // The three clocks, top to bottom.
    enum TClock { ckLocal, ckUTC, ckChosen, ClockTotal };

    // mainWindow may be null (a page hosted alone); dm null means the program's data module.
    TTimeZonesForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);
    ~TTimeZonesForm() override;

    void UpdatePreferences(bool FromMain) override;
    QString GetLogInfo() override;
    void DoCopy() override;
    void DoClear() override;

    // Takes the date, time and both zones into the logic, converts and shows the result.
    void UpdateValues();

    const TTimeZonesLogic &Logic() const { return FLogic; }
    TKrvTimeStatusLabel *Clock(TClock clock) const { return FClocks[clock]; }
    TKrvTimeZoneComboBox *ChosenTimeCombo() const;
    TKrvTimeZoneComboBox *FromZoneCombo() const;
    TKrvTimeZoneComboBox *ToZoneCombo() const;
    TKrvLabeledRefDateEdit *FromDate() const { return FFromDate; }
    TKrvTimeEdit *FromTime() const { return FFromTime; }
    const TMonthPanel &Month() const { return FMonth; }
    // The result, the zone time in force there, and how the input's local time was read (with
    // the note for a time the clocks skipped or showed twice).
    QLabel *ResultLabel() const { return FToDateTimeLbl; }
    QLabel *ResultZoneLabel() const { return FToZoneLbl; }
    QLabel *InputZoneLabel() const { return FFromZoneLbl; }
    TKrvCheckBox *LogFromBox() const { return FLogFromDateCB; }
    TKrvCheckBox *LogToBox() const { return FLogToDateCB; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildControls();
    void Arrange();
    void FromDateExit();
    void CalPanelDateChange();
    void SetClocksActive(bool active);
    // Gives the chosen clock the zone its box shows.
    void ShowChosenZone();

    IMainWindow *FMainWindow;
    TGeneralDM *FDM;
    // The zones as the zone boxes list them; the logic's indexes point into it.
    TKrvTimeZoneArray FZones;
    TTimeZonesLogic FLogic;

    TCalcsPageFrame FFrame;
    QLabel *FCurrentTimeLbl = nullptr;
    QLabel *FConvertLbl = nullptr;
    std::array<QLabel *, ClockTotal> FClockCaptions{};
    std::array<TKrvTimeStatusLabel *, ClockTotal> FClocks{};
    TKrvLabeledTimeZoneComboBox *FChosenTimeCombo = nullptr;
    QWidget *FRule1 = nullptr;
    QWidget *FRule2 = nullptr;
    TMonthPanel FMonth;
    TKrvLabeledRefDateEdit *FFromDate = nullptr;
    TKrvTimeEdit *FFromTime = nullptr;
    QToolButton *FTodayBtn = nullptr;
    QToolButton *FGotoDateBtn = nullptr;
    TKrvCheckBox *FLogFromDateCB = nullptr;
    TKrvLabeledTimeZoneComboBox *FFromTimeZoneCombo = nullptr;
    TKrvLabeledTimeZoneComboBox *FToTimeZoneCombo = nullptr;
    QLabel *FToDateTimeLbl = nullptr;
    QLabel *FToZoneLbl = nullptr;
    QLabel *FFromZoneLbl = nullptr;
    TKrvCheckBox *FLogToDateCB = nullptr;
};
