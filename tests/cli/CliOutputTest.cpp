// kalendo-cli's writers: UTF-16 and Latin-1 to UTF-8 (surrogate pairs, lone surrogates) checked
// against Qt's encoder, the buffer's growth, JSON escaping per RFC 8259 checked by Qt's JSON
// reader, numbers that read back exactly, commas by nesting, the trimming of a streamed log line
// and the rollback of a result.

#include "CliOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cmath>
#include <string>
#include <gtest/gtest.h>

namespace {

TEST(CliOutput, Utf8)
{
    TCliOutput out(nullptr);
    out.AppendText(QStringView(u"aé€"));
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    out.AppendText(QStringView(emoji));
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    out.AppendText(QStringView(lone));
    out.AppendText(QLatin1StringView("\xE9"));
    EXPECT_EQ(out.Buffer(), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80x\xEF\xBF\xBDy\xC3\xA9");
}

TEST(CliOutput, TrimSinceRemovesBlanksOfTheLastPieceOnly)
{
    TCliOutput out(nullptr);
    out.Append("keep ");
    const std::size_t mark = out.Mark();
    out.Append("  text \t ");
    out.TrimSince(mark);
    EXPECT_EQ(out.Buffer(), "keep text");
    const std::size_t again = out.Mark();
    out.Append("   ");
    out.TrimSince(again);
    EXPECT_EQ(out.Buffer(), "keep text");
    out.Rollback(4);
    EXPECT_EQ(out.Buffer(), "keep");
}

TEST(CliOutput, JsonStringsReadBackAsWritten)
{
    const QString texts[] = {
        QStringLiteral("plain"),
        QStringLiteral("quote \" and backslash \\"),
        QStringLiteral("controls \n\r\t\b\f\x01\x1F end"),
        QStringLiteral("{ d '2024-03-12' } #03/12/2024#"),
        QString::fromUtf8("März ₂ 月 \xF0\x9F\x98\x80"),
        QString(),
    };
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        TCliOutput out(nullptr);
        TJsonWriter json(out);
        json.BeginObject();
        json.Field("text", t);
        json.Key("utf8");
        json.String(std::string_view(t.toStdString()));
        json.EndObject();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(std::string(out.Buffer())), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << out.Buffer();
        EXPECT_EQ(doc.object().value(QStringLiteral("text")).toString(), t);
        EXPECT_EQ(doc.object().value(QStringLiteral("utf8")).toString(), t);
    }
}

TEST(CliOutput, JsonNestingAndValues)
{
    TCliOutput out(nullptr);
    TJsonWriter json(out);
    json.BeginObject();
    json.Field("n", std::int64_t{-9007199254740993LL});
    json.FieldNumber("x", 0.1);
    json.FieldNumber("big", 1e300);
    json.FieldNumber("negzero", -0.0);
    json.FieldNumber("nan", std::nan(""));
    json.FieldBool("b", false);
    json.Key("list");
    json.BeginArray();
    json.Int(1);
    json.BeginObject();
    json.EndObject();
    json.BeginArray();
    json.EndArray();
    json.Null();
    json.EndArray();
    json.Key("empty");
    json.BeginObject();
    json.EndObject();
    json.EndObject();
    EXPECT_EQ(out.Buffer(), "{\"n\":-9007199254740993,\"x\":0.1,\"big\":1e+300,\"negzero\":0,\"nan\":null,"
                            "\"b\":false,\"list\":[1,{},[],null],\"empty\":{}}");
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(std::string(out.Buffer())));
    ASSERT_TRUE(doc.isObject());
    EXPECT_EQ(doc.object().value(QStringLiteral("x")).toDouble(), 0.1);
}

// Doubles are written in their shortest form that reads back as the same number.
TEST(CliOutput, NumbersRoundTrip)
{
    const double values[] = {1.5006886574074074, 2460382.1042274307, 1.0 / 3, 2.48015873015873e-06, 1e-320, 738957};
    for (const double v : values) {
        TCliOutput out(nullptr);
        TJsonWriter json(out);
        json.Number(v);
        EXPECT_EQ(std::strtod(std::string(out.Buffer()).c_str(), nullptr), v) << out.Buffer();
    }
}

// The ASCII check reads whole words (eight Latin-1 bytes, four UTF-16 units) and then a tail: one
// character outside ASCII at every place of texts of every length up to well past two words, and
// the all-ASCII text of each length, must come out as Qt's own encoder writes them. U+4E00 has a
// low byte of zero, so only the high byte of its unit tells it from ASCII. Qt 6.4 writes a lone
// surrogate as "?", where ours writes U+FFFD: the expected text has U+FFFD in its place.
TEST(CliOutput, Utf8AtEveryPositionAndLength)
{
    struct Case {
        const char *name;
        std::u16string special; // empty: the all-ASCII text
        std::u16string asWritten;
    };
    // clang-format off
    const Case cases[] = {
        {"ascii only",     u"",                                   u""},
        {"e acute",        u"\u00E9",                             u"\u00E9"},
        {"euro",           u"\u20AC",                             u"\u20AC"},
        {"cjk one",        u"\u4E00",                             u"\u4E00"},
        {"emoji pair",     u"\U0001F600",                         u"\U0001F600"},
        {"lone high",      std::u16string(1, char16_t(0xD800)), u"\uFFFD"},
        {"lone low",       std::u16string(1, char16_t(0xDFFF)), u"\uFFFD"},
        {"pair reversed",  u"\xDE00\xD83D",                       u"\uFFFD\uFFFD"},
    };
    // clang-format on
    for (const Case &c : cases) {
        for (int length = 0; length <= 20; ++length) {
            const int places = c.special.empty() ? 1 : length;
            for (int at = 0; at < places; ++at) {
                SCOPED_TRACE(std::string(c.name) + " length " + std::to_string(length) + " at " + std::to_string(at));
                std::u16string text;
                for (int k = 0; k < length; ++k)
                    text += static_cast<char16_t>(u'!' + k * 5 % 94); // ASCII from '!' to '~'
                std::u16string expected = text;
                if (!c.special.empty()) {
                    text.replace(static_cast<std::size_t>(at), 1, c.special);
                    expected.replace(static_cast<std::size_t>(at), 1, c.asWritten);
                }
                TCliOutput out(nullptr);
                out.AppendText(QStringView(text));
                EXPECT_EQ(QByteArray::fromStdString(std::string(out.Buffer())), QStringView(expected).toUtf8());
            }
        }
    }
}

TEST(CliOutput, Latin1AtEveryPositionAndLength)
{
    struct Case {
        const char *name;
        char special; // 0: the all-ASCII text
    };
    const Case cases[] = {{"ascii only", 0}, {"e acute", '\xE9'}, {"y diaeresis", '\xFF'}};
    for (const Case &c : cases) {
        for (int length = 0; length <= 20; ++length) {
            const int places = c.special ? length : 1;
            for (int at = 0; at < places; ++at) {
                SCOPED_TRACE(std::string(c.name) + " length " + std::to_string(length) + " at " + std::to_string(at));
                std::string text;
                for (int k = 0; k < length; ++k)
                    text += static_cast<char>('!' + k * 5 % 94);
                if (c.special)
                    text[static_cast<std::size_t>(at)] = c.special;
                const QLatin1StringView view(text.data(), static_cast<qsizetype>(text.size()));
                TCliOutput out(nullptr);
                out.AppendText(view);
                EXPECT_EQ(QByteArray::fromStdString(std::string(out.Buffer())), QString(view).toUtf8());
            }
        }
    }
}

// Far past the first buffer (128 KiB), so that it grows, and copies what it holds, more than once;
// the marks taken before a growth still hold after it.
TEST(CliOutput, GrowingKeepsWhatWasWritten)
{
    TCliOutput out(nullptr);
    std::string expected;
    const QString word = QString::fromUtf8("März \xF0\x9F\x98\x80 ");
    const QByteArray wordUtf8 = word.toUtf8();
    std::size_t markEarly = 0;
    std::string expectedEarly;
    for (int i = 0; expected.size() < 300 * 1024; ++i) {
        if (i == 1000) {
            markEarly = out.Mark();
            expectedEarly = expected;
        }
        switch (i % 4) {
        case 0:
            out.Append("piece ");
            expected += "piece ";
            break;
        case 1:
            out.AppendText(QStringView(word));
            expected += wordUtf8.toStdString();
            break;
        case 2:
            out.AppendInt(-i);
            expected += std::to_string(-i);
            break;
        default:
            out.AppendText(QLatin1StringView("caf\xE9"));
            expected += "caf\xC3\xA9";
            out.Append(';');
            expected += ';';
        }
    }
    ASSERT_EQ(out.Buffer(), expected);

    const std::size_t mark = out.Mark();
    out.Append("  \t last piece \n ");
    out.TrimSince(mark);
    expected += "last piece";
    EXPECT_EQ(out.Buffer(), expected);

    out.Rollback(markEarly);
    EXPECT_EQ(out.Buffer(), expectedEarly);
    out.Append("after");
    EXPECT_EQ(out.Buffer(), expectedEarly + "after");
}

} // namespace
