/*
 * The durations tool keeps one TKrvDuration and refills seven fields from it. The grouped field
 * goes through the shared formatter's duration writer, using Display() built from the start and
 * end units. Each unit field goes through the formatter's float writer. Every Apply method sets
 * the duration from one edit and then calls UpdateValues, so all fields follow the last edit.
 * WriteValues reads the numbers straight from the duration, but takes the grouped text from its
 * field, so that text is only as current as the last UpdateValues.
 */
#include "ModuleLogicDuration.h"

#include "KrvFormattersComponents.h"

#include <algorithm>

namespace {
// clang-format off
constexpr TLogicField kDurationFields[] = {
    {"Duration",     "Duration: ",      ""},
    {"Weeks",        " Weeks: ",        ""},
    {"Days",         " Days: ",         ""},
    {"Hours",        " Hours: ",        ""},
    {"Minutes",      " Minutes: ",      ""},
    {"Seconds",      " Seconds: ",      ""},
    {"Milliseconds", " Milliseconds: ", ""},
};
// clang-format on
static_assert(std::size(kDurationFields) == TDurationLogic::FieldTotal);
} // namespace

TDurationLogic::TDurationLogic(TKrvFormatter *formatter)
    : TModuleLogic(kDurationFields), FFormatter(formatter)
{
    // This is read from the formatter only once. Later changes to the formatter's places never
    // reach FDecimalPlaces, while UpdateValues writes FDecimalPlaces back into the formatter.
    FDecimalPlaces = formatter->FloatSettings()->DecimalPlaces();
    FDuration.SetAsDays(0);
}

void TDurationLogic::SetStartUnit(TKrvDurationType value)
{
    FStartUnit = value;
    // After either setter, FStartUnit <= FEndUnit holds in enum order, as it does for the defaults
    // dtDays and dtSeconds; a start past the end drags the end along with it.
    if (FEndUnit < FStartUnit)
        FEndUnit = FStartUnit;
}

void TDurationLogic::SetEndUnit(TKrvDurationType value)
{
    FEndUnit = value;
    // This mirrors SetStartUnit: an end moved before the start takes the start back with it.
    if (FEndUnit < FStartUnit)
        FStartUnit = FEndUnit;
}

void TDurationLogic::SetDecimalPlaces(int value)
{
    // For example, 15 becomes 12 and -1 becomes 0. The clamp also keeps the cast to std::uint8_t
    // in UpdateValues within range.
    FDecimalPlaces = std::clamp(value, 0, 12);
}

void TDurationLogic::UpdateValues()
{
    // This must come before the unit fields are written so that they use the page's places. It
    // changes the shared formatter for every other user of it too.
    FFormatter->FloatSettings()->SetDecimalPlaces(static_cast<std::uint8_t>(FDecimalPlaces));
    const TKrvFloatFormatter *floats = FFormatter->FloatFormatter();
    // The grouped field always uses DurationDecimals (2), not the page's decimal places.
    SetFieldText(fDuration, FFormatter->DurationToStr(FDuration, Display(), DurationDecimals, true));
    SetFieldText(fWeeks, floats->ExtendedToStr(FDuration.AsWeeks()));
    SetFieldText(fDays, floats->ExtendedToStr(FDuration.AsDays()));
    SetFieldText(fHours, floats->ExtendedToStr(FDuration.AsHours()));
    SetFieldText(fMinutes, floats->ExtendedToStr(FDuration.AsMinutes()));
    SetFieldText(fSeconds, floats->ExtendedToStr(FDuration.AsSeconds()));
    SetFieldText(fMilliseconds, floats->ExtendedToStr(FDuration.AsMilliseconds()));
}

void TDurationLogic::ApplyWeeks(Extended value)
{
    FDuration.SetAsWeeks(value);
    UpdateValues();
}

void TDurationLogic::ApplyDays(Extended value)
{
    FDuration.SetAsDays(value);
    UpdateValues();
}

void TDurationLogic::ApplyHours(Extended value)
{
    FDuration.SetAsHours(value);
    UpdateValues();
}

void TDurationLogic::ApplyMinutes(Extended value)
{
    FDuration.SetAsMinutes(value);
    UpdateValues();
}

void TDurationLogic::ApplySeconds(Extended value)
{
    FDuration.SetAsSeconds(value);
    UpdateValues();
}

void TDurationLogic::ApplyMilliseconds(Extended value)
{
    FDuration.SetAsMilliseconds(value);
    UpdateValues();
}

void TDurationLogic::ApplyDurationText(const QString &text)
{
    // No check is done here; whatever the formatter reads from the text becomes the duration.
    FDuration = FFormatter->StrToDuration(text);
    UpdateValues();
}

TKrvStrictDurationText TDurationLogic::ApplyStrictDurationText(const QString &text)
{
    TKrvStrictDurationText checked = StrictDurationText(text, FFormatter->FormatSettingsRecord(),
                                                        FFormatter->DateFormatter()->GetDurationStrings());
    // Only an error-free check applies anything, and it applies checked.Text rather than the raw
    // input. On any error the duration and fields stay as they were.
    if (checked.Error == TKrvStrictDurationText::None)
        ApplyDurationText(checked.Text);
    return checked;
}

void TDurationLogic::Clear()
{
    // The units are set directly rather than through the setters, since the pair days..seconds
    // already keeps the order rule.
    FDuration = TKrvDuration();
    FDuration.SetAsDays(0);
    FStartUnit = dtDays;
    FEndUnit = dtSeconds;
    UpdateValues();
}

void TDurationLogic::WriteValues(TLogicValueSink &sink) const
{
    // Extended values are narrowed to double here. After SetDuration, call UpdateValues first, or
    // "grouped" still holds the earlier duration's text.
    sink.Number("weeks", static_cast<double>(FDuration.AsWeeks()));
    sink.Number("days", static_cast<double>(FDuration.AsDays()));
    sink.Number("hours", static_cast<double>(FDuration.AsHours()));
    sink.Number("minutes", static_cast<double>(FDuration.AsMinutes()));
    sink.Number("seconds", static_cast<double>(FDuration.AsSeconds()));
    sink.Number("milliseconds", static_cast<double>(FDuration.AsMilliseconds()));
    sink.Text("grouped", FieldText(fDuration));
}
