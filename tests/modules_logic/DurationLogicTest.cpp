// The durations tool's logic: one length in the grouped form and each unit, the unit choosers'
// rule, the shared decimal places, Clear and the log line.

#include "KrvFormattersComponents.h"
#include "LogicTestSupport.h"
#include "ModuleLogicDuration.h"

#include <gtest/gtest.h>

namespace {
using D = TDurationLogic;

class DurationLogicTest : public ::testing::Test {
protected:
    logictest::EnglishComponents c;
    TDurationLogic logic{c.Components.DefFormatter()};
};

TEST_F(DurationLogicTest, DayAndAHalf)
{
    logic.ApplyDays(1.5);
    EXPECT_EQ(logic.FieldText(D::fDuration), QStringLiteral("1:12:00:00.00 days"));
    EXPECT_EQ(logic.FieldText(D::fHours), QStringLiteral("36.0000"));
    EXPECT_EQ(logic.FieldText(D::fMinutes), QStringLiteral("2,160.0000"));
    EXPECT_EQ(logic.FieldText(D::fMilliseconds), QStringLiteral("129,600,000.0000"));
    logic.ApplyHours(36);
    EXPECT_EQ(logic.FieldText(D::fDays), QStringLiteral("1.5000"));
    logic.ApplyDurationText(QStringLiteral("90 mins"));
    EXPECT_EQ(logic.FieldText(D::fHours), QStringLiteral("1.5000"));
}

TEST_F(DurationLogicTest, EndUnitNeverAboveStartUnit)
{
    // From days to seconds, one chooser changed.
    struct Case {
        const char *name;
        bool startChooser;
        TKrvDurationType unit;
        TKrvDurationDisplay display;
    };
    const Case cases[] = {
        {"start hours", true, dtHours, ddHMS},
        {"start seconds pulls the end along", true, dtMilliseconds, ddmsec},
        {"start weeks", true, dtWeeks, ddWDHMS},
        {"end weeks pushes the start along", false, dtWeeks, ddW},
        {"end milliseconds", false, dtMilliseconds, ddDHMSmsec},
        {"end days", false, dtDays, ddD},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        logic.Clear();
        if (k.startChooser)
            logic.SetStartUnit(k.unit);
        else
            logic.SetEndUnit(k.unit);
        EXPECT_EQ(logic.Display(), k.display);
        EXPECT_LE(logic.StartUnit(), logic.EndUnit());
    }
    // Start hours while the end is days: hours only.
    logic.Clear();
    logic.SetEndUnit(dtDays);
    logic.SetStartUnit(dtHours);
    logic.ApplyDays(1.5);
    EXPECT_EQ(logic.FieldText(D::fDuration), QStringLiteral("36.00 hours"));
}

TEST_F(DurationLogicTest, DecimalPlacesGoToTheSharedFormatter)
{
    logic.SetDecimalPlaces(0);
    logic.ApplyDays(17); // 2 weeks 3 days
    EXPECT_EQ(logic.FieldText(D::fWeeks), QStringLiteral("2"));
    EXPECT_EQ(c.Components.DefFormatter()->FloatSettings()->DecimalPlaces(), 0);
}

TEST_F(DurationLogicTest, ClearGoesBackToZeroDaysToSeconds)
{
    logic.SetStartUnit(dtWeeks);
    logic.SetEndUnit(dtMilliseconds);
    logic.ApplyWeeks(3.25);
    logic.Clear();
    EXPECT_EQ(logic.Display(), ddDHMS);
    EXPECT_EQ(logic.FieldText(D::fDuration), QStringLiteral("0:00:00:00.00 days"));
    for (const D::TField f : {D::fWeeks, D::fDays, D::fHours, D::fMinutes, D::fSeconds, D::fMilliseconds})
        EXPECT_EQ(logic.FieldText(f), QStringLiteral("0.0000"));
}

TEST_F(DurationLogicTest, LogLine)
{
    logic.ApplyDays(1.5);
    EXPECT_EQ(logic.GetLogInfo({}), QString());
    EXPECT_EQ(logic.GetLogInfo({D::fHours}), QStringLiteral("Hours: 36.0000"));
    EXPECT_EQ(logic.GetLogInfo({D::fDuration, D::fWeeks}), QStringLiteral("Duration: 1:12:00:00.00 days Weeks: 0.2143"));
}

} // namespace
