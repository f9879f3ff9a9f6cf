#pragma once
// The date range page's working-days group: the weekend (any weekdays), the special-day families
// whose days are holidays, the working days between the page's two dates (both ends counted, and
// with the later end left out as "Days Apart" leaves it out) with the holidays that fell on
// working days, and the start date moved by a number of working days. The figures are
// TWorkDaysLogic's and TWorkDaysAddLogic's (kalendo-cli's "workdays" shows the same); hidden
// special days are taken from the program's special-days component on every update.

#include "KrvCalendarGlobals.h"
#include "ModuleLogicWorkDays.h"

#include <QGroupBox>
#include <array>

class QLabel;
class TGeneralDM;
class TKrvCheckBox;
class TKrvEdit;
class TKrvIntEdit;

class TWorkDaysGroup : public QGroupBox {
    Q_OBJECT
public:
    TWorkDaysGroup(QWidget *parent, TGeneralDM *dm);

    // The figures for the range's two ends.
    void UpdateValues(TKrvRefDate start, TKrvRefDate end);

    TKrvCheckBox *WeekendBox(int isoDay) const { return FWeekend[static_cast<std::size_t>(isoDay - 1)]; }
    TKrvCheckBox *NationalBox() const { return FNational; }
    TKrvCheckBox *ChristianBox() const { return FChristian; }
    TKrvCheckBox *HebrewBox() const { return FHebrew; }
    TKrvEdit *InRangeEdit() const { return FInRange; }
    TKrvEdit *ApartEdit() const { return FApart; }
    TKrvEdit *HolidaysEdit() const { return FHolidays; }
    TKrvIntEdit *AddEdit() const { return FAdd; }
    TKrvEdit *ResultEdit() const { return FResult; }
    const TWorkDaysLogic &Logic() const { return FLogic; }

private:
    void Changed();
    void ApplyChoices(TWorkDayCalendar &calendar) const;

    TGeneralDM *FDM;
    TWorkDaysLogic FLogic;
    TWorkDaysAddLogic FAddLogic;
    TKrvRefDate FStart = 0;
    TKrvRefDate FEnd = 0;
    std::array<TKrvCheckBox *, 7> FWeekend{};
    TKrvCheckBox *FNational = nullptr;
    TKrvCheckBox *FChristian = nullptr;
    TKrvCheckBox *FHebrew = nullptr;
    TKrvEdit *FInRange = nullptr;
    TKrvEdit *FApart = nullptr;
    TKrvEdit *FHolidays = nullptr;
    TKrvIntEdit *FAdd = nullptr;
    TKrvEdit *FResult = nullptr;
    QLabel *FMessage = nullptr;
};
