/*
 * These tests check comparisons that allow a tolerance. SameFloat, DifferentFloat, FloatLess,
 * FloatGreater, FloatInRange and FloatIsZero come in a double family and an Extended family, and
 * the argument type picks the family. For non-zero values the tolerance is relative, while a zero
 * value is compared against an absolute threshold. The date and time comparisons round to the
 * millisecond and read the day and the time of a negative value by the size of its parts. Each
 * table row is checked with the arguments in both orders, and SameFormatSettings is checked field
 * by field.
 */
#include "KrvCompare.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

TEST(Compare, SameFloatDoubleFamily)
{
    struct Case {
        const char *name;
        bool strict;
        double a, b;
        bool same;
    };
    // clang-format off
    const Case cases[] = {
        {"equal",                        false, 1.0,    1.0,          true },
        {"1 and 1 + 1e-14",              false, 1.0,    1.0 + 1e-14,  true },
        {"1 and 1 + 1e-12",              false, 1.0,    1.0 + 1e-12,  false},
        {"relative, not absolute",       false, 1e20,   1e20 + 1e6,   true },
        {"small numbers stay relative",  false, 1e-20,  1.1e-20,      false},
        {"negatives",                    false, -1.0,  -1.0 - 1e-14,  true },
        {"opposite signs",               false, 1e-14, -1e-14,        false},
        {"two zeros",                    true,  0.0,   -0.0,          true },
        {"0 and 1e-14",                  false, 0.0,    1e-14,        true },
        {"0 and 1e-14, strict",          true,  0.0,    1e-14,        false},
        {"1e-14 and 0",                  false, -1e-14, 0.0,          true },
        {"0 and 1e-12",                  false, 0.0,    1e-12,        false},
        {"NaN",                          false, std::numeric_limits<double>::quiet_NaN(), 1.0, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With Eps 1e-13 the relative gap decides: 1 and 1+1e-12 differ, while 1e20 and 1e20+1e6
        // (a gap of 1e-14) are the same. 1e-20 and 1.1e-20 differ by about 9%, so small non-zero
        // values are never taken as zero. When one side is zero the other is held against a
        // threshold between 1e-14 and 1e-12. With strict set, only an exact zero matches, and 0.0
        // and -0.0 count as equal.
        EXPECT_EQ(SameFloat(c.strict, 1e-13, c.a, c.b), c.same);
        EXPECT_EQ(SameFloat(c.strict, 1e-13, c.b, c.a), c.same);
        EXPECT_EQ(DifferentFloat(c.strict, 1e-13, c.a, c.b), !c.same);
        if (!c.strict) {
            // The two-argument overload must give the same answer as non-strict with Eps 1e-13 on
            // every row.
            EXPECT_EQ(SameFloat(c.a, c.b), c.same);
        }
    }
}

TEST(Compare, SameFloatExtendedFamilyIsNarrower)
{
    // Chosen by the values' type: the same numbers, the other family's answer.
    EXPECT_TRUE(SameFloat(1.0, 1.0 + 1e-14));
    // Long double literals select the Extended family, whose relative tolerance lies between 1e-18
    // and 1e-14. With Eps 1e-17, its zero threshold accepts 1e-18 and rejects 1e-16.
    EXPECT_FALSE(SameFloat(1.0L, 1.0L + 1e-14L));
    EXPECT_TRUE(SameFloat(1.0L, 1.0L + 1e-18L));
    EXPECT_TRUE(SameFloat(false, 1e-17, 0.0L, 1e-18L));
    EXPECT_FALSE(SameFloat(false, 1e-17, 0.0L, 1e-16L));
    EXPECT_FALSE(SameFloat(true, 1e-17, 0.0L, 1e-18L));
    EXPECT_TRUE(DifferentFloat(1.0L, 1.0L + 1e-16L));
    // Within the tolerance FloatLess is false, so it means clearly less. The Extended family is
    // narrower and already counts 1e-14 as clear.
    EXPECT_FALSE(FloatLess(1.0, 1.0 + 1e-14));
    EXPECT_TRUE(FloatLess(1.0L, 1.0L + 1e-14L));
    EXPECT_TRUE(FloatGreater(1.0L + 1e-14L, 1.0L));
    EXPECT_FALSE(FloatGreater(1.0L + 1e-18L, 1.0L));
    // A wider Eps widens only the non-zero comparison; the zero threshold belongs to the family.
    EXPECT_TRUE(SameFloat(false, 1e-3, 1.0L, 1.0005L));
    EXPECT_FALSE(SameFloat(false, 1e-3, 0.0L, 1e-16L));
}

TEST(Compare, ClearlyLessAndClearlyGreater)
{
    struct Case {
        const char *name;
        double a, b;
        bool less, greater;
    };
    // clang-format off
    const Case cases[] = {
        {"1 < 2",                 1.0,  2.0,          true,  false},
        {"2 > 1",                 2.0,  1.0,          false, true },
        {"within tolerance",      1.0,  1.0 + 1e-14,  false, false},
        {"beyond tolerance",      1.0,  1.0 + 1e-12,  true,  false},
        {"negatives",            -2.0, -1.0,          true,  false},
        {"two zeros",             0.0,  0.0,          false, false},
        // Against zero the tolerance is a tenth of the other side, so any non-zero value is clear.
        {"0 < tiny",              0.0,  1e-20,        true,  false},
        {"tiny > 0",              1e-20, 0.0,         false, true },
        {"-tiny < 0",            -1e-20, 0.0,         true,  false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row is checked once with Eps 1e-13 and once with the default overload, and the two
        // must agree.
        EXPECT_EQ(FloatLess(1e-13, c.a, c.b), c.less);
        EXPECT_EQ(FloatGreater(1e-13, c.a, c.b), c.greater);
        EXPECT_EQ(FloatLess(c.a, c.b), c.less);
        EXPECT_EQ(FloatGreater(c.a, c.b), c.greater);
    }
}

TEST(Compare, FloatInRangeAcceptsEitherOrderAndTheBounds)
{
    struct Case {
        const char *name;
        double low, high, x;
        bool in;
    };
    // clang-format off
    const Case cases[] = {
        {"inside",                  1.0, 3.0, 2.0,                 true },
        {"bounds reversed",         3.0, 1.0, 2.0,                 true },
        {"on low",                  1.0, 3.0, 1.0,                 true },
        {"on high",                 1.0, 3.0, 3.0,                 true },
        {"a hair above high",       1.0, 3.0, 3.0 + 1e-14,         true },
        {"a hair below low",        3.0, 1.0, 0.9999999999999999,  true },
        {"clearly above",           1.0, 3.0, 3.1,                 false},
        {"clearly below",           1.0, 3.0, 0.5,                 false},
        {"zero width",              2.0, 2.0, 2.0,                 true },
        {"below a zero bound, within the zero threshold", 0.0, 1.0, -1e-14, true },
        {"below a zero bound, beyond it",                 0.0, 1.0, -1e-12, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The bounds may come in either order, and a point outside them by less than the tolerance
        // counts as inside. At a zero bound the zero threshold decides: -1e-14 is inside and
        // -1e-12 is outside.
        EXPECT_EQ(FloatInRange(1e-13, c.low, c.high, c.x), c.in);
        EXPECT_EQ(FloatInRange(c.low, c.high, c.x), c.in);
    }
}

TEST(Compare, FloatIsZeroUsesEpsAsAbsoluteThreshold)
{
    EXPECT_TRUE(FloatIsZero(1e-13, 9e-14));
    // The test expects |x| < |Eps|, so x equal to Eps is not zero.
    EXPECT_FALSE(FloatIsZero(1e-13, 1e-13)); // strictly below
    EXPECT_TRUE(FloatIsZero(-1e-13, -5e-14)); // the sign of Eps does not matter
    EXPECT_TRUE(FloatIsZero(9e-14));
    EXPECT_FALSE(FloatIsZero(1e-12));
    // With Eps 0 a built-in threshold is used: for double it lies between 1e-251 and 1e-249, and
    // for long double between 1e-3241 and 1e-3000. The long double literals are non-zero only
    // where long double has a wider exponent range than double.
    EXPECT_TRUE(FloatIsZero(0, 1e-251));
    EXPECT_FALSE(FloatIsZero(0, 1e-249));
    EXPECT_TRUE(FloatIsZero(0, 1e-3241L));
    EXPECT_FALSE(FloatIsZero(0, 1e-3000L));
    EXPECT_TRUE(FloatIsZero(9e-18L));
    EXPECT_FALSE(FloatIsZero(2e-17L));
}

namespace {
// One millisecond as a fraction of a day, which is 1/86400000.
constexpr double Ms = 1.0 / 86400000;

TDateTime At(double day, int h, int m, int s, int ms)
{
    // For 10:15 this gives 36900000/86400000 ≈ 0.4271. For a negative day the time is subtracted,
    // so At(-1, 6, 0, 0, 0) is -1.25.
    const double time = (h * 3600000.0 + m * 60000.0 + s * 1000.0 + ms) / 86400000.0;
    return day < 0 ? day - time : day + time;
}
} // namespace

TEST(Compare, SameDateTimeValueWithinHalfAMillisecond)
{
    const TDateTime t = 45000.5;
    // 0.4 ms counts as the same value and 0.6 ms as different, so the cut lies at half a
    // millisecond.
    EXPECT_TRUE(SameDateTimeValue(t, t + 0.4 * Ms));
    EXPECT_TRUE(SameDateTimeValue(t, t - 0.4 * Ms));
    EXPECT_FALSE(SameDateTimeValue(t, t + 0.6 * Ms));
    EXPECT_TRUE(DifferentDateTimeValue(t, t - 0.6 * Ms));
    EXPECT_FALSE(DifferentDateTimeValue(-1.25, -1.25));
}

TEST(Compare, DifferentDateFollowsTheSignRule)
{
    struct Case {
        const char *name;
        TDateTime a, b;
        bool different;
    };
    // clang-format off
    const Case cases[] = {
        {"same day, morning and evening",      45000.1,      45000.9,        false},
        {"consecutive days",                   45000.9,      45001.0,        true },
        {"31 Dec 2024 / 1 Jan 2025",           45657.99,     45658.0,        true },
        {"-1.25 and -1.75: both 29 Dec 1899",  -1.25,        -1.75,          false},
        {"-0.25 and 0.25: both 30 Dec 1899",   -0.25,         0.25,          false},
        {"-0.75 (30 Dec) and -1.25 (29 Dec)",  -0.75,        -1.25,          true },
        {"rounds up to the next midnight",     0.99999999999, 1.0,           false},
        // 30 Dec at 23:59:59.99999…: the time counts forward, so midnight of 31 Dec.
        {"negative, rounds to next midnight", -0.99999999999, 1.0,           false},
        {"NaN",  std::numeric_limits<double>::quiet_NaN(), 0.0,              true },
        {"equal infinities", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The day is the integer part of the value, and a negative value keeps its time in the
        // size of its fraction. So -1.25 and -1.75 are both day -1, and -0.25 and 0.25 are both
        // day 0. 0.99999999999 is about 0.0009 ms short of 1.0 and rounds up to it. NaN always
        // differs, and equal infinities do not.
        EXPECT_EQ(DifferentDate(c.a, c.b), c.different);
        EXPECT_EQ(DifferentDate(c.b, c.a), c.different);
    }
}

// Two days are the same date only if they are the same day: a faulty year, month or leap-day
// decoding would merge two days somewhere. Every day of years 1 to 9999 is visited.
TEST(Compare, DifferentDateSeparatesEveryDayOfTheValidRange)
{
    // Both values are day numbers counted from the day that TDateTime takes as 0. The ASSERTs stop
    // the test if the QDate setup gives another range.
    const qint64 first = QDate(1899, 12, 30).daysTo(QDate(1, 1, 1));
    const qint64 last = QDate(1899, 12, 30).daysTo(QDate(9999, 12, 31));
    ASSERT_EQ(first, -693593);
    ASSERT_EQ(last, 2958465);
    int merged = 0;
    for (qint64 d = first; d < last; ++d) {
        const double day = static_cast<double>(d);
        // Each day must differ from the next one, and its midday must be the same date as the day.
        // Midday of a negative day is reached with -0.5, so that the fraction's size carries the
        // time. The loop stops one day before last, so day+1 reaches last.
        if (!DifferentDate(day, day + 1) || DifferentDate(day + (day < 0 ? -0.5 : 0.5), day))
            ++merged;
    }
    EXPECT_EQ(merged, 0);
}

TEST(Compare, DifferentTimeByPrecision)
{
    const double day = 45000;
    struct Case {
        const char *name;
        TDateTime a, b;
        bool byMinute, bySecond, byMillisecond;
    };
    // clang-format off
    const Case cases[] = {
        {"10:15:59 vs 10:15:00",            At(day, 10, 15, 59, 0),   At(day, 10, 15, 0, 0),    false, true,  true },
        {"milliseconds only",               At(day, 10, 15, 0, 1),    At(day, 10, 15, 0, 0),    false, false, true },
        {"minutes differ",                  At(day, 10, 16, 0, 0),    At(day, 10, 15, 0, 0),    true,  true,  true },
        {"hours differ",                    At(day, 11, 15, 0, 0),    At(day, 10, 15, 0, 0),    true,  true,  true },
        {"same time on other days",         At(day, 8, 0, 0, 0),      At(day - 7000, 8, 0, 0, 0), false, false, false},
        {"negative date: fraction by size", -1.25,                    0.25,                     false, false, false},
        {"0.4 ms rounds away",              At(day, 10, 15, 0, 0) + 0.4 * Ms, At(day, 10, 15, 0, 0), false, false, false},
        {"999.6 ms carries to the minute",  At(day, 10, 15, 59, 999) + 0.6 * Ms, At(day, 10, 16, 0, 0), false, false, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Precision 0 compares to the minute, 1 to the second and 2 to the millisecond, and -1 is
        // expected to act like 2. The date part is ignored. With rounding to the millisecond,
        // 10:15:59.999 plus 0.6 ms carries to exactly 10:16:00.000.
        EXPECT_EQ(DifferentTime(0, c.a, c.b), c.byMinute);
        EXPECT_EQ(DifferentTime(1, c.a, c.b), c.bySecond);
        EXPECT_EQ(DifferentTime(2, c.a, c.b), c.byMillisecond);
        EXPECT_EQ(DifferentTime(-1, c.a, c.b), c.byMillisecond);
    }
}

TEST(Compare, SameFormatSettingsSeesEveryField)
{
    TFormatSettings base;
    // The base record fills every string and name, so each case below changes a field away from a
    // set value rather than from a default one.
    base.CurrencyString = QStringLiteral("$");
    base.ShortDateFormat = QStringLiteral("M/d/yyyy");
    base.LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    base.TimeAMString = QStringLiteral("AM");
    base.TimePMString = QStringLiteral("PM");
    base.ShortTimeFormat = QStringLiteral("h:mm AP");
    base.LongTimeFormat = QStringLiteral("h:mm:ss AP");
    // The names are indexed 1 to 12 and 1 to 7, so each array has at least 13 or 8 elements.
    for (int m = 1; m <= 12; ++m) {
        base.ShortMonthNames[m] = QStringLiteral("M%1").arg(m);
        base.LongMonthNames[m] = QStringLiteral("Month %1").arg(m);
    }
    for (int d = 1; d <= 7; ++d) {
        base.ShortDayNames[d] = QStringLiteral("D%1").arg(d);
        base.LongDayNames[d] = QStringLiteral("Day %1").arg(d);
    }
    EXPECT_TRUE(SameFormatSettings(base, base));
    // Two default-constructed records must count as the same.
    EXPECT_TRUE(SameFormatSettings(TFormatSettings(), TFormatSettings()));

    struct Case {
        const char *name;
        std::function<void(TFormatSettings &)> change;
    };
    const Case cases[] = {
        {"CurrencyString", [](TFormatSettings &s) { s.CurrencyString = QStringLiteral("€"); }},
        {"CurrencyFormat", [](TFormatSettings &s) { s.CurrencyFormat = cfValueSpaceSymbol; }},
        {"CurrencyDecimals", [](TFormatSettings &s) { s.CurrencyDecimals = 3; }},
        {"DateSeparator", [](TFormatSettings &s) { s.DateSeparator = u'.'; }},
        {"TimeSeparator", [](TFormatSettings &s) { s.TimeSeparator = u'.'; }},
        {"ListSeparator", [](TFormatSettings &s) { s.ListSeparator = u';'; }},
        {"ShortDateFormat", [](TFormatSettings &s) { s.ShortDateFormat = QStringLiteral("d/M/yyyy"); }},
        {"LongDateFormat", [](TFormatSettings &s) { s.LongDateFormat.clear(); }},
        {"TimeAMString", [](TFormatSettings &s) { s.TimeAMString = QStringLiteral("am"); }},
        {"TimePMString", [](TFormatSettings &s) { s.TimePMString = QStringLiteral("pm"); }},
        {"ShortTimeFormat", [](TFormatSettings &s) { s.ShortTimeFormat = QStringLiteral("HH:mm"); }},
        {"LongTimeFormat", [](TFormatSettings &s) { s.LongTimeFormat = QStringLiteral("HH:mm:ss"); }},
        {"ShortMonthNames[1]", [](TFormatSettings &s) { s.ShortMonthNames[1] = QStringLiteral("jan"); }},
        {"ShortMonthNames[12]", [](TFormatSettings &s) { s.ShortMonthNames[12] = QStringLiteral("dec"); }},
        {"LongMonthNames[12]", [](TFormatSettings &s) { s.LongMonthNames[12] = QStringLiteral("december"); }},
        {"ShortDayNames[7]", [](TFormatSettings &s) { s.ShortDayNames[7] = QStringLiteral("sat"); }},
        {"LongDayNames[1]", [](TFormatSettings &s) { s.LongDayNames[1] = QStringLiteral("sunday"); }},
        {"LongDayNames[7]", [](TFormatSettings &s) { s.LongDayNames[7] = QStringLiteral("saturday"); }},
        {"ThousandSeparator", [](TFormatSettings &s) { s.ThousandSeparator = u'\u00A0'; }},
        {"DecimalSeparator", [](TFormatSettings &s) { s.DecimalSeparator = u','; }},
        {"TwoDigitYearCenturyWindow", [](TFormatSettings &s) { s.TwoDigitYearCenturyWindow = 30; }},
        {"NegCurrFormat", [](TFormatSettings &s) { s.NegCurrFormat = ncfBracketsSymbolValue; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a fresh copy, so only one field differs at a time, and it must be
        // detected in both argument orders.
        TFormatSettings changed = base;
        c.change(changed);
        EXPECT_FALSE(SameFormatSettings(base, changed));
        EXPECT_FALSE(SameFormatSettings(changed, base));
    }
    // Element 0 of the name arrays is no month or day.
    TFormatSettings unused = base;
    unused.ShortMonthNames[0] = QStringLiteral("x");
    unused.LongDayNames[0] = QStringLiteral("x");
    EXPECT_TRUE(SameFormatSettings(base, unused));
}
