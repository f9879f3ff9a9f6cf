// The date/time module's logic: the epochs of the foreign counts, Julian Day fractions, decimal
// places, the office date/time in every year, the texts outside years 1..9999, the writes of the
// typed forms and the log line. Epoch values are the published ones: Unix 1970-01-01, Mac
// 1904-01-01, Core Data 2001-01-01, Windows file time 1601-01-01 in 100 ns steps.

#include "KrvCalendarDate.h"
#include "KrvFormattersComponents.h"
#include "LogicTestSupport.h"
#include "ModuleLogicDateTime.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
using logictest::RD;
using logictest::TimeOf;
using F = TDateTimeCalcsLogic;

class DateTimeLogicTest : public ::testing::Test {
protected:
    logictest::EnglishComponents c;
    TDateTimeCalcsLogic logic{c.Components.DefFormatter(), c.Components.DateTimeInfo()};

    void Show(TKrvRefDate rd, double time, TKrvCalendarType calendar = krvGregorian)
    {
        logic.SetCalendarType(calendar);
        logic.SetDesiredDate(rd);
        logic.SetDesiredTime(time);
        logic.UpdateValues();
    }
    QString Text(F::TField f) const { return logic.FieldText(f); }
};

TEST_F(DateTimeLogicTest, EpochsOfTheForeignCounts)
{
    Show(RD(1970, 1, 1), 0);
    EXPECT_EQ(Text(F::fUnixTime), QStringLiteral("0"));
    EXPECT_EQ(Text(F::fMacTime), QStringLiteral("2082844800")); // 24107 days after 1 January 1904
    EXPECT_EQ(Text(F::fCoreDataTime), QStringLiteral("-978307200"));
    EXPECT_EQ(Text(F::fFileTime), QStringLiteral("116444736000000000"));
    Show(RD(2001, 1, 1), 0);
    EXPECT_EQ(Text(F::fCoreDataTime), QStringLiteral("0"));
    Show(RD(1904, 1, 1), 0);
    EXPECT_EQ(Text(F::fMacTime), QStringLiteral("0"));
}

// Qt's UTC date-times as the oracle of the Unix seconds, over four centuries.
TEST_F(DateTimeLogicTest, UnixTimeAgreesWithQt)
{
    const QTimeZone utc = QTimeZone::utc();
    for (QDateTime t(QDate(1800, 1, 1), QTime(0, 0), utc); t.date().year() < 2200; t = t.addSecs(86400LL * 37 + 3671)) {
        SCOPED_TRACE(t.toString(Qt::ISODate).toStdString());
        const QTime tm = t.time();
        Show(RD(t.date().year(), t.date().month(), t.date().day()), TimeOf(tm.hour(), tm.minute(), tm.second()));
        ASSERT_EQ(Text(F::fUnixTime), QString::number(t.toSecsSinceEpoch()));
    }
}

TEST_F(DateTimeLogicTest, JulianDayFractionsAndDecimalPlaces)
{
    Show(RD(2000, 1, 1), 0.5);
    EXPECT_EQ(Text(F::fJulianDay), QStringLiteral("2,451,545.0000"));
    EXPECT_EQ(Text(F::fModifiedJulianDay), QStringLiteral("51,544.5000"));
    Show(RD(2000, 1, 1), 0);
    EXPECT_EQ(Text(F::fJulianDay), QStringLiteral("2,451,544.5000"));
    EXPECT_EQ(Text(F::fModifiedJulianDay), QStringLiteral("51,544.0000"));
    logic.SetDecimalPlaces(0);
    Show(RD(2000, 1, 1), 0.75);
    EXPECT_EQ(Text(F::fJulianDay), QStringLiteral("2,451,545"));
    EXPECT_EQ(c.Components.DefFormatter()->FloatSettings()->DecimalPlaces(), 0);
    logic.SetDecimalPlaces(12);
    Show(RD(2000, 1, 1), 0.75);
    EXPECT_EQ(Text(F::fJulianDay), QStringLiteral("2,451,545.250000000000"));
    logic.SetDecimalPlaces(40);
    EXPECT_EQ(logic.DecimalPlaces(), 12);
}

// Within the years 1..9999 the office date/time is the component's system date value; outside them
// it goes on counting from 30 December 1899 instead of dropping to 0.
TEST_F(DateTimeLogicTest, OfficeDateTimeInEveryYear)
{
    for (const TKrvRefDate rd : {RD(1, 1, 1), RD(1899, 12, 29), RD(1899, 12, 30), RD(2024, 3, 12), RD(9999, 12, 31)}) {
        SCOPED_TRACE(rd);
        Show(rd, TimeOf(6, 0));
        EXPECT_DOUBLE_EQ(logic.MicrosoftTime(), c.Components.DateTimeInfo()->AsMicrosoftDate());
    }
    Show(RD(1899, 12, 29), TimeOf(6, 0));
    EXPECT_DOUBLE_EQ(logic.MicrosoftTime(), -1.25);
    Show(RD(0, 3, 1), TimeOf(8, 0));
    EXPECT_EQ(Text(F::fMicrosoftTime), QStringLiteral("-693,899.3333"));
    Show(RD(10000, 1, 1), 0);
    EXPECT_EQ(Text(F::fMicrosoftTime), QStringLiteral("2,958,466.0000"));
}

TEST_F(DateTimeLogicTest, YearZeroEmptiesTheTextsOnly)
{
    Show(RD(0, 3, 1), TimeOf(8, 0));
    for (const F::TField f : {F::fISOStr, F::fTimeStamp, F::fANSISQL}) {
        EXPECT_FALSE(logic.FieldEnabled(f));
        EXPECT_TRUE(Text(f).isEmpty());
    }
    EXPECT_EQ(Text(F::fUnixTime), QStringLiteral("-62162006400"));
    EXPECT_EQ(Text(F::fGregorian), QStringLiteral("Wed 1 Mar 1 BC 8:00:00"));
}

TEST_F(DateTimeLogicTest, TypedFormsMoveDateAndTime)
{
    Show(RD(2024, 3, 12), TimeOf(14, 30));
    logic.ApplyUnixTime(86399);
    EXPECT_EQ(logic.DesiredDate(), RD(1970, 1, 1));
    EXPECT_NEAR(logic.DesiredTime(), TimeOf(23, 59, 59), 1e-9);
    logic.ApplyCoreDataTime(0);
    EXPECT_EQ(logic.DesiredDate(), RD(2001, 1, 1));
    logic.ApplyTimeStamp(QStringLiteral("20240312-143005250"));
    EXPECT_EQ(Text(F::fISOStr), QStringLiteral("2024-03-12 14.30.05.250"));
    logic.ApplyJulianDay(2451545.0);
    EXPECT_EQ(logic.DesiredDate(), RD(2000, 1, 1));
    EXPECT_NEAR(logic.DesiredTime(), 0.5, 1e-9);
    logic.ApplyFileTime(116444736000000000LL);
    EXPECT_EQ(Text(F::fUnixTime), QStringLiteral("0"));
    logic.ApplyRefDateTime(738957.25);
    EXPECT_EQ(Text(F::fTimeStamp), QStringLiteral("20240312-060000000"));
}

TEST_F(DateTimeLogicTest, LogLine)
{
    Show(RD(2024, 3, 12), TimeOf(14, 30, 5, 250));
    EXPECT_EQ(logic.GetLogInfo({F::fDate}), QStringLiteral("Tue 12 Mar 2024 14:30:05:"));
    EXPECT_EQ(logic.GetLogInfo({F::fMicrosoftTime, F::fRefDateTime}),
              QStringLiteral("Microsoft Time 45,363.6042 Reference Date/Time 738,957.6042"));
    EXPECT_EQ(logic.GetLogInfo({F::fISOStr, F::fTimeStamp}),
              QStringLiteral("ISO Week: 2024-03-12 14.30.05.250 TS: 20240312-143005250"));
}

} // namespace
