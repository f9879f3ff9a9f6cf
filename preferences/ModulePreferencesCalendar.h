#pragma once
// The Calendar preferences page. Tab "Main": ISO weeks, the era display and the colours of the
// calendar panels, with a sample panel drawn from the shared settings so that every change shows at
// once. Tab "Months": the naming of the Hebrew and Muslim months, each with the twelve names it
// gives.

#include "ModulePreferencesCommon.h"

#include <array>

class QLabel;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TKrvCalendarRDPanel;
class TKrvCheckBox;
class TKrvLabeledColorComboBox;
class TKrvLabeledComboBox;
class TKrvRadioGroup;

inline constexpr int HelpContextPrefCalendar = 10900;
inline constexpr int HelpContextPrefCalendarMonths = 10950;

class TPrefCalendarForm : public TPrefPageBase {
    Q_OBJECT
public:
    TPrefCalendarForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm = nullptr);

    void UpdateChanges() override;
    void UpdatePreferences(bool FromMain) override;

    // The colour boxes in the order they stand on the page.
    enum TColourBox { cbDay, cbFont, cbWeekEnd, cbWeekNo, cbOtherMonth, cbSelected, cbSelFont, cbLine, ColourBoxCount };
    TKrvLabeledColorComboBox *ColourBox(int box) const { return FColourBoxes[static_cast<std::size_t>(box)]; }
    QToolButton *PickButton(int box) const { return FPickBtns[static_cast<std::size_t>(box)]; }

    QTabWidget *Tabs = nullptr;
    TKrvCheckBox *ISOCB = nullptr;
    TKrvRadioGroup *EraDisplayRG = nullptr;
    QLabel *SampleLbl = nullptr;
    TKrvCalendarRDPanel *SampleCalendar = nullptr;
    TKrvLabeledComboBox *HebrewMonthsCB = nullptr;
    TKrvLabeledComboBox *MuslimMonthsCB = nullptr;
    QTableWidget *HebrewGrid = nullptr;
    QTableWidget *MuslimGrid = nullptr;

protected:
    void Factory() override;
    void Arrange() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildControls();
    void FillGrids();
    void ApplyGridLook(QTableWidget *grid);

    std::array<TKrvLabeledColorComboBox *, ColourBoxCount> FColourBoxes{};
    std::array<QToolButton *, ColourBoxCount> FPickBtns{};
    QWidget *FMainTab = nullptr;
    QWidget *FMonthsTab = nullptr;
    bool FFilling = false;
};
