/*
 * Turns a typed number into the instants it stands for under each timestamp kind, and turns a
 * typed UTC date-time into every kind's number. All instants are 64-bit milliseconds counted from
 * the start of reference date 1, and 128-bit integers carry the scaled intermediate values.
 * UpdateValues tries the date-time reading first, encoding the instant with EncodeStamp for each
 * kind. Otherwise it parses a number and keeps a reading for each kind whose DecodeStamp result
 * lies in the years 1 to 9999, flagging those within fifty years of now. GetLogInfo and
 * WriteValues then report whichever of the two results the last UpdateValues produced.
 */
#include "ModuleLogicDecode.h"

#include "KrvCalendarTools.h"

#include <QDateTime>
#include <cstdio>

namespace {
using Int128 = __int128;

constexpr std::int64_t MsPerDay = 86'400'000;

constexpr TStampInstant DayStart(TKrvRefDate rd)
{
    // Reference date 1 starts at instant 0, so for example date 2 starts at 86,400,000 and date 0
    // at -86,400,000.
    return (std::int64_t(rd) - 1) * MsPerDay;
}

TStampInstant DayStart(int year, int month, int day)
{
    return DayStart(GregorianYMDToRefDate(year, month, day));
}

// TKindInfo is one kind's row: its Id for WriteValues, its Name for labels, the unit's length in
// milliseconds as a fraction, and whether fractional counts are refused.
struct TKindInfo {
    const char *Id;
    const char *Name;
    // A unit is PerUnitNum / PerUnitDen milliseconds.
    std::int64_t PerUnitNum;
    std::int64_t PerUnitDen;
    bool IntegerOnly;
};

// clang-format off
constexpr TKindInfo kKinds[StampKindCount] = {
    {"unix-s",       "Unix Seconds",            1000,     1,         false},
    {"unix-ms",      "Unix Milliseconds",       1,        1,         false},
    {"unix-us",      "Unix Microseconds",       1,        1000,      true},
    {"unix-ns",      "Unix Nanoseconds",        1,        1000000,   true},
    {"filetime",     "FileTime",                1,        10000,     true},
    {"dotnet-ticks", ".NET Ticks",              1,        10000,     true},
    {"webkit",       "WebKit/Chrome Time",      1,        1000,      true},
    {"mac",          "Mac Time",                1000,     1,         true},
    {"coredata",     "Core Data Time",          1000,     1,         false},
    {"hfs",          "HFS+ Time",               1000,     1,         true},
    {"excel-1900",   "Spreadsheet (1900)",      MsPerDay, 1,         false},
    {"excel-1904",   "Spreadsheet (1904)",      MsPerDay, 1,         false},
    {"jd",           "Julian Day",              MsPerDay, 1,         false},
    {"mjd",          "Modified Julian Day",     MsPerDay, 1,         false},
    {"ansi",         "ANSI Day",                MsPerDay, 1,         true},
    {"microsoft",    "Microsoft Day",           MsPerDay, 1,         true},
};
// clang-format on

const TKindInfo &Info(TStampKind kind)
{
    // This indexes by the kind's value, so the rows of kKinds, like those of kDecodeFields, must
    // keep the order of TStampKind.
    return kKinds[static_cast<int>(kind)];
}

// The instant a kind counts from (for the 1900 spreadsheet system, from serial 61 on).
TStampInstant Epoch(TStampKind kind)
{
    // Each case gives the instant at which a count of zero falls. The spreadsheet serials below 60
    // are moved one day by the callers, not here.
    switch (kind) {
    case TStampKind::UnixSeconds:
    case TStampKind::UnixMilliseconds:
    case TStampKind::UnixMicroseconds:
    case TStampKind::UnixNanoseconds:
        return DayStart(UnixEpoch);
    case TStampKind::FileTime:
    case TStampKind::WebKit:
        return DayStart(1601, 1, 1);
    case TStampKind::DotNetTicks:
        return DayStart(1, 1, 1);
    case TStampKind::Mac:
    case TStampKind::Hfs:
    case TStampKind::Excel1904:
        return DayStart(MacEpoch);
    case TStampKind::CoreData:
        return DayStart(CoreDataEpoch);
    case TStampKind::Excel1900:
    case TStampKind::Microsoft:
        return DayStart(DateTimeEpoch);
    case TStampKind::JulianDay:
        // Julian Day 0 began at noon, 1721425.5 days before 1 January 1.
        return DayStart(1, 1, 1) - 1721425 * MsPerDay - MsPerDay / 2;
    case TStampKind::ModifiedJulianDay:
        return DayStart(1858, 11, 17);
    case TStampKind::Ansi:
        return DayStart(ANSIDateBase);
    }
    return 0;
}

Int128 Pow10(int n)
{
    // For example, Pow10(3) is 1000 and Pow10(0) is 1. A negative n also gives 1.
    Int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

Int128 FloorDiv(Int128 a, Int128 b)
{
    // This floors instead of truncating, so a count before an epoch lands on the earlier unit. For
    // example, FloorDiv(-1, 1000) is -1 where plain division gives 0.
    Int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Rounded half away from zero.
Int128 RoundDiv(Int128 a, Int128 b)
{
    // This expects a positive b. For example, RoundDiv(3, 2) is 2 and RoundDiv(-3, 2) is -2.
    const Int128 half = b / 2;
    return a >= 0 ? (a + half) / b : -((-a + half) / b);
}

int OffsetAt(const QTimeZone &zone, TStampInstant instant)
{
    // An invalid zone counts as UTC.
    if (!zone.isValid())
        return 0;
    // The instant is shifted from reference-date-1 milliseconds to Unix milliseconds for
    // QDateTime.
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(instant - DayStart(UnixEpoch), QTimeZone::utc());
    return zone.offsetFromUtc(utc);
}

// A wall-clock reading of the zone as UTC: where the clocks were put back, the earlier of the two
// instants; in a skipped hour, the offset in force before it.
TStampInstant WallToUtc(const QTimeZone &zone, TStampInstant wall)
{
    constexpr std::int64_t HalfDay = MsPerDay / 2;
    // Each offset found half a day either side is tried as the wall clock's offset. A candidate is
    // kept only if the zone really has that offset at the candidate instant, and the earliest such
    // candidate wins. If neither fits, the hour was skipped, and the offset from before it is
    // used.
    const int before = OffsetAt(zone, wall - HalfDay);
    const int after = OffsetAt(zone, wall + HalfDay);
    std::optional<TStampInstant> best;
    for (const int offset : {before, after}) {
        const TStampInstant candidate = wall - std::int64_t(offset) * 1000;
        if (OffsetAt(zone, candidate) == offset && (!best || candidate < *best))
            best = candidate;
    }
    return best ? *best : wall - std::int64_t(before) * 1000;
}

std::string DecimalText(Int128 value, int decimals)
{
    // The digits are written out from the magnitude; the sign is added back at the end.
    const bool negative = value < 0;
    if (negative)
        value = -value;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    // Padding leaves at least one digit before the point. For example, DecimalText(5, 8) pads to
    // 000000005 and gives 0.00000005.
    while (int(digits.size()) <= decimals)
        digits.insert(digits.begin(), '0');
    std::string whole = digits.substr(0, digits.size() - std::size_t(decimals));
    std::string fraction = digits.substr(digits.size() - std::size_t(decimals));
    // Trailing zeros of the fraction are dropped, and the point goes with them. For example,
    // DecimalText(150000000, 8) gives 1.5 and DecimalText(200000000, 8) gives 2.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = negative ? "-" : "";
    text += whole;
    if (!fraction.empty())
        (text += '.') += fraction;
    return text == "-0" ? "0" : text;
}

bool IsSeparator(QChar c)
{
    // These are the digit-group separators ParseStampNumber accepts between digits: space,
    // underscore, apostrophe, comma, tab and two further space characters.
    return c == u' ' || c == u'_' || c == u'\'' || c == u',' || c == QChar(0x00A0) || c == QChar(0x202F) ||
           c == u'\t';
}
} // namespace

std::string_view StampKindId(TStampKind kind)
{
    return Info(kind).Id;
}

std::string_view StampKindName(TStampKind kind)
{
    return Info(kind).Name;
}

std::optional<TStampNumber> ParseStampNumber(QStringView text)
{
    // Empty or all-blank text is no number.
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    TStampNumber number;
    bool hex = false;
    // A 0x prefix, or any letter a to f anywhere, makes the whole text hexadecimal. Hex numbers
    // take no sign and no point.
    if (text.startsWith(QLatin1StringView("0x"), Qt::CaseInsensitive)) {
        hex = true;
        text = text.mid(2);
    } else {
        for (const QChar c : text)
            if ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))
                hex = true;
    }
    bool negative = false;
    if (!hex && (text.startsWith(u'-') || text.startsWith(u'+'))) {
        negative = text.startsWith(u'-');
        text = text.mid(1);
    }
    // digits counts significant digits up to 30. point marks a decimal point already seen.
    // lastWasDigit keeps separators and the point between digits, so "1,,2", ",1" and "1." are all
    // refused.
    int digits = 0;
    bool point = false;
    bool lastWasDigit = false;
    for (const QChar c : text) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        if (d >= 0) {
            // Zeros before the first nonzero digit are skipped, but once a point is seen zeros
            // count, so in "0.05" both fractional digits count as decimals.
            if (digits == 0 && d == 0 && !point) {
                lastWasDigit = true;
                continue; // leading zeros do not count towards the limit
            }
            if (++digits > 30)
                return std::nullopt;
            number.Mantissa = number.Mantissa * (hex ? 16 : 10) + d;
            // More than nine digits after the point are refused; Decimals is the power of ten that
            // divides the mantissa.
            if (point && ++number.Decimals > 9)
                return std::nullopt;
            lastWasDigit = true;
            continue;
        }
        // Separators only between digits; one point, in decimal numbers.
        if (!lastWasDigit)
            return std::nullopt;
        if (c == u'.' && !hex && !point)
            point = true;
        else if (!(IsSeparator(c) || (hex && (c == u':' || c == u' '))))
            return std::nullopt;
        lastWasDigit = false;
    }
    // The text must end on a digit, so a trailing separator or point is refused.
    if (!lastWasDigit)
        return std::nullopt;
    if (negative)
        number.Mantissa = -number.Mantissa;
    number.Hex = hex;
    return number;
}

bool StampInstantInRange(TStampInstant instant)
{
    // The range runs from the start of 1 January 1 to the end of 31 December 9999, since the upper
    // bound is the start of the following reference date.
    return instant >= DayStart(1, 1, 1) && instant < DayStart(GregorianYMDToRefDate(9999, 12, 31) + 1);
}

std::string StampInstantText(TStampInstant instant)
{
    // The floor keeps times before reference date 1 on their own day. For example, instant -1 is
    // date 0 at 23:59:59.999.
    const Int128 day = FloorDiv(instant, MsPerDay);
    const std::int64_t ms = std::int64_t(instant - day * MsPerDay);
    const TKrvYMD ymd = RefDateToGregorianYMD(TKrvRefDate(day + 1));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", int(ymd.FYear), int(ymd.FMonth),
                  int(ymd.FDay), int(ms / 3'600'000), int(ms / 60'000 % 60), int(ms / 1000 % 60), int(ms % 1000));
    return buffer;
}

std::string StampLocalText(TStampInstant instant, int offsetSeconds)
{
    // The offset is added before formatting, so the date and clock are local. The sign and hours,
    // minutes and any seconds of the offset follow; for example, -3600 gives -01:00.
    std::string text = StampInstantText(instant + std::int64_t(offsetSeconds) * 1000);
    const int seconds = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    char buffer[24];
    // Local mean time, which zones used before standard time, is not a whole number of minutes.
    if (seconds % 60 != 0)
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d:%02d", offsetSeconds < 0 ? '-' : '+', seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetSeconds < 0 ? '-' : '+', seconds / 3600,
                      seconds / 60 % 60);
    return text + buffer;
}

std::optional<TStampInstant> ParseStampDateTime(QStringView text)
{
    text = text.trimmed();
    // One trailing Z is dropped; the text is read as UTC, and no other offset is accepted.
    if (text.endsWith(u'Z') || text.endsWith(u'z'))
        text.chop(1);
    auto number = [&text](qsizetype at, qsizetype length) -> int {
        if (at + length > text.size())
            return -1;
        int n = 0;
        for (qsizetype i = at; i < at + length; ++i) {
            // Only ASCII digits count; other Unicode digits make the part -1, which the callers
            // then refuse.
            if (!text[i].isDigit() || text[i].unicode() > u'9')
                return -1;
            n = n * 10 + (text[i].unicode() - u'0');
        }
        return n;
    };
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    // ValidGregorianYMD refuses impossible days such as a 30 February.
    if (year < 1 || month < 0 || day < 0 || !ValidGregorianYMD(year, month, day))
        return std::nullopt;
    std::int64_t ms = 0;
    if (text.size() > 10) {
        // After the date, a T or a space must come, then HH:MM with the colon at position 13.
        // Seconds and one to three fraction digits may follow, and nothing else.
        if ((text[10] != u'T' && text[10] != u't' && text[10] != u' ') || text.size() < 16 || text[13] != u':')
            return std::nullopt;
        const int hour = number(11, 2);
        const int minute = number(14, 2);
        int second = 0;
        int milli = 0;
        qsizetype at = 16;
        if (at < text.size()) {
            if (text[at] != u':' || (second = number(at + 1, 2)) < 0)
                return std::nullopt;
            at += 3;
            if (at < text.size()) {
                const qsizetype digits = text.size() - at - 1;
                if (text[at] != u'.' || digits < 1 || digits > 3 || (milli = number(at + 1, digits)) < 0)
                    return std::nullopt;
                // The fraction is scaled to milliseconds, so .5 gives 500 and .05 gives 50.
                for (qsizetype i = digits; i < 3; ++i)
                    milli *= 10;
            }
        }
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second > 59)
            return std::nullopt;
        ms = ((hour * 60LL + minute) * 60 + second) * 1000 + milli;
    }
    return DayStart(year, month, day) + ms;
}

std::optional<TStampInstant> DecodeStamp(TStampKind kind, const TStampNumber &number, const QTimeZone &zone)
{
    const TKindInfo &info = Info(kind);
    // The value is Mantissa / 10^Decimals. For example, 1.5 is mantissa 15 with scale 10, and an
    // integer-only kind refuses it because 15 % 10 is not 0.
    const Int128 scale = Pow10(number.Decimals);
    const Int128 m = number.Mantissa;
    if (info.IntegerOnly && m % scale != 0)
        return std::nullopt;
    // The kinds whose counts are unsigned, or start at 1.
    switch (kind) {
    case TStampKind::FileTime:
    case TStampKind::DotNetTicks:
    case TStampKind::Excel1904:
        if (m < 0)
            return std::nullopt;
        break;
    case TStampKind::Mac:
    case TStampKind::Hfs:
        // Mac and HFS+ counts must fit in 32 unsigned bits.
        if (m < 0 || m / scale > 0xFFFFFFFFLL)
            return std::nullopt;
        break;
    case TStampKind::Ansi:
        // An ANSI day count below 1 is refused.
        if (m < scale)
            return std::nullopt;
        break;
    case TStampKind::Excel1900:
        // Serial 60 is 29 February 1900, a day that never was; nothing comes before serial 1.
        if (m < scale || (m >= 60 * scale && m < 61 * scale))
            return std::nullopt;
        break;
    default:
        break;
    }
    // Beyond what any kind reads as the years 1 to 9999 (about 2.5e20 nanoseconds), the product
    // below could overflow.
    if (m > Pow10(22) * scale || m < -Pow10(22) * scale)
        return std::nullopt;
    TStampInstant epoch = Epoch(kind);
    // Serials below 60 count from one day later, so serial 59 lands on the day before serial 61,
    // skipping the missing 29 February.
    if (kind == TStampKind::Excel1900 && m < 60 * scale)
        epoch += MsPerDay;
    // The conversion works through the kind's fraction of a millisecond and floors the result. For
    // example, 1.5 Unix seconds gives floor(15 * 1000 / (10 * 1)) = 1500 ms, and -1 Unix
    // nanosecond gives -1 ms.
    const Int128 ms = FloorDiv(m * info.PerUnitNum, scale * info.PerUnitDen);
    const Int128 instant = ms + epoch;
    // A margin of about two days outside the years 1 to 9999 is kept here, so the Mac zone shift
    // below can still bring an edge value in. The exact range is checked afterwards.
    if (instant < DayStart(1, 1, 1) - 2 * MsPerDay || instant > DayStart(10000, 1, 2))
        return std::nullopt;
    TStampInstant result = TStampInstant(instant);
    // Mac Time is the only kind read as the zone's wall clock; every other kind is taken as UTC.
    if (kind == TStampKind::Mac)
        result = WallToUtc(zone, result);
    if (!StampInstantInRange(result))
        return std::nullopt;
    return result;
}

std::optional<std::string> EncodeStamp(TStampKind kind, TStampInstant instant, const QTimeZone &zone)
{
    const TKindInfo &info = Info(kind);
    TStampInstant at = instant;
    // This is the mirror of decoding: Mac Time gets the zone's offset added so it counts the local
    // wall clock.
    if (kind == TStampKind::Mac)
        at += std::int64_t(OffsetAt(zone, instant)) * 1000;
    TStampInstant epoch = Epoch(kind);
    if (kind == TStampKind::Excel1900) {
        // Instants before 1900 have no Excel1900 serial. Before 1 March 1900, the epoch moves one
        // day, matching DecodeStamp.
        if (at < DayStart(1900, 1, 1))
            return std::nullopt;
        if (at < DayStart(1900, 3, 1))
            epoch += MsPerDay;
    }
    const Int128 since = Int128(at) - epoch;
    // Every number is built with eight decimal places and then trimmed by DecimalText.
    constexpr int Places = 8;
    Int128 scaled;
    if (info.IntegerOnly && info.PerUnitDen == 1) {
        // Whole seconds or days: the one the instant lies in.
        scaled = FloorDiv(since, info.PerUnitNum) * Pow10(Places);
    } else {
        // Other kinds are rounded half away from zero to eight places. For example, 1500 ms as
        // Unix seconds is RoundDiv(1500 * 1 * 10^8, 1000) = 150000000, written as 1.5.
        scaled = RoundDiv(since * info.PerUnitDen * Pow10(Places), info.PerUnitNum);
    }
    const Int128 whole = FloorDiv(scaled, Pow10(Places));
    switch (kind) {
    case TStampKind::FileTime:
    case TStampKind::Excel1904:
        // The same lower and upper limits as in DecodeStamp apply here, judged on the encoded
        // value, so an instant a kind cannot express gives no text.
        if (scaled < 0)
            return std::nullopt;
        break;
    case TStampKind::Mac:
    case TStampKind::Hfs:
        if (scaled < 0 || whole > 0xFFFFFFFFLL)
            return std::nullopt;
        break;
    case TStampKind::Ansi:
        if (whole < 1)
            return std::nullopt;
        break;
    default:
        break;
    }
    return DecimalText(scaled, Places);
}

// ---------------------------------------------------------------------------------------------

namespace {
// clang-format off
constexpr TLogicField kDecodeFields[StampKindCount] = {
    {"Unix Seconds",        " Unix Seconds: ",        ""},
    {"Unix Milliseconds",   " Unix Milliseconds: ",   ""},
    {"Unix Microseconds",   " Unix Microseconds: ",   ""},
    {"Unix Nanoseconds",    " Unix Nanoseconds: ",    ""},
    {"FileTime",            " FileTime: ",            ""},
    {".NET Ticks",          " .NET Ticks: ",          ""},
    {"WebKit/Chrome Time",  " WebKit/Chrome Time: ",  ""},
    {"Mac Time",            " Mac Time: ",            ""},
    {"Core Data Time",      " Core Data Time: ",      ""},
    {"HFS+ Time",           " HFS+ Time: ",           ""},
    {"Spreadsheet (1900)",  " Spreadsheet (1900): ",  ""},
    {"Spreadsheet (1904)",  " Spreadsheet (1904): ",  ""},
    {"Julian Day",          " Julian Day: ",          ""},
    {"Modified Julian Day", " Modified Julian Day: ", ""},
    {"ANSI Day",            " ANSI Day: ",            ""},
    {"Microsoft Day",       " Microsoft Day: ",       ""},
};
// clang-format on

// Fifty Gregorian years.
constexpr std::int64_t LikelySpan = 50LL * 146097 / 400 * MsPerDay;
} // namespace

// The zone is the system zone, fixed when the logic is built. It is used for Mac Time and for the
// local text of each reading.
TDecodeLogic::TDecodeLogic() : TModuleLogic(kDecodeFields), FZone(QTimeZone::systemTimeZone()) {}

QString TDecodeLogic::KindLabel(TStampKind kind)
{
    return QString::fromLatin1(StampKindName(kind).data());
}

TStampInstant TDecodeLogic::Now() const
{
    // A set FNow replaces the live clock when judging which readings are likely.
    if (FNow)
        return *FNow;
    // Unix milliseconds are moved to the instants counted from reference date 1.
    return QDateTime::currentMSecsSinceEpoch() + DayStart(UnixEpoch);
}

bool TDecodeLogic::UpdateValues()
{
    // All results from the previous input are dropped first, so a failed parse leaves every field
    // empty.
    FReadings.clear();
    FDateTime.reset();
    FNumbers = {};
    FError.clear();
    for (int k = 0; k < StampKindCount; ++k)
        SetFieldText(k, QString());

    // The date-time reading is tried first. Its result fills FNumbers and FDateTime, and FReadings
    // stays empty.
    if (const std::optional<TStampInstant> instant = ParseStampDateTime(FInput)) {
        FDateTime = instant;
        for (int k = 0; k < StampKindCount; ++k) {
            const std::optional<std::string> number = EncodeStamp(TStampKind(k), *instant, FZone);
            if (number)
                FNumbers[std::size_t(k)] = *number;
            // A kind that cannot express the instant keeps an empty string, so its field is empty.
            SetFieldText(k, QString::fromLatin1(FNumbers[std::size_t(k)]));
        }
        return true;
    }

    const std::optional<TStampNumber> number = ParseStampNumber(FInput);
    if (!number) {
        FError = QStringLiteral("Not a number (decimal or hexadecimal) nor a date-time YYYY-MM-DD HH:MM:SS");
        return false;
    }
    const TStampInstant now = Now();
    for (int k = 0; k < StampKindCount; ++k) {
        const std::optional<TStampInstant> instant = DecodeStamp(TStampKind(k), *number, FZone);
        if (!instant)
            continue;
        TReading reading{TStampKind(k), *instant, OffsetAt(FZone, *instant), false};
        // The span is 50 * 146097 / 400 = 18262 whole days in milliseconds, and the test is strict
        // on both sides.
        reading.Likely = *instant > now - LikelySpan && *instant < now + LikelySpan;
        FReadings.push_back(reading);
        QString text = QString::fromLatin1(StampInstantText(reading.Utc)) + QStringLiteral(" UTC, ") +
                       QString::fromLatin1(StampLocalText(reading.Utc, reading.OffsetSeconds));
        if (reading.Likely)
            text += QStringLiteral(" (likely)");
        SetFieldText(k, text);
    }
    // The text was a number, but no kind read it as a date in the years 1 to 9999.
    if (FReadings.empty()) {
        FError = QStringLiteral("No reading of this number gives a date of the years 1 to 9999");
        return false;
    }
    return true;
}

QString TDecodeLogic::GetLogInfo(TLogFieldSet chosen) const
{
    TLogFieldSet shown;
    // Kinds that gave no text are left out even when chosen, so the log line lists only real
    // readings or numbers.
    for (int k = 0; k < StampKindCount; ++k)
        if (chosen.Contains(k) && !FieldText(k).isEmpty())
            shown.Include(k);
    return TModuleLogic::GetLogInfo(shown);
}

void TDecodeLogic::WriteValues(TLogicValueSink &sink) const
{
    // The output has two shapes: for a date-time input, the UTC text and each kind's number;
    // otherwise, one entry per reading with its UTC and local text and its likely flag.
    if (FDateTime) {
        sink.Ascii("utc", StampInstantText(*FDateTime));
        sink.BeginArray("numbers");
        for (int k = 0; k < StampKindCount; ++k) {
            if (FNumbers[std::size_t(k)].empty())
                continue;
            sink.BeginObject({});
            sink.Ascii("kind", StampKindId(TStampKind(k)));
            sink.Ascii("value", FNumbers[std::size_t(k)]);
            sink.EndObject();
        }
        sink.EndArray();
        return;
    }
    sink.BeginArray("readings");
    for (const TReading &r : FReadings) {
        sink.BeginObject({});
        sink.Ascii("kind", StampKindId(r.Kind));
        sink.Ascii("utc", StampInstantText(r.Utc));
        sink.Ascii("local", StampLocalText(r.Utc, r.OffsetSeconds));
        sink.Bool("likely", r.Likely);
        sink.EndObject();
    }
    sink.EndArray();
}
