// The date module's logic: field texts against Qt's proleptic Gregorian and Julian calendars, the
// zero days of the counts, the calendar switch, the disabled texts outside years 1..9999, the
// writes of the editable fields and the log line.

#include "KrvCalendarDate.h"
#include "KrvFormattersComponents.h"
#include "LogicTestSupport.h"
#include "ModuleLogicDate.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

namespace {
using logictest::RD;
using F = TDateCalcsLogic;

class DateLogicTest : public ::testing::Test {
protected:
    logictest::EnglishComponents c;
    TDateCalcsLogic logic{c.Components.DefFormatter(), c.Components.DateInfo()};

    void Show(TKrvRefDate rd, TKrvCalendarType calendar = krvGregorian)
    {
        logic.SetCalendarType(calendar);
        logic.SetDesiredDate(rd);
        logic.UpdateValues();
    }
    QString Text(F::TField f) const { return logic.FieldText(f); }
};

// Qt as the oracle: day of year, ISO week, Julian Day number, office day count and the digit text,
// every 97th day from 1 January 1 to 9999.
TEST_F(DateLogicTest, FieldsAgreeWithQtOverTheYears1To9999)
{
    const QDate officeZero(1899, 12, 30);
    for (QDate d(1, 1, 1); d.year() <= 9999; d = d.addDays(97)) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const TKrvRefDate rd = RD(d.year(), d.month(), d.day());
        Show(rd);
        int isoYear = 0;
        const int week = d.weekNumber(&isoYear);
        ASSERT_EQ(Text(F::fDayOfYear), QString::number(d.dayOfYear()));
        ASSERT_EQ(Text(F::fDaysLeft), QString::number(d.daysInYear() - d.dayOfYear()));
        ASSERT_EQ(Text(F::fDaysLeftInMonth), QString::number(d.daysInMonth() - d.day()));
        ASSERT_EQ(Text(F::fISOWeek), QStringLiteral("%1-W%2-%3")
                                         .arg(isoYear, 4, 10, QChar(u'0'))
                                         .arg(week, 2, 10, QChar(u'0'))
                                         .arg(d.dayOfWeek()));
        ASSERT_EQ(Text(F::fJulianDay), QString::number(d.toJulianDay()));
        ASSERT_EQ(Text(F::fModifiedJulianDay), QString::number(d.toJulianDay() - 2400001));
        ASSERT_EQ(Text(F::fNumericDay), QString::number(officeZero.daysTo(d)));
        ASSERT_EQ(Text(F::fDigits), QStringLiteral("%1%2%3")
                                        .arg(d.year(), 4, 10, QChar(u'0'))
                                        .arg(d.month(), 2, 10, QChar(u'0'))
                                        .arg(d.day(), 2, 10, QChar(u'0')));
        ASSERT_EQ(logic.LeapYear(), QDate::isLeapYear(d.year()));
    }
}

// In the Julian calendar the component's year, month and day are Qt's Julian ones.
TEST_F(DateLogicTest, JulianChoiceShowsTheJulianDate)
{
    const QCalendar julian(QCalendar::System::Julian);
    for (QDate d(100, 3, 1); d.year() <= 3000; d = d.addDays(211)) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        Show(RD(d.year(), d.month(), d.day()), krvJulian);
        const QCalendar::YearMonthDay parts = julian.partsFromDate(d);
        const TKrvDate *date = c.Components.DateInfo()->Date();
        ASSERT_EQ(date->Year(), parts.year);
        ASSERT_EQ(date->Month(), parts.month);
        ASSERT_EQ(date->Day(), parts.day);
        const QDate newYear = julian.dateFromParts(parts.year, 1, 1);
        ASSERT_EQ(Text(F::fDayOfYear), QString::number(newYear.daysTo(d) + 1));
    }
}

TEST_F(DateLogicTest, ZeroDaysOfTheCounts)
{
    struct Case {
        const char *name;
        TKrvRefDate rd;
        F::TField field;
        const char *text;
    };
    const Case cases[] = {
        {"ANSI day 1 is 1 January 1601", RD(1601, 1, 1), F::fANSIDay, "1"},
        {"its hexadecimal form", RD(1601, 1, 1), F::fANSIHex, "00000001"},
        {"office day 0 is 30 December 1899", RD(1899, 12, 30), F::fNumericDay, "0"},
        {"the day before is -1, FFFFFFFF in hexadecimal", RD(1899, 12, 29), F::fNumericHex, "FFFFFFFF"},
        {"MJD 0 is 17 November 1858", RD(1858, 11, 17), F::fModifiedJulianDay, "0"},
        // Truncating MJD -0.5 toward zero would show 0 again.
        {"MJD of 16 November 1858 is -1", RD(1858, 11, 16), F::fModifiedJulianDay, "-1"},
        {"reference date 1 is 1 January 1", RD(1, 1, 1), F::fRefDate, "1"},
        {"JD of 1 January 2000 is 2451545", RD(2000, 1, 1), F::fJulianDay, "2451545"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Show(k.rd);
        EXPECT_EQ(Text(k.field), QString::fromUtf8(k.text));
    }
}

TEST_F(DateLogicTest, PublishedDatesInTheOtherCalendars)
{
    Show(RD(2024, 3, 12));
    EXPECT_EQ(Text(F::fDate), QStringLiteral("Tue 12 Mar 2024"));
    EXPECT_EQ(Text(F::fHebrewDay), QStringLiteral("2 Adar II 5784"));
    EXPECT_EQ(Text(F::fAltDay), QStringLiteral("Tue 28 Feb 2024"));
    EXPECT_EQ(Text(F::fStarSign), QStringLiteral("Pisces"));
    EXPECT_EQ(Text(F::fMSAccess), QStringLiteral("#03/12/2024#"));
    EXPECT_EQ(Text(F::fANSISQL), QStringLiteral("{ d '2024-03-12' }"));
    // The Ides of March, 44 BC.
    Show(JulianYMDToRefDate(-43, 3, 15), krvJulian);
    EXPECT_EQ(Text(F::fDate), QStringLiteral("Wed 15 Mar 44 BC"));
    EXPECT_EQ(Text(F::fRomanDay), QStringLiteral("Ides of Mar 710 A.U.C."));
}

TEST_F(DateLogicTest, JulianChoiceRelabelsTheAlternativeDate)
{
    Show(RD(1582, 10, 15));
    EXPECT_EQ(logic.AltDateLabel(), QStringLiteral("Julian Calendar Date:"));
    EXPECT_EQ(Text(F::fAltDay), QStringLiteral("Fri 5 Oct 1582"));
    Show(RD(1582, 10, 15), krvJulian);
    EXPECT_EQ(logic.AltDateLabel(), QStringLiteral("Gregorian Calendar Date:"));
    EXPECT_EQ(logic.AltDateHint(), QStringLiteral("Selected Date as its equivalent in the Gregorian Calendar."));
    // The same reference date, now read as 5 October in the Julian calendar.
    EXPECT_EQ(Text(F::fDate), QStringLiteral("Fri 5 Oct 1582"));
    EXPECT_EQ(Text(F::fAltDay), QStringLiteral("Fri 15 Oct 1582"));
    // The calendar is written into the shared formatter.
    EXPECT_EQ(c.Components.DefFormatter()->DateFormatter()->CalendarType(), krvJulian);
}

TEST_F(DateLogicTest, YearZeroDisablesTheDigitWeekAndDatabaseTexts)
{
    Show(RD(0, 6, 15));
    for (const F::TField f : {F::fDigits, F::fISOWeek, F::fMSAccess, F::fANSISQL}) {
        EXPECT_FALSE(logic.FieldEnabled(f));
        EXPECT_TRUE(Text(f).isEmpty());
    }
    EXPECT_FALSE(Text(F::fJulianDay).isEmpty());
    Show(RD(1, 1, 1));
    for (const F::TField f : {F::fDigits, F::fISOWeek, F::fMSAccess, F::fANSISQL})
        EXPECT_TRUE(logic.FieldEnabled(f));
}

TEST_F(DateLogicTest, EditableFieldsMoveTheDate)
{
    Show(RD(2023, 5, 10));
    logic.ApplyDayOfYear(366); // a common year: the last day
    EXPECT_EQ(logic.DesiredDate(), RD(2023, 12, 31));
    logic.ApplyDayOfYear(0);
    EXPECT_EQ(logic.DesiredDate(), RD(2023, 1, 1));
    logic.ApplyRefDate(738957);
    EXPECT_EQ(Text(F::fDate), QStringLiteral("Tue 12 Mar 2024"));
    logic.ApplyModifiedJulianDay(0);
    EXPECT_EQ(logic.DesiredDate(), RD(1858, 11, 17));
    logic.ApplyMicrosoftHex(0xFFFFFFFFu);
    EXPECT_EQ(logic.DesiredDate(), RD(1899, 12, 29));
    logic.ApplyDigitStr(QStringLiteral("20000229"));
    EXPECT_EQ(logic.DesiredDate(), RD(2000, 2, 29));
    logic.ApplyISOWeekStr(QStringLiteral("2024-W11-2"));
    EXPECT_EQ(logic.DesiredDate(), RD(2024, 3, 12));
    logic.ApplyDaysLeftInMonth(0);
    EXPECT_EQ(logic.DesiredDate(), RD(2024, 3, 31));
    logic.ApplyAltDate(QStringLiteral("28 Feb 2024")); // a Julian date while Gregorian is in use
    EXPECT_EQ(logic.DesiredDate(), RD(2024, 3, 12));
    EXPECT_EQ(Text(F::fDayOfYear), QStringLiteral("72"));
}

TEST_F(DateLogicTest, ClearGoesToTodayInGregorian)
{
    const logictest::PinnedNow now(2031, 5, 6);
    Show(RD(1582, 10, 15), krvJulian);
    logic.Clear();
    EXPECT_EQ(logic.CalendarType(), krvGregorian);
    EXPECT_EQ(logic.DesiredDate(), RD(2031, 5, 6));
    EXPECT_EQ(Text(F::fDate), QStringLiteral("Tue 6 May 2031"));
}

TEST_F(DateLogicTest, LogLine)
{
    Show(RD(2024, 3, 12));
    EXPECT_EQ(logic.GetLogInfo({}), QString());
    EXPECT_EQ(logic.GetLogInfo({F::fDayOfYear}), QStringLiteral("Day of Year: 72"));
    EXPECT_EQ(logic.GetLogInfo({F::fDate}), QStringLiteral("Tue 12 Mar 2024:"));
    EXPECT_EQ(logic.GetLogInfo({F::fDate, F::fDayOfYear, F::fStarSign}),
              QStringLiteral("Tue 12 Mar 2024:   Day of Year: 72 Star Sign: Pisces"));
    // The fields keep the module's order whatever order they are chosen in.
    EXPECT_EQ(logic.GetLogInfo({F::fStarSign, F::fNumericDay}),
              QStringLiteral("Numeric Day: 45363 Star Sign: Pisces"));
    EXPECT_EQ(logic.FieldIndex(u"Mod.Julian Day"), F::fModifiedJulianDay);
    EXPECT_EQ(logic.FieldIndex(u"nothing"), -1);
}

// The number fields follow the integer formatter's settings, in the field and in the log line,
// whether they are written directly (plain digits) or through the grouping formatter.
TEST_F(DateLogicTest, NumberFieldsFollowTheIntegerSettings)
{
    TKrvIntegerFormatter *ints = c.Components.DefFormatter()->IntegerFormatter();
    const TKrvRefDate rd = RD(2024, 12, 31);
    Show(rd);
    EXPECT_EQ(Text(F::fJulianDay), QStringLiteral("2460676"));
    EXPECT_EQ(Text(F::fDaysLeft), QStringLiteral("0"));
    ints->SetShowThousands(true);
    Show(rd);
    EXPECT_EQ(Text(F::fJulianDay), QStringLiteral("2,460,676"));
    EXPECT_EQ(logic.GetLogInfo({F::fJulianDay}), QStringLiteral("Julian Day: 2,460,676"));
    ints->SetShowThousands(false);
    ints->SetShowPlusSign(true);
    ints->SetBlankWhenZero(true);
    Show(rd);
    EXPECT_EQ(Text(F::fJulianDay), QStringLiteral("+2460676"));
    EXPECT_EQ(Text(F::fDaysLeft), QString());
    EXPECT_EQ(logic.GetLogInfo({F::fJulianDay, F::fNumericHex}), QStringLiteral("Julian Day: +2460676 Numeric Hex: 0000B259"));
    // A field read before and after a change of value shows the new value.
    Show(rd + 1);
    EXPECT_EQ(Text(F::fJulianDay), QStringLiteral("+2460677"));
}

// The raw values beside the texts: published day numbers and the date in the other calendars.
TEST_F(DateLogicTest, RawValues)
{
    Show(RD(2024, 3, 12));
    logictest::ValueRecorder values;
    logic.WriteValues(values);
    for (const char *part : {"year=2024 month=3 day=12 ", "leapYear=true ",
                             "isoWeek={ year=2024 week=11 day=2 } julianDay=2460382 modifiedJulianDay=60381 ",
                             "julian={ year=2024 month=2 day=28 } ", "starSign=Pisces "})
        EXPECT_NE(values.Line.find(part), std::string::npos) << part << " in " << values.Line;
}

TEST_F(DateLogicTest, EndsOfTheReferenceDateRange)
{
    Show(2147483647);
    EXPECT_EQ(Text(F::fDate), QStringLiteral("Mon 11 Jul 5879611"));
    EXPECT_EQ(Text(F::fRefDate), QStringLiteral("2147483647"));
    Show(-2147483647 - 1);
    EXPECT_EQ(Text(F::fDate), QStringLiteral("Fri 22 Jun 5879611 BC"));
    // The day counts go on past the 32-bit range instead of wrapping round.
    EXPECT_EQ(Text(F::fNumericDay), QStringLiteral("-2148177242"));
    EXPECT_EQ(Text(F::fANSIDay), QStringLiteral("-2148068036"));
}

} // namespace
