/*
 * Tests the duration record TKrvDuration, its year-month-day counterpart, and the functions that
 * turn durations into text and read text back. The helpers at the top do three jobs: Ms and FromMs
 * build lengths from plain millisecond counts, ExpectFields and ExpectNormalised check the stored
 * sign and fields, and Text fixes US settings and English words so each case varies only the
 * display and the decimals. LanguageGuard swaps the global DefaultLanguage for one scope and
 * restores it, so tests that depend on the language do not leak into later tests. The tests run
 * from the record, through displays and unit words, to writing and reading, then full round trips,
 * and end with random and extreme input that must always yield a normalised record.
 */
#include "KrvCalendarDurations.h"
#include "KrvCalendarTools.h"
#include "KrvGlobals.h"
#include "KrvRegionalSettings.h"

#include "FormattersTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The int32 limits. The day count saturates at kMaxInt, and kMinInt fields drive Encode past its
// range.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// Milliseconds of a length, counted out plainly: the yardstick the records are checked against.
constexpr std::int64_t Ms(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                          std::int64_t milliseconds)
{
    // Example: Ms(1, 2, 3, 4, 250) gives ((24 + 2) * 60 + 3) * 60 + 4 = 93784 s, which is 93784250
    // ms. The arithmetic is 64-bit, so lengths of many thousand days do not overflow.
    return (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

// Converts UTF-8 literals into QString, which the non-ASCII texts in the reading and robustness
// tests need.
QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// US settings write "." as the decimal point and "," between thousands; the German settings on the
// next line use the reverse, as the ShowThousands and separator cases check.
TFormatSettings Us() { return LocaleFormatSettings(QStringLiteral("en_US")); }
TFormatSettings German() { return LocaleFormatSettings(QStringLiteral("de_DE")); }

// The English words written out here rather than taken from the string table, so that the texts
// below do not follow a translation.
TKrvDurationStrings EnglishWords()
{
    // The aggregate order is days, weeks, hours, minutes, seconds, milliseconds: the day word
    // comes before the week word, unlike the TKrvDurationType order, which starts at weeks.
    return {Q("days"), Q("weeks"), Q("hours"), Q("mins"), Q("secs"), Q("msecs")};
}

// A duration of a signed number of milliseconds, built by Encode from whole days and the rest.
TKrvDuration FromMs(std::int64_t ms)
{
    // The magnitude is split into whole days and a remainder below 86400000, so each part fits an
    // int32 even for 999999 days. Example: -93784250 ms becomes 1 day and a rest of 7384250, and
    // Encode(-1, 0, 0, 0, -7384250) receives both parts with the same sign.
    const std::int64_t a = ms < 0 ? -ms : ms;
    const auto days = static_cast<std::int32_t>(a / Ms(1, 0, 0, 0, 0));
    const auto rest = static_cast<std::int32_t>(a % Ms(1, 0, 0, 0, 0));
    TKrvDuration d;
    if (ms < 0)
        d.Encode(-days, 0, 0, 0, -rest);
    else
        d.Encode(days, 0, 0, 0, rest);
    return d;
}

// The expected state of a record: the sign is held apart, and every other field holds a magnitude.
struct Fields {
    bool negative;
    std::int32_t days, hours, minutes, seconds, milliseconds;
};

// Also requires the record to hold a value, so a null record never matches expected fields.
void ExpectFields(const TKrvDuration &d, const Fields &f)
{
    EXPECT_FALSE(d.IsNull());
    EXPECT_EQ(d.FNegative, f.negative);
    EXPECT_EQ(d.FDays, f.days);
    EXPECT_EQ(d.FHours, f.hours);
    EXPECT_EQ(d.FMinutes, f.minutes);
    EXPECT_EQ(d.FSeconds, f.seconds);
    EXPECT_EQ(d.FMilliseconds, f.milliseconds);
}

// The ranges of a normalised record. Every field is non-negative because the sign lives only in
// FNegative, and hours, minutes, seconds and milliseconds stay below the size of the next unit.
void ExpectNormalised(const TKrvDuration &d)
{
    EXPECT_FALSE(d.IsNull());
    EXPECT_GE(d.FDays, 0);
    EXPECT_TRUE(d.FHours >= 0 && d.FHours <= 23) << d.FHours;
    EXPECT_TRUE(d.FMinutes >= 0 && d.FMinutes <= 59) << d.FMinutes;
    EXPECT_TRUE(d.FSeconds >= 0 && d.FSeconds <= 59) << d.FSeconds;
    EXPECT_TRUE(d.FMilliseconds >= 0 && d.FMilliseconds <= 999) << d.FMilliseconds;
}

// The three false flags are ShowThousands, BlankWhenZero and Trim, in that order; the cases in
// FlagsSeparatorsAndSettings set each one in turn.
QString Text(const TKrvDuration &d, TKrvDurationDisplay display, int decimals, bool addUnits = false)
{
    return DurationToText(d, display, Us(), false, false, false, u':', decimals, addUnits, EnglishWords());
}

// 22 displays. The display test treats the value 22 as unknown, and the robustness test goes on to
// 24.
constexpr TKrvDurationDisplay kAllDisplays[] = {
    ddAll, ddD,  ddDH, ddDHM, ddDHMS,   ddDHMSmsec, ddH, ddHM, ddHMS,  ddHMSmsec,  ddM,
    ddMS,  ddMSmsec, ddS, ddSmsec, ddmsec, ddW,   ddWD, ddWDH, ddWDHM, ddWDHMS, ddWDHMSmsec};

// Swaps the global DefaultLanguage for the life of the guard and restores the saved value in the
// destructor. Copying is deleted, so the saved language is restored only once.
class LanguageGuard {
public:
    explicit LanguageGuard(TKrvLanguage language) : FSaved(DefaultLanguage) { DefaultLanguage = language; }
    ~LanguageGuard() { DefaultLanguage = FSaved; }
    LanguageGuard(const LanguageGuard &) = delete;
    LanguageGuard &operator=(const LanguageGuard &) = delete;

private:
    TKrvLanguage FSaved;
};

// ---------------------------------------------------------------------------------------------
// The record

// clang-format off
TEST(Duration, CreateNormalisesAndRoundsSecondsToMilliseconds)
{
    // Create takes whole days, hours and minutes and fractional seconds. The seconds are rounded
    // to the millisecond, and the signed sum is normalised. Example: 1 day and -36 hours give -12
    // hours, stored as negative with 12 hours. Infinite seconds clamp to the int32 maximum of
    // seconds.
    struct Case { const char *name; std::int32_t d, h, m; double s; Fields expected; };
    const Case cases[] = {
        {"25 hours",                 0, 25, 0,    0,      {false, 1, 1, 0, 0, 0}},
        {"90.5 seconds",             0, 0,  0,    90.5,   {false, 0, 0, 1, 30, 500}},
        {"1 d 2 h 3 min 4.25 s",     1, 2,  3,    4.25,   {false, 1, 2, 3, 4, 250}},
        {"1500 minutes",             0, 0,  1500, 0,      {false, 1, 1, 0, 0, 0}},
        // 62.5 and 187.5 ms are exact binary fractions, so the tie really is a tie.
        {"half ms rounds to even 62",  0, 0, 0,   0.0625, {false, 0, 0, 0, 0, 62}},
        {"half ms rounds to even 188", 0, 0, 0,   0.1875, {false, 0, 0, 0, 0, 188}},
        {"negative seconds",         0, 0,  0,    -1.5,   {true,  0, 0, 0, 1, 500}},
        {"hours outweigh the day",   1, -36, 0,   0,      {true,  0, 12, 0, 0, 0}},
        {"NaN seconds count as 0",   0, 1,  0,    std::nan(""), {false, 0, 1, 0, 0, 0}},
        // 2147483647 s = 24855 days 3:14:07.
        {"infinite seconds clamp",   0, 0,  0,    INFINITY, {false, 24855, 3, 14, 7, 0}},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside the loop body.
        SCOPED_TRACE(c.name);
        ExpectFields(TKrvDuration::Create(c.d, c.h, c.m, c.s), c.expected);
    }
}

TEST(Duration, EncodeKeepsTheSignApartFromTheMagnitude)
{
    // Encode adds the signed fields into one total and keeps only its sign in FNegative. Example:
    // 2 days and -49 hours give 48 - 49 = -1 hour. Totals beyond kMaxInt days, in either
    // direction, saturate to kMaxInt days with the smaller fields zero.
    struct Case { const char *name; std::int32_t d, h, m, s, ms; Fields expected; };
    const Case cases[] = {
        {"a day of milliseconds",   0, 0, 0, 0, 86400000,   {false, 1, 0, 0, 0, 0}},
        {"59 s and 1000 ms",        0, 0, 0, 59, 1000,      {false, 0, 0, 1, 0, 0}},
        {"minus one hour",          0, -1, 0, 0, 0,         {true,  0, 1, 0, 0, 0}},
        {"2 days less 49 hours",    2, -49, 0, 0, 0,        {true,  0, 1, 0, 0, 0}},
        {"all fields negative",     -1, -2, -3, -4, -5,     {true,  1, 2, 3, 4, 5}},
        {"largest day count",       kMaxInt, 23, 59, 59, 999, {false, kMaxInt, 23, 59, 59, 999}},
        {"beyond it saturates",     kMaxInt, 24, 0, 0, 0,   {false, kMaxInt, 0, 0, 0, 0}},
        {"smallest fields",         kMinInt, kMinInt, kMinInt, kMinInt, kMinInt, {true, kMaxInt, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDuration d;
        d.Encode(c.d, c.h, c.m, c.s, c.ms);
        ExpectFields(d, c.expected);
        std::int32_t days, hours, minutes, seconds, milliseconds;
        // Decode returns the stored magnitudes, so a negative record decodes to positive fields,
        // as the all-negative case shows.
        d.Decode(days, hours, minutes, seconds, milliseconds);
        EXPECT_EQ(days, c.expected.days);
        EXPECT_EQ(milliseconds, c.expected.milliseconds);
    }
}
// clang-format on

TEST(Duration, LengthsInEveryUnitAgreeWithPlainArithmetic)
{
    // 1 day 2 h 3 min is 26.05 h, 1563 min and 93780 s. The day and week cases compare against the
    // same long double division rather than a rounded literal.
    const TKrvDuration d = TKrvDuration::Create(1, 2, 3, 0);
    EXPECT_EQ(d.TotalMilliseconds(), 93780000);
    EXPECT_EQ(d.AsMilliseconds(), 93780000.0L);
    EXPECT_EQ(d.AsSeconds(), 93780.0L);
    EXPECT_EQ(d.AsMinutes(), 1563.0L);
    EXPECT_EQ(d.AsHours(), 26.05L);
    EXPECT_EQ(d.AsDays(), 93780000.0L / 86400000.0L);
    EXPECT_EQ(d.AsWeeks(), 93780000.0L / 604800000.0L);

    TKrvDuration n;
    // -1.5 days stores the flag and the magnitude 1 day 12 h apart, while the As* readers give the
    // signed value back.
    n.SetAsDays(-1.5L);
    ExpectFields(n, {true, 1, 12, 0, 0, 0});
    EXPECT_EQ(n.AsHours(), -36.0L);
    EXPECT_EQ(n.AsMilliseconds(), -129600000.0L);

    // clang-format off
    struct Case { const char *name; void (TKrvDuration::*set)(Extended); Extended x; Fields expected; };
    const Case cases[] = {
        {"2.5 weeks",          &TKrvDuration::SetAsWeeks,        2.5L,        {false, 17, 12, 0, 0, 0}},
        {"36 hours",           &TKrvDuration::SetAsHours,        36,          {false, 1, 12, 0, 0, 0}},
        {"90 minutes",         &TKrvDuration::SetAsMinutes,      90,          {false, 0, 1, 30, 0, 0}},
        {"3661.5 seconds",     &TKrvDuration::SetAsSeconds,      3661.5L,     {false, 0, 1, 1, 1, 500}},
        {"93780000 ms",        &TKrvDuration::SetAsMilliseconds, 93780000,    {false, 1, 2, 3, 0, 0}},
        {"-93784250 ms",       &TKrvDuration::SetAsMilliseconds, -93784250,   {true,  1, 2, 3, 4, 250}},
        {"a tenth of a ms",    &TKrvDuration::SetAsMilliseconds, 0.1L,        {false, 0, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDuration x;
        (x.*c.set)(c.x);
        ExpectFields(x, c.expected);
    }
    // Seconds with the milliseconds as their fraction: 4 s and 250 ms read as 4.25.
    EXPECT_DOUBLE_EQ(TKrvDuration::Create(0, 0, 0, 4.25).SecondsAndFraction(), 4.25);
}

// A day fraction within half a millisecond of a whole day rounds to that day: the day is counted,
// not dropped with the wrapped time of day.
TEST(Duration, FractionThatRoundsToAWholeDayCarriesTheDay)
{
    // clang-format off
    struct Case { const char *name; Extended days; Fields expected; };
    // 1e-10 of a day is about 0.0000086 ms, far below half a millisecond, so 1.9999999999 rounds
    // to 2 days. 0.6 ms short of 2 days is 86399999.4 ms into the day and stays at .999, while 0.4
    // ms short reaches 86399999.6 and rounds up to the whole day. At the largest day count the
    // rounded value saturates at kMaxInt.
    const Case cases[] = {
        {"1.9999999999",              1.9999999999L,  {false, 2, 0, 0, 0, 0}},
        {"0.9999999999",              0.9999999999L,  {false, 1, 0, 0, 0, 0}},
        {"-1.9999999999",             -1.9999999999L, {true,  2, 0, 0, 0, 0}},
        {"0.6 ms short of 2 days",    2 - 0.6L / 86400000, {false, 1, 23, 59, 59, 999}},
        {"0.4 ms short of 2 days",    2 - 0.4L / 86400000, {false, 2, 0, 0, 0, 0}},
        {"1.0000000001",              1.0000000001L,  {false, 1, 0, 0, 0, 0}},
        {"at the largest day count",  2147483647.9999999999L, {false, kMaxInt, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDuration d;
        d.SetAsDays(c.days);
        ExpectFields(d, c.expected);
    }
    TKrvDuration ms;
    // 86399999.6 ms rounds to 86400000, one whole day with no time left over.
    ms.SetAsMilliseconds(86399999.6L);
    ExpectFields(ms, {false, 1, 0, 0, 0, 0});
    // The reader normalises the same way.
    ExpectFields(TextToDuration(Q("1:23:59:59.9996"), Us(), EnglishWords(), u':'), {false, 2, 0, 0, 0, 0});
}

TEST(Duration, NonFiniteAndHugeLengthsStayInRange)
{
    // NaN reads as zero. Infinite and huge lengths of either sign saturate to kMaxInt days, with
    // the sign kept and the smaller fields zero.
    TKrvDuration d;
    d.SetAsDays(std::numeric_limits<Extended>::quiet_NaN());
    ExpectFields(d, {false, 0, 0, 0, 0, 0});
    d.SetAsDays(std::numeric_limits<Extended>::infinity());
    ExpectFields(d, {false, kMaxInt, 0, 0, 0, 0});
    d.SetAsDays(-std::numeric_limits<Extended>::infinity());
    ExpectFields(d, {true, kMaxInt, 0, 0, 0, 0});
    d.SetAsHours(1e300L);
    ExpectFields(d, {false, kMaxInt, 0, 0, 0, 0});
    d.SetAsMilliseconds(-1e4000L);
    ExpectFields(d, {true, kMaxInt, 0, 0, 0, 0});
}

TEST(Duration, NullMarkSignAndComparison)
{
    // A default-built record is null, a null record is not zero, and two null records compare
    // equal.
    TKrvDuration null1, null2;
    EXPECT_TRUE(null1.IsNull());
    EXPECT_FALSE(null1.IsZero());
    EXPECT_TRUE(null1 == null2);
    EXPECT_FALSE(null1 != null2);

    TKrvDuration zero;
    // Clear turns a null record into a zero value.
    zero.Clear();
    EXPECT_FALSE(zero.IsNull());
    EXPECT_TRUE(zero.IsZero());
    EXPECT_TRUE(null1 != zero);
    EXPECT_TRUE(zero != null1);

    // Only the exact mark "N" holds a value.
    TKrvDuration other = zero;
    // "n" differs from the exact mark, so the record reads as null although its fields are zero.
    other.FNull = Q("n");
    EXPECT_TRUE(other.IsNull());

    // The sign survives Clear and takes part in comparison; IsZero ignores it.
    TKrvDuration minus;
    minus.SetAsDays(-1.5L);
    TKrvDuration plus = 1.5; // the implicit conversion from days
    EXPECT_TRUE(plus != minus);
    // The conversion from 1.5 days gives the same record as 1 day 12 h built by Create.
    EXPECT_TRUE(plus == TKrvDuration::Create(1, 12, 0, 0));
    minus.Clear();
    EXPECT_TRUE(minus.FNegative);
    EXPECT_TRUE(minus.IsZero());
    // Comparison includes the sign, so a negative zero differs from a positive zero.
    EXPECT_TRUE(minus != zero);

    // SetNull(true) clears the fields and keeps the sign; SetNull(false) takes the fields as a value.
    TKrvDuration n = TKrvDuration::Create(1, 2, 3, 4);
    // The fields are cleared here, so TotalMilliseconds reads 0. The day count written directly
    // afterwards becomes the value once SetNull(false) runs.
    n.SetNull(true);
    EXPECT_TRUE(n.IsNull());
    EXPECT_EQ(n.TotalMilliseconds(), 0);
    n.FDays = 2;
    n.SetNull(false);
    ExpectFields(n, {false, 2, 0, 0, 0, 0});

    // A setter marks a null record as holding a value even when the field already has that value,
    // and never normalises.
    TKrvDuration s;
    s.SetHours(0);
    EXPECT_FALSE(s.IsNull());
    // Out-of-range values stay as written until AdjustDuration runs: 30 h becomes 1 day 6 h, and
    // 1500 ms becomes 1 s 500 ms.
    s.SetHours(30);
    s.SetMilliseconds(1500);
    EXPECT_EQ(s.Hours(), 30);
    EXPECT_EQ(s.Milliseconds(), 1500);
    s.AdjustDuration();
    ExpectFields(s, {false, 1, 6, 0, 1, 500});

    // Assign copies the sign and the fields, or the null state.
    TKrvDuration a;
    TKrvDuration src;
    src.SetAsDays(-2.25L);
    // Assign copies the sign with the fields, so the copy equals the negative source; a null
    // source then makes the target null with zero fields.
    a.Assign(src);
    EXPECT_TRUE(a == src);
    a.Assign(null1);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(a.TotalMilliseconds(), 0);

    // A null record reads as its fields.
    TKrvDuration raw;
    // Writing a field directly leaves the null mark unchanged, yet AsDays reads the field anyway.
    raw.FDays = 3;
    EXPECT_TRUE(raw.IsNull());
    EXPECT_EQ(raw.AsDays(), 3.0L);
}

TEST(YMDDuration, EncodeClearAndDistanceBetweenDates)
{
    // The year-month-day record starts null. Encode makes it hold a value, and Clear keeps it
    // holding a value with every field zero.
    TKrvYMDDuration d;
    EXPECT_TRUE(d.IsNull());
    d.Encode(3, 4, 5);
    EXPECT_FALSE(d.IsNull());
    std::int32_t y, m, dd;
    d.Decode(y, m, dd);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(m, 4);
    EXPECT_EQ(dd, 5);
    d.SetMonths(7);
    EXPECT_EQ(d.Months(), 7);
    d.Clear();
    EXPECT_FALSE(d.IsNull());
    EXPECT_EQ(d.Years() + d.Months() + d.Days(), 0);

    // 15 January 2000 to 20 May 2003 is 3 years, 4 months and 5 days in either order and calendar.
    const TKrvRefDate g1 = GregorianYMDToRefDate(2000, 1, 15), g2 = GregorianYMDToRefDate(2003, 5, 20);
    const TKrvRefDate j1 = JulianYMDToRefDate(2000, 1, 15), j2 = JulianYMDToRefDate(2003, 5, 20);
    struct Case { const char *name; TKrvRefDate a, b; TKrvCalendarType cal; };
    const Case cases[] = {{"Gregorian", g1, g2, krvGregorian}, {"reversed", g2, g1, krvGregorian},
                          {"Julian", j1, j2, krvJulian}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvYMDDuration r;
        r.SetDurationFromRefDates(c.a, c.b, c.cal);
        EXPECT_FALSE(r.IsNull());
        EXPECT_EQ(r.Years(), 3);
        EXPECT_EQ(r.Months(), 4);
        EXPECT_EQ(r.Days(), 5);
    }
}

// ---------------------------------------------------------------------------------------------
// Displays and words

TEST(DurationDisplay, FirstAndLastUnitOfEveryDisplayAndBack)
{
    // clang-format off
    struct Case { const char *name; TKrvDurationDisplay display; TKrvDurationType first, last; };
    // DisplayUnits gives the first and last unit each display shows. The cast value 22 lies
    // outside the table and falls back to days only.
    const Case cases[] = {
        {"ddAll", ddAll, dtDays, dtMilliseconds},          {"ddD", ddD, dtDays, dtDays},
        {"ddDH", ddDH, dtDays, dtHours},                   {"ddDHM", ddDHM, dtDays, dtMinutes},
        {"ddDHMS", ddDHMS, dtDays, dtSeconds},             {"ddDHMSmsec", ddDHMSmsec, dtDays, dtMilliseconds},
        {"ddH", ddH, dtHours, dtHours},                    {"ddHM", ddHM, dtHours, dtMinutes},
        {"ddHMS", ddHMS, dtHours, dtSeconds},              {"ddHMSmsec", ddHMSmsec, dtHours, dtMilliseconds},
        {"ddM", ddM, dtMinutes, dtMinutes},                {"ddMS", ddMS, dtMinutes, dtSeconds},
        {"ddMSmsec", ddMSmsec, dtMinutes, dtMilliseconds}, {"ddS", ddS, dtSeconds, dtSeconds},
        {"ddSmsec", ddSmsec, dtSeconds, dtMilliseconds},   {"ddmsec", ddmsec, dtMilliseconds, dtMilliseconds},
        {"ddW", ddW, dtWeeks, dtWeeks},                    {"ddWD", ddWD, dtWeeks, dtDays},
        {"ddWDH", ddWDH, dtWeeks, dtHours},                {"ddWDHM", ddWDHM, dtWeeks, dtMinutes},
        {"ddWDHMS", ddWDHMS, dtWeeks, dtSeconds},          {"ddWDHMSmsec", ddWDHMSmsec, dtWeeks, dtMilliseconds},
        {"unknown display", static_cast<TKrvDurationDisplay>(22), dtDays, dtDays},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvDurationType first = dtWeeks, last = dtWeeks;
        // Both outputs start at dtWeeks, and each case then compares what DisplayUnits leaves in
        // them.
        DisplayUnits(c.display, first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        // ddAll and the unknown display are left out of the reverse check, since days to
        // milliseconds maps back to ddDHMSmsec, as the last line asserts.
        if (c.display != ddAll && c.display <= ddWDHMSmsec) {
            EXPECT_EQ(DisplayFromUnits(first, last), c.display);
        }
    }
    EXPECT_EQ(DisplayFromUnits(dtDays, dtMilliseconds), ddDHMSmsec); // never ddAll
}

TEST(DurationDisplay, FromUnitsOutsideTheTable)
{
    // The value 6 follows dtMilliseconds, the last unit the tests use.
    const auto unknown = static_cast<TKrvDurationType>(6);
    // clang-format off
    struct Case { const char *name; TKrvDurationType first, last; TKrvDurationDisplay expected; };
    // For a pair not in the table, DisplayFromUnits shows only the first unit when the last comes
    // before it. An unknown first unit gives ddD, and an unknown last unit gives only the first.
    const Case cases[] = {
        {"days to weeks",           dtDays, dtWeeks,                ddD},
        {"weeks to milliseconds",   dtWeeks, dtMilliseconds,        ddWDHMSmsec},
        {"seconds to hours",        dtSeconds, dtHours,             ddS},
        {"minutes to minutes",      dtMinutes, dtMinutes,           ddM},
        {"hours to weeks",          dtHours, dtWeeks,               ddH},
        {"weeks to weeks",          dtWeeks, dtWeeks,               ddW},
        {"milliseconds to days",    dtMilliseconds, dtDays,         ddmsec},
        {"milliseconds to themselves", dtMilliseconds, dtMilliseconds, ddmsec},
        {"unknown first",           unknown, dtSeconds,             ddD},
        {"unknown last",            dtHours, unknown,               ddH},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayFromUnits(c.first, c.last), c.expected);
    }
}

TEST(DurationDisplay, WordOfEveryUnit)
{
    // The words follow the aggregate order, so "d" is the day word and "w" the week word; the
    // unknown type 6 gets an empty string.
    const TKrvDurationStrings words{Q("d"), Q("w"), Q("h"), Q("m"), Q("s"), Q("ms")};
    EXPECT_EQ(DurationTypeText(dtWeeks, words), Q("w"));
    EXPECT_EQ(DurationTypeText(dtDays, words), Q("d"));
    EXPECT_EQ(DurationTypeText(dtHours, words), Q("h"));
    EXPECT_EQ(DurationTypeText(dtMinutes, words), Q("m"));
    EXPECT_EQ(DurationTypeText(dtSeconds, words), Q("s"));
    EXPECT_EQ(DurationTypeText(dtMilliseconds, words), Q("ms"));
    EXPECT_EQ(DurationTypeText(static_cast<TKrvDurationType>(6), words), QString());

    {
        LanguageGuard english(klEnglishInt);
        const char *expected[] = {"weeks", "days", "hours", "mins", "secs", "msecs"};
        // expected is indexed by the type's value, so it lists the words in TKrvDurationType
        // order, starting at weeks.
        for (int t = dtWeeks; t <= dtMilliseconds; ++t)
            EXPECT_EQ(DefaultDurationTypeText(static_cast<TKrvDurationType>(t)), Q(expected[t]));
    }
    // The default words follow the current language at each call.
    LanguageGuard german(klGerman);
    EXPECT_EQ(DefaultDurationTypeText(dtDays), Q("Tage"));
    // Trim and the unit word are on, so 2 days in German is written as "2 Tage".
    EXPECT_EQ(DefaultDurationToText(TKrvDuration::Create(2, 0, 0, 0), ddD, false, false, true, u':', 0, true),
              Q("2 Tage"));
}

// ---------------------------------------------------------------------------------------------
// Writing

// 1 week 2 days 3:04:05.678 = 788645678 ms, in every display.
TEST(DurationToText, EveryDisplay)
{
    // 9 days is 1 week 2 days, so the week displays show 1 and then 2 days. With no decimals the
    // last part is rounded: 5.678 s shows as 06. Two decimals go only on the last part: 3 h 4.0946
    // min is 3.068 h, shown as 9:03.07.
    const TKrvDuration d = TKrvDuration::Create(9, 3, 4, 5.678);
    ASSERT_EQ(d.TotalMilliseconds(), Ms(9, 3, 4, 5, 678));
    // Single units: 9.1278… days, 219.068… hours, 13144.0946… minutes, 1.30397… weeks.
    // clang-format off
    struct Case { TKrvDurationDisplay display; const char *noDecimals; const char *twoDecimals; };
    const Case cases[] = {
        {ddAll,       "9:03:04:05:678",    "9:03:04:05:678.00"},
        {ddD,         "9",                 "9.13"},
        {ddDH,        "9:03",              "9:03.07"},
        {ddDHM,       "9:03:04",           "9:03:04.09"},
        {ddDHMS,      "9:03:04:06",        "9:03:04:05.68"},
        {ddDHMSmsec,  "9:03:04:05:678",    "9:03:04:05:678.00"},
        {ddH,         "219",               "219.07"},
        {ddHM,        "219:04",            "219:04.09"},
        {ddHMS,       "219:04:06",         "219:04:05.68"},
        {ddHMSmsec,   "219:04:05:678",     "219:04:05:678.00"},
        {ddM,         "13144",             "13144.09"},
        {ddMS,        "13144:06",          "13144:05.68"},
        {ddMSmsec,    "13144:05:678",      "13144:05:678.00"},
        {ddS,         "788646",            "788645.68"},
        {ddSmsec,     "788645:678",        "788645:678.00"},
        {ddmsec,      "788645678",         "788645678.00"},
        {ddW,         "1",                 "1.30"},
        {ddWD,        "1:2",               "1:2.13"},
        {ddWDH,       "1:02:03",           "1:02:03.07"},
        {ddWDHM,      "1:02:03:04",        "1:02:03:04.09"},
        {ddWDHMS,     "1:02:03:04:06",     "1:02:03:04:05.68"},
        {ddWDHMSmsec, "1:02:03:04:05:678", "1:02:03:04:05:678.00"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Traces by the display's numeric value, since the cases carry no names.
        SCOPED_TRACE(static_cast<int>(c.display));
        EXPECT_EQ(Text(d, c.display, 0), Q(c.noDecimals));
        EXPECT_EQ(Text(d, c.display, 2), Q(c.twoDecimals));
    }
}

TEST(DurationToText, CarriesAndPadding)
{
    // clang-format off
    struct Case { const char *name; std::int64_t ms; TKrvDurationDisplay display; int decimals; const char *expected; };
    // Rounding the last part can carry into every part before it. 23:59:59.999 with no decimals
    // becomes 1:00:00:00, but with three decimals it keeps its digits. The writer rounds 4.5 s
    // half up to 5, and decimals are clamped to the range 0 to 18.
    const Case cases[] = {
        {"59.999 s rounds up a minute",    Ms(0, 0, 0, 59, 999),   ddMS,    0, "1:00"},
        {"carry runs through every part",  Ms(0, 23, 59, 59, 999), ddDHMS,  0, "1:00:00:00"},
        {"two decimals still round up",    Ms(0, 23, 59, 59, 999), ddDHMS,  2, "1:00:00:00.00"},
        {"three decimals keep it",         Ms(0, 23, 59, 59, 999), ddDHMS,  3, "0:23:59:59.999"},
        {"carry into the weeks",           Ms(6, 23, 59, 59, 600), ddWDHMS, 0, "1:00:00:00:00"},
        {"days last: no padding",          Ms(6, 23, 30, 0, 0),    ddWD,    0, "1:0"},
        {"minutes round up an hour",       Ms(0, 0, 59, 59, 500),  ddHM,    0, "1:00"},
        {"90 minutes",                     Ms(0, 1, 30, 0, 0),     ddHM,    0, "1:30"},
        {"26 hours in weeks",              Ms(1, 2, 0, 0, 0),      ddWDH,   0, "0:01:02"},
        {"1 d 2 h 3 min 4.25 s",           Ms(1, 2, 3, 4, 250),    ddDHMS,  0, "1:02:03:04"},
        {"the same with 2 decimals",       Ms(1, 2, 3, 4, 250),    ddDHMS,  2, "1:02:03:04.25"},
        {"4.5 s rounds half up",           Ms(0, 0, 0, 4, 500),    ddMS,    0, "0:05"},
        {"milliseconds get three digits",  5,                      ddSmsec, 0, "0:005"},
        {"two-digit milliseconds",         45,                     ddSmsec, 0, "0:045"},
        {"milliseconds with decimals",     5,                      ddSmsec, 2, "0:005.00"},
        {"seconds padded before decimals", Ms(0, 0, 0, 4, 250),    ddMS,    2, "0:04.25"},
        {"zero, grouped",                  0,                      ddDHMS,  0, "0:00:00:00"},
        {"zero, single unit",              0,                      ddD,     2, "0.00"},
        {"whole part above 24 hours",      Ms(3, 5, 0, 0, 0),      ddHM,    0, "77:00"},
        {"decimals above 18 are 18",       Ms(0, 0, 0, 1, 0),      ddS,     40, "1.000000000000000000"},
        {"negative decimals are 0",        Ms(0, 0, 0, 45, 0),     ddMS,    -1, "0:45"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // FromMs builds each record from its signed millisecond count, so the table needs only one
        // number per case.
        EXPECT_EQ(Text(FromMs(c.ms), c.display, c.decimals), Q(c.expected));
    }
}

// One "-" in front of the whole text, on every negative length that does not show as zero.
TEST(DurationToText, NegativeDurations)
{
    // clang-format off
    struct Case { const char *name; std::int64_t ms; TKrvDurationDisplay display; int decimals; bool units; const char *expected; };
    // The sign goes on the whole text and not on the first part, so -0.5 days keeps "-0:12". A
    // carry adds to the magnitude: -1 day 23:59:59.999 rounds to -2:00. 17 days is 2.4286 weeks,
    // shown as 2.43.
    const Case cases[] = {
        {"-1.5 days",                       -Ms(1, 12, 0, 0, 0),     ddDH,    0, false, "-1:12"},
        // The whole part alone would read "0" and lose the sign.
        {"-0.5 days keeps its sign",        -Ms(0, 12, 0, 0, 0),     ddDH,    0, false, "-0:12"},
        // A carry adds to the magnitude: a whole part of -1 plus the carry must not become 0.
        {"carry away from zero",            -Ms(1, 23, 59, 59, 999), ddDH,    0, false, "-2:00"},
        {"rounds to zero: no sign",         -1,                      ddDH,    0, false, "0:00"},
        {"one negative millisecond",        -1,                      ddSmsec, 0, false, "-0:001"},
        {"single unit",                     -Ms(1, 12, 0, 0, 0),     ddD,     1, false, "-1.5"},
        {"-90 minutes",                     -Ms(0, 1, 30, 0, 0),     ddHM,    0, false, "-1:30"},
        {"-26 hours in weeks",              -Ms(1, 2, 0, 0, 0),      ddWDH,   0, false, "-0:01:02"},
        {"-2 weeks 3 days in weeks",        -Ms(17, 0, 0, 0, 0),     ddW,     2, true,  "-2.43 weeks"},
        {"2 weeks 3 days in weeks",         Ms(17, 0, 0, 0, 0),      ddW,     2, true,  "2.43 weeks"},
        {"with the unit word",              -Ms(1, 2, 3, 4, 250),    ddDHMS,  0, true,  "-1:02:03:04 days"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(FromMs(c.ms), c.display, c.decimals, c.units), Q(c.expected));
    }
    // A zero that was negative before Clear shows no sign either.
    TKrvDuration z;
    z.SetAsDays(-1.5L);
    z.Clear();
    EXPECT_EQ(Text(z, ddDH, 0), Q("0:00"));
    EXPECT_EQ(Text(z, ddD, 2), Q("0.00"));
}

TEST(DurationToText, FlagsSeparatorsAndSettings)
{
    // The arguments after the settings are ShowThousands, BlankWhenZero and Trim, then the part
    // separator, the decimals, the unit-word flag and the words.
    const TKrvDurationStrings w = EnglishWords();
    const TKrvDuration zero = FromMs(0);
    const TKrvDuration d = FromMs(Ms(1, 2, 3, 4, 250));
    const TKrvDuration big = FromMs(Ms(1234, 5, 0, 0, 0));
    const TKrvDuration bigHours = FromMs(Ms(0, 1234, 30, 0, 0));

    // BlankWhenZero: nothing for zero, a null record with zero fields included.
    EXPECT_EQ(DurationToText(zero, ddDHMS, Us(), false, true, false, u':', 2, true, w), QString());
    EXPECT_EQ(DurationToText(zero, ddD, Us(), false, true, false, u':', 2, true, w), QString());
    // The default-built null record has zero fields, so BlankWhenZero also gives empty text for
    // it.
    EXPECT_EQ(DurationToText(TKrvDuration(), ddDH, Us(), false, true, false, u':', 0, false, w), QString());
    EXPECT_EQ(DurationToText(d, ddDH, Us(), false, true, false, u':', 0, false, w), Q("1:02"));
    // A null record is written from its fields.
    TKrvDuration raw;
    raw.FDays = 2;
    EXPECT_EQ(DurationToText(raw, ddDH, Us(), false, false, false, u':', 0, false, w), Q("2:00"));

    // Trim drops trailing zeros of the last part, and a bare separator.
    EXPECT_EQ(DurationToText(FromMs(Ms(1, 2, 3, 4, 500)), ddDHMS, Us(), false, false, true, u':', 2, false, w),
              Q("1:02:03:04.5"));
    EXPECT_EQ(DurationToText(FromMs(Ms(1, 2, 3, 4, 0)), ddDHMS, Us(), false, false, true, u':', 2, false, w),
              Q("1:02:03:04"));
    EXPECT_EQ(DurationToText(FromMs(Ms(0, 0, 0, 4, 500)), ddMS, Us(), false, false, true, u':', 3, false, w),
              Q("0:04.5"));
    EXPECT_EQ(DurationToText(FromMs(Ms(1, 12, 0, 0, 0)), ddD, Us(), false, false, true, u':', 4, false, w), Q("1.5"));
    EXPECT_EQ(DurationToText(zero, ddD, Us(), false, false, true, u':', 4, false, w), Q("0"));

    // ShowThousands groups the first unit's whole number only.
    EXPECT_EQ(DurationToText(big, ddDH, Us(), true, false, false, u':', 0, false, w), Q("1,234:05"));
    EXPECT_EQ(DurationToText(big, ddDH, German(), true, false, false, u':', 0, false, w), Q("1.234:05"));
    EXPECT_EQ(DurationToText(FromMs(-Ms(1234, 5, 0, 0, 0)), ddDH, Us(), true, false, false, u':', 0, false, w),
              Q("-1,234:05"));
    EXPECT_EQ(DurationToText(bigHours, ddH, Us(), true, false, false, u':', 2, false, w), Q("1,234.50"));
    EXPECT_EQ(DurationToText(bigHours, ddH, German(), true, false, false, u':', 2, false, w), Q("1.234,50"));
    EXPECT_EQ(DurationToText(bigHours, ddH, Us(), false, false, false, u':', 2, false, w), Q("1234.50"));

    // The settings' decimal separator and the caller's part separator.
    EXPECT_EQ(DurationToText(d, ddDHMS, German(), false, false, false, u':', 2, false, w), Q("1:02:03:04,25"));
    EXPECT_EQ(DurationToText(d, ddDHMS, Us(), false, false, false, u' ', 0, false, w), Q("1 02 03 04"));
    EXPECT_EQ(DurationToText(d, ddDHMS, Us(), false, false, false, u'.', 0, false, w), Q("1.02.03.04"));

    // The regional settings serve where no formatter is linked.
    PinnedRegionalSettings pinned(QStringLiteral("de_DE"));
    EXPECT_EQ(DefaultDurationToText(d, ddDHMS, false, false, false, u':', 2, false), Q("1:02:03:04,25"));
    ExpectFields(DefaultTextToDuration(Q("1:02:03:04,25"), u':'), {false, 1, 2, 3, 4, 250});
}

// ---------------------------------------------------------------------------------------------
// Reading

TEST(TextToDuration, UnitWordsAndParts)
{
    // clang-format off
    struct Case { const char *name; const char *text; Fields expected; };
    // With a unit word, the first part is taken in that unit and each later part in the next
    // smaller one. Parts beyond milliseconds are thousandths of a millisecond and are rounded:
    // 1:250:600 secs gives 250.6 ms, which rounds to 251. Brackets mean negative, unreadable or
    // empty parts count as 0, and 1e3 mins is 1000 min, or 16 h 40 min.
    const Case cases[] = {
        {"hours with minutes and seconds", "1:12:30 hours",       {false, 0, 1, 12, 30, 0}},
        {"a bare number is days",          "2.5",                 {false, 2, 12, 0, 0, 0}},
        {"minutes",                        "90 mins",             {false, 0, 1, 30, 0, 0}},
        {"milliseconds, not seconds",      "250 msecs",           {false, 0, 0, 0, 0, 250}},
        {"seconds",                        "3 secs",              {false, 0, 0, 0, 3, 0}},
        {"blanks and case",                "  1:02:03:04.25 DAYS ", {false, 1, 2, 3, 4, 250}},
        {"weeks and days",                 "1:2 weeks",           {false, 9, 0, 0, 0, 0}},
        {"seconds and milliseconds",       "1:250 secs",          {false, 0, 0, 0, 1, 250}},
        {"a part after milliseconds",      "1:250:600 secs",      {false, 0, 0, 0, 1, 251}},
        {"thousandths of a millisecond",   "5:600 msecs",         {false, 0, 0, 0, 0, 6}},
        {"negative",                       "-1:12",               {true,  1, 12, 0, 0, 0}},
        {"negative below one day",         "-0:12",               {true,  0, 12, 0, 0, 0}},
        {"negative in brackets",           "(0):12 hours",        {true,  0, 0, 12, 0, 0}},
        {"unreadable part is 0",           "1:x:30",              {false, 1, 0, 30, 0, 0}},
        {"empty parts are 0",              "1::30",               {false, 1, 0, 30, 0, 0}},
        {"empty text",                     "",                    {false, 0, 0, 0, 0, 0}},
        {"a word alone",                   "hours",               {false, 0, 0, 0, 0, 0}},
        {"exponent",                       "1e3 mins",            {false, 0, 16, 40, 0, 0}},
        {"thousand separators",            "1,234:05",            {false, 1234, 5, 0, 0, 0}},
        {"the first word in the text",     "2 weeks 3 days",      {false, 14, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each text is read with US settings, the English words and ':' between parts.
        ExpectFields(TextToDuration(Q(c.text), Us(), EnglishWords(), u':'), c.expected);
    }
    // The settings give the decimal comma, and the part separator comes from the caller, so a
    // space or ';' splits the parts when passed.
    ExpectFields(TextToDuration(Q("1:02:03:04,25"), German(), EnglishWords(), u':'), {false, 1, 2, 3, 4, 250});
    ExpectFields(TextToDuration(Q("1 12"), Us(), EnglishWords(), u' '), {false, 1, 12, 0, 0, 0});
    ExpectFields(TextToDuration(Q("1;12 hours"), Us(), EnglishWords(), u';'), {false, 0, 1, 12, 0, 0});
}

// Translated words: a word inside another ("s" in "semaines", "dni" in "tygodni") must not take its
// place, and an empty word is found nowhere.
TEST(TextToDuration, TranslatedAndEmptyWords)
{
    // The French second word "s" lies inside "semaines", and the Polish "dni" lies inside
    // "tygodni"; the cases expect the whole word to win each time. The German cases show that the
    // match ignores case.
    const TKrvDurationStrings french{Q("jours"), Q("semaines"), Q("heures"), Q("min"), Q("s"), Q("ms")};
    const TKrvDurationStrings polish{Q("dni"), Q("tygodni"), Q("godzin"), Q("min"), Q("s"), Q("ms")};
    const TKrvDurationStrings german{Q("Tage"), Q("Wochen"), Q("Stunden"), Q("Min."), Q("Sek."), Q("ms")};
    // clang-format off
    struct Case { const char *name; const TKrvDurationStrings *words; const char *text; Fields expected; };
    const Case cases[] = {
        {"French weeks",        &french, "2 semaines",   {false, 14, 0, 0, 0, 0}},
        {"French hours",        &french, "3 heures",     {false, 0, 3, 0, 0, 0}},
        {"French seconds",      &french, "5 s",          {false, 0, 0, 0, 5, 0}},
        {"French milliseconds", &french, "250 ms",       {false, 0, 0, 0, 0, 250}},
        {"Polish weeks",        &polish, "2 tygodni",    {false, 14, 0, 0, 0, 0}},
        {"Polish days",         &polish, "3 dni",        {false, 3, 0, 0, 0, 0}},
        {"German minutes",      &german, "1:30 MIN.",    {false, 0, 0, 1, 30, 0}},
        {"German seconds",      &german, "5 Sek.",       {false, 0, 0, 0, 5, 0}},
        {"German weeks",        &german, "2 wochen",     {false, 14, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFields(TextToDuration(Q(c.text), Us(), *c.words, u':'), c.expected);
    }
    TKrvDurationStrings noDays = EnglishWords();
    // With the day word emptied, "5 hours" is still read as hours and a bare number is still read
    // as days.
    noDays.StrDays.clear();
    ExpectFields(TextToDuration(Q("5 hours"), Us(), noDays, u':'), {false, 0, 5, 0, 0, 0});
    ExpectFields(TextToDuration(Q("1.5"), Us(), noDays, u':'), {false, 1, 12, 0, 0, 0});
}

// The exact reading for scripts: what TextToDuration would take as 0 is refused, a "." is the
// decimal point under any settings, and the unit word may be an English name or a short form.
TEST(StrictDurationText, AcceptsOnlyWhatItCanReadExactly)
{
    using E = TKrvStrictDurationText;
    // clang-format off
    struct Case { const char *text; bool german; E::TError error; const char *result; };
    // Results come back in a fixed form: the decimal separator comes from the settings (German
    // turns "1.5" into "1,5"), blanks around ':' are dropped, a leading "+" is kept, and unit
    // names are replaced by the given words. Text that cannot be read exactly gives Invalid with
    // an empty Text, and an unrecognised word gives UnknownUnit.
    const Case cases[] = {
        {"1.5",             false, E::None,        "1.5"},
        {"1.5",             true,  E::None,        "1,5"},
        {"1,5",             true,  E::None,        "1,5"},
        {"-1 : 12",         false, E::None,        "-1:12"},
        {"+90 min",         false, E::None,        "+90 mins"},
        {"90 minutes",      false, E::None,        "90 mins"},
        {"90 MINS",         false, E::None,        "90 mins"},
        {"2 week",          false, E::None,        "2 weeks"},
        {"250 ms",          false, E::None,        "250 msecs"},
        {"3 sec",           false, E::None,        "3 secs"},
        {"1,5",             false, E::Invalid,     ""},
        {"abc",             false, E::Invalid,     ""},
        {"1..2",            false, E::Invalid,     ""},
        {"--1",             false, E::Invalid,     ""},
        {"1:",              false, E::Invalid,     ""},
        {"1 2",             false, E::Invalid,     ""},
        {"",                false, E::Invalid,     ""},
        {"2 weeks 3 days",  false, E::Invalid,     ""},
        {"5 fortnights",    false, E::UnknownUnit, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const E r = StrictDurationText(Q(c.text), c.german ? German() : Us(), EnglishWords());
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(r.Text, Q(c.result));
    }
    // The unrecognised word is reported on its own, without the number in front of it.
    EXPECT_EQ(StrictDurationText(Q("5 fortnights"), Us(), EnglishWords()).UnknownWord, Q("fortnights"));
    EXPECT_EQ(DurationTypeFromName("milliseconds"), dtMilliseconds);
    // The name lookup matches lower-case English names only, so "Days" finds no unit.
    EXPECT_EQ(DurationTypeFromName("Days"), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Round trips

// Decimals enough for the last unit to keep the millisecond: its size in ms has that many digits.
int DecimalsFor(TKrvDurationDisplay display)
{
    TKrvDurationType first, last;
    DisplayUnits(display, first, last);
    // The table is indexed by the last unit's value, weeks to milliseconds. Example: for days one
    // millisecond is about 1.16e-8 of the unit, so 9 decimals still resolve it, while milliseconds
    // need none.
    constexpr int decimals[] = {10, 9, 8, 6, 3, 0};
    return decimals[last];
}

TEST(DurationRoundTrip, EveryDisplayLocaleAndSign)
{
    // The values include carries at every boundary and 999999 days, a count too large for an int32
    // in milliseconds, which is why FromMs splits off the days.
    const std::int64_t values[] = {0,
                                   1,
                                   999,
                                   Ms(0, 0, 0, 59, 999),
                                   Ms(1, 2, 3, 0, 0),
                                   Ms(1, 2, 3, 4, 250),
                                   Ms(0, 12, 0, 0, 0),
                                   Ms(6, 23, 59, 59, 999),
                                   Ms(12345, 6, 7, 8, 9),
                                   Ms(999999, 23, 59, 59, 999)};
    for (const char *locale : kRoundTripLocales) {
        const TFormatSettings s = LocaleFormatSettings(Q(locale));
        for (const TKrvDurationDisplay display : kAllDisplays) {
            const int decimals = DecimalsFor(display);
            TKrvDurationType first, last;
            DisplayUnits(display, first, last);
            for (const std::int64_t v : values) {
                for (const int sign : {1, -1}) {
                    for (const bool thousands : {false, true}) {
                        const TKrvDuration d = FromMs(sign * v);
                        const QString text =
                            DurationToText(d, display, s, thousands, false, false, u':', decimals, true, EnglishWords());
                        SCOPED_TRACE(std::string(locale) + " " + text.toStdString());
                        const TKrvDuration back = TextToDuration(text, s, EnglishWords(), u':');
                        // The test asks for both the exact millisecond total and record equality,
                        // so the sign is checked too.
                        EXPECT_EQ(back.TotalMilliseconds(), sign * v);
                        EXPECT_TRUE(back == d);
                        // Without the word the first unit is taken to be days.
                        if (first == dtDays) {
                            // This text is trimmed and has no word, and the reader takes such text
                            // as days, so it is tried only when the display starts at days.
                            const QString bare = DurationToText(d, display, s, thousands, false, true, u':', decimals,
                                                                false, EnglishWords());
                            EXPECT_EQ(TextToDuration(bare, s, EnglishWords(), u':').TotalMilliseconds(), sign * v)
                                << bare.toStdString();
                        }
                    }
                }
            }
        }
    }
}

// The largest magnitude the record holds survives every grouped display that ends in milliseconds.
TEST(DurationRoundTrip, LargestDuration)
{
    TKrvDuration d;
    // The largest magnitude: kMaxInt days 23:59:59.999, written with thousand groups on and read
    // back with both signs.
    d.Encode(kMaxInt, 23, 59, 59, 999);
    for (const TKrvDurationDisplay display : {ddAll, ddDHMSmsec, ddHMSmsec, ddMSmsec, ddSmsec, ddWDHMSmsec, ddmsec}) {
        for (const bool negative : {false, true}) {
            TKrvDuration x = d;
            x.FNegative = negative;
            const QString text = DurationToText(x, display, Us(), true, false, false, u':', 0, true, EnglishWords());
            SCOPED_TRACE(text.toStdString());
            EXPECT_TRUE(TextToDuration(text, Us(), EnglishWords(), u':') == x);
        }
    }
    // 2147483647 days is 306783378 weeks, since 306783378 * 7 = 2147483646, plus 1 day. The first
    // part is grouped, and the later parts are padded.
    EXPECT_EQ(DurationToText(d, ddWDHMSmsec, Us(), true, false, false, u':', 0, false, EnglishWords()),
              Q("306,783,378:01:23:59:59:999"));
}

// The words every language ships are read back to the unit they name.
TEST(DurationRoundTrip, WordsOfEveryLanguage)
{
    const TKrvDuration d = FromMs(-Ms(12, 3, 4, 5, 6));
    // Each language in turn becomes the default. SetDefaults then fills the words from that
    // language, and both the explicit and the default writer and reader must give the same record
    // back.
    for (int language = klEnglishInt; language <= klSwedish; ++language) {
        LanguageGuard guard(static_cast<TKrvLanguage>(language));
        TKrvDurationStrings words;
        words.SetDefaults();
        for (const TKrvDurationDisplay display : kAllDisplays) {
            const QString text = DurationToText(d, display, Us(), false, false, false, u':', DecimalsFor(display), true, words);
            SCOPED_TRACE(std::to_string(language) + " " + text.toStdString());
            EXPECT_TRUE(TextToDuration(text, Us(), words, u':') == d);
            EXPECT_TRUE(DefaultTextToDuration(DefaultDurationToText(d, display, false, false, false, u':',
                                                                    DecimalsFor(display), true),
                                              u':') == d);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Hostile input

TEST(DurationRobustness, HostileTextsNeverFail)
{
    // None of these texts may fail: each must read as a normalised record. They include unpaired
    // surrogate halves, digits from other scripts, a NUL character and texts of 100000 characters.
    std::vector<QString> texts = {
        QString(),
        Q(":"),
        Q(":::::"),
        Q("-"),
        Q("--5"),
        Q("()"),
        Q("1e5000"),
        Q("-1e5000 hours"),
        Q("1e-5000"),
        Q("nan"),
        Q("inf days"),
        Q("99999999999999999999"),
        Q("1:99999999999999999999999 msecs"),
        Q("9999999999:9999999999:9999999999"),
        Q("msecssecs"),
        Q("daysweekshoursminssecsmsecs"),
        Q("١٢:٣٠ hours"),         // Arabic-Indic digits
        Q("१२:३०"),               // Devanagari digits
        Q("1\u202F234:05"),       // narrow no-break space
        QString(QChar(0)) + Q("5"),
        Q("\t\r\n 5 \x01\x1f"),
        QString(100000, u':'),
        QString(100000, u'9'),
        QString(50000, u'1') + Q(":") + QString(50000, u'2'),
        QString(QChar(0xD800)) + Q("5 days") + QString(QChar(0xDC00)),
    };
    // A fixed seed makes the 3000 random texts the same on every run.
    std::mt19937 random(20240612);
    // The alphabet mixes digits, separators, signs, brackets, the letters of the unit words,
    // no-break spaces and digits from other scripts, so random texts reach many branches of the
    // reader.
    const QString alphabet = Q("0123456789:.,-+()eE daysweekhourminsecm%\t\u00A0\u202F١٢९");
    for (int i = 0; i < 3000; ++i) {
        const int length = static_cast<int>(random() % 40);
        QString t;
        for (int k = 0; k < length; ++k)
            t += alphabet.at(static_cast<qsizetype>(random() % static_cast<unsigned>(alphabet.size())));
        texts.push_back(t);
    }
    const TFormatSettings settings[] = {Us(), German(), LocaleFormatSettings(Q("fr_FR"))};
    // QChar(0) as the part separator is also tried.
    const QChar separators[] = {u':', u'.', u' ', QChar(0)};
    for (const QString &t : texts) {
        for (const TFormatSettings &s : settings) {
            for (const QChar sep : separators) {
                const TKrvDuration d = TextToDuration(t, s, EnglishWords(), sep);
                ExpectNormalised(d);
                // Stops at the first failing text and reports it, rather than repeating the
                // failure for thousands of texts.
                if (::testing::Test::HasFailure()) {
                    ADD_FAILURE() << "text: " << t.toStdString();
                    return;
                }
            }
        }
    }
}

TEST(DurationRobustness, ExtremeRecordsWriteWithoutFailure)
{
    // The fields are written directly and bypass normalisation, so the writer sees values outside
    // any unit's range, of either sign.
    const std::int32_t fieldValues[] = {kMinInt, -1, 0, 1, 59, 60, 999, 1000, kMaxInt};
    // -5 and 255 lie outside the decimal range that the writer clamps to.
    const int decimals[] = {-5, 0, 3, 18, 255};
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        TKrvDuration d;
        auto pick = [&] { return fieldValues[random() % std::size(fieldValues)]; };
        d.FDays = pick();
        d.FHours = pick();
        d.FMinutes = pick();
        d.FSeconds = pick();
        d.FMilliseconds = pick();
        d.FNegative = random() % 2 == 0;
        // About two thirds of the records get the not-null mark; the rest stay null and are
        // written from their fields.
        if (random() % 3 != 0)
            d.FNull = TKrvDuration::NotNullMark();
        // Values 22 to 24 are not displays, so the writer's fallback is exercised as well.
        for (int display = 0; display <= 24; ++display) {
            for (const int dec : decimals) {
                const QString text = DurationToText(d, static_cast<TKrvDurationDisplay>(display), German(),
                                                    random() % 2 == 0, false, random() % 2 == 0, u':', dec, true,
                                                    EnglishWords());
                // BlankWhenZero is false and unit words are on, so the text is never empty even
                // for a zero record.
                EXPECT_FALSE(text.isEmpty());
                ExpectNormalised(TextToDuration(text, German(), EnglishWords(), u':'));
            }
        }
        TKrvDuration n = d;
        // AdjustDuration on the same raw fields must also leave every field in range.
        n.AdjustDuration();
        ExpectNormalised(n);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
