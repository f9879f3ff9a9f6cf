// The date formatter: its options and their defaults, change notices, the texts its options reach,
// the Hebrew and Muslim month lists, the duration texts, its section and its place in the component.

#include "DateTextTestSupport.h"
#include "ExpectConvertError.h"
#include "KrvCompare.h"
#include "KrvExceptions.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Counts the change notices a formatter sends to the objects registered with it; the tests reset
// and read the count directly.
class Listener : public TKrvBaseClass {
public:
    int changes = 0;

protected:
    // Each notice adds one, whichever notifier sent it, so a test sees one notice per actual
    // change only if it registers with a single formatter.
    void NotifierChanged(TKrvBaseClass *) override { ++changes; }
};

class DateFormatterTest : public ::testing::Test {
protected:
    // Pins the host settings to a day-first, 24-hour locale for the test's lifetime, so the short
    // dates, times and month names the formatter takes from the host are the ones the expectations
    // spell out.
    PinnedRegionalSettings pin{QStringLiteral("en_GB")};
    // Stops the clock at 12 March 2024, 14:30:05.250, so "Today", "Now" and any date built from
    // the current day come out the same on every run.
    FixedClock clock{2024, 3, 12, 14, 30, 5, 250};
    TKrvDateFormatter f;
    Listener listener;

    // Registering here, before any test body runs, means every setter called in a test is counted,
    // including the first one.
    void SetUp() override { f.RegisterForNotification(&listener); }
};

template <typename Fn>
void ExpectRaisesInvalidMonth(Fn &&fn)
{
    // Month lookups outside the valid range raise a conversion error carrying this message rather
    // than returning an empty name; the helper checks both the type and the text.
    ExpectConvertError(fn, QStringLiteral("Invalid Month"));
}

TEST_F(DateFormatterTest, EveryOptionChangesBroadcastsAndComesBack)
{
    // The loop below relies on a fresh formatter starting at its defaults, because each restore is
    // expected to bring UsingDefaults back to true.
    EXPECT_TRUE(f.UsingDefaults());
    struct Case {
        const char *name;
        std::function<void(TKrvDateFormatter &)> change;
        std::function<void(TKrvDateFormatter &)> restore;
    };
    // clang-format off
    const Case cases[] = {
        {"StrToday",         [](auto &x) { x.SetStrToday("Heute"); },        [](auto &x) { x.SetStrToday("Today"); }},
        {"StrYesterday",     [](auto &x) { x.SetStrYesterday(""); },         [](auto &x) { x.SetStrYesterday("Yesterday"); }},
        {"StrTomorrow",      [](auto &x) { x.SetStrTomorrow("x"); },         [](auto &x) { x.SetStrTomorrow("Tomorrow"); }},
        {"CustomBCE",        [](auto &x) { x.SetCustomBCE("BCE"); },         [](auto &x) { x.SetCustomBCE("BC"); }},
        {"CustomCE",         [](auto &x) { x.SetCustomCE("CE"); },           [](auto &x) { x.SetCustomCE("AD"); }},
        {"StrNoon",          [](auto &x) { x.SetStrNoon("noon"); },          [](auto &x) { x.SetStrNoon("Noon"); }},
        {"StrNow",           [](auto &x) { x.SetStrNow("now"); },            [](auto &x) { x.SetStrNow("Now"); }},
        {"StrMidnight",      [](auto &x) { x.SetStrMidnight("12"); },        [](auto &x) { x.SetStrMidnight("Midnight"); }},
        {"StrDays",          [](auto &x) { x.SetStrDays("d"); },             [](auto &x) { x.SetStrDays("days"); }},
        {"StrWeeks",         [](auto &x) { x.SetStrWeeks("w"); },            [](auto &x) { x.SetStrWeeks("weeks"); }},
        {"StrHours",         [](auto &x) { x.SetStrHours("h"); },            [](auto &x) { x.SetStrHours("hours"); }},
        {"StrMinutes",       [](auto &x) { x.SetStrMinutes("m"); },          [](auto &x) { x.SetStrMinutes("mins"); }},
        {"StrSeconds",       [](auto &x) { x.SetStrSeconds("s"); },          [](auto &x) { x.SetStrSeconds("secs"); }},
        {"StrMilliseconds",  [](auto &x) { x.SetStrMilliseconds("ms"); },    [](auto &x) { x.SetStrMilliseconds("msecs"); }},
        {"EraAbbrev",        [](auto &x) { x.SetEraAbbrev(kaBCEandCE); },    [](auto &x) { x.SetEraAbbrev(kaSpaceBCOnly); }},
        {"EraLayout",        [](auto &x) { x.SetEraLayout(klNumeric); },     [](auto &x) { x.SetEraLayout(klMonthNames); }},
        {"LongMonthName",    [](auto &x) { x.SetLongMonthName(true); },      [](auto &x) { x.SetLongMonthName(false); }},
        {"LongDayName",      [](auto &x) { x.SetLongDayName(true); },        [](auto &x) { x.SetLongDayName(false); }},
        {"InclDOW",          [](auto &x) { x.SetInclDOW(true); },            [](auto &x) { x.SetInclDOW(false); }},
        {"DateOrder",        [](auto &x) { x.SetDateOrder(kdoYMD); },        [](auto &x) { x.SetDateOrder(kdoSystem); }},
        {"AMPMAllowFirst",   [](auto &x) { x.SetAMPMAllowFirst(true); },     [](auto &x) { x.SetAMPMAllowFirst(false); }},
        {"UsePlatformConvert", [](auto &x) { x.SetUsePlatformConvert(true); }, [](auto &x) { x.SetUsePlatformConvert(false); }},
        {"UseCommonNames",   [](auto &x) { x.SetUseCommonNames(true); },     [](auto &x) { x.SetUseCommonNames(false); }},
        {"TimeDisplayType",  [](auto &x) { x.SetTimeDisplayType(tdAMPM); },  [](auto &x) { x.SetTimeDisplayType(td24Hour); }},
        {"TimeLayoutType",   [](auto &x) { x.SetTimeLayoutType(tlHourMin); }, [](auto &x) { x.SetTimeLayoutType(tlHourMinSec); }},
        {"CalendarType",     [](auto &x) { x.SetCalendarType(krvJulian); },  [](auto &x) { x.SetCalendarType(krvGregorian); }},
        {"MuslimMonthType",  [](auto &x) { x.SetMuslimMonthType(mmAlternate1); }, [](auto &x) { x.SetMuslimMonthType(mmDefault); }},
        {"HebrewMonthType",  [](auto &x) { x.SetHebrewMonthType(hmAlternate1); }, [](auto &x) { x.SetHebrewMonthType(hmDefault); }},
        {"DurationSeparator", [](auto &x) { x.SetDurationSeparator(u'.'); }, [](auto &x) { x.SetDurationSeparator(u':'); }},
        {"TrimTrailingZeroes", [](auto &x) { x.SetTrimTrailingZeroes(true); }, [](auto &x) { x.SetTrimTrailingZeroes(false); }},
        {"YearImplied",      [](auto &x) { x.SetYearImplied(yiAsIs); },      [](auto &x) { x.SetYearImplied(yiCutOff); }},
        {"BlankWhenZero",    [](auto &x) { x.SetBlankWhenZero(true); },      [](auto &x) { x.SetBlankWhenZero(false); }},
        {"ShowThousands",    [](auto &x) { x.SetShowThousands(true); },      [](auto &x) { x.SetShowThousands(false); }},
        {"HebrewMonths",     [](auto &x) { auto n = x.HebrewMonths(); n[3] = "Sivan"; x.SetHebrewMonths(n); },
                             [](auto &x) { auto n = x.HebrewMonths(); n[3] = "Siwan"; x.SetHebrewMonths(n); }},
        {"MuslimMonths",     [](auto &x) { auto n = x.MuslimMonths(); n[9] = "ramadaan"; x.SetMuslimMonths(n); },
                             [](auto &x) { auto n = x.MuslimMonths(); n[9] = "Ramadaan"; x.SetMuslimMonths(n); }},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Names the option in any failure message, since every case runs the same checks.
        SCOPED_TRACE(c.name);
        // Counts from zero for each option, so a case that sends too many notices cannot hide
        // behind the one before it.
        listener.changes = 0;
        c.change(f);
        // One notice per real change: a setter that sends two, or none, fails here.
        EXPECT_EQ(listener.changes, 1);
        // Each change value differs from the default, so the formatter must report that it has
        // left its defaults.
        EXPECT_FALSE(f.UsingDefaults());
        c.change(f); // the same value again changes nothing
        EXPECT_EQ(listener.changes, 1);
        // Every restore value is the default, so putting it back is itself a change and sends the
        // second notice.
        c.restore(f);
        EXPECT_EQ(listener.changes, 2);
        EXPECT_TRUE(f.UsingDefaults());
    }
    f.SetInclDOW(true);
    f.SetCalendarType(krvJulian);
    // Reset puts all options back at once, including the calendar type, which the per-option cases
    // put back one at a time.
    f.Reset();
    EXPECT_TRUE(f.UsingDefaults());
}

TEST_F(DateFormatterTest, MonthListsFollowTheirType)
{
    // A fresh formatter holds the default Hebrew list, and switching the list type swaps the whole
    // list, not one name.
    EXPECT_TRUE(f.AreDefaultHebrewMonthsSet());
    EXPECT_EQ(f.HebrewMonthName(1), "Nisan");
    f.SetHebrewMonthType(hmAlternate1);
    EXPECT_EQ(f.HebrewMonthName(1), "Nissan");
    EXPECT_FALSE(f.AreDefaultHebrewMonthsSet());
    EXPECT_FALSE(f.UsingDefaults());
    // Index 13 is the extra month of a leap year, and it is still reachable through the alternate
    // list.
    EXPECT_EQ(f.HebrewMonthName(13), "Adar II");
    f.SetHebrewMonthType(hmDefault);
    EXPECT_EQ(f.HebrewMonthName(1), "Nisan");
    // Switching the type back restores the default list, so the formatter counts as default again
    // with no separate reset.
    EXPECT_TRUE(f.UsingDefaults());

    EXPECT_EQ(f.MuslimMonthName(8), "Sha'baan");
    f.SetMuslimMonthType(mmAlternate1);
    EXPECT_EQ(f.MuslimMonthName(11), "Dhu 'l-Qa`da");
    // The Muslim list type reaches whole dates too, not only single names: day, month name, year.
    EXPECT_EQ(f.MuslimYMDToStr(TKrvYMD(1445, 9, 1)), "1 Ramadan 1445");
    f.SetMuslimMonthType(mmDefault);
    EXPECT_EQ(f.MuslimYMDToStr(TKrvYMD(1445, 9, 1)), "1 Ramadaan 1445");

    EXPECT_EQ(f.HebrewYMDToStr(TKrvYMD(5784, 1, 14)), "14 Nisan 5784");
    EXPECT_EQ(f.HebrewYMDToStr(TKrvYMD(5784, 13, 1)), "1 Adar II 5784"); // 5784 is a leap year
    // Hebrew months run 1 to 13, so 14 and 0 both raise.
    ExpectRaisesInvalidMonth([&] { f.HebrewMonthName(14); });
    ExpectRaisesInvalidMonth([&] { f.HebrewMonthName(0); });
    // Muslim months run 1 to 12, so 13 raises where the Hebrew list would accept it.
    ExpectRaisesInvalidMonth([&] { f.MuslimMonthName(13); });
    // 5785 has no thirteenth month, so the date raises even though the name lookup for month 13
    // succeeds.
    ExpectRaisesInvalidMonth([&] { f.HebrewYMDToStr(TKrvYMD(5785, 13, 1)); });
}

TEST_F(DateFormatterTest, YearsAndEraTexts)
{
    // Years are counted astronomically: year 0 is shown as 1 BC, and year 1 - n is n BC.
    EXPECT_EQ(f.YearToStr(0), "1 BC");
    EXPECT_EQ(f.YearToStr(2024), "2024");
    // Reading inverts that count: 44 BC gives 1 - 44 = -43.
    EXPECT_EQ(f.StrToYear(QStringLiteral("44 BC")), -43);
    // A text that is not a year gives 0 rather than raising.
    EXPECT_EQ(f.StrToYear(QStringLiteral("forty")), 0);
    f.SetEraAbbrev(kaCustom);
    f.SetCustomCE(QStringLiteral("A.D."));
    // With custom era texts the CE text is appended with no space in between, and it is shown even
    // for positive years.
    EXPECT_EQ(f.YearToStr(2024), "2024A.D.");
    // The reader accepts the custom text it writes.
    EXPECT_EQ(f.StrToYear(QStringLiteral("2024A.D.")), 2024);

    f.SetEraAbbrev(kaSpaceBCOnly);
    f.SetBlankWhenZero(true);
    // Reference date 0 is treated as "no date" and shown blank when BlankWhenZero is set; date 1
    // is not blank.
    EXPECT_EQ(f.RefDateToEraStr(0), "");
    EXPECT_EQ(f.RefDateToEraStr(1), "1 Jan 1");
    f.SetBlankWhenZero(false);
    // With blanking off, reference date 0 is shown as the Gregorian day before 1 January 1 AD.
    EXPECT_EQ(f.RefDateToEraStr(0), "31 Dec 1 BC");

    const TKrvRefDate rd = GregorianYMDToRefDate(2024, 3, 12);
    f.SetInclDOW(true);
    // InclDOW puts the short day name first; 12 March 2024 is a Tuesday.
    EXPECT_EQ(f.RefDateToEraStr(rd), "Tue 12 Mar 2024");
    f.SetLongDayName(true);
    f.SetLongMonthName(true);
    EXPECT_EQ(f.RefDateToEraStr(rd), "Tuesday 12 March 2024");
    f.SetEraLayout(klNumeric);
    // The numeric layout follows the pinned locale's day-first order and pads the month to two
    // digits.
    EXPECT_EQ(f.RefDateToEraStr(rd), "Tuesday 12/03/2024");
    f.SetDateOrder(kdoYMD);
    // A chosen order overrides the locale order, and the day name stays in front.
    EXPECT_EQ(f.RefDateToEraStr(rd), "Tuesday 2024/03/12");
    // The reader skips the day name and reads the parts in the chosen order, so the text comes
    // back as the same reference date.
    EXPECT_EQ(f.StrToRefDate(f.RefDateToEraStr(rd)), rd);
    // The time part of a date-time value is dropped: adding 0.5, which is noon, gives the same
    // text.
    EXPECT_EQ(f.DateToEraStr(RefDateToDateTime(rd) + 0.5), "Tuesday 2024/03/12");
    // Year -43 keeps its era text inside the numeric layout, in the year field's place.
    EXPECT_EQ(f.YMDToEraStr(TKrvYMD(-43, 3, 15), krvJulian), "44 BC/03/15");
}

TEST_F(DateFormatterTest, CalendarTypeDecidesHowReferenceDatesAreShownAndRead)
{
    const TKrvRefDate today = GregorianYMDToRefDate(2024, 3, 12);
    f.SetCalendarType(krvJulian);
    // With the Julian calendar the same day is shown by its Julian numbers; on 12 March 2024
    // (Gregorian) the two calendars are 13 days apart, so it shows as 28 Feb.
    EXPECT_EQ(f.RefDateToEraStr(today), "28 Feb 2024");
    EXPECT_EQ(f.StrToRefDate(QStringLiteral("28 Feb 2024")), today);
    // 1900 is a Julian leap year, so 29 February 1900 reads as a valid date under this calendar.
    EXPECT_EQ(f.StrToRefDate(QStringLiteral("29/2/1900")), JulianYMDToRefDate(1900, 2, 29));
    f.SetUseCommonNames(true);
    // Common names compare the reference date with the clock's current day, whatever calendar is
    // used to show it.
    EXPECT_EQ(f.RefDateToEraStr(today), "Today");
    // The day whose Julian numbers are today's Gregorian ones is not today.
    EXPECT_EQ(f.RefDateToEraStr(JulianYMDToRefDate(2024, 3, 12)), "12 Mar 2024");
    // The common name is matched without regard to case.
    EXPECT_EQ(f.StrToRefDate(QStringLiteral("today")), today);

    // A day-first text read as a Julian date, its day of week set in that calendar: Julian
    // 12 March 2024 is Gregorian 25 March 2024, a Monday.
    const TKrvYMD julian = f.StrToYMD(QStringLiteral("12/3/2024"), krvJulian);
    EXPECT_EQ(julian, TKrvYMD(2024, 3, 12));
    // Day of week counts from Sunday as 1: Julian 12 March 2024 is a Monday (2), while Gregorian
    // 12 March 2024 is a Tuesday (3).
    EXPECT_EQ(julian.FDayOfWeek, 2);
    EXPECT_EQ(f.StrToYMD(QStringLiteral("12/3/2024"), krvGregorian).FDayOfWeek, 3);
    // 30 February does not exist, so the reader gives 0 rather than raising.
    EXPECT_EQ(f.StrToRefDate(QStringLiteral("30/2/2024")), 0);
}

TEST_F(DateFormatterTest, AChosenDateOrderIsAlsoTheOrderTextsAreReadIn)
{
    // This local pin overrides the fixture's locale while it is in scope, so g is built with
    // month-first host settings.
    PinnedRegionalSettings us(QStringLiteral("en_US"));
    // Built after the pin, so the host record it takes is the month-first one, unlike the
    // fixture's formatter.
    TKrvDateFormatter g; // takes the pinned month-first record
    const TKrvRefDate rd = GregorianYMDToRefDate(2024, 3, 12);
    // Four orders by two layouts make eight texts, and each must be read back in the order it was
    // written, not in the host's month-first order.
    for (TKrvDateOrder order : {kdoSystem, kdoDMY, kdoMDY, kdoYMD}) {
        for (TKrvEraLayout layout : {klMonthNames, klNumeric}) {
            g.SetDateOrder(order);
            g.SetEraLayout(layout);
            const QString text = g.RefDateToEraStr(rd);
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(g.StrToRefDate(text), rd);
            // Covers the YMD reader as well, so it cannot fall back to the host order while the
            // reference-date reader does not.
            EXPECT_EQ(g.StrToYMD(text, krvGregorian), TKrvYMD(2024, 3, 12));
            EXPECT_EQ(DateTimeToRefDate(g.StrToDate(text)), rd);
        }
    }
}

TEST_F(DateFormatterTest, ShortDatesTimesAndDateTimes)
{
    const TKrvYMD ymd(2024, 3, 12);
    // The short date comes from the host's day-first format.
    EXPECT_EQ(f.YMDToStr(ymd), "12/03/2024");
    // A Julian date is converted first: Julian 12 March 2024 is Gregorian 25 March.
    EXPECT_EQ(f.YMDToStr(ymd, krvJulian), "25/03/2024"); // the host's Gregorian short date of that day
    // Month 0 is not a date, so the text is empty.
    EXPECT_EQ(f.YMDToStr(TKrvYMD(2024, 0, 12)), "");
    f.SetUseCommonNames(true);
    // Common names apply to short dates too, because the clock's day is 12 March 2024.
    EXPECT_EQ(f.YMDToStr(ymd), "Today");
    f.SetUseCommonNames(false);
    f.SetBlankWhenZero(true);
    // The empty date counts as zero, so both the short and the era text are blank.
    EXPECT_EQ(f.YMDToStr(TKrvYMD()), "");
    EXPECT_EQ(f.YMDToEraStr(TKrvYMD(), krvGregorian), "");
    // 45000.0 has no fraction of a day, so its time is zero and shown blank; 0.75 of a day is
    // 18:00.
    EXPECT_EQ(f.TimeToStr(45000.0), "");
    EXPECT_EQ(f.TimeToStr(45000.75), "18:00:00");
    f.SetBlankWhenZero(false);
    // With blanking off, midnight is shown with an unpadded hour.
    EXPECT_EQ(f.TimeToStr(45000.0), "0:00:00");

    f.SetTimeDisplayType(tdSpaceAMPM);
    f.SetTimeLayoutType(tlHourMin);
    // tlHourMin drops the seconds, and the space before the lower-case marker comes from
    // tdSpaceAMPM.
    EXPECT_EQ(f.HMSToStr(TKrvHMS(14, 5, 9, 0)), "2:05 pm");
    // Reading back cannot recover the dropped seconds, so they come back as 0.
    EXPECT_EQ(f.StrToHMS(QStringLiteral("2:05 pm")), TKrvHMS(14, 5, 0, 0));
    // A bare "p" after the time is rejected unless AMPMAllowFirst is set, and the reader returns
    // an empty time rather than raising.
    EXPECT_EQ(f.StrToHMS(QStringLiteral("2:05p")), TKrvHMS());
    f.SetAMPMAllowFirst(true);
    EXPECT_EQ(f.StrToHMS(QStringLiteral("2:05p")), TKrvHMS(14, 5, 0, 0));
    f.SetUseCommonNames(true);
    EXPECT_EQ(f.HMSToStr(TKrvHMS(12, 0, 0, 0)), "Noon");
    f.SetStrNoon(QStringLiteral("Mittag"));
    // The common name for noon is whatever text has been set, and the reader matches it without
    // regard to case, giving half a day.
    EXPECT_EQ(f.HMSToStr(TKrvHMS(12, 0, 0, 0)), "Mittag");
    EXPECT_DOUBLE_EQ(f.StrToTime(QStringLiteral("mittag")), 0.5);
    // Hour 25 is out of range, so the result is 0.
    EXPECT_EQ(f.StrToTime(QStringLiteral("25:00")), 0);

    f.SetCalendarType(krvJulian);
    const TKrvRefDate rd = JulianYMDToRefDate(-43, 3, 15);
    const TKrvRefDateTime rdt = ComposeDayAndTime(rd, 0.5);
    // With the era separation type, "44 BC" is read as Julian year -43, and 12:00 adds half a day
    // to that reference date.
    EXPECT_DOUBLE_EQ(f.StrToRefDateTime(QStringLiteral("15 Mar 44 BC 12:00"), dstEra), rdt);
    // 31 February fails the whole date-time, and the result is 0.
    EXPECT_EQ(f.StrToRefDateTime(QStringLiteral("31 Feb 2024 12:00"), dstSpace), 0);
}

TEST_F(DateFormatterTest, InterchangeFormsUseTheCalendarAndBlankWhenZero)
{
    const TKrvRefDate rd = GregorianYMDToRefDate(2024, 3, 12);
    // TimeValue turns the time into its fraction of a day, which is added to the day.
    const TKrvRefDateTime rdt = ComposeDayAndTime(rd, TKrvHMS(14, 30, 5, 250).TimeValue());
    // The timestamp is year, month and day, a dash, then hour, minute, second and three-digit
    // milliseconds with no separators.
    EXPECT_EQ(f.RefDateTimeToTimeStamp(rdt), "20240312-143005250");
    EXPECT_EQ(f.RefDateTimeToISOStr(rdt, QStringLiteral("T")), "2024-03-12T14.30.05.250");
    // 12 March 2024 falls in ISO week 11, on its day 2 (Monday is day 1).
    EXPECT_EQ(f.RefDateToISOWeekEnhStr(rd), "2024-W11-2");
    EXPECT_EQ(f.RefDateToMSAccessStr(rd), "#03/12/2024#");
    EXPECT_EQ(f.RefDateToANSISQLStr(rd), "{ d '2024-03-12' }");
    EXPECT_EQ(f.RefDateTimeToANSISQLStr(rdt), "{ ts '2024-03-12 14:30:05' }");
    f.SetCalendarType(krvJulian);
    // These forms show the date in the chosen calendar: the same day is Julian 28 February.
    EXPECT_EQ(f.RefDateTimeToTimeStamp(rdt), "20240228-143005250");
    EXPECT_EQ(f.RefDateToMSAccessStr(rd), "#02/28/2024#");
    // The week reader converts back through the Julian calendar to the same reference date.
    EXPECT_EQ(f.ISOWeekStrToRefDate(f.RefDateToISOWeekEnhStr(rd)), rd);
    // Week days run 1 to 7, so day 9 gives 0.
    EXPECT_EQ(f.ISOWeekStrToRefDate(QStringLiteral("2024-W11-9")), 0);

    TKrvYMD ymd;
    TKrvHMS hms;
    // The interchange readers fill the parts as written in the text; none of these texts is
    // converted through the calendar.
    EXPECT_TRUE(f.TimeStampToYMDHMS(QStringLiteral("20240228-143005250"), ymd, hms));
    EXPECT_EQ(ymd, TKrvYMD(2024, 2, 28));
    EXPECT_TRUE(f.ISOStrToYMDHMS(QStringLiteral("2024-02-28T14.30.05.250"), ymd, hms));
    EXPECT_EQ(hms, TKrvHMS(14, 30, 5, 250));
    EXPECT_EQ(f.MSAccessStrToYMD(QStringLiteral("#02/28/2024#")), TKrvYMD(2024, 2, 28));
    EXPECT_EQ(f.ANSISQLStrToYMD(QStringLiteral("{ d '2024-02-28' }")), TKrvYMD(2024, 2, 28));
    // The SQL timestamp carries no milliseconds, so they read as 0.
    f.ANSISQLStrToYMDHMS(QStringLiteral("{ ts '2024-02-28 14:30:05' }"), ymd, hms);
    EXPECT_EQ(hms, TKrvHMS(14, 30, 5, 0));

    f.SetBlankWhenZero(true);
    // A zero reference date is blank in the week and Access forms while blanking is on.
    EXPECT_EQ(f.RefDateToISOWeekEnhStr(0), "");
    EXPECT_EQ(f.RefDateToMSAccessStr(0), "");
    // The SQL date is blank for a zero record, and reference date 0 is Julian 2 January 1.
    EXPECT_EQ(f.RefDateToANSISQLStr(0), "{ d '0001-01-02' }");
    f.SetCalendarType(krvGregorian);
    // Under the Gregorian calendar the zero reference date is blank in the SQL form, unlike under
    // the Julian one above.
    EXPECT_EQ(f.RefDateToANSISQLStr(0), "");
    // The ISO date-time of zero is blank too.
    EXPECT_EQ(f.RefDateTimeToISOStr(0, QStringLiteral("T")), "");
}

TEST_F(DateFormatterTest, PlatformConversionsRaiseWhenChosen)
{
    // With platform conversion the host reader is used: it reads the day-first numeric date and
    // the 24-hour time.
    f.SetUsePlatformConvert(true);
    EXPECT_EQ(f.StrToDate(QStringLiteral("12/03/2024")), RefDateToDateTime(GregorianYMDToRefDate(2024, 3, 12)));
    EXPECT_DOUBLE_EQ(f.StrToTime(QStringLiteral("18:00")), 0.75);
    // The host reader does not know common names, and it raises instead of returning 0.
    EXPECT_THROW(f.StrToDate(QStringLiteral("today")), EConvertError);
    EXPECT_THROW(f.StrToTime(QStringLiteral("noon")), EConvertError);
    f.SetUsePlatformConvert(false);
    // The formatter's own reader accepts "today" and takes the date from the fixed clock.
    EXPECT_EQ(f.StrToDate(QStringLiteral("today")), RefDateToDateTime(GregorianYMDToRefDate(2024, 3, 12)));
    // The own reader returns 0 for an impossible date instead of raising.
    EXPECT_EQ(f.StrToDate(QStringLiteral("31/02/2024")), 0);
    EXPECT_DOUBLE_EQ(f.StrToTime(QStringLiteral("noon")), 0.5);
}

TEST_F(DateFormatterTest, DurationTexts)
{
    // One day, two hours, three minutes and 4.25 seconds.
    const TKrvDuration d = TKrvDuration::Create(1, 2, 3, 4.25);
    // The parts are joined by the default ":" separator, with minutes and seconds padded to two
    // digits, two decimals on the seconds and the unit word appended at the end.
    EXPECT_EQ(f.DurationToStr(d, ddDHMS, 2, true), "1:02:03:04.25 days");
    f.SetDurationSeparator(u'.');
    // With no decimals, 4.25 seconds is shown as 04 and no unit word is appended.
    EXPECT_EQ(f.DurationToStr(d, ddDHMS, 0, false), "1.02.03.04");
    // Texts are read with ":" whatever the separator for writing says.
    EXPECT_EQ(f.StrToDuration(QStringLiteral("1:12:30 hours")), TKrvDuration::Create(0, 1, 12, 30));
    f.SetStrHours(QStringLiteral("Stunden"));
    EXPECT_EQ(f.DurationTypeToStr(dtHours), "Stunden");
    // The unit word selects how the parts are read: with the hours word, "1:30" is one hour and
    // thirty minutes.
    EXPECT_EQ(f.StrToDuration(QStringLiteral("1:30 Stunden")), TKrvDuration::Create(0, 1, 30, 0));
    // In hours only, 26 hours stay 26 instead of becoming 1 day and 2 hours.
    EXPECT_EQ(f.DurationToStr(TKrvDuration::Create(0, 26, 0, 0), ddH, 2, true), "26.00 Stunden");
    f.SetTrimTrailingZeroes(true);
    // Trimming removes the ".00" that two decimals would add.
    EXPECT_EQ(f.DurationToStr(TKrvDuration::Create(0, 26, 0, 0), ddH, 2, false), "26");
    f.SetShowThousands(true);
    // 1234 days times 24 is 29616 hours, shown with a thousands separator.
    EXPECT_EQ(f.DurationToStr(TKrvDuration::Create(1234, 0, 0, 0), ddH, 0, false), "29,616");
    f.SetBlankWhenZero(true);
    // A zero duration is blank when BlankWhenZero is on.
    EXPECT_EQ(f.DurationToStr(TKrvDuration::Create(0, 0, 0, 0), ddDHMS, 0, false), "");
}

TEST_F(DateFormatterTest, OwnersSupplyTheRecord)
{
    f.SetEraLayout(klNumeric);
    // The handler replaces the whole record used for each conversion, so the German separators
    // override the pinned locale's.
    f.OnCustomFormatting = [](TKrvBaseClass *, TFormatSettings &s) {
        s = LocaleFormatSettings(QStringLiteral("de_DE"));
    };
    // The numeric date takes the German dot as its separator.
    EXPECT_EQ(f.RefDateToEraStr(GregorianYMDToRefDate(2024, 3, 12)), "12.03.2024");
    EXPECT_EQ(f.StrToRefDate(QStringLiteral("12.03.2024")), GregorianYMDToRefDate(2024, 3, 12));
    f.SetTimeLayoutType(tlHourMinSecMSec);
    // The milliseconds follow the German decimal comma.
    EXPECT_EQ(f.HMSToStr(TKrvHMS(1, 2, 3, 400)), "1:02:03,400");
}

// ---------------------------------------------------------------------------------------------

class DateSectionTest : public ::testing::Test {
protected:
    PinnedRegionalSettings pin{QStringLiteral("en_GB")};
    TKrvDateSection section;
    int changes = 0;

    void SetUp() override
    {
        // Each test counts the section's change events and checks that the section itself is named
        // as the sender.
        section.OnChange = [this](TKrvBaseSection *sender) {
            EXPECT_EQ(sender, &section);
            ++changes;
        };
    }
};

TEST_F(DateSectionTest, PropertiesForwardAndReport)
{
    // A new section's formatter starts at its defaults.
    EXPECT_TRUE(section.AllDefaults());
    section.SetCalendarType(krvJulian);
    // The setter writes through to the formatter the section holds.
    EXPECT_EQ(section.DateFormatter()->CalendarType(), krvJulian);
    EXPECT_EQ(changes, 1);
    section.SetCalendarType(krvJulian);
    // Setting the same calendar again changes nothing and so reports nothing.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(section.AllDefaults());

    section.SetStrToday(QStringLiteral("Heute"));
    section.SetStrToday(QStringLiteral("Heute"));
    EXPECT_EQ(changes, 2);
    // A text counts as stored only when it differs from its default.
    EXPECT_TRUE(section.IsStrTodayStored());
    EXPECT_FALSE(section.IsStrNoonStored());
    section.SetCustomBCE(QStringLiteral("BCE"));
    // BCE and CE are tracked separately: changing one leaves the other unstored.
    EXPECT_TRUE(section.IsCustomBCEStored());
    EXPECT_FALSE(section.IsCustomCEStored());

    section.SetHebrewMonthType(hmAlternate1);
    EXPECT_EQ(section.HebrewMonthName(1), "Nissan");
    section.SetMuslimMonthType(mmAlternate1);
    section.SetEraAbbrev(kaBCandAD);
    // kaBCandAD puts the era text right after the number with no space, unlike the default.
    EXPECT_EQ(section.YearToStr(-43), "44BC");
    EXPECT_EQ(section.StrToYear(QStringLiteral("44BC")), -43);
    section.SetEraLayout(klNumeric);
    section.SetDateOrder(kdoYMD);
    section.SetLongMonthName(true);
    section.SetLongDayName(true);
    section.SetInclDOW(true);
    section.SetAMPMAllowFirst(true);
    section.SetUsePlatformConvert(true);
    section.SetUseCommonNames(true);
    section.SetTimeDisplayType(tdAMPM);
    section.SetTimeLayoutType(tlHourMin);
    section.SetDurationSeparator(u'-');
    section.SetYearImplied(yiFuture);
    section.SetTrimTrailingZeroes(true);
    section.SetBlankWhenZero(true);
    for (auto setter : {&TKrvDateSection::SetStrYesterday, &TKrvDateSection::SetStrTomorrow, &TKrvDateSection::SetStrNoon,
                        &TKrvDateSection::SetStrNow, &TKrvDateSection::SetStrMidnight, &TKrvDateSection::SetStrDays,
                        &TKrvDateSection::SetStrWeeks, &TKrvDateSection::SetStrHours, &TKrvDateSection::SetStrMinutes,
                        &TKrvDateSection::SetStrSeconds, &TKrvDateSection::SetStrMilliseconds,
                        &TKrvDateSection::SetCustomCE})
        (section.*setter)(QStringLiteral("x"));
    // 20 changes from the single setters above plus 12 from the loop make 32, so every setter
    // reported exactly once.
    EXPECT_EQ(changes, 32);
    // The days unit word was among those set to "x".
    EXPECT_EQ(section.DurationTypeToStr(dtDays), "x");
    EXPECT_TRUE(section.IsStrMillisecondsStored());
    // tdAMPM joins the marker with no space, and tlHourMin drops the seconds, so 0.75 gives
    // 6:00pm.
    EXPECT_EQ(section.TimeToStr(0.75), "6:00pm");

    changes = 0;
    // Resetting every option reports one change, not one per option.
    section.SetAllDefaults(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(section.AllDefaults());
    // The reset also restores the default Hebrew list from the alternate one.
    EXPECT_EQ(section.HebrewMonthName(1), "Nisan");
    EXPECT_FALSE(section.IsStrTodayStored());

    // An inactive section still stores a new value but reports nothing.
    section.SetActive(false);
    changes = 0;
    section.SetInclDOW(true);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(section.InclDOW());
}

TEST_F(DateSectionTest, CustomSettingsAndForwardedConversions)
{
    TFormatSettings record = LocaleFormatSettings(QStringLiteral("de_DE"));
    // The section keeps a copy of the record, and setting an identical record again is not a
    // change.
    section.SetCustomSettings(record);
    EXPECT_EQ(changes, 1);
    section.SetCustomSettings(record);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(SameFormatSettings(section.CustomSettings(), record));
    // Month names come from the record, so the German record gives German names.
    EXPECT_EQ(section.RefDateToEraStr(GregorianYMDToRefDate(2024, 3, 12)), "12 März 2024");
    EXPECT_EQ(section.StrToRefDate(QStringLiteral("12 März 2024")), GregorianYMDToRefDate(2024, 3, 12));
    EXPECT_EQ(section.DateToEraStr(RefDateToDateTime(GregorianYMDToRefDate(2024, 3, 12))), "12 März 2024");
    // The record's dot separator lets a German short date be read.
    EXPECT_EQ(section.StrToDate(QStringLiteral("12.3.2024")), RefDateToDateTime(GregorianYMDToRefDate(2024, 3, 12)));
    EXPECT_DOUBLE_EQ(section.StrToTime(QStringLiteral("18:00")), 0.75);
    EXPECT_EQ(section.MuslimMonthName(9), "Ramadaan");
    // Under the German record, "1,5" is one and a half days, which is one day and twelve hours.
    EXPECT_EQ(section.StrToDuration(QStringLiteral("1,5")), TKrvDuration::Create(1, 12, 0, 0));
    // Writing the same value in days with one decimal gives back the German form.
    EXPECT_EQ(section.DurationToStr(TKrvDuration::Create(1, 12, 0, 0), ddD, 1, false), "1,5");
}

// ---------------------------------------------------------------------------------------------

class ComponentListener : public QObject, public IKrvComponent {
public:
    // Must be set before any notice arrives, because ComponentChanged writes through it.
    std::string *log = nullptr;
    void ComponentDestroyed(QObject *) override {}
    void ComponentChanged(QObject *) override { *log += "broadcast "; }
    QString ComponentVersion() const override { return QString(); }
};

TEST(DateSettingsOfTheFormatter, ChangesAreReportedAndTheRecordIsShared)
{
    PinnedRegionalSettings pin(QStringLiteral("en_GB"));
    TKrvFormatter formatter;
    ComponentListener listener;
    std::string log;
    listener.log = &log;
    // The listener registers on the component, so it hears the component's broadcast, not the date
    // formatter's.
    formatter.RegisterForNotification(&listener);
    formatter.OnDateSettingsChange = [&](QObject *) { log += "date "; };
    formatter.OnChange = [&](QObject *) { log += "change "; };

    formatter.DateSettings()->SetCalendarType(krvJulian);
    // One change to the date settings produces three reports in this order: the broadcast to
    // registered components, then the date settings event, then the general change event.
    EXPECT_EQ(log, "broadcast date change ");
    // The component and its date section share one formatter object.
    EXPECT_EQ(formatter.DateFormatter(), formatter.DateSettings()->DateFormatter());
    EXPECT_EQ(formatter.DateFormatter()->CalendarType(), krvJulian);

    // The component's record reaches the date formatter as it does the numeric ones.
    formatter.FormatSettings()->SetUseRegional(false);
    formatter.FormatSettings()->SetDateSeparator(u'-');
    // Changing the component's own format settings pushes the new record into the date section.
    EXPECT_TRUE(SameFormatSettings(formatter.DateSettings()->CustomSettings(), formatter.FormatSettingsRecord()));
    formatter.DateSettings()->SetEraLayout(klNumeric);
    formatter.DateSettings()->SetCalendarType(krvGregorian);
    const TKrvRefDate rd = GregorianYMDToRefDate(2024, 3, 12);
    // The numeric layout picks up the "-" date separator set on the component.
    EXPECT_EQ(formatter.RefDateToEraStr(rd), "12-03-2024");
    EXPECT_EQ(formatter.StrToRefDate(QStringLiteral("12-03-2024")), rd);
    EXPECT_EQ(formatter.YearToStr(-43), "44 BC");
    EXPECT_EQ(formatter.StrToYear(QStringLiteral("44 BC")), -43);
    EXPECT_DOUBLE_EQ(formatter.StrToTime(QStringLiteral("6 pm")), 0.75);
    EXPECT_EQ(formatter.TimeToStr(0.75), "18:00:00");
    // 90 minutes reads as one hour thirty, shown as hours and minutes.
    EXPECT_EQ(formatter.DurationToStr(formatter.StrToDuration(QStringLiteral("90 mins")), ddHM, 0, false), "1:30");
    EXPECT_EQ(formatter.DurationTypeToStr(dtWeeks), "weeks");
}

TEST(DateSettingsOfTheFormatter, DestroyingTheComponentFreesTheDateSection)
{
    PinnedRegionalSettings pin(QStringLiteral("en_GB"));
    auto formatter = std::make_unique<TKrvFormatter>();
    Listener listener;
    // The listener registers with the date formatter inside the component, not with the component
    // itself.
    formatter->DateFormatter()->RegisterForNotification(&listener);
    formatter->DateSettings()->SetInclDOW(true);
    EXPECT_EQ(listener.changes, 1);
    // Destroying the component also destroys the date section and its formatter.
    formatter.reset();
    EXPECT_EQ(listener.changes, 1); // and the listener is not left registered with a dead formatter
}

} // namespace
