// Every date and time writer's output is read back to the same value by its reader: years −9999 to
// 9999 in both calendars, every era layout, day-name and month-name choice, under locales with
// different orders, separators, names and AM/PM texts. The interchange forms are checked over the
// years their fields can carry.

#include "DateTextTestSupport.h"
#include "KrvCalendarConvert.h"
#include "KrvCalendarTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Years from −9999 to 9999: every 211th, and the ones where texts change shape.
std::vector<std::int32_t> SampleYears()
{
    // Duplicates between the stride and the fixed list are kept; they only repeat a few checks.
    std::vector<std::int32_t> years;
    // The stride alone stops at 9835 (−9999 + 94 × 211), so 9999 has to come from the list below;
    // this loop gives 95 years and the list 19, 114 in all.
    for (std::int32_t y = -9999; y <= 9999; y += 211)
        years.push_back(y);
    for (std::int32_t y : {-1000, -999, -100, -99, -10, -1, 0, 1, 9, 10, 99, 100, 999, 1000, 1582, 1900, 2000, 2024, 9999})
        years.push_back(y);
    return years;
}

// A few days of each sampled year: its first and last day, the end of February, and one that moves
// through the months with the year.
std::vector<TKrvRefDate> SampleDays(TKrvCalendarType calendar, std::int32_t firstYear = -9999, std::int32_t lastYear = 9999)
{
    std::vector<TKrvRefDate> days;
    for (std::int32_t y : SampleYears()) {
        if (y < firstYear || y > lastYear)
            continue;
        // February's last day follows the chosen calendar's leap rule: 1900 gives 28 in the
        // Gregorian calendar and 29 in the Julian one.
        const std::int32_t feb = IsLeapYear(y, calendar) ? 29 : 28;
        // The double modulo keeps the month in 1..12 for negative years: −1 gives (−1 + 12) % 12 +
        // 1 = 12, and 2024 gives 8 + 1 = 9.
        const std::int32_t m = (y % 12 + 12) % 12 + 1;
        // Day 13 exists in every month, so the moving day is always a valid date.
        for (const TKrvYMD &ymd : {TKrvYMD(y, 1, 1), TKrvYMD(y, 2, feb), TKrvYMD(y, 12, 31), TKrvYMD(y, m, 13)})
            days.push_back(YMDToRefDate(ymd, calendar));
    }
    return days;
}

// Builds the failure label from the locale, the calendar and the written text, so a failure shows
// which text failed to read back.
std::string Trace(const char *locale, TKrvCalendarType calendar, const QString &text)
{
    return std::string(locale) + (calendar == krvJulian ? " Julian" : " Gregorian") + " \"" + text.toStdString() + "\"";
}

TEST(DateTextRoundTrip, EraTextsInEveryLocaleLayoutAndCalendar)
{
    // Pins "today" so that anything the readers take from the current date is the same on every
    // run.
    FixedClock clock(2024, 3, 12);
    struct Era {
        TKrvEraAbbrev abbrev;
        TKrvYearImplied implied; // years 1..99 without an era word are two-digit years otherwise
    };
    // Only the first era style reads bare years as they stand. The others use the cut-off, so in
    // those the written era word must carry the year.
    const Era eras[] = {{kaSpaceBCOnly, yiAsIs}, {kaSpaceBCandAD, yiCutOff}, {kaBCEandCE, yiCutOff}, {kaCustom, yiCutOff}};
    TKrvDateStrings words;
    words.SetDefaults();
    // A copy of the default words with their own era texts, used only with kaCustom.
    TKrvDateStrings custom = words;
    custom.StrBCE = QStringLiteral("v. Chr.");
    custom.StrCE = QStringLiteral("n. Chr.");
    int checked = 0;
    for (const char *locale : kDateLocales) {
        PinnedRegionalSettings pin(QString::fromLatin1(locale));
        const TFormatSettings S = RegionalFormatSettings();
        for (TKrvCalendarType calendar : {krvGregorian, krvJulian}) {
            for (TKrvRefDate rd : SampleDays(calendar)) {
                // 48 = 4 eras × 2 layouts × 3 day-name kinds × 2 month-name kinds, and each
                // combination decodes to a different tuple. For example, 29 gives era 1, layout 7
                // % 2 = 1, day name 3 % 3 = 0 and month name 1.
                for (int combination = 0; combination < 48; ++combination) {
                    const Era era = eras[combination % 4];
                    const auto layout = static_cast<TKrvEraLayout>((combination / 4) % 2);
                    const auto dow = static_cast<TKrvDOWNameType>((combination / 8) % 3);
                    const auto month = static_cast<TKrvMonthNameType>((combination / 24) % 2);
                    const TKrvDateStrings &w = era.abbrev == kaCustom ? custom : words;
                    const QString text = RefDateToEraText(rd, calendar, S, w, kdDoNotUseCommon, kdoSystem, dow, month,
                                                          layout, era.abbrev, false);
                    TKrvRefDate back = 0;
                    // A refused text and a text read as another day are both failures.
                    if (!TextToRefDate(text, S, w, era.implied, calendar, back) || back != rd) {
                        // ADD_FAILURE lets the loop go on, so one run reports every failing text
                        // instead of only the first.
                        ADD_FAILURE() << Trace(locale, calendar, text) << " read as " << back << ", not " << rd;
                    }
                    ++checked;
                }
            }
        }
    }
    // The count guards against loops that quietly run too little: 14 locales × 2 calendars × 456
    // days × 48 combinations = 612,864.
    EXPECT_GT(checked, 500000);
}

TEST(DateTextRoundTrip, YearTexts)
{
    TKrvDateStrings words;
    words.SetDefaults();
    for (const char *locale : kDateLocales) {
        PinnedRegionalSettings pin(QString::fromLatin1(locale));
        // Every year is checked, not a sample: 19,999 years × 4 styles per locale.
        for (std::int32_t year = -9999; year <= 9999; ++year) {
            for (TKrvEraAbbrev abbrev : {kaSpaceBCOnly, kaBCandAD, kaBCEOnly, kaSpaceBCEandCE}) {
                const QString text = YearToEraText(year, words, abbrev);
                std::int32_t back = 0;
                // ASSERT stops at the first failure, since a broken style would fail for thousands
                // of years in a row.
                ASSERT_TRUE(YearTextToYear(text, words, back)) << locale << " " << text.toStdString();
                ASSERT_EQ(back, year) << locale << " " << text.toStdString();
            }
        }
    }
}

// A date text is followed by a space and a time text. The reader has to find where the date ends
// after its era word and where the time begins.
TEST(DateTextRoundTrip, DateTimesSplitAtTheEraWord)
{
    FixedClock clock(2024, 3, 12);
    TKrvDateStrings words;
    words.SetDefaults();
    TKrvTimeStrings timeWords;
    timeWords.SetDefaults();
    for (const char *locale : kDateLocales) {
        PinnedRegionalSettings pin(QString::fromLatin1(locale));
        const TFormatSettings S = RegionalFormatSettings();
        for (TKrvCalendarType calendar : {krvGregorian, krvJulian}) {
            int n = 0;
            for (TKrvRefDate rd : SampleDays(calendar)) {
                // The time moves with the sample index. n = 25 gives 1:55:25, so hours, minutes
                // and seconds all vary across the days.
                const TKrvHMS hms(n % 24, (n * 7) % 60, (n * 13) % 60, 0);
                // The time display cycles through its three kinds, one per day.
                const auto display = static_cast<TKrvTimeDisplay>(n % 3);
                ++n;
                const QString text = RefDateToEraText(rd, calendar, S, words, kdDoNotUseCommon, kdoSystem, kdLongDOW,
                                                      kdLongMonth, klMonthNames, kaSpaceBCandAD, false)
                                     + u' ' + HMSToText(hms, S, timeWords, false, tlHourMinSec, display);
                SCOPED_TRACE(Trace(locale, calendar, text));
                TKrvRefDateTime back = 0;
                // Reads the date part under the same cut-off rules and calendar it was written
                // with, and the time part with the default time words.
                ASSERT_TRUE(TextToRefDateTime(text, S, words, timeWords, false, yiCutOff, dstEra, calendar, back));
                // The combined value is a floating day count, so it is compared with
                // EXPECT_DOUBLE_EQ instead of exact equality.
                EXPECT_DOUBLE_EQ(back, ComposeDayAndTime(rd, hms.TimeValue()));
            }
        }
    }
}

TEST(DateTextRoundTrip, TimesInEveryLayoutAndDisplay)
{
    TKrvTimeStrings timeWords;
    timeWords.SetDefaults();
    for (const char *locale : kDateLocales) {
        // Uses the locale's record directly instead of pinned regional settings, since only the
        // time texts are involved.
        const TFormatSettings S = LocaleFormatSettings(QString::fromLatin1(locale));
        // A 61-second step moves minutes and seconds together: 61 → 0:01:01, 122 → 0:02:02, giving
        // 1,417 times a day.
        for (std::int32_t second = 0; second < 86400; second += 61) {
            // Milliseconds vary as well: second 61 gives 2257 % 1000 = 257.
            const TKrvHMS hms(second / 3600, second / 60 % 60, second % 60, (second * 37) % 1000);
            for (int layout = 0; layout < 3; ++layout) {
                for (int display = 0; display < 3; ++display) {
                    for (bool common : {false, true}) {
                        const QString text = HMSToText(hms, S, timeWords, common, static_cast<TKrvTimeLayout>(layout),
                                                       static_cast<TKrvTimeDisplay>(display));
                        // The reader is always called without common texts, so texts written with
                        // them must still read back.
                        const TKrvHMS back = TextToHMS(text, S, timeWords, false);
                        SCOPED_TRACE(std::string(locale) + " \"" + text.toStdString() + "\"");
                        ASSERT_EQ(back.FHour, hms.FHour);
                        ASSERT_EQ(back.FMinute, hms.FMinute);
                        // Only the parts a layout writes are compared. This relies on the layouts
                        // being ordered by how many parts they carry.
                        if (layout >= tlHourMinSec) {
                            ASSERT_EQ(back.FSecond, hms.FSecond);
                        }
                        if (layout == tlHourMinSecMSec) {
                            ASSERT_EQ(back.FMillisecond, hms.FMillisecond);
                        }
                    }
                }
            }
        }
        // Edge times: midnight, noon, the last millisecond of the day, and one millisecond past
        // noon.
        for (const TKrvHMS &hms : {TKrvHMS(0, 0, 0, 0), TKrvHMS(12, 0, 0, 0), TKrvHMS(23, 59, 59, 999), TKrvHMS(12, 0, 0, 1)}) {
            for (bool common : {false, true}) {
                const QString text = HMSToText(hms, S, timeWords, common, tlHourMinSecMSec, tdSpaceAMPM);
                const TKrvHMS back = TextToHMS(text, S, timeWords, false);
                // With common texts, an exact hour or one millisecond past it comes back as the
                // bare hour. 12:00:00.001 is expected as 12:00:00.000, while 23:59:59.999 must
                // come back whole.
                const bool named = common && hms.FMillisecond <= 1 && hms.FMinute == 0 && hms.FSecond == 0;
                EXPECT_EQ(back, named ? TKrvHMS(hms.FHour, 0, 0, 0) : hms) << locale << " " << text.toStdString();
            }
        }
    }
}

TEST(DateTextRoundTrip, DigitTexts)
{
    TFormatSettings yearFirst = LocaleFormatSettings(QStringLiteral("en_GB"));
    // A year-first eight-digit short format tells the digit reader the field order.
    yearFirst.ShortDateFormat = QStringLiteral("YYYYMMDD");
    for (TKrvCalendarType calendar : {krvGregorian, krvJulian}) {
        for (TKrvRefDate rd : SampleDays(calendar)) {
            const TKrvYMD ymd = RefDateToYMD(rd, calendar);
            const QString text = YMDToDigitText(ymd, false);
            SCOPED_TRACE(text.toStdString());
            // A zero date record is written as eight zeros and has nothing to read back.
            if (ymd.IsZero()) {
                EXPECT_EQ(text, "00000000");
                continue;
            }
            TKrvYMD back;
            DigitTextToYMD(text, yearFirst, yiCutOff, back);
            EXPECT_EQ(back, ymd);
            // The host-value reader is compared only for Gregorian days.
            if (calendar == krvGregorian) {
                EXPECT_EQ(DateTimeToRefDate(DigitTextToDate(text, yiCutOff)), rd);
            }
        }
    }
    // Years beyond four digits keep every digit.
    for (std::int32_t year : {10000, 123456, -10000, -2000000}) {
        // Years outside four digits, in both signs, must survive the digit text whole.
        const TKrvYMD ymd(year, 7, 4);
        TKrvYMD back;
        DigitTextToYMD(YMDToDigitText(ymd, false), yearFirst, yiCutOff, back);
        EXPECT_EQ(back, ymd) << year;
    }
}

TEST(DateTextRoundTrip, AccessSQLTimeStampISOAndWeekTexts)
{
    FixedClock clock(2024, 3, 12);
    // Five locales with different number separators are enough for these fixed forms.
    for (const char *locale : {"en_US", "de_DE", "fr_FR", "de_CH", "hi_IN"}) {
        // The readers of these forms use the regional settings for their numbers.
        PinnedRegionalSettings pin(QString::fromLatin1(locale));
        for (TKrvCalendarType calendar : {krvGregorian, krvJulian}) {
            int n = 0;
            for (TKrvRefDate rd : SampleDays(calendar)) {
                const TKrvYMD ymd = RefDateToYMD(rd, calendar);
                // Milliseconds are included so that forms which drop them can be told from forms
                // that keep them.
                const TKrvHMS hms((n * 5) % 24, (n * 7) % 60, (n * 13) % 60, (n * 97) % 1000);
                ++n;
                const TKrvRefDateTime rdt = ComposeDayAndTime(rd, hms.TimeValue());
                SCOPED_TRACE(std::string(locale) + " " + std::to_string(ymd.FYear) + "-" + std::to_string(ymd.FMonth) +
                             "-" + std::to_string(ymd.FDay));

                EXPECT_EQ(AccessTextToYMD(RefDateToAccessText(rd, calendar, false)), ymd);
                EXPECT_EQ(SQLTextToYMD(RefDateToSQLDateText(rd, calendar, false)), ymd);
                TKrvYMD backDate;
                TKrvHMS backTime;
                SQLTextToYMDHMS(RefDateTimeToSQLText(rdt, calendar, false), backDate, backTime);
                EXPECT_EQ(backDate, ymd);
                // The SQL date-time text keeps no milliseconds, so they are expected back as 0.
                EXPECT_EQ(backTime, TKrvHMS(hms.FHour, hms.FMinute, hms.FSecond, 0));

                TKrvRefDate week = 0;
                EXPECT_TRUE(ISOWeekTextToRefDate(RefDateToISOWeekText(rd, calendar, false), calendar, week));
                EXPECT_EQ(week, rd);

                // The ISO-like text has four characters for the year, a sign included, and its reader
                // checks the date by the Gregorian rule (a Julian 29 February 1900 is refused).
                if (ymd.FYear >= -999 && ValidYMD(ymd)) {
                    // The date and the time are joined by "T", and the time must come back whole,
                    // milliseconds included.
                    EXPECT_TRUE(ISOTextToYMDHMS(RefDateTimeToISOText(rdt, QStringLiteral("T"), calendar, false),
                                                backDate, backTime));
                    EXPECT_EQ(backDate, ymd);
                    EXPECT_EQ(backTime, hms);
                }
                // Time stamps carry positive years of four digits.
                if (ymd.FYear >= 1) {
                    EXPECT_TRUE(TimeStampTextToYMDHMS(RefDateTimeToTimeStampText(rdt, calendar), backDate, backTime));
                    EXPECT_EQ(backDate, ymd);
                    EXPECT_EQ(backTime, hms);
                }
            }
        }
    }
}

} // namespace
