/*
 * Tests the string-resource tables. It checks sample English texts, that international English has
 * an entry for every message in each table, and that US English and the user language fall back to
 * international English where they have no entry of their own. It also checks that OnGetName is
 * applied after every lookup, and how ParseLine handles data lines made of a number, a tab and
 * escaped text.
 */
#include "KrvResourcesCalculator.h"
#include "KrvResourcesCalendar.h"
#include "KrvResourcesColors.h"
#include "KrvResourcesGlobals.h"
#include "KrvResourcesMath.h"

#include <gtest/gtest.h>

TEST(StringTables, EnglishTextsAsListed)
{
    EXPECT_EQ(CalendarString(rcFastDates), QStringLiteral("&Fast Dates"));
    EXPECT_EQ(CalendarString(rcYomKippur), QStringLiteral("Yom Kippur"));
    EXPECT_EQ(GlobalString(rgInvalidDayOfTheWeek), QStringLiteral("Invalid Day of the Week"));
    EXPECT_EQ(MathString(rmCannotHaveMoreThan), QStringLiteral("Cannot have more than "));
    // The \r inside the expected text is a carriage return that splits the message over two lines.
    EXPECT_EQ(MathString(rmColumnsXNotRowsY),
              QStringLiteral("Number of Columns in X does not equal\rthe Number of Rows in Y"));
    EXPECT_EQ(ColorName(klEnglishInt, rcoYellowGreenHtml), QStringLiteral("Yellow Green (HTML)"));
    TKrvCalculatorStrings calc;
    EXPECT_EQ(calc.GetName(klEnglishInt, rkSeparator), QStringLiteral(" - "));
    EXPECT_EQ(calc.GetName(klEnglishInt, rkOptTruncate), QStringLiteral("Truncate"));
}

TEST(StringTables, EveryEnglishMessageExists)
{
    EXPECT_EQ(TKrvCalendarStringsShared().EntryCount(klEnglishInt), TKrvResCalendarCount);
    EXPECT_EQ(TKrvGlobalStringsShared().EntryCount(klEnglishInt), TKrvResGlobalCount);
    EXPECT_EQ(TKrvColorNamesShared().EntryCount(klEnglishInt), TKrvResColourCount);
    EXPECT_EQ(TKrvMathStringsShared().EntryCount(klEnglishInt), TKrvResMathCount);
    EXPECT_EQ(TKrvCalculatorStrings().EntryCount(klEnglishInt), TKrvResCalcCount);
}

TEST(StringTables, UsEnglishFallsBackToInternational)
{
    // US English has its own text for this message, while the grey names below have none and come
    // from the international table.
    EXPECT_EQ(GlobalString(klEnglishUS, rgColour), QStringLiteral("color"));
    EXPECT_EQ(ColorName(klEnglishUS, rcoGrey), QStringLiteral("Grey"));
    EXPECT_EQ(ColorName(klEnglishUS, rcoMediumGrey), QStringLiteral("Medium Grey"));
    EXPECT_EQ(ColorName(klEnglishUS, rcoDimGreyHtml), QStringLiteral("Dim Gray (HTML)"));
    EXPECT_EQ(GlobalString(klUSER, rgDays), QStringLiteral("days"));
}

TEST(StringTables, HandlerRunsOnEveryLookupAndHasTheLastWord)
{
    TKrvGlobalStrings table;
    int calls = 0;
    // The handler gets the text the table found and may overwrite it. Here it swaps in a German
    // word only for the user language and blanks the text for rgNo in any language. The blank is
    // returned as it is and is not replaced by a fallback.
    table.OnGetName = [&](TKrvGlobalStrings *sender, TKrvLanguage language, TKrvResGlobal res, QString &value) {
        ++calls;
        EXPECT_EQ(sender, &table);
        if (language == klUSER && res == rgYes)
            value = QStringLiteral("Jawohl");
        if (res == rgNo)
            value.clear();
    };
    EXPECT_EQ(table.GetName(klUSER, rgYes), QStringLiteral("Jawohl"));
    EXPECT_EQ(table.GetName(klEnglishInt, rgYes), QStringLiteral("Yes"));
    EXPECT_EQ(table.GetName(klGerman, rgNo), QString());
    // Three lookups make three calls, so the handler runs even when it changes nothing.
    EXPECT_EQ(calls, 3);
}

TEST(StringTables, DamagedDataLinesAreSkipped)
{
    int message = -1;
    QString text;
    struct Case { const char *line; bool ok; int message; const char *text; };
    // clang-format off
    const Case cases[] = {
        {"3\tField",        true,  3, "Field"},
        {"5\ta\\tb\\\\c",   true,  5, "a\tb\\c"},
        {"# comment",       false, 0, ""},
        {"",                false, 0, ""},
        {"x\tbad number",   false, 0, ""},
        {"79\tout of range", false, 0, ""},
        {"-1\tnegative",    false, 0, ""},
        {"no tab",          false, 0, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // ASSERT ends the loop on a wrong verdict, since message and text are then not worth
        // checking.
        ASSERT_EQ(KrvStrings::ParseLine(QString::fromUtf8(c.line), TKrvResGlobalCount, message, text), c.ok);
        if (c.ok) {
            EXPECT_EQ(message, c.message);
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        }
    }
}
