#include "KrvWidgetsCalendars.h"

#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"
#include "KrvWidgetsGraphics.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TKrvRefDate RD(std::int32_t y, std::int32_t m, std::int32_t d, TKrvCalendarType type = krvGregorian)
{
    return DateToRefDate(y, m, d, type);
}

std::string YMDText(const TKrvYMD &ymd)
{
    return std::to_string(ymd.FYear) + "-" + std::to_string(ymd.FMonth) + "-" + std::to_string(ymd.FDay);
}

} // namespace

// Every month of three years around the calendar reform, in both calendars and both week layouts:
// each day of the month shows exactly once, in the column of its weekday, the cells run on day by
// day, and the first row always opens in the month before.
TEST(MonthGrid, EveryMonthLaysOutItsDaysOnce)
{
    for (TKrvCalendarType type : {krvGregorian, krvJulian}) {
        for (bool iso : {false, true}) {
            for (std::int32_t year = 1581; year <= 1583; ++year) {
                for (std::int32_t month = 1; month <= 12; ++month) {
                    SCOPED_TRACE(std::to_string(type) + (iso ? " ISO " : " ") + std::to_string(year) + "-" + std::to_string(month));
                    const TKrvMonthGrid g = KrvMonthGrid(RD(year, month, 15, type), type, iso, 6);
                    ASSERT_EQ(g.Cells.size(), 42u);
                    EXPECT_FALSE(g.Cell(1, 1).InMonth);
                    std::set<std::int32_t> days;
                    for (std::size_t i = 0; i < g.Cells.size(); ++i) {
                        const TKrvCalendarCell &c = g.Cells[i];
                        if (i > 0) {
                            EXPECT_EQ(c.RefDate, g.Cells[i - 1].RefDate + 1);
                        }
                        const int column = static_cast<int>(i % 7) + 1;
                        EXPECT_EQ(iso ? RefDateToISODOW(c.RefDate) : RefDateToDOW(c.RefDate), column);
                        if (c.InMonth) {
                            EXPECT_TRUE(days.insert(c.YMD.FDay).second);
                        }
                    }
                    EXPECT_EQ(static_cast<int>(days.size()), DaysInMonth(year, month, type));
                }
            }
        }
    }
}

TEST(MonthGrid, MonthAndYearBoundariesInBothCalendars)
{
    struct Case {
        const char *name;
        TKrvCalendarType type;
        bool iso;
        int year, month;
        int firstColumn;
        const char *firstCell; // row 1, column 1, in the grid's calendar
        const char *lastCell;  // row 6, column 7
        int week1, week2, week3;
    };
    // clang-format off
    const Case cases[] = {
        // Proleptic Gregorian: 1 October 1582 is a Friday and the month has all its 31 days.
        {"Gregorian Oct 1582", krvGregorian, false, 1582, 10, 6, "1582-9-26",  "1582-11-6",  40, 41, 42},
        // Julian 1 October 1582 is a Monday; 5 to 14 October exist.
        {"Julian Oct 1582",    krvJulian,    false, 1582, 10, 2, "1582-9-30",  "1582-11-10", 40, 41, 42},
        // A month opening in the first column gets a whole week of the month before.
        {"starts Sunday",      krvGregorian, false, 2024,  9, 1, "2024-8-25",  "2024-10-5",  35, 36, 37},
        {"ISO September",      krvGregorian, true,  2024,  9, 7, "2024-8-26",  "2024-10-6",  35, 36, 37},
        {"Gregorian Jan 2024", krvGregorian, false, 2024,  1, 2, "2023-12-31", "2024-2-10",   1,  2,  3},
        {"Julian Jan 2024",    krvJulian,    false, 2024,  1, 1, "2023-12-25", "2024-2-4",   53,  1,  2},
        {"Gregorian Dec 2023", krvGregorian, false, 2023, 12, 6, "2023-11-26", "2024-1-6",   48, 49, 50},
        {"ISO Dec 2024",       krvGregorian, true,  2024, 12, 7, "2024-11-25", "2025-1-5",   48, 49, 50},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKrvMonthGrid g = KrvMonthGrid(RD(c.year, c.month, 1, c.type), c.type, c.iso, 6);
        EXPECT_EQ(g.FirstColumn, c.firstColumn);
        EXPECT_EQ(YMDText(g.Cell(1, 1).YMD), c.firstCell);
        EXPECT_EQ(YMDText(g.Cell(6, 7).YMD), c.lastCell);
        EXPECT_EQ(g.WeekNumbers[0], c.week1);
        EXPECT_EQ(g.WeekNumbers[1], c.week2);
        EXPECT_EQ(g.WeekNumbers[2], c.week3);
    }
    // The same day in either calendar: Julian 15 October 1582 is Gregorian 25 October.
    const TKrvMonthGrid julian = KrvMonthGrid(RD(1582, 10, 1, krvJulian), krvJulian, false, 6);
    int row = 0, column = 0;
    ASSERT_TRUE(julian.Find(RD(1582, 10, 25), row, column));
    EXPECT_EQ(julian.Cell(row, column).YMD.FDay, 15);
    EXPECT_FALSE(julian.Find(RD(1583, 1, 1), row, column));
}

namespace {
// A shown panel with a formatter and a UI control, dated 31 January 2023.
struct PanelForm {
    TKrvFormatter formatter;
    TKrvUICtrl ui;
    TKrvCalendarRDPanel panel;
    int changes = 0;
    PanelForm()
    {
        ui.CalendarSettings()->SetActive(false);
        panel.SetFormatter(&formatter);
        panel.SetUICtrl(&ui);
        panel.SetAsRefDate(RD(2023, 1, 31));
        panel.OnDateChange = [this](QObject *) { ++changes; };
        panel.show();
        panel.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.setFocus();
    }
    std::string Shown() const { return YMDText(RefDateToYMD(panel.AsRefDate(), panel.CalendarTypeUsed())); }
};
} // namespace

TEST(CalendarPanel, KeyboardNavigation)
{
    PanelForm f;
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *shown;
    };
    // clang-format off
    const Step steps[] = {
        {Qt::Key_PageDown, Qt::NoModifier,      "2023-2-28"},  // 31 January + 1 month: the month's last day
        {Qt::Key_Right,    Qt::NoModifier,      "2023-3-1"},
        {Qt::Key_Up,       Qt::NoModifier,      "2023-2-22"},
        {Qt::Key_Down,     Qt::NoModifier,      "2023-3-1"},
        {Qt::Key_Left,     Qt::NoModifier,      "2023-2-28"},
        {Qt::Key_Home,     Qt::NoModifier,      "2023-2-1"},
        {Qt::Key_End,      Qt::NoModifier,      "2023-2-28"},
        {Qt::Key_PageDown, Qt::ControlModifier, "2024-2-28"},
        {Qt::Key_End,      Qt::NoModifier,      "2024-2-29"},
        {Qt::Key_End,      Qt::ControlModifier, "2024-12-31"},
        {Qt::Key_Right,    Qt::NoModifier,      "2025-1-1"},   // across the year
        {Qt::Key_PageUp,   Qt::NoModifier,      "2024-12-1"},
        {Qt::Key_Home,     Qt::ControlModifier, "2024-1-1"},
        {Qt::Key_PageUp,   Qt::ControlModifier, "2023-1-1"},
        {Qt::Key_Left,     Qt::ShiftModifier,   "2023-1-1"},   // arrows with a modifier do nothing
    };
    // clang-format on
    int expectedChanges = 0;
    std::string last = f.Shown();
    for (const Step &s : steps) {
        SCOPED_TRACE(s.shown);
        QTest::keyClick(&f.panel, s.key, s.mods);
        EXPECT_EQ(f.Shown(), s.shown);
        if (f.Shown() != last)
            ++expectedChanges;
        last = f.Shown();
    }
    EXPECT_EQ(f.changes, expectedChanges);
}

TEST(CalendarPanel, JulianDaysAcrossTheReform)
{
    PanelForm f;
    f.formatter.DateSettings()->SetCalendarType(krvJulian);
    EXPECT_EQ(f.panel.CalendarTypeUsed(), krvJulian);
    f.panel.SetAsRefDate(RD(1582, 10, 4, krvJulian));
    EXPECT_EQ(f.panel.Grid().CalendarType, krvJulian);
    QTest::keyClick(&f.panel, Qt::Key_Right);
    EXPECT_EQ(f.Shown(), "1582-10-5"); // a day the Gregorian calendar skipped
    EXPECT_EQ(f.panel.AsRefDate(), RD(1582, 10, 15));
    // Back to Gregorian: the same day, laid out in that calendar, and no date change.
    const int changes = f.changes;
    f.formatter.DateSettings()->SetCalendarType(krvGregorian);
    EXPECT_EQ(f.Shown(), "1582-10-15");
    EXPECT_EQ(f.panel.Grid().Current.FMonth, 10);
    EXPECT_EQ(f.changes, changes);
    f.panel.SetCurrentYear(1581);
    EXPECT_EQ(f.Shown(), "1581-10-15");
    f.panel.SetCurrentMonth(13); // ignored
    f.panel.SetCurrentMonth(2);
    EXPECT_EQ(f.Shown(), "1581-2-15");
}

TEST(CalendarPanel, MouseAndHints)
{
    PanelForm f;
    f.panel.SetAsRefDate(RD(2023, 3, 15));
    const TKrvMonthGrid &g = f.panel.Grid();
    // 1 March 2023 is a Wednesday: row 5 holds 26..31 March and 1 April.
    ASSERT_EQ(YMDText(g.Cell(5, 7).YMD), "2023-4-1");
    EXPECT_EQ(f.panel.HintAt(f.panel.CellRect(1, 1).center()), QStringLiteral("Previous Month"));
    EXPECT_EQ(f.panel.HintAt(f.panel.CellRect(6, 7).center()), QStringLiteral("Next Month"));
    EXPECT_EQ(f.panel.HintAt(f.panel.CellRect(3, 0).center()), QStringLiteral("Week Number"));
    EXPECT_EQ(f.panel.HintAt(f.panel.CellRect(0, 3).center()), QStringLiteral("Day of Week Name"));
    EXPECT_EQ(f.panel.HintAt(f.panel.CellRect(5, 7).center()), f.panel.DateText(RD(2023, 4, 1)));
    EXPECT_TRUE(f.panel.DateText(RD(2023, 4, 1)).contains(QStringLiteral("2023")));

    // A greyed day of the next month becomes the date, and the grid moves to April.
    QTest::mouseClick(&f.panel, Qt::LeftButton, Qt::NoModifier, f.panel.CellRect(5, 7).center());
    EXPECT_EQ(f.Shown(), "2023-4-1");
    EXPECT_EQ(f.panel.CurrentMonth(), 4);
    EXPECT_TRUE(f.panel.Grid().Cell(1, 7).InMonth);
    QTest::mouseClick(&f.panel, Qt::LeftButton, Qt::NoModifier, f.panel.CellRect(1, 1).center());
    EXPECT_EQ(f.Shown(), "2023-3-1");
    QTest::mouseClick(&f.panel, Qt::LeftButton, Qt::NoModifier, f.panel.CellRect(6, 7).center());
    EXPECT_EQ(f.Shown(), "2023-4-1");
    // Headers and week numbers pick nothing.
    QTest::mouseClick(&f.panel, Qt::LeftButton, Qt::NoModifier, f.panel.CellRect(0, 4).center());
    QTest::mouseClick(&f.panel, Qt::LeftButton, Qt::NoModifier, f.panel.CellRect(2, 0).center());
    EXPECT_EQ(f.Shown(), "2023-4-1");
}

TEST(CalendarPanel, LayoutFollowsTheSettings)
{
    PanelForm f;
    EXPECT_EQ(f.panel.size(), QSize(244, 158));
    // Eight columns; with week numbers hidden seven over the full width.
    EXPECT_EQ(f.panel.CellRect(1, 1).width(), 30);
    f.panel.SetHideWeekNos(true);
    EXPECT_LE(f.panel.CellRect(1, 1).left(), 3);
    EXPECT_GE(f.panel.CellRect(1, 7).right(), 240);
    EXPECT_EQ(f.panel.HintAt(f.panel.CellRect(1, 1).center()), QStringLiteral("Previous Month"));

    // The UI control's active calendar section overrides the panel's own settings.
    f.ui.CalendarSettings()->SetISOMode(true);
    f.ui.CalendarSettings()->SetActive(true);
    EXPECT_TRUE(f.panel.Grid().ISOMode);
    EXPECT_FALSE(f.panel.EffectiveSettings().HideWeekNos);
    f.ui.CalendarSettings()->SetActive(false);
    EXPECT_FALSE(f.panel.Grid().ISOMode);

    // Fewer weeks: a shorter panel with the same rows.
    const int rowHeight = f.panel.CellRect(2, 1).top() - f.panel.CellRect(1, 1).top();
    f.panel.SetNoOfDisplayWeeks(5);
    EXPECT_EQ(f.panel.height(), 2 + 6 * rowHeight);
    EXPECT_EQ(f.panel.Grid().Cells.size(), 35u);
    f.panel.SetNoOfDisplayWeeks(0);
    EXPECT_EQ(f.panel.NoOfDisplayWeeks(), 1);
}

TEST(CalendarPanel, DateTimePanelKeepsWholeGregorianDays)
{
    TKrvFormatter julian;
    julian.DateSettings()->SetCalendarType(krvJulian);
    TKrvCalendarPanel panel;
    panel.SetFormatter(&julian);
    EXPECT_EQ(panel.CalendarTypeUsed(), krvGregorian);
    panel.SetAsDateTime(45000.75);
    EXPECT_EQ(panel.AsDateTime(), 45000.0);
    panel.SetAsDateTime(-1.25); // 29 December 1899 by the sign rule
    EXPECT_EQ(YMDText(panel.Grid().Current), "1899-12-29");
    // The ends of the range hold the date instead of wrapping round.
    panel.SetAsDateTime(1e12);
    const TKrvRefDate end = panel.CurrentRefDate();
    EXPECT_EQ(end, TKrvBaseCalendarPanel::MaxRefDate);
    panel.NextMonth();
    panel.NextWeek();
    EXPECT_GE(panel.CurrentRefDate(), end - 31);
}

// The cells take the calendar section's colours: the current day, weekend columns, other days.
TEST(CalendarPanel, PaintsWithTheCalendarColours)
{
    PanelForm f;
    TKrvCalendarSection *colors = f.ui.CalendarSettings();
    colors->SetSelectedCellColor(RGBColor(255, 0, 0));
    colors->SetWeekEndColor(RGBColor(0, 255, 0));
    colors->SetDayColor(RGBColor(0, 0, 255));
    colors->SetActive(true);
    f.panel.SetAsRefDate(RD(2023, 3, 15)); // a Wednesday: row 3, column 4
    const QImage image = f.panel.grab().toImage();
    const auto corner = [&](int row, int column) { return image.pixelColor(f.panel.CellRect(row, column).topLeft() + QPoint(2, 2)); };
    EXPECT_EQ(corner(3, 4), QColor(255, 0, 0));
    EXPECT_EQ(corner(3, 1), QColor(0, 255, 0)); // Sunday
    EXPECT_EQ(corner(3, 7), QColor(0, 255, 0)); // Saturday
    EXPECT_EQ(corner(3, 3), QColor(0, 0, 255));
    EXPECT_EQ(corner(0, 1), QColor(0, 255, 0)); // the header follows its column
}

// Under a dark palette the text is light, while the default week-end and week-number colours are
// pale: the days there must still be written in a colour that stands out from their cell.
TEST(CalendarPanel, TextStaysReadableOnPaleCellsUnderADarkPalette)
{
    TKrvCalendarRDPanel panel;
    QPalette dark = panel.palette();
    dark.setColor(QPalette::Window, QColor(0x25, 0x25, 0x26));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    panel.setPalette(dark);
    panel.SetAsRefDate(RD(2026, 12, 1));
    panel.resize(260, 200);
    const QImage image = panel.grab().toImage();

    // Saturday 12 December (row 2, column 7) and the week number of its row.
    for (const QRect &cell : {panel.CellRect(2, 7), panel.CellRect(2, 0)}) {
        const QColor back = image.pixelColor(cell.left() + 1, cell.top() + 1);
        double best = 1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                best = std::max(best, ColorContrast(image.pixelColor(x, y), back));
        EXPECT_GE(best, 3.0) << cell.x();
    }
}

TEST(ReadableColours, LightTextOnPaleBackgroundsTurnsDark)
{
    const QColor light(0xF0, 0xF0, 0xF0), pale(0xFF, 0xFF, 0xE1), dark(0x1E, 0x1E, 0x1E);
    EXPECT_EQ(ReadableOn(light, pale), QColor(Qt::black));
    EXPECT_EQ(ReadableOn(light, dark), light);
    EXPECT_EQ(ReadableOn(QColor(0x20, 0x20, 0x20), dark), QColor(Qt::white));
    EXPECT_EQ(ReadableOn(QColor(Qt::black), pale), QColor(Qt::black));
    // A faint grey that still shows stays; one lost in its cell moves halfway to the readable colour.
    EXPECT_EQ(FaintOn(QColor(0xA0, 0xA0, 0xA0), QColor(Qt::white)), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(FaintOn(QColor(0xF0, 0xF0, 0xF0), QColor(Qt::white)), QColor(0x7F, 0x7F, 0x7F));
    EXPECT_FALSE(ReadableOn(QColor(), pale).isValid());
}
