// Working days: counts and offsets against numpy's busday_count and busday_offset over random
// ranges, weekends, families and hidden days (tests/data/workdays, written by its gen.py), the
// published holidays of a few weeks by hand, the weekend texts, and the errors.

#include "KrvCalendarSpecialDays.h"
#include "LogicTestSupport.h"
#include "ModuleLogicWorkDays.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
using logictest::RD;

TKrvRefDate IsoToRD(const QString &iso)
{
    return RD(iso.mid(0, 4).toInt(), iso.mid(5, 2).toInt(), iso.mid(8, 2).toInt());
}

// "0000011" (Monday first, "1" a weekend day) → the mask.
TWeekendMask MaskOf(const QString &days)
{
    TWeekendMask mask = 0;
    for (int d = 0; d < 7; ++d)
        if (days[d] == u'1')
            mask |= TWeekendMask(1u << d);
    return mask;
}

void ApplyCase(TWorkDayCalendar &work, const QStringList &f)
{
    work.SetWeekend(MaskOf(f[1]));
    work.SetFamilies(f[2].contains(u'n'), f[2].contains(u'c'), f[2].contains(u'h'));
    work.SetHiddenStatus(ksdNational, f[3]);
    work.SetHiddenStatus(ksdChristian, f[4]);
    work.SetHiddenStatus(ksdHebrew, f[5]);
}

TEST(WorkDaysLogicTest, AgreesWithNumpy)
{
    QFile file(QStringLiteral(KALENDO_TEST_DATA_DIR "/workdays/cases.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "tests/data/workdays/cases.txt not read";
    // One calendar for every case, as a page keeps one: a change of families or hidden days must
    // not leave the holidays of the previous case behind.
    TWorkDayCalendar work;
    int counts = 0;
    int offsets = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u' ');
        ASSERT_EQ(f.size(), 9) << line.toStdString();
        SCOPED_TRACE(line.toStdString());
        ApplyCase(work, f);
        if (f[0] == u'C') {
            EXPECT_EQ(work.CountInRange(IsoToRD(f[6]), IsoToRD(f[7])), f[8].toLongLong());
            // The ends given the other way round count the same.
            EXPECT_EQ(work.CountInRange(IsoToRD(f[7]), IsoToRD(f[6])), f[8].toLongLong());
            ++counts;
        } else {
            const std::optional<TKrvRefDate> result = work.AddWorkingDays(IsoToRD(f[6]), f[7].toLongLong());
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(IsoDateText(*result), f[8].toStdString());
            ++offsets;
        }
    }
    // Both kinds of case were read, not skipped by a format change.
    EXPECT_GT(counts, 0);
    EXPECT_GT(offsets, 0);
}

TEST(WorkDaysLogicTest, PublishedHolidaysAndAddSemantics)
{
    TWorkDayCalendar work;
    work.SetFamilies(true, false, false);
    // 1 July 2024 (Canada Day) is a Monday, 4 July (Independence Day) a Thursday.
    EXPECT_EQ(work.CountInRange(RD(2024, 7, 1), RD(2024, 7, 7)), 3);
    const std::vector<TKrvRefDate> july = work.HolidaysOnWorkingDays(RD(2024, 7, 1), RD(2024, 7, 31));
    EXPECT_EQ(july, (std::vector<TKrvRefDate>{RD(2024, 7, 1), RD(2024, 7, 4)}));
    // Christian: Good Friday 29 March 2024 and Easter Monday is not in the family; Easter Sunday
    // is a weekend day anyway.
    work.SetFamilies(false, true, false);
    EXPECT_EQ(work.HolidaysOnWorkingDays(RD(2024, 3, 25), RD(2024, 3, 31)),
              (std::vector<TKrvRefDate>{RD(2024, 3, 28), RD(2024, 3, 29)}));
    // Hebrew: Yom Kippur 12 October 2024 falls on a Saturday; Rosh Hashanah 3 October is a Thursday.
    work.SetFamilies(false, false, true);
    EXPECT_EQ(work.HolidaysOnWorkingDays(RD(2024, 10, 1), RD(2024, 10, 14)),
              (std::vector<TKrvRefDate>{RD(2024, 10, 3)}));
    // A hidden day is a working day again.
    work.SetHiddenStatus(ksdHebrew, QStringLiteral("01"));
    EXPECT_TRUE(work.HolidaysOnWorkingDays(RD(2024, 10, 1), RD(2024, 10, 14)).empty());

    work.SetFamilies(false, false, false);
    struct Case {
        const char *name;
        TKrvRefDate from;
        int count;
        TKrvRefDate expected;
    };
    const TKrvRefDate saturday = RD(2024, 6, 15);
    const Case cases[] = {
        {"0 on a Saturday: next Monday", saturday, 0, RD(2024, 6, 17)},
        {"+1 from a Saturday: Monday", saturday, 1, RD(2024, 6, 17)},
        {"-1 from a Saturday: Friday", saturday, -1, RD(2024, 6, 14)},
        {"0 on a Wednesday: itself", RD(2024, 6, 12), 0, RD(2024, 6, 12)},
        {"+5 from a Wednesday: a week later", RD(2024, 6, 12), 5, RD(2024, 6, 19)},
        {"-1 from a Monday: Friday", RD(2024, 6, 17), -1, RD(2024, 6, 14)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(work.AddWorkingDays(k.from, k.count), k.expected);
    }
}

TEST(WorkDaysLogicTest, WeekendTexts)
{
    EXPECT_EQ(WeekendMaskFromText("sat,sun"), WeekendSatSun);
    EXPECT_EQ(WeekendMaskFromText(" Fri , SAT "), TWeekendMask(0x30));
    EXPECT_EQ(WeekendMaskFromText("none"), TWeekendMask(0));
    EXPECT_EQ(WeekendMaskFromText(""), TWeekendMask(0));
    for (const char *bad : {"saturday", "sat,,sun", "sat;sun", "xyz"})
        EXPECT_EQ(WeekendMaskFromText(bad), std::nullopt) << bad;
    EXPECT_EQ(WeekendMaskText(TWeekendMask(0x41)), "mon,sun");
    EXPECT_EQ(WeekendMaskText(0), "none");
    EXPECT_EQ(IsoDateText(RD(33, 2, 3)), "0033-02-03");
}

TEST(WorkDaysLogicTest, LogicFieldsAndErrors)
{
    logictest::EnglishComponents c;
    TWorkDaysLogic range(c.Components.DefFormatter());
    range.Calendar().SetFamilies(true, false, false);
    range.SetStartDate(RD(2024, 7, 5));
    range.SetEndDate(RD(2024, 7, 1));
    ASSERT_TRUE(range.UpdateValues());
    EXPECT_EQ(range.GetFullLogInfo(), QStringLiteral("Start Date: Fri 5 Jul 2024 End Date: Mon 1 Jul 2024 Working Days "
                                                     "In Range: 3 Working Days Apart: 2 Holidays On Working Days: 2"));
    logictest::ValueRecorder values;
    range.WriteValues(values);
    EXPECT_EQ(values.Line, "from=2024-07-05 to=2024-07-01 weekend=sat,sun workdays=3 workdaysApart=2 holidays=[ "
                           "2024-07-01 2024-07-04 ]");

    range.Calendar().SetWeekend(WeekendAllDays);
    EXPECT_FALSE(range.UpdateValues());
    EXPECT_EQ(range.Error(), QStringLiteral("Every day of the week is a weekend day"));
    range.Calendar().SetWeekend(WeekendSatSun);
    range.SetEndDate(RD(10000, 1, 1));
    EXPECT_FALSE(range.UpdateValues());
    EXPECT_TRUE(range.FieldText(TWorkDaysLogic::fWorkDaysInRange).isEmpty());

    TWorkDaysAddLogic add(c.Components.DefFormatter());
    add.SetRefDate(RD(9999, 12, 30));
    add.SetCount(5);
    EXPECT_FALSE(add.UpdateValues());
    EXPECT_FALSE(add.Error().isEmpty());
    add.SetCount(TWorkDayCalendar::MaxOffset + 1);
    EXPECT_FALSE(add.UpdateValues());
    add.SetRefDate(RD(2024, 6, 15));
    add.SetCount(-1);
    ASSERT_TRUE(add.UpdateValues());
    EXPECT_EQ(add.FieldText(TWorkDaysAddLogic::fResultDate), QStringLiteral("Fri 14 Jun 2024"));
}
} // namespace
