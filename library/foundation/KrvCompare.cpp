#include "KrvCompare.h"

#include "KrvTimeConstants.h"

#include <cstdint>

namespace {
// Beyond this the millisecond count no longer fits 64 bits; no real date is anywhere near it.
constexpr double MaxDecodableDays = 1e11;

struct TDecoded {
    std::int64_t Year;
    int Month, Day;
    int Hour, Minute, Second, MSec;
};

// Proleptic Gregorian date of a day count from 1 January 1970 (Howard Hinnant's civil_from_days:
// shift to eras of 400 years starting 1 March so that the leap day ends the year).
void CivilFromDays(std::int64_t z, TDecoded &d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;                             // [0, 146096]
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);      // [0, 365]
    const std::int64_t mp = (5 * doy + 2) / 153;                           // [0, 11], March = 0
    d.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.Year = yoe + era * 400 + (d.Month <= 2 ? 1 : 0);
}

// The date is that of the whole days truncated toward zero and the time of day is the absolute
// fraction, so -1.25 is 29 December 1899 06:00. The time is rounded to the millisecond; a time
// that rounds to 24:00 is midnight of the following calendar day (for negative values too, since
// the time counts forward from the date's midnight whatever the sign).
bool Decode(TDateTime dt, TDecoded &d)
{
    if (!std::isfinite(dt) || std::fabs(dt) > MaxDecodableDays)
        return false;
    const double whole = std::trunc(dt);
    std::int64_t days = static_cast<std::int64_t>(whole);
    std::int64_t ms = static_cast<std::int64_t>(std::nearbyint(std::fabs(dt - whole) * MSecsPerDay));
    if (ms >= MSecsPerDay) {
        ms -= MSecsPerDay;
        ++days;
    }
    CivilFromDays(days - DateTimeTo1970, d);
    d.Hour = static_cast<int>(ms / 3600000);
    d.Minute = static_cast<int>(ms / 60000 % 60);
    d.Second = static_cast<int>(ms / 1000 % 60);
    d.MSec = static_cast<int>(ms % 1000);
    return true;
}
} // namespace

bool SameDateTimeValue(TDateTime A, TDateTime B)
{
    return std::fabs(B - A) <= 0.5 / MSecsPerDay;
}

bool DifferentDateTimeValue(TDateTime A, TDateTime B)
{
    return !SameDateTimeValue(A, B);
}

bool DifferentDate(TDateTime A, TDateTime B)
{
    TDecoded a{}, b{};
    if (!Decode(A, a) || !Decode(B, b))
        return !(A == B);
    return a.Year != b.Year || a.Month != b.Month || a.Day != b.Day;
}

bool DifferentTime(int Precision, TDateTime A, TDateTime B)
{
    TDecoded a{}, b{};
    if (!Decode(A, a) || !Decode(B, b))
        return !(A == B);
    if (a.Hour != b.Hour || a.Minute != b.Minute)
        return true;
    if (Precision == 0)
        return false;
    if (a.Second != b.Second)
        return true;
    return Precision != 1 && a.MSec != b.MSec;
}

bool SameFormatSettings(const TFormatSettings &A, const TFormatSettings &B)
{
    bool same = A.CurrencyString == B.CurrencyString && A.CurrencyFormat == B.CurrencyFormat
        && A.CurrencyDecimals == B.CurrencyDecimals && A.DateSeparator == B.DateSeparator
        && A.TimeSeparator == B.TimeSeparator && A.ListSeparator == B.ListSeparator
        && A.ShortDateFormat == B.ShortDateFormat && A.LongDateFormat == B.LongDateFormat
        && A.TimeAMString == B.TimeAMString && A.TimePMString == B.TimePMString
        && A.ShortTimeFormat == B.ShortTimeFormat && A.LongTimeFormat == B.LongTimeFormat
        && A.ThousandSeparator == B.ThousandSeparator && A.DecimalSeparator == B.DecimalSeparator
        && A.TwoDigitYearCenturyWindow == B.TwoDigitYearCenturyWindow && A.NegCurrFormat == B.NegCurrFormat;
    for (int m = 1; same && m <= 12; ++m)
        same = A.ShortMonthNames[m] == B.ShortMonthNames[m] && A.LongMonthNames[m] == B.LongMonthNames[m];
    for (int d = 1; same && d <= 7; ++d)
        same = A.ShortDayNames[d] == B.ShortDayNames[d] && A.LongDayNames[d] == B.LongDayNames[d];
    return same;
}
