// kalendo-cli's writers: UTF-16 to UTF-8 (surrogate pairs, lone surrogates), JSON escaping per
// RFC 8259 checked by Qt's JSON reader, numbers that read back exactly, commas by nesting, the
// trimming of a streamed log line and the rollback of a result.

#include "CliOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cmath>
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

} // namespace
