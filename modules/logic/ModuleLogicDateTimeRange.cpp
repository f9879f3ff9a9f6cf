/*
 * Holds the two ends of a date/time range as inputs and writes them, with the calendar and decimal
 * places, into the shared formatter and range component. It then fills each log field from the
 * distances the component reports. Distance writes and quick ranges go to the component first;
 * SyncToComponent copies its ends back into the inputs and reruns UpdateValues. The fixed end and
 * the numeric distance getters are not stored here and are read from the component each time.
 */
#include "ModuleLogicDateTimeRange.h"

#include "KrvCalendarRange.h"
#include "KrvFormattersComponents.h"

#include <algorithm>

namespace {
// clang-format off
constexpr TLogicField kDateTimeRangeFields[] = {
    {"Start Date",    "Start Date: ",      ""},
    {"End Date",      " End Date: ",       ""},
    {"Days Apart",    " Days Apart: ",     ""},
    {"Weeks Apart",   " Weeks Apart: ",    ""},
    {"Hours Apart",   " Hours Apart: ",    ""},
    {"Minutes Apart", " Minutes Apart: ",  ""},
    {"Seconds Apart", " Seconds Apart: ",  ""},
    {"D/H/M/S",       " D/H/M/S: ",        ""},
};
// clang-format on
static_assert(std::size(kDateTimeRangeFields) == TDateTimeRangeLogic::FieldTotal);

// TRangeUpdate pairs BeginUpdate with EndUpdate for the lifetime of one scope, so the four end
// setters are wrapped as one update. The closing call runs even if a setter throws. Copying is
// deleted so one BeginUpdate is never closed twice.
class TRangeUpdate {
public:
    explicit TRangeUpdate(TKrvDateTimeRangeCalc *calc) : FCalc(calc) { FCalc->BeginUpdate(); }
    ~TRangeUpdate() { FCalc->EndUpdate(); }
    TRangeUpdate(const TRangeUpdate &) = delete;
    TRangeUpdate &operator=(const TRangeUpdate &) = delete;

private:
    TKrvDateTimeRangeCalc *FCalc;
};
} // namespace

// The static_assert ties the row count of kDateTimeRangeFields to FieldTotal, but the rows must
// also follow the order of TField.
TDateTimeRangeLogic::TDateTimeRangeLogic(TKrvFormatter *formatter, TKrvDateTimeRangeCalc *rangeCalc)
    : TModuleLogic(kDateTimeRangeFields), FFormatter(formatter), FRangeCalc(rangeCalc)
{
    // The ends are seeded from the component, so a first UpdateValues leaves the range unchanged.
    FStartDate = rangeCalc->StartDateAsRefDate();
    FStartTime = rangeCalc->StartTime();
    FEndDate = rangeCalc->EndDateAsRefDate();
    FEndTime = rangeCalc->EndTime();
    FDecimalPlaces = formatter->FloatSettings()->DecimalPlaces();
}

void TDateTimeRangeLogic::SetDecimalPlaces(int value)
{
    // Clamped, for example 20 becomes 12, so the std::uint8_t cast in UpdateValues cannot wrap.
    FDecimalPlaces = std::clamp(value, 0, 12);
}

TKrvFixedDate TDateTimeRangeLogic::FixedDate() const
{
    // No local copy is kept, so the fixed end set here takes effect at once for the next distance
    // write.
    return FRangeCalc->FixedDate();
}

void TDateTimeRangeLogic::SetFixedDate(TKrvFixedDate value)
{
    FRangeCalc->SetFixedDate(value);
}

// These getters read the component, so they reflect its last update, not inputs set since then
// through the setters.
double TDateTimeRangeLogic::DaysApart() const { return FRangeCalc->DaysApart(); }
double TDateTimeRangeLogic::WeeksApart() const { return FRangeCalc->WeeksApart(); }
double TDateTimeRangeLogic::HoursApart() const { return FRangeCalc->HoursApart(); }
double TDateTimeRangeLogic::MinutesApart() const { return FRangeCalc->MinutesApart(); }
double TDateTimeRangeLogic::SecondsApart() const { return FRangeCalc->SecondsApart(); }

QString TDateTimeRangeLogic::SecondsText() const
{
    // The seconds edit always uses three decimals, whatever FDecimalPlaces is.
    return FFormatter->FloatFormatter()->ExtendedToStr(Seconds(), 3);
}

void TDateTimeRangeLogic::UpdateValues()
{
    // Decimal places and calendar go into the formatter before any text is made, so all fields use
    // them.
    FFormatter->FloatSettings()->SetDecimalPlaces(static_cast<std::uint8_t>(FDecimalPlaces));
    TKrvDateFormatter *dates = FFormatter->DateFormatter();
    dates->SetCalendarType(FCalendarType);
    {
        // The block ends the update before any distance is read, so the distances reflect all four
        // new end values.
        const TRangeUpdate update(FRangeCalc);
        FRangeCalc->SetStartDateAsRefDate(FStartDate);
        FRangeCalc->SetEndDateAsRefDate(FEndDate);
        FRangeCalc->SetStartTime(FStartTime);
        FRangeCalc->SetEndTime(FEndTime);
    }

    const TKrvFloatFormatter *floats = FFormatter->FloatFormatter();
    // The start and end items carry the date alone, without the time of day.
    SetFieldText(fStartDate, dates->RefDateToEraStr(FStartDate));
    SetFieldText(fEndDate, dates->RefDateToEraStr(FEndDate));
    SetFieldText(fDaysApart, floats->ExtendedToStr(FRangeCalc->DaysApart()));
    SetFieldText(fWeeksApart, floats->ExtendedToStr(FRangeCalc->WeeksApart()));
    SetFieldText(fHoursApart, floats->ExtendedToStr(FRangeCalc->HoursApart()));
    SetFieldText(fMinutesApart, floats->ExtendedToStr(FRangeCalc->MinutesApart()));
    SetFieldText(fSecondsApart, floats->ExtendedToStr(FRangeCalc->SecondsApart()));
    // The duration is cached so Days, Hours, Minutes, Seconds and SecondsText match the D/H/M/S
    // field until the next UpdateValues.
    FDuration = FRangeCalc->Duration();
    SetFieldText(fDHMS, DefaultDurationToText(FDuration, ddDHMS, false, false, true, u':', 3, true));
}

void TDateTimeRangeLogic::Clear()
{
    // Only the calendar is reset; the ends stay as they are, and UpdateValues refreshes the texts
    // in Gregorian.
    FCalendarType = krvGregorian;
    UpdateValues();
}

void TDateTimeRangeLogic::SyncToComponent()
{
    // This picks up the ends the component moved after a distance write or quick range.
    // UpdateValues then writes them back and refills every field.
    FStartDate = FRangeCalc->StartDateAsRefDate();
    FStartTime = FRangeCalc->StartTime();
    FEndDate = FRangeCalc->EndDateAsRefDate();
    FEndTime = FRangeCalc->EndTime();
    UpdateValues();
}

void TDateTimeRangeLogic::ApplyDaysApart(double value)
{
    FRangeCalc->SetDaysApart(value);
    SyncToComponent();
}

void TDateTimeRangeLogic::ApplyWeeksApart(double value)
{
    FRangeCalc->SetWeeksApart(value);
    SyncToComponent();
}

void TDateTimeRangeLogic::ApplyHoursApart(double value)
{
    FRangeCalc->SetHoursApart(value);
    SyncToComponent();
}

void TDateTimeRangeLogic::ApplyMinutesApart(double value)
{
    FRangeCalc->SetMinutesApart(value);
    SyncToComponent();
}

void TDateTimeRangeLogic::ApplySecondsApart(double value)
{
    FRangeCalc->SetSecondsApart(value);
    SyncToComponent();
}

void TDateTimeRangeLogic::ApplyDHMS(std::int32_t days, std::int32_t hours, std::int32_t minutes, double seconds)
{
    // The four parts become one duration for the component. The component moves the free end, and
    // the inputs follow through SyncToComponent.
    FRangeCalc->SetDuration(TKrvDuration::Create(days, hours, minutes, seconds));
    SyncToComponent();
}

template <typename F>
void TDateTimeRangeLogic::Quick(F &&f)
{
    // The calendar goes into the formatter before the quick range runs, so the component's year
    // and month bounds follow the chosen calendar. SyncToComponent then pulls the new ends back.
    FFormatter->DateFormatter()->SetCalendarType(FCalendarType);
    f(*FRangeCalc);
    SyncToComponent();
}

void TDateTimeRangeLogic::ThisYear() { Quick([](TKrvDateTimeRangeCalc &c) { c.ThisYear(); }); }
void TDateTimeRangeLogic::LastYear() { Quick([](TKrvDateTimeRangeCalc &c) { c.LastYear(); }); }
void TDateTimeRangeLogic::NextYear() { Quick([](TKrvDateTimeRangeCalc &c) { c.NextYear(); }); }
void TDateTimeRangeLogic::YTD() { Quick([](TKrvDateTimeRangeCalc &c) { c.YTD(); }); }
void TDateTimeRangeLogic::ThisMonth() { Quick([](TKrvDateTimeRangeCalc &c) { c.ThisMonth(); }); }
void TDateTimeRangeLogic::LastMonth() { Quick([](TKrvDateTimeRangeCalc &c) { c.LastMonth(); }); }
void TDateTimeRangeLogic::NextMonth() { Quick([](TKrvDateTimeRangeCalc &c) { c.NextMonth(); }); }
void TDateTimeRangeLogic::MTD() { Quick([](TKrvDateTimeRangeCalc &c) { c.MTD(); }); }

void TDateTimeRangeLogic::WriteValues(TLogicValueSink &sink) const
{
    // Distances come from the component as numbers; only D/H/M/S is written as the field's text.
    sink.Number("daysApart", DaysApart());
    sink.Number("weeksApart", WeeksApart());
    sink.Number("hoursApart", HoursApart());
    sink.Number("minutesApart", MinutesApart());
    sink.Number("secondsApart", SecondsApart());
    sink.Text("dhms", FieldText(fDHMS));
}
