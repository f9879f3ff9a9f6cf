#include "KrvCalendarConvert.h"

#include "KrvCalendarTools.h"
#include "KrvDateTimeText.h"
#include "KrvMathConvert.h"
#include "KrvRegionalSettings.h"
#include "KrvStringsTools.h"
#include "KrvTimeConstants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

using namespace KrvDateConvert;

namespace {

constexpr double OneMSec = 1.0 / MSecsPerDay;
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();


// Direction marks and similar invisible characters, which some locales' own date texts carry.
QString WithoutFormatMarks(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        if (c.category() != QChar::Other_Format)
            r += c;
    }
    return r;
}

// Removes every character of chars from both ends.
QString TrimChars(const QString &s, QStringView chars)
{
    qsizetype b = 0, e = s.size();
    while (b < e && chars.contains(s.at(b)))
        ++b;
    while (e > b && chars.contains(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

QString Digits2(std::int64_t value)
{
    return ZeroPadIntToStr(value, 2, false, false);
}

// At least four characters, a sign counted among them (‘-044’ for year −44, as ZeroPadIntToStr
// writes it), but never cut: a year of five digits keeps all five.
QString YearDigits(std::int32_t year)
{
    return IntToPaddedStr(year, year < 0 ? 3 : 4, false);
}

// The ISO, Access and SQL forms are ASCII of bounded length: written into a small buffer and made
// a QString once, instead of joining a QString per part (these run for every date of a batch).
class TAsciiText {
public:
    void Put(char c) { FText[FSize++] = c; }
    void Put(std::string_view text)
    {
        std::memcpy(FText + FSize, text.data(), text.size());
        FSize += text.size();
    }
    // As YearDigits.
    void Year(std::int32_t year)
    {
        const std::uint32_t magnitude = year < 0 ? 0u - static_cast<std::uint32_t>(year) : static_cast<std::uint32_t>(year);
        char digits[12];
        const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
        if (year < 0)
            Put('-');
        for (std::size_t n = count; n < (year < 0 ? 3u : 4u); ++n)
            Put('0');
        Put(std::string_view(digits, count));
    }
    // As Digits2: two digits, a longer number cut to its first two after its sign ('05', '-5', '12'
    // for 123); months, days and weeks take the first branch.
    void Two(std::int32_t value)
    {
        if (value >= 0 && value <= 99) {
            Put(static_cast<char>('0' + value / 10));
            Put(static_cast<char>('0' + value % 10));
            return;
        }
        const std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        char digits[12];
        const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
        if (value < 0)
            Put('-');
        Put(std::string_view(digits, std::min<std::size_t>(count, 2)));
    }
    QLatin1StringView View() const { return QLatin1StringView(FText, static_cast<qsizetype>(FSize)); }
    QString Text() const { return View().toString(); }

private:
    char FText[48];
    std::size_t FSize = 0;
};

// −value; the lowest 32-bit value, whose negation has no 32-bit form, stays as it is.
std::int32_t Negated(std::int32_t value)
{
    return value == std::numeric_limits<std::int32_t>::min() ? value : -value;
}

std::int32_t RegionalInt(const QString &text)
{
    std::int32_t value = 0;
    if (!TextToInt(text, RegionalFormatSettings(), value))
        value = 0;
    return value;
}

// Today's local date in the calendar in use.
TKrvYMD TodayIn(TKrvCalendarType calendarType)
{
    const TKrvYMD today = TodayAsYMD();
    return calendarType == krvJulian ? GregorianToJulianYMD(today) : today;
}

TKrvRefDate TodayRefDate()
{
    return GregorianYMDToRefDate(TodayAsYMD());
}

bool FitsRefDate(std::int64_t value)
{
    return value >= Int32Min && value <= Int32Max;
}

// The reference date of a valid date, unless it lies beyond the 32-bit range (where the
// conversion would wrap round to some other day).
bool ValidRefDateOf(const TKrvYMD &ymd, TKrvCalendarType calendarType, TKrvRefDate &rd)
{
    rd = 0;
    const bool valid = calendarType == krvJulian ? ValidJulianYMD(ymd.FYear, ymd.FMonth, ymd.FDay)
                                                 : ValidGregorianYMD(ymd.FYear, ymd.FMonth, ymd.FDay);
    if (!valid)
        return false;
    const std::int64_t days = calendarType == krvJulian ? KrvCalendarDetail::JulianDays(ymd.FYear, ymd.FMonth, ymd.FDay)
                                                        : KrvCalendarDetail::GregorianDays(ymd.FYear, ymd.FMonth, ymd.FDay);
    if (!FitsRefDate(days))
        return false;
    rd = static_cast<TKrvRefDate>(days);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Words inside texts

bool IsWordLetter(QChar c)
{
    return c.isLetter() || c.isMark();
}

// Whether the occurrence of name at [pos, pos + length) stands as a word of its own.
bool StandsAlone(const QString &text, qsizetype pos, const QString &name)
{
    const QChar first = name.front();
    const QChar last = name.back();
    if (pos > 0) {
        const QChar before = text.at(pos - 1);
        if ((IsWordLetter(first) && IsWordLetter(before)) || (first.isDigit() && before.isDigit()))
            return false;
    }
    const qsizetype end = pos + name.size();
    if (end < text.size()) {
        const QChar after = text.at(end);
        if ((IsWordLetter(last) && IsWordLetter(after)) || (last.isDigit() && after.isDigit()))
            return false;
    }
    return true;
}

// The first occurrence of name at or after from (regardless of case) that stands alone, or −1.
// Qt's case-insensitive search folds one code unit at a time, so the match has name's length.
qsizetype FindWord(const QString &text, const QString &name, qsizetype from = 0)
{
    if (name.isEmpty())
        return -1;
    qsizetype p = from;
    while ((p = text.indexOf(name, p, Qt::CaseInsensitive)) >= 0) {
        if (StandsAlone(text, p, name))
            return p;
        ++p;
    }
    return -1;
}

template <typename Fn>
void ForEachMonthName(const TFormatSettings &S, Fn &&fn)
{
    for (int m = 1; m <= 12; ++m) {
        if (!S.LongMonthNames[m].isEmpty())
            fn(S.LongMonthNames[m]);
        if (!S.ShortMonthNames[m].isEmpty())
            fn(S.ShortMonthNames[m]);
    }
}

bool IsMonthName(const QString &name, const TFormatSettings &S)
{
    bool same = false;
    ForEachMonthName(S, [&](const QString &month) { same = same || month.compare(name, Qt::CaseInsensitive) == 0; });
    return same;
}

// How many runs of digits a text holds: three make a date without any month name.
int DigitRuns(const QString &text)
{
    int runs = 0;
    bool inRun = false;
    for (const QChar c : text) {
        const bool digit = c.isDigit();
        if (digit && !inRun)
            ++runs;
        inRun = digit;
    }
    return runs;
}

// Where the month names stand in a text, found once so that each day name checked against them
// costs a few binary searches, however long and repetitive the text.
class TMonthNameSpans {
public:
    TMonthNameSpans(const QString &text, const TFormatSettings &S)
    {
        ForEachMonthName(S, [&](const QString &month) {
            std::vector<qsizetype> starts;
            for (qsizetype q = FindWord(text, month); q >= 0; q = FindWord(text, month, q + 1)) {
                starts.push_back(q);
                FMinEnd = std::min(FMinEnd, q + month.size());
                FMaxStart = std::max(FMaxStart, q);
            }
            if (!starts.empty())
                FNames.push_back({month.size(), std::move(starts)});
        });
    }

    // Whether [pos, pos + length) lies inside an occurrence of a longer month name.
    bool InsideLonger(qsizetype pos, qsizetype length) const
    {
        for (const TName &name : FNames) {
            if (name.Length <= length)
                continue;
            const auto after = std::upper_bound(name.Starts.begin(), name.Starts.end(), pos);
            if (after != name.Starts.begin() && *(after - 1) + name.Length >= pos + length)
                return true;
        }
        return false;
    }

    // Whether some month name stands clear of [pos, pos + length).
    bool AnyApartFrom(qsizetype pos, qsizetype length) const { return FMinEnd <= pos || FMaxStart >= pos + length; }

private:
    struct TName {
        qsizetype Length;
        std::vector<qsizetype> Starts; // ascending
    };
    std::vector<TName> FNames;
    qsizetype FMinEnd = std::numeric_limits<qsizetype>::max();
    qsizetype FMaxStart = -1;
};

// ---------------------------------------------------------------------------------------------

// Steps 8 and 9 of reading a date: the month and year a text leaves out come from today.
void CompleteFromToday(TKrvYMD &ymd, const TKrvYMD &today, bool monthGiven, TKrvYearImplied yearImplied)
{
    ymd.FYear = today.FYear;
    if (!monthGiven) {
        ymd.FMonth = today.FMonth;
        if (yearImplied == yiHistoric && today.FDay < ymd.FDay)
            --ymd.FYear;
        else if (yearImplied == yiFuture && ymd.FDay < today.FDay)
            ++ymd.FYear;
        return;
    }
    if (yearImplied == yiHistoric
        && (today.FMonth < ymd.FMonth || (today.FMonth == ymd.FMonth && today.FDay < ymd.FDay)))
        --ymd.FYear;
    else if (yearImplied == yiFuture
             && (ymd.FMonth < today.FMonth || (ymd.FMonth == today.FMonth && ymd.FDay < today.FDay)))
        ++ymd.FYear;
}

void DigitTextToYMDFrom(const QString &Text, const TFormatSettings &S, TKrvYearImplied YearImplied,
                        const TKrvYMD &today, TKrvYMD &YMD)
{
    const TKrvDateOrder order = DateOrderOf(S.ShortDateFormat);
    QString t = Text;
    const bool negative = t.startsWith(u'-');
    if (negative)
        t.remove(0, 1);
    const qsizetype n = t.size();
    YMD = TKrvYMD();
    if (n > 4) {
        QString yearText;
        if (order == kdoDMY) {
            YMD.FDay = RegionalInt(t.mid(0, 2));
            YMD.FMonth = RegionalInt(t.mid(2, 2));
            yearText = t.mid(4);
        } else if (order == kdoMDY) {
            YMD.FMonth = RegionalInt(t.mid(0, 2));
            YMD.FDay = RegionalInt(t.mid(2, 2));
            yearText = t.mid(4);
        } else {
            YMD.FDay = RegionalInt(t.right(2));
            YMD.FMonth = RegionalInt(t.mid(n - 4, 2));
            yearText = t.left(n - 4);
        }
        YMD.FYear = RegionalInt(yearText);
        if (negative)
            YMD.FYear = Negated(YMD.FYear);
        if (yearText.size() < 3)
            YMD.FYear = ExpandTwoDigitYear(YMD.FYear, S, YearImplied);
        return;
    }
    if (n >= 3) {
        const std::int32_t first = RegionalInt(t.left(n - 2));
        const std::int32_t last = RegionalInt(t.right(2));
        if (order == kdoMDY || order == kdoYMD) {
            YMD.FMonth = first;
            YMD.FDay = last;
        } else {
            YMD.FDay = first;
            YMD.FMonth = last;
        }
        CompleteFromToday(YMD, today, true, YearImplied);
        return;
    }
    YMD.FDay = RegionalInt(t);
    CompleteFromToday(YMD, today, false, YearImplied);
}

TKrvHMS DigitTextToHMS(const QString &t, const TFormatSettings &S)
{
    const auto read = [&](qsizetype from, qsizetype count) {
        std::int32_t v = 0;
        if (!TextToInt(t.mid(from, count), S, v))
            v = 0;
        return v;
    };
    const qsizetype n = t.size();
    TKrvHMS hms;
    if (n <= 2) {
        hms.FHour = read(0, n);
    } else if (n <= 4) {
        hms.FHour = read(0, 2);
        hms.FMinute = read(2, n - 2);
    } else if (n <= 6) {
        hms.FHour = read(0, 2);
        hms.FMinute = read(2, 2);
        hms.FSecond = read(4, n - 4);
    } else {
        hms.FHour = read(0, 2);
        hms.FMinute = read(2, 2);
        hms.FSecond = read(4, 2);
        hms.FMillisecond = read(6, 3);
    }
    return hms;
}

// Hours, minutes and a fractional second between separators; False when a part present is unreadable.
bool SeparatedTextToHMS(QString t, const TFormatSettings &S, TKrvHMS &hms)
{
    const QChar sep = S.TimeSeparator;
    t.replace(u':', sep).replace(u' ', sep);
    t.replace(QString(2, sep), QString(sep));
    if (t.startsWith(sep))
        t.remove(0, 1);
    if (t.endsWith(sep))
        t.chop(1);
    const QStringList parts = t.split(sep);
    std::int32_t hour = 0;
    if (!TextToInt(parts.at(0), S, hour))
        return false;
    hms.FHour = hour;
    if (parts.size() > 1) {
        std::int32_t minute = 0;
        if (!TextToInt(parts.at(1), S, minute) || minute == std::numeric_limits<std::int32_t>::min())
            return false;
        hms.FMinute = minute < 0 ? -minute : minute;
    }
    if (parts.size() > 2) {
        Extended v = 0;
        if (!TextToFloat(parts.at(2), S, v))
            return false;
        v = std::fabs(v);
        // Beyond this the whole seconds no longer fit the record.
        if (!(v < 2147483647.0L))
            return false;
        const Extended whole = std::trunc(v);
        auto second = static_cast<std::int32_t>(whole);
        auto ms = static_cast<std::int32_t>(std::nearbyint((v - whole) * 1000)); // halves to even
        if (ms >= 1000) {
            ++second;
            ms = 0;
        }
        hms.FSecond = second;
        hms.FMillisecond = ms;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------

const TKrvDateStrings &DefaultDateStrings()
{
    static const TKrvDateStrings strings = [] {
        TKrvDateStrings s;
        s.SetDefaults();
        return s;
    }();
    return strings;
}

const TKrvTimeStrings &DefaultTimeStrings()
{
    static const TKrvTimeStrings strings = [] {
        TKrvTimeStrings s;
        s.SetDefaults();
        return s;
    }();
    return strings;
}

void EraWords(TKrvEraAbbrev EraAbbrev, const QString &StrCE, const QString &StrBCE, QString &BCText, QString &CEText)
{
    switch (EraAbbrev) {
    case kaBCandAD:
        BCText = QStringLiteral("BC");
        CEText = QStringLiteral("AD");
        break;
    case kaSpaceBCandAD:
        BCText = QStringLiteral(" BC");
        CEText = QStringLiteral(" AD");
        break;
    case kaBCEandCE:
        BCText = QStringLiteral("BCE");
        CEText = QStringLiteral("CE");
        break;
    case kaSpaceBCEandCE:
        BCText = QStringLiteral(" BCE");
        CEText = QStringLiteral(" CE");
        break;
    case kaBCOnly:
        BCText = QStringLiteral("BC");
        CEText.clear();
        break;
    case kaBCEOnly:
        BCText = QStringLiteral("BCE");
        CEText.clear();
        break;
    case kaSpaceBCEOnly:
        BCText = QStringLiteral(" BCE");
        CEText.clear();
        break;
    case kaCustom:
        BCText = StrBCE;
        CEText = StrCE;
        break;
    case kaSpaceBCOnly:
    default:
        BCText = QStringLiteral(" BC");
        CEText.clear();
        break;
    }
}

QString YearToEraText(std::int32_t Year, const TKrvDateStrings &DateStrings, TKrvEraAbbrev EraAbbrev)
{
    QString bc, ce;
    EraWords(EraAbbrev, DateStrings.StrCE, DateStrings.StrBCE, bc, ce);
    if (Year > 0)
        return IntToPaddedStr(Year, 1, false) + ce;
    return IntToPaddedStr(1 - std::int64_t{Year}, 1, false) + bc;
}

QString DefaultYearText(std::int32_t Year)
{
    return YearToEraText(Year, DefaultDateStrings(), kaSpaceBCOnly);
}

bool YearTextToYear(const QString &Text, const TKrvDateStrings &DateStrings, std::int32_t &Year)
{
    const TEraFound era = ExtractEra(Text, DateStrings);
    std::int32_t value = 0;
    if (!TextToInt(era.Rest, RegionalFormatSettings(), value)) {
        Year = 0;
        return false;
    }
    if (era.Kind == ekBC && value > 0)
        value = 1 - value;
    Year = value;
    return true;
}

bool YearTextToYear(const QString &Text, std::int32_t &Year)
{
    return YearTextToYear(Text, DefaultDateStrings(), Year);
}

TKrvDateOrder DateOrderOf(const QString &Format)
{
    for (const QChar c : Format) {
        switch (c.toUpper().unicode()) {
        case u'D':
            return kdoDMY;
        case u'M':
            return kdoMDY;
        case u'Y':
        case u'E':
            return kdoYMD;
        default:
            break;
        }
    }
    return kdoUnknown;
}

QString CommonDayText(TKrvRefDate RD, const TKrvDateStrings &DateStrings)
{
    const std::int64_t today = TodayRefDate();
    const std::int64_t rd = RD;
    if (!DateStrings.StrToday.isEmpty() && rd == today)
        return DateStrings.StrToday;
    if (!DateStrings.StrYesterday.isEmpty() && rd + 1 == today)
        return DateStrings.StrYesterday;
    if (!DateStrings.StrTomorrow.isEmpty() && rd == today + 1)
        return DateStrings.StrTomorrow;
    return QString();
}

QString YMDToEraText(const TKrvYMD &YMD, TKrvCalendarType CalendarType, const TFormatSettings &S,
                     const TKrvDateStrings &DateStrings, TKrvCommonNameUsage CommonNames, TKrvDateOrder DateOrder,
                     TKrvDOWNameType DOWType, TKrvMonthNameType MonthType, TKrvEraLayout EraLayout,
                     TKrvEraAbbrev EraAbbrev, bool BlankIfZero)
{
    if (BlankIfZero && YMD.IsZero())
        return QString();
    if (YMD.FMonth < 1 || YMD.FMonth > 12)
        return QString();
    if (CommonNames == kdUseCommon) {
        const TKrvYMD today = TodayIn(CalendarType);
        const TKrvRefDate todayRD = YMDToRefDate(today, CalendarType);
        if (!DateStrings.StrToday.isEmpty() && YMD == today)
            return DateStrings.StrToday;
        if (!DateStrings.StrTomorrow.isEmpty() && YMD == RefDateToYMD(todayRD + 1, CalendarType))
            return DateStrings.StrTomorrow;
        if (!DateStrings.StrYesterday.isEmpty() && YMD == RefDateToYMD(todayRD - 1, CalendarType))
            return DateStrings.StrYesterday;
    }
    // Joined in one string (references to the settings' names, digits appended in place): this runs
    // twice for every date of a batch, and a temporary per part cost more than the rest.
    const std::int32_t dow = YMD.FDayOfWeek;
    const QString *dowName = nullptr;
    if (dow >= 1 && dow <= 7 && (DOWType == kdShortDOW || DOWType == kdLongDOW))
        dowName = &(DOWType == kdLongDOW ? S.LongDayNames[dow] : S.ShortDayNames[dow]);
    const TKrvDateOrder used = DateOrder == kdoSystem ? DateOrderOf(S.ShortDateFormat) : DateOrder;
    if (used != kdoDMY && used != kdoMDY && used != kdoYMD)
        return QString();
    QString bc, ce;
    EraWords(EraAbbrev, DateStrings.StrCE, DateStrings.StrBCE, bc, ce);
    const auto appendYear = [&](QString &r) {
        AppendDecimal(r, YMD.FYear > 0 ? std::int64_t{YMD.FYear} : 1 - std::int64_t{YMD.FYear});
        r += YMD.FYear > 0 ? ce : bc;
    };
    QString r;
    r.reserve(40);
    if (dowName) {
        r += *dowName;
        r += u' ';
    }
    if (EraLayout == klNumeric) {
        const QChar sep = S.DateSeparator;
        const auto two = [&r](std::int32_t value) {
            TAsciiText t;
            t.Two(value);
            r += t.View();
        };
        switch (used) {
        case kdoDMY:
            two(YMD.FDay), r += sep, two(YMD.FMonth), r += sep, appendYear(r);
            break;
        case kdoMDY:
            two(YMD.FMonth), r += sep, two(YMD.FDay), r += sep, appendYear(r);
            break;
        default:
            appendYear(r), r += sep, two(YMD.FMonth), r += sep, two(YMD.FDay);
            break;
        }
        return r;
    }
    const QString &month = MonthType == kdLongMonth ? S.LongMonthNames[YMD.FMonth] : S.ShortMonthNames[YMD.FMonth];
    switch (used) {
    case kdoDMY:
        AppendDecimal(r, YMD.FDay), r += u' ', r += month, r += u' ', appendYear(r);
        break;
    case kdoMDY:
        r += month, r += u' ', AppendDecimal(r, YMD.FDay), r += QLatin1StringView(", "), appendYear(r);
        break;
    default:
        appendYear(r), r += u' ', r += month, r += u' ', AppendDecimal(r, YMD.FDay);
        break;
    }
    return r;
}

QString DateTimeToEraText(TDateTime DT, const TFormatSettings &S, const TKrvDateStrings &DateStrings, bool BlankWhenZero,
                          TKrvCommonNameUsage CommonNames, TKrvDateOrder DateOrder, TKrvDOWNameType DOWType,
                          TKrvMonthNameType MonthType, TKrvEraLayout EraLayout, TKrvEraAbbrev EraAbbrev)
{
    if (BlankWhenZero && std::fabs(std::trunc(DT)) < 1)
        return QString();
    return YMDToEraText(DateTimeToYMD(DT), krvGregorian, S, DateStrings, CommonNames, DateOrder, DOWType, MonthType,
                        EraLayout, EraAbbrev, false);
}

QString RefDateToEraText(TKrvRefDate RD, TKrvCalendarType CalendarType, const TFormatSettings &S,
                         const TKrvDateStrings &DateStrings, TKrvCommonNameUsage CommonNames, TKrvDateOrder DateOrder,
                         TKrvDOWNameType DOWType, TKrvMonthNameType MonthType, TKrvEraLayout EraLayout,
                         TKrvEraAbbrev EraAbbrev, bool BlankWhenZero)
{
    if (BlankWhenZero && RD == 0)
        return QString();
    return YMDToEraText(RefDateToYMD(RD, CalendarType), CalendarType, S, DateStrings, CommonNames, DateOrder, DOWType,
                        MonthType, EraLayout, EraAbbrev, false);
}

QString RefDateToEraText(TKrvRefDate RD, TKrvCalendarType CalendarType, TKrvCommonNameUsage CommonNames,
                         TKrvDateOrder DateOrder, TKrvDOWNameType DOWType, TKrvMonthNameType MonthType,
                         TKrvEraLayout EraLayout, TKrvEraAbbrev EraAbbrev, bool BlankWhenZero)
{
    return RefDateToEraText(RD, CalendarType, RegionalFormatSettings(), DefaultDateStrings(), CommonNames, DateOrder,
                            DOWType, MonthType, EraLayout, EraAbbrev, BlankWhenZero);
}

// The day of a system date-time is its whole part truncated toward zero: the time counts forward
// from midnight whatever the sign (−1.25 is 29 December 1899, 06:00), so rounding down would name
// the day before for every negative value with a time.
QString DateTimeToShortDateText(TDateTime DT, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
                                bool BlankWhenZero, bool CommonNames)
{
    const double day = std::trunc(DT);
    if (BlankWhenZero && std::fabs(day) < 1)
        return QString();
    if (CommonNames) {
        const QString common = CommonDayText(DateTimeToRefDate(DT), DateStrings);
        if (!common.isEmpty())
            return common;
    }
    return FormatYMDHMSText(S.ShortDateFormat, DateTimeToYMD(DT), TKrvHMS(), S);
}

QString RefDateToShortDateText(TKrvRefDate RD, bool BlankWhenZero, bool CommonNames)
{
    if (BlankWhenZero && RD == 0)
        return QString();
    if (CommonNames) {
        const QString common = CommonDayText(RD, DefaultDateStrings());
        if (!common.isEmpty())
            return common;
    }
    const TFormatSettings &S = RegionalFormatSettings();
    return FormatYMDHMSText(S.ShortDateFormat, RefDateToGregorianYMD(RD), TKrvHMS(), S);
}

QString DefaultDateTimeToText(TDateTime DT, bool BlankWhenZero, bool CommonNames)
{
    return DateTimeToShortDateText(DT, RegionalFormatSettings(), DefaultDateStrings(), BlankWhenZero, CommonNames);
}

// ---------------------------------------------------------------------------------------------

QString ZeroPadFloatToStr(int Width, const TFormatSettings &S, int Decimals, double X)
{
    Width = std::max(Width, 0);
    Decimals = std::max(Decimals, 0);
    if (std::fabs(X) >= 5e-250) {
        // Written without brackets or a plus sign, so a minus is the only sign to set apart.
        QString t = FloatToText(S, Decimals, false, false, false, false, X);
        QString sign;
        if (t.startsWith(u'-')) {
            sign = t.left(1);
            t.remove(0, 1);
        }
        if (t.size() > Width)
            t.truncate(Width);
        else
            t.prepend(QString(Width - t.size(), u'0'));
        return sign + t;
    }
    if (Decimals == 0)
        return QString(Width, u'0');
    return QString(std::max(Width - Decimals - 1, 0), u'0') + S.DecimalSeparator + QString(Decimals, u'0');
}

QString HMSToText(const TKrvHMS &HMS, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool CommonNames,
                  TKrvTimeLayout TimeLayout, TKrvTimeDisplay TimeDisplay)
{
    if (CommonNames && HMS.FMinute == 0 && HMS.FSecond == 0) {
        if (HMS.FHour == 0 && !TimeStrings.StrMidnight.isEmpty())
            return TimeStrings.StrMidnight;
        if (HMS.FHour == 12 && !TimeStrings.StrNoon.isEmpty())
            return TimeStrings.StrNoon;
    }
    std::int32_t hour = HMS.FHour;
    QString marker;
    if (TimeDisplay == tdAMPM || TimeDisplay == tdSpaceAMPM) {
        const bool pm = hour >= 12;
        if (hour >= 13 && hour <= 23)
            hour -= 12;
        marker = (TimeDisplay == tdSpaceAMPM ? QStringLiteral(" ") : QString()) + (pm ? S.TimePMString : S.TimeAMString);
    }
    const QString sep(S.TimeSeparator);
    const QString hm = PlainIntToStr(hour, S, false, false) + sep + Digits2(HMS.FMinute);
    switch (TimeLayout) {
    case tlHourMin:
        return hm + marker;
    case tlHourMinSecMSec:
        return hm + sep + ZeroPadFloatToStr(6, S, 3, HMS.FSecond + HMS.FMillisecond / 1000.0) + marker;
    case tlHourMinSec:
    default:
        return hm + sep + Digits2(HMS.FSecond) + marker;
    }
}

QString HMSToText(const TKrvHMS &HMS, bool CommonNames, TKrvTimeLayout TimeLayout, TKrvTimeDisplay TimeDisplay)
{
    return HMSToText(HMS, RegionalFormatSettings(), DefaultTimeStrings(), CommonNames, TimeLayout, TimeDisplay);
}

QString DateTimeToTimeText(TDateTime DT, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool BlankWhenZero,
                           bool CommonNames, TKrvTimeLayout TimeLayout, TKrvTimeDisplay TimeDisplay)
{
    const double f = TimeOfDayFraction(DT);
    if (BlankWhenZero && f < OneMSec)
        return QString();
    return HMSToText(DateTimeToHMS(f), S, TimeStrings, CommonNames, TimeLayout, TimeDisplay);
}

QString DateTimeToTimeText(TDateTime DT, bool BlankWhenZero, bool CommonNames, TKrvTimeLayout TimeLayout,
                           TKrvTimeDisplay TimeDisplay)
{
    return DateTimeToTimeText(DT, RegionalFormatSettings(), DefaultTimeStrings(), BlankWhenZero, CommonNames, TimeLayout,
                              TimeDisplay);
}

// ---------------------------------------------------------------------------------------------

QString YMDToDigitText(const TKrvYMD &YMD, bool BlankWhenZero)
{
    if (YMD.IsZero())
        return BlankWhenZero ? QString() : QStringLiteral("00000000");
    TAsciiText t;
    t.Year(YMD.FYear);
    t.Two(YMD.FMonth);
    t.Two(YMD.FDay);
    return t.Text();
}

QString DateTimeToDigitText(TDateTime DT, bool BlankWhenZero)
{
    if (BlankWhenZero && std::fabs(std::trunc(DT)) < 1)
        return QString();
    return YMDToDigitText(DateTimeToYMD(DT), false);
}

QString YMDToAccessText(const TKrvYMD &YMD, bool BlankWhenZero)
{
    if (BlankWhenZero && YMD.IsZero())
        return QString();
    TAsciiText t;
    t.Put('#');
    t.Two(YMD.FMonth);
    t.Put('/');
    t.Two(YMD.FDay);
    t.Put('/');
    t.Year(YMD.FYear);
    t.Put('#');
    return t.Text();
}

QString RefDateToAccessText(TKrvRefDate RD, TKrvCalendarType CalendarType, bool BlankWhenZero)
{
    if (BlankWhenZero && RD == 0)
        return QString();
    return YMDToAccessText(RefDateToYMD(RD, CalendarType), false);
}

QString YMDToSQLDateText(const TKrvYMD &YMD, bool BlankWhenZero)
{
    if (BlankWhenZero && YMD.IsZero())
        return QString();
    TAsciiText t;
    t.Put("{ d '");
    t.Year(YMD.FYear);
    t.Put('-');
    t.Two(YMD.FMonth);
    t.Put('-');
    t.Two(YMD.FDay);
    t.Put("' }");
    return t.Text();
}

QString RefDateToSQLDateText(TKrvRefDate RD, TKrvCalendarType CalendarType, bool BlankWhenZero)
{
    return YMDToSQLDateText(RefDateToYMD(RD, CalendarType), BlankWhenZero);
}

// Month and day are written with two digits, as the escape's 'yyyy-mm-dd hh:mm:ss' requires.
QString YMDHMSToSQLText(const TKrvYMD &YMD, const TKrvHMS &HMS, bool BlankWhenZero)
{
    if (BlankWhenZero && YMD.IsZero())
        return QString();
    return QStringLiteral("{ ts '") + YearDigits(YMD.FYear) + u'-' + Digits2(YMD.FMonth) + u'-' + Digits2(YMD.FDay)
           + u' ' + Digits2(HMS.FHour) + u':' + Digits2(HMS.FMinute) + u':' + Digits2(HMS.FSecond)
           + QStringLiteral("' }");
}

// The date and the time are split with the carry of RefDateTimeToYMDHMS: a time that rounds up to
// midnight belongs to the next day, not to 00:00 of the same one.
QString RefDateTimeToSQLText(TKrvRefDateTime RDT, TKrvCalendarType CalendarType, bool BlankWhenZero)
{
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(RDT, CalendarType, ymd, hms);
    return YMDHMSToSQLText(ymd, hms, BlankWhenZero);
}

QString RefDateTimeToTimeStampText(TKrvRefDateTime RDT, TKrvCalendarType CalendarType)
{
    if (std::fabs(RDT) < OneMSec)
        return QString();
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(RDT, CalendarType, ymd, hms);
    if (ymd.IsZero())
        return QString();
    return YearDigits(ymd.FYear) + Digits2(ymd.FMonth) + Digits2(ymd.FDay) + u'-' + Digits2(hms.FHour)
           + Digits2(hms.FMinute) + Digits2(hms.FSecond) + ZeroPadIntToStr(hms.FMillisecond, 3, false, false);
}

QString RefDateTimeToISOText(TKrvRefDateTime RDT, const QString &Separator, TKrvCalendarType CalendarType,
                             bool BlankWhenZero)
{
    if (BlankWhenZero && std::fabs(RDT) < OneMSec)
        return QString();
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(RDT, CalendarType, ymd, hms);
    return YearDigits(ymd.FYear) + u'-' + Digits2(ymd.FMonth) + u'-' + Digits2(ymd.FDay) + Separator
           + Digits2(hms.FHour) + u'.' + Digits2(hms.FMinute) + u'.' + Digits2(hms.FSecond) + u'.'
           + ZeroPadIntToStr(hms.FMillisecond, 3, false, false);
}

std::string RefDateTimeToISO8601Text(TKrvRefDateTime RDT, TKrvCalendarType CalendarType)
{
    TKrvYMD ymd;
    TKrvHMS hms;
    RefDateTimeToYMDHMS(RDT, CalendarType, ymd, hms);
    const std::int64_t year = ymd.FYear;
    char text[64];
    std::snprintf(text, sizeof text, "%s%04lld-%02d-%02dT%02d:%02d:%02d.%03d", year < 0 ? "-" : "",
                  static_cast<long long>(year < 0 ? -year : year), ymd.FMonth, ymd.FDay, hms.FHour, hms.FMinute,
                  hms.FSecond, hms.FMillisecond);
    return text;
}

QString RefDateToISOWeekText(TKrvRefDate RD, TKrvCalendarType CalendarType, bool BlankWhenZero)
{
    if (BlankWhenZero && RD == 0)
        return QString();
    std::int32_t isoYear = 0, week = 0;
    RefDateToISOWeek(RD, CalendarType, isoYear, week);
    TAsciiText t;
    t.Year(isoYear);
    t.Put("-W");
    t.Two(week);
    t.Put('-');
    t.Put(static_cast<char>('0' + RefDateToISODOW(RD)));
    return t.Text();
}

// ---------------------------------------------------------------------------------------------

namespace KrvDateConvert {

TEraFound ExtractEra(const QString &Text, const TKrvDateStrings &DateStrings)
{
    TEraFound found;
    const auto search = [&](std::initializer_list<QString> words, TEraKind kind) {
        for (const QString &word : words) {
            const qsizetype p = FindWord(Text, word);
            if (p >= 0) {
                found.Kind = kind;
                found.Position = p;
                found.Length = word.size();
                found.Rest = Trimmed(QString(Text).remove(p, word.size()));
                return true;
            }
        }
        return false;
    };
    if (search({QStringLiteral("BCE"), QStringLiteral("BC"), DateStrings.StrBCE}, ekBC)
        || search({QStringLiteral("CE"), QStringLiteral("AD"), DateStrings.StrCE}, ekAD))
        return found;
    found.Rest = Trimmed(Text);
    return found;
}

QString RemoveDayNames(const QString &Text, const TFormatSettings &S)
{
    const TMonthNameSpans months(Text, S);
    for (const auto *names : {&S.LongDayNames, &S.ShortDayNames}) {
        for (int i = 1; i <= 7; ++i) {
            const QString &name = (*names)[i];
            const bool alsoMonth = IsMonthName(name, S);
            for (qsizetype p = FindWord(Text, name); p >= 0; p = FindWord(Text, name, p + 1)) {
                if (months.InsideLonger(p, name.size()))
                    continue;
                const QString rest = QString(Text).remove(p, name.size());
                if (alsoMonth && !months.AnyApartFrom(p, name.size()) && DigitRuns(rest) < 3)
                    continue;
                return rest;
            }
        }
    }
    return Text;
}

QString MonthNamesToNumbers(const QString &Text, const TFormatSettings &S)
{
    return MonthNamesToNumbers(Text, S, QString());
}

QString MonthNamesToNumbers(const QString &Text, const TFormatSettings &S, const QString &Mark)
{
    for (const auto *names : {&S.LongMonthNames, &S.ShortMonthNames}) {
        for (int i = 1; i <= 12; ++i) {
            const QString &name = (*names)[i];
            const qsizetype p = FindWord(Text, name);
            if (p < 0)
                continue;
            const qsizetype end = p + name.size();
            QString number = Mark + QString::number(i);
            if (p > 0 && Text.at(p - 1).isDigit())
                number.prepend(u' ');
            if (end < Text.size() && Text.at(end).isDigit())
                number.append(u' ');
            return Text.left(p) + number + Text.mid(end);
        }
    }
    return Text;
}

TAmPm ExtractAMPM(const QString &Text, const TFormatSettings &S, bool AllowFirst, QString &Rest)
{
    const QString t = Trimmed(Text);
    // Locales write their markers with no-break spaces ("p.\u00A0m."); a typed blank matches them.
    const auto blanksAsSpaces = [](QString s) {
        for (QChar &c : s) {
            if (c.isSpace())
                c = u' ';
        }
        return s;
    };
    const QString plain = blanksAsSpaces(t);
    const auto search = [&](std::initializer_list<QString> markers) {
        for (const QString &marker : markers) {
            if (marker.isEmpty())
                continue;
            const qsizetype p = plain.indexOf(blanksAsSpaces(marker), 0, Qt::CaseInsensitive);
            if (p >= 0) {
                Rest = QString(t).remove(p, marker.size());
                return true;
            }
        }
        return false;
    };
    const QString am = S.TimeAMString.toLower();
    const QString pm = S.TimePMString.toLower();
    if (search({QStringLiteral("am"), QStringLiteral("a.m."), QStringLiteral("a.m"), am,
                AllowFirst ? am.left(1) : QString()}))
        return apAM;
    if (search({QStringLiteral("pm"), QStringLiteral("p.m."), QStringLiteral("p.m"), pm,
                AllowFirst ? pm.left(1) : QString()}))
        return apPM;
    Rest = t;
    return apNone;
}

} // namespace KrvDateConvert

// ---------------------------------------------------------------------------------------------

void TextToYMD(const QString &Text, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
               TKrvYearImplied YearImplied, TKrvCalendarType CalendarType, TKrvYMD &YMD)
{
    YMD = TKrvYMD(0, 0, -1);
    QString t = Trimmed(WithoutFormatMarks(Text));
    if (t.isEmpty())
        return;
    const TKrvYMD today = TodayIn(CalendarType);
    const std::int64_t todayRD = YMDToRefDate(today, CalendarType);
    const auto isWord = [&](const QString &word) { return !word.isEmpty() && t.compare(word, Qt::CaseInsensitive) == 0; };
    if (isWord(DateStrings.StrToday) || isWord(DateStrings.StrYesterday) || isWord(DateStrings.StrTomorrow)) {
        const std::int64_t offset = isWord(DateStrings.StrToday) ? 0 : (isWord(DateStrings.StrYesterday) ? -1 : 1);
        YMD = RefDateToYMD(static_cast<TKrvRefDate>(todayRD + offset), CalendarType);
        return;
    }
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        Extended v = 0;
        if (TextToFloat(t.mid(1), S, v) && std::isfinite(v)) {
            const Extended target = static_cast<Extended>(todayRD) + std::floor(t.startsWith(u'-') ? -v : v);
            if (target >= Int32Min && target <= Int32Max)
                YMD = RefDateToYMD(static_cast<TKrvRefDate>(target), CalendarType);
        }
        return;
    }

    const TEraFound era = ExtractEra(t, DateStrings);
    t = Trimmed(RemoveDayNames(era.Rest, S));
    if (t.isEmpty())
        return;
    if (AllDigits(t)) {
        DigitTextToYMDFrom(t, S, YearImplied, today, YMD);
        return;
    }

    // A month given by its name is the month wherever it stands ("15 Dec 1582" under a
    // month-first order too); its number carries a mark (a private-use character, which no
    // trimming or separator touches) through the splitting below.
    const QChar monthMark(u'\xE000');
    t = Trimmed(MonthNamesToNumbers(t, S, QString(monthMark)));
    const QChar sep = S.DateSeparator;
    for (QChar &c : t) {
        if (c == u'-' || c == u' ' || c == u'/' || c == u'\\' || c == u'.' || c == u',' || c.isSpace())
            c = sep;
    }
    const QString doubled(2, sep);
    while (t.contains(doubled))
        t.replace(doubled, QString(sep));
    if (t.startsWith(sep))
        t.remove(0, 1);
    if (t.endsWith(sep))
        t.chop(1);

    QStringList parts = t.split(sep);
    const qsizetype count = std::min<qsizetype>(parts.size(), 3);
    qsizetype monthPart = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].startsWith(monthMark)) {
            parts[i].remove(0, 1);
            if (i < count)
                monthPart = i;
        }
    }
    std::int32_t numbers[3] = {0, 0, 0};
    for (qsizetype i = 0; i < count; ++i) {
        if (!TextToInt(parts.at(i), S, numbers[i]))
            return;
    }
    const TKrvDateOrder order = DateOrderOf(S.ShortDateFormat);
    TKrvYMD ymd;
    if (monthPart >= 0 && count >= 2) {
        // The other numbers are the day and, of three, the year: the one written with three or
        // more digits or above 31, else the one the order puts first (year-first) or last.
        qsizetype other[2] = {-1, -1};
        for (qsizetype i = 0, n = 0; i < count; ++i)
            if (i != monthPart)
                other[n++] = i;
        ymd.FMonth = numbers[monthPart];
        if (count == 2) {
            ymd.FDay = numbers[other[0]];
            CompleteFromToday(ymd, today, true, YearImplied);
        } else {
            const auto looksLikeYear = [&](qsizetype i) {
                return Trimmed(parts.at(i)).size() >= 3 || numbers[i] > 31 || numbers[i] < 1;
            };
            qsizetype yearIndex = order == kdoYMD ? other[0] : other[1];
            if (looksLikeYear(other[0]) != looksLikeYear(other[1]))
                yearIndex = looksLikeYear(other[0]) ? other[0] : other[1];
            ymd.FYear = numbers[yearIndex];
            ymd.FDay = numbers[yearIndex == other[0] ? other[1] : other[0]];
            if (era.Kind == ekNone && Trimmed(parts.at(yearIndex)).size() < 3)
                ymd.FYear = ExpandTwoDigitYear(ymd.FYear, S, YearImplied);
        }
    } else if (count == 1) {
        ymd.FDay = numbers[0];
        CompleteFromToday(ymd, today, false, YearImplied);
    } else if (count == 2) {
        if (order == kdoMDY || order == kdoYMD) {
            ymd.FMonth = numbers[0];
            ymd.FDay = numbers[1];
        } else {
            ymd.FDay = numbers[0];
            ymd.FMonth = numbers[1];
        }
        CompleteFromToday(ymd, today, true, YearImplied);
    } else {
        qsizetype yearIndex = 2;
        if (order != kdoYMD && Trimmed(parts.at(0)).size() >= 3) {
            // A first number of three or more digits is no day or month: the text is written year
            // first, as ISO 8601 dates are ("2024-02-29" under a day-first region too).
            ymd = TKrvYMD(numbers[0], numbers[1], numbers[2]);
            yearIndex = 0;
        } else if (order == kdoDMY) {
            ymd = TKrvYMD(numbers[2], numbers[1], numbers[0]);
        } else if (order == kdoMDY) {
            ymd = TKrvYMD(numbers[2], numbers[0], numbers[1]);
        } else {
            ymd = TKrvYMD(numbers[0], numbers[1], numbers[2]);
            yearIndex = 0;
        }
        if (era.Kind == ekNone && Trimmed(parts.at(yearIndex)).size() < 3)
            ymd.FYear = ExpandTwoDigitYear(ymd.FYear, S, YearImplied);
    }
    if (era.Kind == ekBC && ymd.FYear > 0)
        ymd.FYear = 1 - ymd.FYear;
    YMD = ymd;
}

void TextToYMD(const QString &Text, TKrvYearImplied YearImplied, TKrvCalendarType CalendarType, TKrvYMD &YMD)
{
    TextToYMD(Text, RegionalFormatSettings(), DefaultDateStrings(), YearImplied, CalendarType, YMD);
}

void DigitTextToYMD(const QString &Text, const TFormatSettings &S, TKrvYearImplied YearImplied, TKrvYMD &YMD)
{
    DigitTextToYMDFrom(Trimmed(Text), S, YearImplied, TodayAsYMD(), YMD);
}

bool TextToDate(const QString &Text, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
                TKrvYearImplied YearImplied, TDateTime &DT)
{
    TKrvYMD ymd;
    TextToYMD(Text, S, DateStrings, YearImplied, krvGregorian, ymd);
    return TryEncodeDate(ymd.FYear, ymd.FMonth, ymd.FDay, DT);
}

bool TextToDate(const QString &Text, TKrvYearImplied YearImplied, TDateTime &DT)
{
    return TextToDate(Text, RegionalFormatSettings(), DefaultDateStrings(), YearImplied, DT);
}

TDateTime DigitTextToDate(const QString &Text, TKrvYearImplied YearImplied)
{
    TFormatSettings S = RegionalFormatSettings();
    S.ShortDateFormat = QStringLiteral("YYYYMMDD");
    TKrvYMD ymd;
    DigitTextToYMD(Text, S, YearImplied, ymd);
    TKrvRefDate rd = 0;
    if (!ValidRefDateOf(ymd, krvGregorian, rd))
        return 0;
    return RefDateToDateTime(rd);
}

bool TextToRefDate(const QString &Text, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
                   TKrvYearImplied YearImplied, TKrvCalendarType CalendarType, TKrvRefDate &RD)
{
    TKrvYMD ymd;
    TextToYMD(Text, S, DateStrings, YearImplied, CalendarType, ymd);
    return ValidRefDateOf(ymd, CalendarType, RD);
}

bool TextToRefDate(const QString &Text, TKrvYearImplied YearImplied, TKrvCalendarType CalendarType, TKrvRefDate &RD)
{
    return TextToRefDate(Text, RegionalFormatSettings(), DefaultDateStrings(), YearImplied, CalendarType, RD);
}

void SplitDateTimeText(const QString &Text, const TKrvDateStrings &DateStrings, TKrvDateSeparationType SeparationType,
                       QString &DateText, QString &TimeText)
{
    QString t = Trimmed(Text);
    DateText = t;
    TimeText.clear();
    if (t.isEmpty())
        return;
    if (SeparationType == dstEra) {
        const TEraFound era = ExtractEra(t, DateStrings);
        if (era.Kind != ekNone) {
            // Cut the text that lost its era word where the word stood; the era is named again by
            // its standard word, which every reader knows.
            const QString rest = QString(t).remove(era.Position, era.Length);
            DateText = Trimmed(rest.left(era.Position)) + (era.Kind == ekBC ? QStringLiteral("BC") : QStringLiteral("AD"));
            TimeText = Trimmed(rest.mid(era.Position));
            return;
        }
        SeparationType = dstSpace;
    }
    if (SeparationType == dstSpace) {
        // Runs of blanks count as one, so that a doubled space does not make an empty word.
        QString words;
        for (const QChar c : t) {
            if (c.unicode() <= 32) {
                if (!words.endsWith(u' '))
                    words += u' ';
            } else {
                words += c;
            }
        }
        const qsizetype s1 = words.indexOf(u' ');
        const qsizetype s2 = s1 < 0 ? -1 : words.indexOf(u' ', s1 + 1);
        const qsizetype s3 = s2 < 0 ? -1 : words.indexOf(u' ', s2 + 1);
        if (s3 < 0)
            return;
        DateText = words.left(s3);
        TimeText = Trimmed(words.mid(s3 + 1));
        return;
    }
    const qsizetype space = t.indexOf(u' ');
    if (space < 0)
        return;
    DateText = Trimmed(t.left(space));
    TimeText = Trimmed(t.mid(space + 1));
}

bool TextToRefDateTime(const QString &Text, const TFormatSettings &S, const TKrvDateStrings &DateStrings,
                       const TKrvTimeStrings &TimeStrings, bool AllowFirst, TKrvYearImplied YearImplied,
                       TKrvDateSeparationType SeparationType, TKrvCalendarType CalendarType, TKrvRefDateTime &RDT)
{
    RDT = 0;
    TKrvRefDate rd = 0;
    TDateTime t = 0;
    const auto read = [&](const QString &dateText, const QString &timeText) {
        return TextToRefDate(dateText, S, DateStrings, YearImplied, CalendarType, rd)
               && TextToTime(timeText, S, TimeStrings, AllowFirst, t);
    };
    bool ok = false;
    const QString trimmed = Trimmed(Text);
    const TEraFound era = SeparationType == dstEra ? ExtractEra(trimmed, DateStrings) : TEraFound();
    if (era.Kind != ekNone && DateOrderOf(S.ShortDateFormat) == kdoYMD) {
        // Year first, the era word follows the year and the month and day come after it
        // (‘44 BC Mar 15 14:30’, ‘44 BC/03/15 14:30’): the date is the shortest text from the
        // start, past the era word and ending at a blank, that holds three numbers (a month name
        // counting as one) and reads as a date; the rest is the time.
        const qsizetype from = era.Position + era.Length;
        for (qsizetype b = from; !ok && b <= trimmed.size(); ++b) {
            if (b < trimmed.size() && trimmed.at(b).unicode() > 32)
                continue;
            if (b < trimmed.size() && b + 1 < trimmed.size() && trimmed.at(b + 1).unicode() <= 32)
                continue; // one try per run of blanks
            const QString dateText = trimmed.left(b);
            // Two numbers alone make a date of this year: a date here has its year, month and day.
            const QString numbers =
                MonthNamesToNumbers(RemoveDayNames(ExtractEra(dateText, DateStrings).Rest, S), S);
            if (DigitRuns(numbers) >= 3 && TextToRefDate(dateText, S, DateStrings, YearImplied, CalendarType, rd)) {
                ok = TextToTime(trimmed.mid(b), S, TimeStrings, AllowFirst, t);
                break;
            }
        }
    } else {
        QString dateText, timeText;
        SplitDateTimeText(Text, DateStrings, SeparationType, dateText, timeText);
        ok = read(dateText, timeText);
    }
    if (!ok)
        return false;
    RDT = ComposeDayAndTime(rd, t);
    return true;
}

// ---------------------------------------------------------------------------------------------

TKrvHMS TextToHMS(const QString &Text, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool AllowFirst)
{
    TKrvHMS hms;
    if (!TryTextToHMS(Text, S, TimeStrings, AllowFirst, hms))
        return TKrvHMS();
    return hms;
}

bool TryTextToHMS(const QString &Text, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool AllowFirst,
                  TKrvHMS &HMS)
{
    HMS = TKrvHMS();
    QString t = Trimmed(WithoutFormatMarks(Text));
    if (t.isEmpty())
        return false;
    const auto isWord = [&](const QString &word) { return !word.isEmpty() && t.compare(word, Qt::CaseInsensitive) == 0; };
    if (isWord(TimeStrings.StrNoon)) {
        HMS = TKrvHMS(12, 0, 0, 0);
        return true;
    }
    if (isWord(TimeStrings.StrMidnight))
        return true;
    if (isWord(TimeStrings.StrNow)) {
        HMS = NowAsHMS();
        return true;
    }
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        Extended hours = 0;
        if (!TextToFloat(t.mid(1), S, hours) || !std::isfinite(hours))
            return false;
        // Only the time of day matters, so the sum is taken round the clock from now.
        const Extended x = NowAsHMS().TimeValue() + (t.startsWith(u'-') ? -hours : hours) / 24;
        const Extended f = x - std::floor(x);
        HMS = TKrvHMS::Create(static_cast<double>(f));
        return true;
    }

    QString rest;
    const TAmPm amPm = ExtractAMPM(t, S, AllowFirst, rest);
    t = Trimmed(rest);
    if (t.isEmpty())
        return false;
    TKrvHMS hms;
    if (AllDigits(t))
        hms = DigitTextToHMS(t, S);
    else if (!SeparatedTextToHMS(t, S, hms))
        return false;
    if (amPm == apAM && hms.FHour == 12)
        hms.FHour = 0;
    else if (amPm == apPM && hms.FHour < 12)
        hms.FHour += 12;
    if (hms.FHour == 24 && hms.FMinute == 0 && hms.FSecond == 0)
        return true; // 24:00 is the midnight that ends the day
    HMS = hms;
    return true;
}

TKrvHMS TextToHMS(const QString &Text, bool AllowFirst)
{
    return TextToHMS(Text, RegionalFormatSettings(), DefaultTimeStrings(), AllowFirst);
}

bool TextToTime(const QString &Text, const TFormatSettings &S, const TKrvTimeStrings &TimeStrings, bool AllowFirst,
                TDateTime &T)
{
    const TKrvHMS hms = TextToHMS(Text, S, TimeStrings, AllowFirst);
    return TryEncodeTime(hms.FHour, hms.FMinute, hms.FSecond, hms.FMillisecond, T);
}

bool TextToTime(const QString &Text, bool AllowFirst, TDateTime &T)
{
    return TextToTime(Text, RegionalFormatSettings(), DefaultTimeStrings(), AllowFirst, T);
}

// ---------------------------------------------------------------------------------------------

TKrvYMD AccessTextToYMD(const QString &Text)
{
    const QString t = Trimmed(TrimChars(Trimmed(Text), u"#"));
    const TKrvYMD today = TodayAsYMD();
    TKrvYMD ymd;
    const qsizetype s1 = t.indexOf(u'/');
    const qsizetype s2 = s1 < 0 ? -1 : t.indexOf(u'/', s1 + 1);
    if (s1 < 0) {
        ymd.FDay = RegionalInt(t);
        ymd.FMonth = today.FMonth;
        ymd.FYear = today.FYear;
    } else if (s2 < 0) {
        ymd.FMonth = RegionalInt(t.left(s1));
        ymd.FDay = RegionalInt(t.mid(s1 + 1));
        ymd.FYear = today.FYear;
    } else {
        ymd.FMonth = RegionalInt(t.left(s1));
        ymd.FDay = RegionalInt(t.mid(s1 + 1, s2 - s1 - 1));
        ymd.FYear = RegionalInt(t.mid(s2 + 1));
    }
    return ymd;
}

// A "-" in front of the year is its sign, not a field separator: the writers give year −44 as
// ‘-044-03-15’.
TKrvYMD SQLTextToYMD(const QString &Text)
{
    QString t = TrimChars(Trimmed(Text), u"{}dD '");
    const bool negative = t.startsWith(u'-') && t.indexOf(u'-', 1) > 0;
    if (negative)
        t.remove(0, 1);
    const TKrvYMD today = TodayAsYMD();
    TKrvYMD ymd;
    const qsizetype s1 = t.indexOf(u'-');
    const qsizetype s2 = s1 < 0 ? -1 : t.indexOf(u'-', s1 + 1);
    if (s1 < 0) {
        ymd.FDay = RegionalInt(t);
        ymd.FMonth = today.FMonth;
        ymd.FYear = today.FYear;
        return ymd;
    }
    ymd.FYear = RegionalInt(t.left(s1));
    if (negative)
        ymd.FYear = Negated(ymd.FYear);
    if (s2 < 0) {
        ymd.FMonth = RegionalInt(t.mid(s1 + 1));
        ymd.FDay = 1;
    } else {
        ymd.FMonth = RegionalInt(t.mid(s1 + 1, s2 - s1 - 1));
        ymd.FDay = RegionalInt(t.mid(s2 + 1));
    }
    return ymd;
}

// The seconds may carry a fraction after a point (‘05.250’), as the time and time-stamp escapes
// allow; it is cut off before the whole seconds are read, so that a regional thousand separator "."
// cannot join the two.
TKrvHMS SQLTextToHMS(const QString &Text)
{
    const QString t = TrimChars(Trimmed(Text), u"{}tT '");
    const QStringList parts = t.split(u':');
    TKrvHMS hms;
    hms.FHour = RegionalInt(parts.at(0));
    if (parts.size() > 1)
        hms.FMinute = RegionalInt(parts.at(1));
    if (parts.size() > 2) {
        const QString &seconds = parts.at(2);
        const qsizetype point = seconds.indexOf(u'.');
        hms.FSecond = RegionalInt(point < 0 ? seconds : seconds.left(point));
        if (point >= 0) {
            const QString fraction = Trimmed(seconds.mid(point + 1));
            if (AllDigits(fraction))
                hms.FMillisecond = RegionalInt(QString(fraction + QStringLiteral("00")).left(3));
        }
    }
    return hms;
}

void SQLTextToYMDHMS(const QString &Text, TKrvYMD &YMD, TKrvHMS &HMS)
{
    const QString t = TrimChars(Trimmed(Text), u"{}tsTS '");
    const qsizetype space = t.indexOf(u' ');
    if (space >= 0) {
        YMD = SQLTextToYMD(t.left(space));
        HMS = SQLTextToHMS(t.mid(space + 1));
    } else if (!t.contains(u'-')) {
        YMD = TKrvYMD();
        HMS = SQLTextToHMS(t);
    } else {
        YMD = SQLTextToYMD(t);
        HMS = TKrvHMS();
    }
}

bool TimeStampTextToYMDHMS(const QString &Text, TKrvYMD &YMD, TKrvHMS &HMS)
{
    YMD = TKrvYMD();
    HMS = TKrvHMS();
    const qsizetype n = Text.size();
    const auto at = [&](qsizetype from1, qsizetype count) { return RegionalInt(Text.mid(from1 - 1, count)); };
    if (n >= 4)
        YMD.FYear = at(1, 4);
    if (n >= 6)
        YMD.FMonth = at(5, 2);
    if (n >= 8)
        YMD.FDay = at(7, 2);
    if (n >= 11)
        HMS.FHour = at(10, 2);
    if (n >= 13)
        HMS.FMinute = at(12, 2);
    if (n >= 15)
        HMS.FSecond = at(14, 2);
    if (n >= 18)
        HMS.FMillisecond = at(16, 3);
    return YMD.FYear > 0 && YMD.FMonth > 0 && YMD.FDay > 0;
}

namespace {
// An optional sign and ASCII digits, nothing else: the strict integer reading of fixed fields.
bool StrictInt(QStringView text, std::int32_t &value)
{
    value = 0;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    if (i >= text.size())
        return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
        if (v > Int32Max + 1)
            return false;
    }
    v = negative ? -v : v;
    if (!FitsRefDate(v))
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}
} // namespace

bool ISOTextToYMDHMS(const QString &Text, TKrvYMD &YMD, TKrvHMS &HMS)
{
    YMD = TKrvYMD();
    HMS = TKrvHMS();
    if (Text.size() < 23)
        return false;
    const QStringView date = QStringView(Text).left(10);
    const QStringView time = QStringView(Text).mid(11);
    TKrvYMD ymd;
    TKrvHMS hms;
    if (!StrictInt(date.mid(0, 4), ymd.FYear) || !StrictInt(date.mid(5, 2), ymd.FMonth)
        || !StrictInt(date.mid(8, 2), ymd.FDay) || !StrictInt(time.mid(0, 2), hms.FHour)
        || !StrictInt(time.mid(3, 2), hms.FMinute) || !StrictInt(time.mid(6, 2), hms.FSecond)
        || !StrictInt(time.mid(9, 3), hms.FMillisecond))
        return false;
    if (!ValidYMD(ymd) || !hms.ValidTimeOfDay())
        return false;
    YMD = ymd;
    HMS = hms;
    return true;
}

// A "-" in front of the year is its sign: every other "-" only groups the text.
bool ISOWeekTextToRefDate(const QString &Text, TKrvCalendarType CalendarType, TKrvRefDate &RD)
{
    RD = 0;
    QString t = Trimmed(Text.toUpper());
    const bool negative = t.startsWith(u'-');
    t = Trimmed(t.remove(u'-'));
    const qsizetype w = t.indexOf(u'W');
    if (t.isEmpty() || w < 0)
        return false;
    const TFormatSettings &regional = RegionalFormatSettings();
    std::int32_t year = 0, week = 0, dow = 0;
    if (!TextToInt(t.left(w), regional, year))
        return false;
    const QString rest = t.mid(w + 1);
    if (rest.size() < 2)
        return false;
    if (!TextToInt(rest.right(1), regional, dow) || dow < 1 || dow > 7)
        return false;
    if (!TextToInt(rest.chopped(1), regional, week))
        return false;
    if (negative)
        year = Negated(year);
    // Week 0 gives the Monday before week 1 without leaving the range of the year; the weeks are
    // added in 64 bits so that a huge week number fails rather than wrapping round.
    const std::int64_t yearStart = CalendarType == krvJulian ? KrvCalendarDetail::JulianDays(year, 1, 1)
                                                             : KrvCalendarDetail::GregorianDays(year, 1, 1);
    if (!FitsRefDate(yearStart - 7) || !FitsRefDate(yearStart + 7))
        return false;
    const std::int64_t rd = std::int64_t{ISOWeekToRefDate(year, 0, CalendarType)} + std::int64_t{week} * 7 + dow - 1;
    if (!FitsRefDate(rd))
        return false;
    RD = static_cast<TKrvRefDate>(rd);
    return true;
}
