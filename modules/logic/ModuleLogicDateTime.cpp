/*
 * Keeps one date and time of day as inputs, pushes them with the calendar and decimal places into
 * the shared formatter and date-time component, and fills each log field from the component's
 * forms. Each Apply method hands a typed form to the component. SyncToComponent then copies the
 * component's date and time back into the inputs and reruns UpdateValues, which writes them into
 * the component again and refills every field. The text forms are blanked and disabled outside the
 * years 1 to 9999. WriteValues reports the component's numbers plus the office date/time kept by
 * the last UpdateValues.
 */
#include "ModuleLogicDateTime.h"

#include "KrvCalendarDate.h"
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"

#include <algorithm>

namespace {
// clang-format off
constexpr TLogicField kDateTimeFields[] = {
    {"Date",                "",                       ":  "},
    {"Gregorian",           " Gregorian: ",           ""},
    {"Julian",              " Julian: ",              ""},
    {"Julian Day",          " Julian Day: ",          ""},
    {"Mod.Julian Day",      " Mod.Julian Day: ",      ""},
    {"Microsoft Time",      " Microsoft Time ",       ""},
    {"Reference Date/Time", " Reference Date/Time ",  ""},
    {"FileTime",            " FileTime: ",            ""},
    {"Unix Time",           " Unix Time: ",           ""},
    {"Mac Time",            " Mac Time: ",            ""},
    {"Core Data Time",      " Core Data Time: ",      ""},
    {"ISO Week",            " ISO Week: ",            ""},
    {"TS",                  " TS: ",                  ""},
    {"ANSISQL",             " ANSISQL: ",             ""},
};
// clang-format on
static_assert(std::size(kDateTimeFields) == TDateTimeCalcsLogic::FieldTotal);
} // namespace

// The static_assert checks only the count of kDateTimeFields, so its rows must also keep the order
// of TField, since the field index is the row index.
TDateTimeCalcsLogic::TDateTimeCalcsLogic(TKrvFormatter *formatter, TKrvDateTimeInfo *dateTimeInfo)
    : TModuleLogic(kDateTimeFields), FFormatter(formatter), FDateTimeInfo(dateTimeInfo)
{
    // Seeding the inputs from the component means a first UpdateValues writes back the instant the
    // component already holds, so nothing moves.
    FDesiredDate = dateTimeInfo->AsRefDate();
    FDesiredTime = dateTimeInfo->AsTimeFloat();
    FDecimalPlaces = formatter->FloatSettings()->DecimalPlaces();
}

void TDateTimeCalcsLogic::SetDecimalPlaces(int value)
{
    // Out-of-range requests are pulled to the nearest end: 15 becomes 12 and -1 becomes 0. That
    // keeps the later cast to std::uint8_t in UpdateValues from wrapping.
    FDecimalPlaces = std::clamp(value, 0, 12);
}

void TDateTimeCalcsLogic::UpdateValues()
{
    // The settings and the inputs go into the formatter and component before any field is read, so
    // every field shows the current calendar, decimal places and instant.
    TKrvDateFormatter *dates = FFormatter->DateFormatter();
    dates->SetCalendarType(FCalendarType);
    FFormatter->FloatSettings()->SetDecimalPlaces(static_cast<std::uint8_t>(FDecimalPlaces));
    FDateTimeInfo->AssignRefDate(FDesiredDate);
    FDateTimeInfo->AssignTime(FDesiredTime);

    const TKrvIntegerFormatter *ints = FFormatter->IntegerFormatter();
    const TKrvFloatFormatter *floats = FFormatter->FloatFormatter();
    const TKrvDateTime *dt = FDateTimeInfo->DateTime();
    // The Date field is built from the logic's own inputs through the date formatter, which
    // applies the chosen calendar and era. Every other field is read from the component.
    SetFieldText(fDate, dates->RefDateToEraStr(FDesiredDate) + u' ' + dates->TimeToStr(FDesiredTime));

    const std::int32_t year = dt->Year();
    // Example: for year 0 or 10000, the ISO, timestamp and ANSI SQL fields are disabled and set to
    // empty text, and WriteValues then reports them as empty.
    const bool textYears = year >= 1 && year <= 9999;
    for (const int f : {fISOStr, fTimeStamp, fANSISQL})
        SetFieldEnabled(f, textYears);
    SetFieldText(fISOStr, textYears ? dt->AsISOStr() : QString());
    SetFieldText(fTimeStamp, textYears ? dt->AsTimeStamp() : QString());
    SetFieldText(fANSISQL, textYears ? dt->AsANSISQLStr() : QString());

    SetFieldText(fJulianDay, floats->ExtendedToStr(dt->AsJulianDay()));
    SetFieldText(fModifiedJulianDay, floats->ExtendedToStr(dt->AsModifiedJulianDay()));
    // The component's office date/time is the system date value, which it leaves at 0 (30 December
    // 1899) outside the years 1..9999; the field counts on from the same day 0 in every year.
    FMicrosoftTime = dt->Null() ? 0 : ComposeDayAndTime(RefDateToDateTime(dt->AsRefDate()), dt->AsTime());
    // The value is kept in FMicrosoftTime so WriteValues reports the same number the field shows.
    // A null component value gives 0.
    SetFieldText(fMicrosoftTime, floats->ExtendedToStr(FMicrosoftTime));
    SetFieldText(fRefDateTime, floats->ExtendedToStr(dt->AsRefDateTime()));
    SetFieldText(fFileTime, ints->Int64ToStr(dt->AsFileTime()));
    SetFieldText(fUnixTime, ints->Int64ToStr(dt->AsUnixTimestamp()));
    SetFieldText(fMacTime, ints->Int64ToStr(dt->AsMacTimestamp()));
    SetFieldText(fCoreDataTime, ints->Int64ToStr(dt->AsCoreDataTimestamp()));

    // One time string is shared by the Gregorian and Julian fields, so only their date parts
    // differ.
    const QString time = dt->AsTimeStr();
    SetFieldText(fGregorian, dt->AsGregorianStr() + u' ' + time);
    SetFieldText(fJulian, dt->AsJulianStr() + u' ' + time);
}

void TDateTimeCalcsLogic::Clear()
{
    // Clear resets the calendar to Gregorian and takes today's local date and time. The clock's
    // date is read as Gregorian Y/M/D whatever calendar was chosen before.
    FCalendarType = krvGregorian;
    const TKrvClockReading now = ReadLocalClock();
    FDesiredDate = GregorianYMDToRefDate(now.Date);
    FDesiredTime = now.Time.TimeValue();
    UpdateValues();
}

void TDateTimeCalcsLogic::SyncToComponent()
{
    // This reads back what the component made of a typed form. The following UpdateValues writes
    // it in again, so the inputs, the component and every field agree.
    FDesiredDate = FDateTimeInfo->AsRefDate();
    FDesiredTime = FDateTimeInfo->AsTimeFloat();
    UpdateValues();
}

void TDateTimeCalcsLogic::ApplyISOStr(const QString &text)
{
    // Every Apply method follows this pattern: the component parses or takes the value first, and
    // only then are the inputs and fields refreshed from it.
    FDateTimeInfo->SetAsISOStr(text);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyTimeStamp(const QString &text)
{
    FDateTimeInfo->SetAsTimeStamp(text);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyANSISQLStr(const QString &text)
{
    FDateTimeInfo->SetAsANSISQLStr(text);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyJulianDay(double value)
{
    FDateTimeInfo->SetAsJulianDay(value);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyModifiedJulianDay(double value)
{
    FDateTimeInfo->SetAsModifiedJulianDay(value);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyMicrosoftDate(double value)
{
    FDateTimeInfo->SetAsMicrosoftDate(value);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyRefDateTime(double value)
{
    FDateTimeInfo->SetAsRefDateTime(value);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyFileTime(std::int64_t value)
{
    FDateTimeInfo->SetAsFileTime(value);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyUnixTime(std::int64_t value)
{
    FDateTimeInfo->SetAsUnixTimestamp(value);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyMacTime(std::int64_t value)
{
    FDateTimeInfo->SetAsMacTimestamp(value);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyCoreDataTime(std::int64_t value)
{
    FDateTimeInfo->SetAsCoreDataTimestamp(value);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyGregorianStr(const QString &text)
{
    FDateTimeInfo->SetAsGregorianStr(text);
    SyncToComponent();
}

void TDateTimeCalcsLogic::ApplyJulianStr(const QString &text)
{
    FDateTimeInfo->SetAsJulianStr(text);
    SyncToComponent();
}

void TDateTimeCalcsLogic::WriteValues(TLogicValueSink &sink) const
{
    const TKrvDateTime *value = FDateTimeInfo->DateTime();
    // The numbers come straight from the component, but microsoftDate is the value stored by the
    // last UpdateValues. The three texts are the field texts, which are empty outside the years 1
    // to 9999.
    sink.Number("refDateTime", value->AsRefDateTime());
    sink.Number("julianDay", value->AsJulianDay());
    sink.Number("modifiedJulianDay", value->AsModifiedJulianDay());
    sink.Number("microsoftDate", FMicrosoftTime);
    sink.Int("unixTime", value->AsUnixTimestamp());
    sink.Int("macTime", value->AsMacTimestamp());
    sink.Int("coreDataTime", value->AsCoreDataTimestamp());
    sink.Int("fileTime", value->AsFileTime());
    sink.Text("isoString", FieldText(fISOStr));
    sink.Text("timeStamp", FieldText(fTimeStamp));
    sink.Text("ansiSql", FieldText(fANSISQL));
}
