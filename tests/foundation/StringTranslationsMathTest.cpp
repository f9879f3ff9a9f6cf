/*
 * Tests the translated math and calculator tables: own-entry counts per language, and seven
 * English-worded entries that Finnish and Swedish share. It checks that every message a language
 * lacks resolves to the international English text. It also checks that every line of the
 * translation data files parses to text that is not blank. kCoverage is the shared language list
 * that several tests walk, so translating more messages means updating its counts. The last test
 * keeps the spaces around fragments that are joined with a number.
 */
#include "KrvResourcesCalculator.h"
#include "KrvResourcesMath.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>

namespace {

// Expected numbers of each language's own entries in the math and calculator tables. Zero means
// the language relies wholly on fallback.
struct CoverageCase {
    const char *name;
    TKrvLanguage language;
    int math;
    int calculator;
};

// clang-format off
constexpr CoverageCase kCoverage[] = {
    {"English (US)",         klEnglishUS,          0,   0},
    {"Portuguese (Brazil)",  klBrazPort,          87,  67},
    {"Chinese (simplified)", klChineseSimplified, 85,  70},
    {"Czech",                klCzech,             68,  35},
    {"Danish",               klDanish,            81,  47},
    {"Finnish",              klFinnish,            7,   0},
    {"French",               klFrench,            77,  38},
    {"German",               klGerman,            86,  34},
    {"Norwegian",            klNorwegian,         77,  41},
    {"Polish",               klPolish,            77,  36},
    {"Russian",              klRussian,           81,  41},
    {"Spanish",              klSpanish,           85,  56},
    {"Swedish",              klSwedish,            7,   0},
    {"user",                 klUSER,               0,   0},
};
// clang-format on

} // namespace

TEST(StringTranslationsMath, EntryCountsPerLanguage)
{
    const TKrvCalculatorStrings calc;
    for (const CoverageCase &c : kCoverage) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TKrvMathStringsShared().EntryCount(c.language), c.math);
        EXPECT_EQ(calc.EntryCount(c.language), c.calculator);
    }
}

// Finnish and Swedish carry only these seven, worded in English with their own capitalisation.
TEST(StringTranslationsMath, FinnishAndSwedishEnglishWordedEntries)
{
    struct Entry {
        TKrvResMath res;
        const char *text;
    };
    // clang-format off
    constexpr Entry kEntries[] = {
        {rmAngleMagnitudeTooLarge,       "Angle Magnitude too large"},
        {rmNotDefinedFor1,               "Not defined for 1"},
        {rmNotDefinedForThatValue,       "Not defined for that value"},
        {rmCannotHaveSameValue,          "Cannot have same Value"},
        {rmCannotRaise0ToANegativePower, "Cannot Raise 0 to a negative power"},
        {rmShapeTooSmall,                "Shape too small"},
        {rmVectorTooSmall,               "Vector too small"},
    };
    // clang-format on
    for (const TKrvLanguage language : {klFinnish, klSwedish}) {
        for (const Entry &e : kEntries) {
            SCOPED_TRACE(e.text);
            // HasEntry confirms the texts come from the language's own data and not from fallback.
            // The international table capitalises at least one of them differently, as the check
            // below shows.
            EXPECT_TRUE(TKrvMathStringsShared().HasEntry(language, e.res));
            EXPECT_EQ(MathString(language, e.res), QString::fromUtf8(e.text));
        }
    }
    EXPECT_EQ(MathString(klFinnish, rmAngleMagnitudeTooLarge), MathString(klSwedish, rmAngleMagnitudeTooLarge));
    EXPECT_NE(MathString(klFinnish, rmAngleMagnitudeTooLarge), MathString(klEnglishInt, rmAngleMagnitudeTooLarge));
}

TEST(StringTranslationsMath, MissingTranslationFallsBackToEnglish)
{
    // This guards the premise: if German gained its own rmN text, the next check would no longer
    // test fallback.
    ASSERT_FALSE(TKrvMathStringsShared().HasEntry(klGerman, rmN));
    EXPECT_EQ(MathString(klGerman, rmN), QStringLiteral("N"));
    EXPECT_EQ(MathString(klGerman, rmE), QStringLiteral("O"));

    const TKrvCalculatorStrings calc;
    ASSERT_FALSE(calc.HasEntry(klSwedish, rkHintAdd));
    EXPECT_EQ(calc.GetName(klSwedish, rkHintAdd), QStringLiteral("Add"));
    // German does have its own calculator hint, unlike Swedish above.
    EXPECT_EQ(calc.GetName(klGerman, rkHintAdd), QStringLiteral("Addieren"));

    // Every absent entry, in every language, resolves to the international text.
    for (const CoverageCase &c : kCoverage) {
        SCOPED_TRACE(c.name);
        // Every message id from 0 up to the count is cast to the enum, so these loops assume the
        // ids are contiguous.
        for (int m = 0; m < TKrvResMathCount; ++m) {
            const auto res = static_cast<TKrvResMath>(m);
            if (!TKrvMathStringsShared().HasEntry(c.language, res)) {
                EXPECT_EQ(MathString(c.language, res), MathString(klEnglishInt, res)) << "math " << m;
            }
        }
        for (int m = 0; m < TKrvResCalcCount; ++m) {
            const auto res = static_cast<TKrvResCalc>(m);
            if (!calc.HasEntry(c.language, res)) {
                EXPECT_EQ(calc.GetName(c.language, res), calc.GetName(klEnglishInt, res)) << "calculator " << m;
            }
        }
    }
}

// Lookup falls back on an empty text, so an empty or blank entry would hide behind the English
// one; the data files themselves are read to catch it, together with lines the loader would drop.
TEST(StringTranslationsMath, EveryTranslatedLineParsesToText)
{
    for (const char *table : {"math", "calculator"}) {
        const int count = QLatin1String(table) == QLatin1String("math") ? TKrvResMathCount : TKrvResCalcCount;
        // The translated languages are walked as integers from klBrazPort to klSwedish, which
        // assumes they are consecutive in the enum.
        for (int lang = klBrazPort; lang <= klSwedish; ++lang) {
            const auto language = static_cast<TKrvLanguage>(lang);
            QFile file(QStringLiteral(":/kalendo/strings/%1.%2.tsv")
                           .arg(QLatin1String(table), QLatin1String(LanguageCode(language))));
            if (!file.open(QIODevice::ReadOnly))
                continue; // no translations at all for this language
            // Lines are split on '\n' alone, so each text keeps any '\r' that comes before it.
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QString &line = lines[i];
                // Blank and comment lines are skipped here just as ParseLine rejects them, so only
                // real entries face the checks.
                if (line.isEmpty() || line.startsWith(u'#'))
                    continue;
                // The trace names the data file and a position counted from 1.
                SCOPED_TRACE(file.fileName().toStdString() + ":" + std::to_string(i + 1));
                int message = -1;
                QString text;
                EXPECT_TRUE(KrvStrings::ParseLine(line, count, message, text)) << line.toStdString();
                EXPECT_FALSE(text.trimmed().isEmpty());
            }
        }
    }
}

// Messages 10 and 12 are joined around a number, and 60 is shown on two lines.
TEST(StringTranslationsMath, JoinedFragmentsKeepTheirShape)
{
    const TKrvMathStrings &math = TKrvMathStringsShared();
    for (const CoverageCase &c : kCoverage) {
        SCOPED_TRACE(c.name);
        const QString more = math.GetName(c.language, rmCannotHaveMoreThan);
        const QString places = math.GetName(c.language, rmDecimalPlaces);
        // The first fragment comes before a number and the second after it. For example, "Cannot
        // have more than " + number + places text leaves exactly one space on each side of the
        // number. A translation missing a space would run words together, and an outer space would
        // leave stray padding.
        EXPECT_TRUE(more.endsWith(u' ') && !more.startsWith(u' ')) << more.toStdString();
        EXPECT_TRUE(places.startsWith(u' ') && !places.endsWith(u' ')) << places.toStdString();
        // Exactly one carriage return keeps this message on two lines in every language.
        EXPECT_EQ(math.GetName(c.language, rmColumnsXNotRowsY).count(u'\r'), 1);
    }
}
