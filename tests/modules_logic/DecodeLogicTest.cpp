// The timestamp decoder against readings worked out by Python's datetime, zoneinfo and exact
// fractions (tests/data/decode, written by its gen.py) in both directions, the number forms a
// paste may take, the likely readings, and the messages.

#include "LogicTestSupport.h"
#include "ModuleLogicDecode.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
std::optional<TStampKind> KindOf(const QString &id)
{
    for (int k = 0; k < StampKindCount; ++k)
        if (id.toStdString() == StampKindId(TStampKind(k)))
            return TStampKind(k);
    return std::nullopt;
}

TEST(DecodeLogicTest, AgreesWithPython)
{
    QFile file(QStringLiteral(KALENDO_TEST_DATA_DIR "/decode/cases.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "tests/data/decode/cases.txt not read";
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    int decoded = 0;
    int encoded = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u' ');
        SCOPED_TRACE(line.toStdString());
        if (f[0] == u'D') {
            ASSERT_EQ(f.size(), 5);
            const std::optional<TStampKind> kind = KindOf(f[1]);
            ASSERT_TRUE(kind.has_value());
            const std::optional<TStampNumber> number = ParseStampNumber(f[2]);
            ASSERT_TRUE(number.has_value());
            const std::optional<TStampInstant> instant = DecodeStamp(*kind, *number, berlin);
            if (f[3] == u'-') {
                EXPECT_FALSE(instant.has_value());
            } else {
                ASSERT_TRUE(instant.has_value());
                EXPECT_EQ(StampInstantText(*instant), f[3].toStdString());
                if (f[4] != u'-') {
                    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(
                        *instant - *ParseStampDateTime(u"1970-01-01"), QTimeZone::utc());
                    EXPECT_EQ(StampLocalText(*instant, berlin.offsetFromUtc(utc)), f[4].toStdString());
                }
            }
            ++decoded;
        } else {
            ASSERT_EQ(f.size(), 2 + StampKindCount);
            const std::optional<TStampInstant> instant = ParseStampDateTime(f[1]);
            ASSERT_TRUE(instant.has_value());
            for (int k = 0; k < StampKindCount; ++k) {
                SCOPED_TRACE(std::string(StampKindId(TStampKind(k))));
                const std::optional<std::string> number = EncodeStamp(TStampKind(k), *instant, berlin);
                EXPECT_EQ(number.value_or("-"), f[2 + k].toStdString());
            }
            ++encoded;
        }
    }
    EXPECT_GT(decoded, 0);
    EXPECT_GT(encoded, 0);
}

TEST(DecodeLogicTest, NumberForms)
{
    struct Case {
        const char *text;
        bool valid;
        long long mantissa;
        int decimals;
    };
    const Case cases[] = {
        {"1718000000", true, 1718000000, 0},
        {"1,718,000,000", true, 1718000000, 0},
        {"1 718 000 000", true, 1718000000, 0},
        {"1_718'000'000", true, 1718000000, 0},
        {"-45,000.25", true, -4500025, 2},
        {"0.050", true, 50, 3},
        {"0x01D9B0A1F8C3E000", true, 0x01D9B0A1F8C3E000LL, 0},
        {"01D9B0A1:F8C3E000", true, 0x01D9B0A1F8C3E000LL, 0},
        {"ff", true, 255, 0},
        {"", false, 0, 0},
        {"12..5", false, 0, 0},
        {",12", false, 0, 0},
        {"12,", false, 0, 0},
        {"0x1.8", false, 0, 0},
        {"12 days", false, 0, 0},
        {"1.0000000001", false, 0, 0},
        {"1234567890123456789012345678901", false, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.text);
        const std::optional<TStampNumber> n = ParseStampNumber(QString::fromLatin1(k.text));
        ASSERT_EQ(n.has_value(), k.valid);
        if (n) {
            EXPECT_EQ(static_cast<long long>(n->Mantissa), k.mantissa);
            EXPECT_EQ(n->Decimals, k.decimals);
        }
    }
}

TEST(DecodeLogicTest, ReadingsLikelyAndDateTimes)
{
    TDecodeLogic decode;
    decode.SetZone(QTimeZone::utc());
    decode.SetNow(*ParseStampDateTime(u"2026-12-13T12:00:00"));
    decode.SetInput(QStringLiteral("1718000000"));
    ASSERT_TRUE(decode.UpdateValues());
    logictest::ValueRecorder values;
    decode.WriteValues(values);
    // Unix seconds land in 2024 (likely); the same number as milliseconds in January 1970, as
    // HFS+ seconds (counted from 1904) in 1958, as a day count never.
    EXPECT_NE(values.Line.find("kind=unix-s utc=2024-06-10T06:13:20.000 local=2024-06-10T06:13:20.000+00:00 "
                               "likely=true"),
              std::string::npos)
        << values.Line;
    EXPECT_NE(values.Line.find("kind=unix-ms utc=1970-01-20T21:13:20.000"), std::string::npos);
    EXPECT_NE(values.Line.find("kind=hfs utc=1958-06-10T06:13:20.000 local=1958-06-10T06:13:20.000+00:00 "
                               "likely=false"),
              std::string::npos);
    EXPECT_EQ(values.Line.find("kind=jd"), std::string::npos);
    EXPECT_EQ(decode.FieldText(int(TStampKind::UnixSeconds)),
              QStringLiteral("2024-06-10T06:13:20.000 UTC, 2024-06-10T06:13:20.000+00:00 (likely)"));
    EXPECT_TRUE(decode.FieldText(int(TStampKind::JulianDay)).isEmpty());

    decode.SetInput(QStringLiteral("2024-06-10 06:13:20"));
    ASSERT_TRUE(decode.UpdateValues());
    EXPECT_TRUE(decode.IsDateTime());
    EXPECT_EQ(decode.Numbers()[int(TStampKind::UnixSeconds)], "1718000000");
    EXPECT_EQ(decode.Numbers()[int(TStampKind::ModifiedJulianDay)], "60471.25925926");

    for (const char *bad : {"yesterday", "2024-02-30", "2024-06-10T25:00"}) {
        decode.SetInput(QString::fromLatin1(bad));
        EXPECT_FALSE(decode.UpdateValues()) << bad;
        EXPECT_FALSE(decode.Error().isEmpty());
    }
    // A number too large for any kind.
    decode.SetInput(QStringLiteral("999999999999999999999999999"));
    EXPECT_FALSE(decode.UpdateValues());
    EXPECT_EQ(decode.Error(), QStringLiteral("No reading of this number gives a date of the years 1 to 9999"));
}
} // namespace
