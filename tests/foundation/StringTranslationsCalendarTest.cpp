#include "KrvResourcesCalendar.h"
#include "KrvResourcesColors.h"
#include "KrvResourcesGlobals.h"

#include <gtest/gtest.h>

// Coverage of the translated calendar, global and colour tables; a lost or misnamed data file shows
// up here as a count of 0, a stray or dropped line as an off-by-one.
TEST(StringTranslationsCalendarGlobalColour, EntryCountPerLanguage)
{
    struct Case { TKrvLanguage language; int calendar, global, colour; };
    // clang-format off
    const Case cases[] = {
        {klEnglishUS,          0,  2, 10},
        {klBrazPort,          41, 72, 84},
        {klChineseSimplified, 18, 73, 13},
        {klCzech,             15, 20,  0},
        {klDanish,            15, 45,  0},
        {klFinnish,           14, 26,  0},
        {klFrench,            14, 37,  0},
        {klGerman,            16, 54,  0},
        {klNorwegian,         15, 32,  0},
        {klPolish,            15, 49,  0},
        {klRussian,           14, 54,  0},
        {klSpanish,           16, 52,  0},
        {klSwedish,           14,  1,  0},
        {klUSER,               0,  0,  0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(LanguageCode(c.language));
        EXPECT_EQ(TKrvCalendarStringsShared().EntryCount(c.language), c.calendar);
        EXPECT_EQ(TKrvGlobalStringsShared().EntryCount(c.language), c.global);
        EXPECT_EQ(TKrvColorNamesShared().EntryCount(c.language), c.colour);
    }
}

TEST(StringTranslationsCalendarGlobalColour, OwnAlphabets)
{
    EXPECT_EQ(CalendarString(klCzech, rcChooseDate), QStringLiteral("Vyberte datum"));
    EXPECT_EQ(CalendarString(klPolish, rcChooseDate), QStringLiteral("Wybierz datę"));
    EXPECT_EQ(CalendarString(klRussian, rcChooseDate), QStringLiteral("Выбор даты"));
}

TEST(StringTranslationsCalendarGlobalColour, MissingTranslationFallsBackToEnglish)
{
    EXPECT_EQ(ColorName(klGerman, rcoGrey), QStringLiteral("Grey"));
    EXPECT_EQ(GlobalString(klSwedish, rgNo), QStringLiteral("No"));
    EXPECT_EQ(CalendarString(klFinnish, rcWNo), QStringLiteral("WNo"));
}

// An empty entry would hide the English fallback, and a menu caption without '&' loses its
// keyboard access; neither is visible through GetName, so the raw data is read.
TEST(StringTranslationsCalendarGlobalColour, TranslatedEntriesAreUsable)
{
    struct Table { const char *name; int count; bool menus; };
    const Table tables[] = {{"calendar", TKrvResCalendarCount, true},
                            {"global", TKrvResGlobalCount, false},
                            {"colour", TKrvResColourCount, false}};
    for (const Table &t : tables) {
        QHash<int, QString> dict;
        KrvStrings::LoadTable(t.name, t.count, dict);
        for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
            const int message = it.key() % 1000;
            SCOPED_TRACE(testing::Message() << t.name << " key " << it.key());
            EXPECT_FALSE(it.value().trimmed().isEmpty());
            EXPECT_EQ(it.value().trimmed(), it.value()) << "English texts of these tables have no outer spaces";
            if (t.menus && dict.value(message).contains(u'&')) {
                EXPECT_TRUE(it.value().contains(u'&'));
            }
        }
    }
}
