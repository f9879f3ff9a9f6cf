// The date range page's working-days group: the page's ends counted with the weekend and
// families ticked, the program's hidden days honoured, and the start date moved by working days.

#include "PageTestSupport.h"
#include "GeneralDM.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEdits.h"
#include "KrvWidgetsEditsNumeric.h"
#include "ModuleCalcsDateRange.h"
#include "ModuleCalcsWorkDays.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
TKrvRefDate G(int y, int m, int d) { return GregorianYMDToRefDate(y, m, d); }

class WorkDaysGroupTest : public PageFixture<TDateRangeForm> {
protected:
    TWorkDaysGroup *group() const { return page->WorkDays(); }
    QString InRange() const { return group()->InRangeEdit()->text(); }
    QString Apart() const { return group()->ApartEdit()->text(); }
    QString Holidays() const { return group()->HolidaysEdit()->text(); }
    void Click(TKrvCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QCoreApplication::processEvents();
    }
};

TEST_F(WorkDaysGroupTest, CountsTheRangeWithTheChosenWeekendAndHolidays)
{
    ASSERT_NE(group(), nullptr);
    EXPECT_TRUE(group()->isVisible());
    // July 2024: 23 weekdays; Canada Day (Monday 1st) and Independence Day (Thursday 4th).
    page->SetEnds(G(2024, 7, 1), G(2024, 7, 31));
    EXPECT_EQ(InRange(), QStringLiteral("23"));
    EXPECT_EQ(Apart(), QStringLiteral("22"));
    Click(group()->NationalBox());
    ASSERT_TRUE(group()->NationalBox()->Checked());
    EXPECT_EQ(InRange(), QStringLiteral("21"));
    EXPECT_EQ(Holidays(), QStringLiteral("2"));

    // A day hidden in the program's special days is a working day again.
    dm->KrvSpecialDays()->SetHidden(ksdNational, knhCanadaDay, true);
    page->UpdateValues();
    EXPECT_EQ(InRange(), QStringLiteral("22"));
    EXPECT_EQ(Holidays(), QStringLiteral("1"));

    // A Friday-Saturday weekend: Sundays work, Fridays do not (4 Fridays, 4 Sundays in July 2024).
    Click(group()->WeekendBox(7));
    Click(group()->WeekendBox(5));
    EXPECT_EQ(InRange(), QStringLiteral("22"));
    EXPECT_EQ(Holidays(), QStringLiteral("1"));

    // Every day a weekend day: no figures, a message instead.
    for (int d : {1, 2, 3, 4, 7})
        Click(group()->WeekendBox(d));
    EXPECT_TRUE(InRange().isEmpty());
    EXPECT_EQ(group()->findChild<QLabel *>(QStringLiteral("WorkDaysMessage"))->text(),
              QStringLiteral("Every day of the week is a weekend day"));
}

TEST_F(WorkDaysGroupTest, MovesTheStartDateByWorkingDays)
{
    page->SetEnds(G(2024, 12, 20), G(2024, 12, 31));
    for (TKrvCheckBox *box : {group()->NationalBox(), group()->ChristianBox(), group()->HebrewBox()})
        Click(box);
    // Checked against numpy's busday_offset with the same holidays (roll backward for N > 0).
    TypeInto(group()->AddEdit(), QStringLiteral("10"));
    EXPECT_EQ(group()->ResultEdit()->text(), dm->DefFormatter()->DateFormatter()->RefDateToEraStr(G(2025, 1, 8)));
    TypeInto(group()->AddEdit(), QStringLiteral("-3"));
    EXPECT_EQ(group()->ResultEdit()->text(), dm->DefFormatter()->DateFormatter()->RefDateToEraStr(G(2024, 12, 17)));
}
} // namespace
