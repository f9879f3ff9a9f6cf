// Roman dates: the writer over any Julian year, month and day, and over the day numbers of the
// calendar. A date the writer accepts names a day that counts back to exactly that date (Kalends,
// Nones and Ides on their days, the counts before them inclusive), in the month it names, with the
// year A.U.C.; anything else is refused with EConvertError, never a crash.

#include "FuzzSupport.h"
#include "KrvCalendarTools.h"
#include "KrvCalendarToolsRoman.h"
#include "KrvExceptions.h"
#include "KrvRegionalSettings.h"

#include <cstring>

namespace {

std::int32_t TakeInt32(const std::uint8_t *&data, std::size_t &size)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | fuzz::TakeByte(data, size);
    std::int32_t result;
    std::memcpy(&result, &v, sizeof result);
    return result;
}

// The day of the month that a kind and count stand for, counted the Roman way.
std::int32_t DayOf(std::int32_t year, std::int32_t month, std::int32_t count, TKrvRomanDayKind kind)
{
    const std::int32_t length = DaysInMonth(year, month, krvJulian);
    const bool lateMonth = month == 3 || month == 5 || month == 7 || month == 10;
    const std::int32_t nones = lateMonth ? 7 : 5;
    const std::int32_t ides = lateMonth ? 15 : 13;
    switch (kind) {
    case rdkKalends: return 1;
    case rdkNones: return nones;
    case rdkIdes: return ides;
    case rdkPridieKalends: return length;
    case rdkPridieNones: return nones - 1;
    case rdkPridieIdes: return ides - 1;
    case rdkBisBeforeKalends: return 25;
    case rdkBeforeKalends:
        // In a leap February the 24th and the doubled 25th both count 6.
        if (month == 2 && length == 29)
            return count >= 6 ? length + 1 - count : length + 2 - count;
        return length + 2 - count;
    case rdkBeforeIdes: return ides + 1 - count;
    case rdkBeforeNones: return nones + 1 - count;
    }
    return -1;
}

void CheckDate(std::int32_t year, std::int32_t month, std::int32_t day, const TFormatSettings &settings)
{
    const bool validMonth = month >= 1 && month <= 12;
    const bool valid = validMonth && day >= 1 && day <= DaysInMonth(year, month, krvJulian);
    std::int32_t count = -1;
    TKrvRomanDayKind kind = rdkKalends;
    try {
        RomanDateParts(year, month, day, count, kind);
    } catch (const EConvertError &) {
        FUZZ_CHECK(!valid);
        return;
    }
    FUZZ_CHECK(valid);
    FUZZ_CHECK(DayOf(year, month, count, kind) == day);
    switch (kind) {
    case rdkBeforeKalends: FUZZ_CHECK(count >= 3 && count <= 19); break;
    case rdkBeforeIdes:
    case rdkBeforeNones: FUZZ_CHECK(count >= 3 && count <= 8); break;
    case rdkBisBeforeKalends: FUZZ_CHECK(month == 2 && count == 6 && IsLeapYear(year, krvJulian)); break;
    default: FUZZ_CHECK(count == 0); break;
    }
    const QString text = RomanDateText(year, month, day, settings);
    FUZZ_CHECK(text.endsWith(u' ' + QString::number(std::int64_t{year} + 753) + QStringLiteral(" A.U.C.")));
    // After the Ides the month named is the next one (January after December).
    const bool countsToKalends = kind == rdkBeforeKalends || kind == rdkBisBeforeKalends || kind == rdkPridieKalends;
    const int named = countsToKalends ? month % 12 + 1 : month;
    FUZZ_CHECK(text.contains(settings.ShortMonthNames[named]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TFormatSettings &settings = RegionalFormatSettings();
    const std::uint8_t choice = fuzz::TakeByte(data, size);
    const std::int32_t value = TakeInt32(data, size);
    if (choice & 1) {
        // A day number of the calendar's range, as the date pages pass it.
        const TKrvRefDate rd = value % 4000000;
        const TKrvYMD ymd = RefDateToYMD(rd, krvJulian);
        CheckDate(ymd.FYear, ymd.FMonth, ymd.FDay, settings);
        FUZZ_CHECK(YMDToRefDate(ymd, krvJulian) == rd);
    } else {
        // Any year, month and day, the nonsense ones included.
        const auto month = static_cast<std::int8_t>(fuzz::TakeByte(data, size));
        const auto day = static_cast<std::int8_t>(fuzz::TakeByte(data, size));
        const std::int32_t year = (choice & 2) ? value : value % 10000;
        CheckDate(year, month, day, settings);
    }
    return 0;
}
