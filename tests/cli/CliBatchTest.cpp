// kalendo-cli's batch form on hostile input: whatever the bytes, every line it writes is strict
// UTF-8 and, with --json, one JSON object; a line too long to hold is that line's error and the
// run goes on.

#include "CliApp.h"
#include "CliInput.h"

#include <QByteArray>
#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int status = -1;
    std::string out, err;
};

TRun RunWithInput(std::vector<const char *> args, const std::string &input)
{
    args.insert(args.begin(), "kalendo-cli");
    std::FILE *in = std::tmpfile();
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    TRun run;
    run.status = RunKalendoCli(static_cast<int>(args.size()), args.data(), in, out, err);
    for (auto [file, text] : {std::pair{out, &run.out}, std::pair{err, &run.err}}) {
        std::fflush(file);
        std::rewind(file);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text->append(buffer, n);
        std::fclose(file);
    }
    std::fclose(in);
    return run;
}

bool StrictUtf8(const std::string &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

TEST(CliBatch, HostileBytesGiveStrictUtf8JsonAndTheRunGoesOn)
{
    const std::string input = std::string("\xFF\n") +                        // not UTF-8 at all
                              std::string(59, 'a') + "\xC3\xA9\xC3\xA9\n" +   // the 60-byte cut inside a character
                              "\xED\xA0\x80 \xC0\xAF \xF4\x90\x80\x80\n" +    // a surrogate, overlong, beyond U+10FFFF
                              std::string(100000, '9') + "\n" +               // longer than a line may be
                              "2024-02-29\n";
    for (const char *json : {"--json", ""}) {
        SCOPED_TRACE(json);
        std::vector<const char *> args{"date", "-"};
        if (*json)
            args.push_back(json);
        const TRun run = RunWithInput(args, input);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(StrictUtf8(run.out));
        EXPECT_TRUE(StrictUtf8(run.err));
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_NE(lines[3].find("line longer than 65536 bytes"), std::string::npos) << lines[3];
        EXPECT_LT(lines[3].size(), 200u) << "a line too long is not echoed back";
        EXPECT_NE(lines[4].find("Thu 29 Feb 2024"), std::string::npos);
        if (*json) {
            for (const std::string &line : lines) {
                QJsonParseError error;
                const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
                EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
                EXPECT_TRUE(doc.isObject()) << line;
            }
        }
        EXPECT_NE(run.err.find("4 of 5 inputs could not be read"), std::string::npos) << run.err;
    }
}

TEST(CliInput, QuotedInputIsStrictUtf8AndCutBetweenCharacters)
{
    struct Case {
        std::string text, quoted;
    } cases[] = {
        {"\xFF", "'?'"},
        {"a\xC3", "'a?'"},                                                           // cut sequence
        {"\xE2\x82\xAC", "'\xE2\x82\xAC'"},                                          // one whole character
        {"\xED\xA0\x80", "'" "???" "'"},                                                   // a surrogate
        {"\xC0\xAF", "'" "??" "'"},                                                        // overlong '/'
        {std::string(59, 'a') + "\xC3\xA9\xC3\xA9", "'" + std::string(59, 'a') + "...'"},
        {std::string(58, 'a') + "\xC3\xA9\xC3\xA9", "'" + std::string(58, 'a') + "\xC3\xA9...'"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QuoteInput(c.text), c.quoted);
        EXPECT_TRUE(StrictUtf8(QuoteInput(c.text)));
    }
}

// A duration beyond what can be read is refused with the limit it hit (exit 2), never printed as
// a wrong figure.
TEST(CliBatch, DurationsBeyondTheLimitsNameTheLimit)
{
    std::string parts = "1";
    for (int i = 1; i < 16383; ++i)
        parts += ":1";
    struct Case {
        std::string text;
        int status;
        const char *says;
    } cases[] = {
        {"1" + std::string(4933, '0'), 2, "duration out of range"},
        {"1" + std::string(4933, '0') + " hours", 2, "duration out of range"},
        {"1" + std::string(4932, '0'), 0, "Days"},
        {parts, 2, "a duration has at most 1000 parts"},
        {"1:2:3", 0, "Days"},
    };
    for (const Case &c : cases) {
        const TRun run = RunWithInput({"duration", c.text.c_str()}, "");
        EXPECT_EQ(run.status, c.status) << c.text.substr(0, 20);
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out.substr(0, 200) << run.err.substr(0, 200);
    }
}

// Sets KALENDO_CLI_THREADS for one scope.
class TWorkers {
public:
    explicit TWorkers(const char *count) { setenv("KALENDO_CLI_THREADS", count, 1); }
    ~TWorkers() { unsetenv("KALENDO_CLI_THREADS"); }
};

// However many workers share a batch, the results come in input order, one line per input, with
// the bad lines counted; 7,000 lines take the ring of blocks round several times.
TEST(CliBatch, WorkersKeepTheInputOrder)
{
    std::string input;
    std::vector<std::string> expected;
    const QDate first(1999, 12, 30);
    for (int i = 0; i < 7000; ++i) {
        if (i % 97 == 5) {
            input += "bad\n";
            expected.push_back("invalid date 'bad'");
            continue;
        }
        const QDate d = first.addDays(i);
        input += d.toString(Qt::ISODate).toStdString() + "\n";
        expected.push_back(QLocale::c().toString(d, u"ddd d MMM yyyy").toStdString() + ":");
    }
    for (const char *workers : {"1", "2", "3"}) {
        SCOPED_TRACE(workers);
        const TWorkers scope(workers);
        const TRun run = RunWithInput({"date", "-"}, input);
        EXPECT_EQ(run.status, 2);
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i].substr(0, expected[i].size()), expected[i]) << "line " << i;
        EXPECT_NE(run.err.find("73 of 7000 inputs could not be read"), std::string::npos) << run.err;
    }
}

// A stream that refuses the results stops the run with its message, with one worker or several
// (whose blocks are left unread), instead of hanging or reporting success.
TEST(CliBatch, AFailedWriteStopsTheRun)
{
    std::string input;
    for (int i = 0; i < 5000; ++i)
        input += "2024-03-12\n";
    for (const char *workers : {"1", "3"}) {
        SCOPED_TRACE(workers);
        const TWorkers scope(workers);
        std::FILE *in = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), in);
        std::rewind(in);
        std::FILE *full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        std::FILE *err = std::tmpfile();
        const char *argv[] = {"kalendo-cli", "date", "-"};
        EXPECT_EQ(RunKalendoCli(3, argv, in, full, err), 2);
        std::rewind(err);
        char message[200] = {};
        (void)!std::fread(message, 1, sizeof message - 1, err);
        EXPECT_NE(std::string(message).find("cannot write the results"), std::string::npos) << message;
        std::fclose(full);
        std::fclose(err);
        std::fclose(in);
    }
}

} // namespace
