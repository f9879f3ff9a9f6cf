#include "ModuleLogicDateRange.h"

#include "KrvCalendarRange.h"
#include "KrvFormattersComponents.h"

namespace {
// clang-format off
constexpr TLogicField kDateRangeFields[] = {
    {"Start Date",          "Start Date: ",            ""},
    {"End Date",            " End Date: ",             ""},
    {"Days In Range",       " Days In Range: ",        ""},
    {"Days Apart",          " Days Apart: ",           ""},
    {"Weeks Apart",         " Weeks Apart: ",          ""},
    {"Week Days Apart",     " Week Days Apart: ",      ""},
    {"Days Apart (360/US)", " Days Apart (360/US): ",  ""},
    {"Days Apart (360/EU)", " Days Apart (360/EU): ",  ""},
    {"Y/M/D",               " Y/M/D: ",                ""},
};
// clang-format on
static_assert(std::size(kDateRangeFields) == TDateRangeLogic::FieldTotal);

// Runs EndUpdate however the writes between end.
class TRangeUpdate {
public:
    explicit TRangeUpdate(TKrvDateRangeCalc *calc) : FCalc(calc) { FCalc->BeginUpdate(); }
    ~TRangeUpdate() { FCalc->EndUpdate(); }
    TRangeUpdate(const TRangeUpdate &) = delete;
    TRangeUpdate &operator=(const TRangeUpdate &) = delete;

private:
    TKrvDateRangeCalc *FCalc;
};
} // namespace

TDateRangeLogic::TDateRangeLogic(TKrvFormatter *formatter, TKrvDateRangeCalc *rangeCalc)
    : TModuleLogic(kDateRangeFields), FFormatter(formatter), FRangeCalc(rangeCalc)
{
    FStartDate = rangeCalc->StartDateAsRefDate();
    FEndDate = rangeCalc->EndDateAsRefDate();
}

TKrvFixedDate TDateRangeLogic::FixedDate() const
{
    return FRangeCalc->FixedDate();
}

void TDateRangeLogic::SetFixedDate(TKrvFixedDate value)
{
    FRangeCalc->SetFixedDate(value);
}

void TDateRangeLogic::UpdateValues()
{
    TKrvDateFormatter *dates = FFormatter->DateFormatter();
    dates->SetCalendarType(FCalendarType);
    {
        const TRangeUpdate update(FRangeCalc);
        FRangeCalc->SetStartDateAsRefDate(FStartDate);
        FRangeCalc->SetEndDateAsRefDate(FEndDate);
    }

    const TKrvIntegerFormatter *ints = FFormatter->IntegerFormatter();
    SetFieldText(fStartDate, dates->RefDateToEraStr(FStartDate));
    SetFieldText(fEndDate, dates->RefDateToEraStr(FEndDate));
    SetFieldText(fDaysInRange, ints->IntToStr(FRangeCalc->DaysInRange()));
    SetFieldText(fDaysApart, ints->IntToStr(FRangeCalc->DaysApart()));
    SetFieldText(fWeeksApart, ints->IntToStr(FRangeCalc->WeeksApart()));
    SetFieldText(fWeekDaysApart, ints->IntToStr(FRangeCalc->WeekDaysApart()));
    SetFieldText(fDays360US, ints->IntToStr(FRangeCalc->Days360USApart()));
    SetFieldText(fDays360EU, ints->IntToStr(FRangeCalc->Days360EUApart()));
    FRangeCalc->GetYMDApart(FYears, FMonths, FDays);
    SetFieldText(fYMD, ints->IntToStr(FYears) + u'/' + ints->IntToStr(FMonths) + u'/' + ints->IntToStr(FDays));
}

std::int32_t TDateRangeLogic::WeekendDaysApart() const
{
    return FRangeCalc->WeekendDaysApart();
}

QString TDateRangeLogic::WeekendDaysText() const
{
    return FFormatter->IntegerFormatter()->IntToStr(FRangeCalc->WeekendDaysApart());
}

void TDateRangeLogic::Clear()
{
    FCalendarType = krvGregorian;
    UpdateValues();
}

void TDateRangeLogic::SyncToComponent()
{
    FStartDate = FRangeCalc->StartDateAsRefDate();
    FEndDate = FRangeCalc->EndDateAsRefDate();
    UpdateValues();
}

void TDateRangeLogic::ApplyDaysInRange(std::int32_t value)
{
    FRangeCalc->SetDaysInRange(value);
    SyncToComponent();
}

void TDateRangeLogic::ApplyDaysApart(std::int32_t value)
{
    FRangeCalc->SetDaysApart(value);
    SyncToComponent();
}

void TDateRangeLogic::ApplyWeeksApart(std::int32_t value)
{
    FRangeCalc->SetWeeksApart(value);
    SyncToComponent();
}

void TDateRangeLogic::ApplyYMD(std::int32_t years, std::int32_t months, std::int32_t days)
{
    FRangeCalc->SetYMDApart(years, months, days);
    SyncToComponent();
}

template <typename F>
void TDateRangeLogic::Quick(F &&f)
{
    // The quick ranges are taken in the calendar the page shows.
    FFormatter->DateFormatter()->SetCalendarType(FCalendarType);
    f(*FRangeCalc);
    SyncToComponent();
}

void TDateRangeLogic::ThisYear() { Quick([](TKrvDateRangeCalc &c) { c.ThisYear(); }); }
void TDateRangeLogic::LastYear() { Quick([](TKrvDateRangeCalc &c) { c.LastYear(); }); }
void TDateRangeLogic::NextYear() { Quick([](TKrvDateRangeCalc &c) { c.NextYear(); }); }
void TDateRangeLogic::YTD() { Quick([](TKrvDateRangeCalc &c) { c.YTD(); }); }
void TDateRangeLogic::ThisMonth() { Quick([](TKrvDateRangeCalc &c) { c.ThisMonth(); }); }
void TDateRangeLogic::LastMonth() { Quick([](TKrvDateRangeCalc &c) { c.LastMonth(); }); }
void TDateRangeLogic::NextMonth() { Quick([](TKrvDateRangeCalc &c) { c.NextMonth(); }); }
void TDateRangeLogic::MTD() { Quick([](TKrvDateRangeCalc &c) { c.MTD(); }); }
void TDateRangeLogic::Today() { Quick([](TKrvDateRangeCalc &c) { c.Today(); }); }

void TDateRangeLogic::WriteValues(TLogicValueSink &sink) const
{
    sink.Int("daysInRange", FRangeCalc->DaysInRange());
    sink.Int("daysApart", FRangeCalc->DaysApart());
    sink.Int("weeksApart", FRangeCalc->WeeksApart());
    sink.Int("weekDaysApart", FRangeCalc->WeekDaysApart());
    sink.Int("weekendDaysApart", FRangeCalc->WeekendDaysApart());
    sink.Int("days360US", FRangeCalc->Days360USApart());
    sink.Int("days360EU", FRangeCalc->Days360EUApart());
    sink.BeginObject("ymd");
    sink.Int("years", Years());
    sink.Int("months", Months());
    sink.Int("days", Days());
    sink.EndObject();
}
