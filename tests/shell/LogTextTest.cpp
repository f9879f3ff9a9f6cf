/*
 * Checks the log's text helpers. These cover copy text with CRLF line ends, comment lines built
 * from TPaperComments and the shared regional format record, UTF-7 encoding, the six save
 * encodings on disk, page layout when printing, and reversible text scrambling. Tests that change
 * the regional record save it first and put it back at the end, because later tests read the same
 * record.
 */
#include "GeneralLogText.h"
#include "KrvRegionalSettings.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty array, so a missing file fails the byte comparison instead of
// stopping the test.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LogText, CopyEndsEveryLineInCrLf)
{
    // Every line gets CRLF, the last one included. An empty list gives an empty string, but a list
    // holding one empty line gives a lone CRLF.
    EXPECT_EQ(LogCopyText({}), QString());
    EXPECT_EQ(LogCopyText({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(LogCopyText({QString()}), QStringLiteral("\r\n"));
}

TEST(LogText, CommentLinesInTheirOrder)
{
    const QDateTime now(QDate(2024, 3, 12), QTime(14, 5, 9));
    struct Case {
        const char *name;
        TPaperComments comments;
        QStringList expected;
    };
    TPaperComments divider;
    divider.UseDivider = true;
    // A checked title with no text still yields one empty line.
    TPaperComments emptyTitle;
    emptyTitle.UseTitle = true;
    TPaperComments all;
    all.UseTitle = true;
    all.Title = QStringLiteral("Project X");
    all.UseAuthor = true;
    all.Author = QStringLiteral("jane");
    all.UseDivider = true;
    // Texts that are set but have no Use flag checked add nothing at all.
    TPaperComments textsButOff;
    textsButOff.Title = QStringLiteral("kept, not logged");
    textsButOff.Author = QStringLiteral("jane");
    const Case cases[] = {
        {"divider only", divider, {QString(49, u'-')}},
        {"empty title gives an empty line", emptyTitle, {QString()}},
        {"title, author, divider", all, {QStringLiteral("Project X"), QStringLiteral("jane"), QString(49, u'-')}},
        {"nothing checked", textsButOff, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Lines come out in the order title, author, divider, whatever the order in which the
        // flags were set.
        EXPECT_EQ(CommentLines(c.comments, now), c.expected);
    }
    // The divider is 49 hyphens, the same string the cases above build with QString(49, u'-').
    EXPECT_EQ(CommentDivider, QStringLiteral("-------------------------------------------------"));
}

TEST(LogText, TimeStampsUseTheLocaleFormats)
{
    const TFormatSettings saved = RegionalFormatSettings();
    TFormatSettings fs = saved;
    fs.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    fs.LongTimeFormat = QStringLiteral("HH:mm:ss");
    SetRegionalFormatSettings(fs);
    const QDateTime now(QDate(2024, 3, 12), QTime(14, 5, 9));
    TPaperComments c;
    c.TimeStampType = 1;
    // TimeStampType 1 gives the date alone: 12 March 2024 with dd.MM.yyyy becomes 12.03.2024. Type
    // 2 adds the long time, and type 0 gives no line.
    EXPECT_EQ(CommentLines(c, now), QStringList{QStringLiteral("12.03.2024")});
    c.TimeStampType = 2;
    EXPECT_EQ(CommentLines(c, now), QStringList{QStringLiteral("12.03.2024 14:05:09")});
    c.TimeStampType = 0;
    EXPECT_TRUE(CommentLines(c, now).isEmpty());
    SetRegionalFormatSettings(saved);
}

TEST(LogText, TimeStampsUseTheRecordsNamesAndSeparators)
{
    // A record that departs from every system locale: its own month, day and PM texts and its own
    // separators, which stand in for "/" and ":" of the formats. 12 March 2024 was a Tuesday.
    const TFormatSettings saved = RegionalFormatSettings();
    TFormatSettings fs = saved;
    // The "/" and ":" in the formats are replaced by the record's separators, and ddd and MMM take
    // the record's short names. So 12 March 2024 reads "Di 12-Mrz-2024".
    fs.ShortDateFormat = QStringLiteral("ddd dd/MMM/yyyy");
    fs.LongTimeFormat = QStringLiteral("h:mm:ss AP");
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u'.';
    fs.ShortMonthNames[3] = QStringLiteral("Mrz");
    fs.ShortDayNames[3] = QStringLiteral("Di");
    fs.TimeAMString = QStringLiteral("vorm");
    fs.TimePMString = QStringLiteral("nachm");
    SetRegionalFormatSettings(fs);
    struct Case {
        const char *name;
        int timeStampType;
        QDateTime now;
        QStringList expected;
    };
    const Case cases[] = {
        {"date only", 1, QDateTime(QDate(2024, 3, 12), QTime(14, 5, 9)), {QStringLiteral("Di 12-Mrz-2024")}},
        {"afternoon", 2, QDateTime(QDate(2024, 3, 12), QTime(14, 5, 9)), {QStringLiteral("Di 12-Mrz-2024 2.05.09 NACHM")}},
        {"midnight hour", 2, QDateTime(QDate(2024, 3, 12), QTime(0, 30, 0)), {QStringLiteral("Di 12-Mrz-2024 12.30.00 VORM")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPaperComments comments;
        comments.TimeStampType = c.timeStampType;
        EXPECT_EQ(CommentLines(comments, c.now), c.expected);
    }
    SetRegionalFormatSettings(saved);
}

TEST(LogText, Utf7AsPythonsCodecWritesIt)
{
    // Expected bytes produced by CPython 3's "utf-7" codec (an independent RFC 2152 encoder).
    struct Case {
        const char *name;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"RFC 2152 example with smiley", QStringLiteral("Hi Mom -\u263A-!"), "Hi Mom -+Jjo--!"},
        {"RFC 2152 example ending in a period", QStringLiteral("A\u2262\u0391."), "A+ImIDkQ."},
        {"Japanese", QStringLiteral("\u65E5\u672C\u8A9E"), "+ZeVnLIqe-"},
        {"plus, tilde and backslash", QStringLiteral("a+b~\\x"), "a+-b+AH4AXA-x"},
        {"arithmetic", QStringLiteral("1 + 1 = 2"), "1 +- 1 = 2"},
        {"umlauts and line end", QStringLiteral("Gr\u00FC\u00DFe, Zo\u00EB!\r\n"), "Gr+APwA3w-e, Zo+AOs!\r\n"},
        {"outside the BMP", QString::fromUtf8("\xF0\x9F\x98\x80 ok"), "+2D3eAA ok"},
        {"tab is direct", QStringLiteral("tab\there-"), "tab\there-"},
        {"lone plus", QStringLiteral("+"), "+-"},
        {"NUL", QString(QChar(0)) + QStringLiteral("A"), "+AAA-A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the whole byte output of EncodeUtf7 with the expected bytes.
        EXPECT_EQ(EncodeUtf7(c.text), c.bytes);
    }
}

TEST(LogText, EverySaveEncodingOnDisk)
{
    // The two lines hold one Latin-1 character and one character outside Latin-1, so every
    // encoding has to show how it handles both.
    const QStringList lines = {QStringLiteral("A\u00E9"), QStringLiteral("\u20AC")};
    struct Case {
        const char *name;
        TLogEncoding encoding;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"ANSI is UTF-8 without a mark here", leANSI, QByteArray("A\xC3\xA9\r\n\xE2\x82\xAC\r\n")},
        {"ASCII", leASCII, QByteArray("A?\r\n?\r\n")},
        {"Unicode", leUnicode, QByteArray("\xFF\xFE" "A\0\xE9\0\r\0\n\0\xAC\x20\r\0\n\0", 16)},
        {"Big Endian Unicode", leBigEndianUnicode, QByteArray("\xFE\xFF\0A\0\xE9\0\r\0\n\x20\xAC\0\r\0\n", 16)},
        {"UTF-8", leUTF8, QByteArray("\xEF\xBB\xBF" "A\xC3\xA9\r\n\xE2\x82\xAC\r\n")},
        {"UTF-7 (bytes of CPython's codec)", leUTF7, QByteArray("A+AOk\r\n+IKw\r\n")},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each encoding gets its own file name from its enum value, so no case reads another
        // case's output.
        const QString path = dir.filePath(QStringLiteral("log-%1.txt").arg(int(c.encoding)));
        QString error;
        ASSERT_TRUE(SaveLogFile(path, lines, c.encoding, &error)) << error.toStdString();
        EXPECT_EQ(ReadAll(path), c.bytes);
    }
}

TEST(LogText, AsciiWritesOneQuestionMarkPerCharacter)
{
    // The emoji is two UTF-16 code units but becomes a single '?', so replacement counts
    // characters, not code units.
    EXPECT_EQ(EncodeLogText({QString::fromUtf8("x\xF0\x9F\x98\x80y")}, leASCII), QByteArray("x?y\r\n"));
}

TEST(LogText, AnEmptyLogSavesAnEmptyFileOrJustTheMark)
{
    // An empty log is empty on disk for ANSI, while the Unicode and UTF-8 forms still write their
    // byte-order mark.
    EXPECT_EQ(EncodeLogText({}, leANSI), QByteArray());
    EXPECT_EQ(EncodeLogText({}, leUnicode), QByteArray("\xFF\xFE"));
    EXPECT_EQ(EncodeLogText({}, leUTF8), QByteArray("\xEF\xBB\xBF"));
}

TEST(LogText, AFileThatCannotBeWrittenReportsWhy)
{
    QTemporaryDir dir;
    QString error;
    // A folder that does not exist makes the save return false and fills in error.
    EXPECT_FALSE(SaveLogFile(dir.filePath(QStringLiteral("no/such/folder/log.txt")), {QStringLiteral("x")}, leUTF8, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LogText, PrintedPagesKeepTheMargins)
{
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("log.pdf")));
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // With zero page margins, only the top, bottom and left values passed to PrintLogLines shape
    // the text area.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("Line %1").arg(i + 1);
    const int top = 300, bottom = 400, left = 250;
    const TPrintLayout layout = PrintLogLines(pdf, lines, QFont(QStringLiteral("Courier New"), 10), top, bottom, left);
    ASSERT_GT(layout.lineHeight, 0);
    // Lines per page are the height left between the margins divided by the line height. If that
    // height were 100 device pixels and about 6316 were left, a page would take 63 lines, and 300
    // lines would fill 5 pages with 48 on the last.
    const int perPage = (pdf.height() - top - bottom) / layout.lineHeight;
    ASSERT_GT(perPage, 10);
    int total = 0;
    for (int i = 0; i < layout.linesPerPage.size(); ++i) {
        // Every page except the last must be full, and the last holds what remains.
        if (i + 1 < layout.linesPerPage.size()) {
            EXPECT_EQ(layout.linesPerPage[i], perPage) << "page " << i + 1;
        }
        total += layout.linesPerPage[i];
    }
    EXPECT_EQ(total, 300);
    // The page count is the ceiling of 300 divided by perPage.
    EXPECT_EQ(layout.linesPerPage.size(), (300 + perPage - 1) / perPage);
    // Wider margins leave fewer lines per page.
    QPdfWriter pdf2(dir.filePath(QStringLiteral("log2.pdf")));
    pdf2.setResolution(600);
    pdf2.setPageSize(QPageSize(QPageSize::A4));
    pdf2.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Top and bottom margins of 2000 pixels each leave a shorter area, so the first page holds
    // fewer lines.
    const TPrintLayout wide = PrintLogLines(pdf2, lines, QFont(QStringLiteral("Courier New"), 10), 2000, 2000, left);
    EXPECT_LT(wide.linesPerPage.constFirst(), perPage);
}

TEST(ScrambleText, RestoresTextBelow256AndChangesANonEmptyPassword)
{
    const QString key = ProxyPasswordKey;
    ASSERT_EQ(key.size(), 11);
    // Printable ASCII scrambles into characters an INI line keeps: no control characters, no "=".
    const QString ascii = QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
    // Every printable ASCII character scrambles to a code of 128 or more, so "=" and control
    // characters never appear in an INI line.
    for (const QChar c : ScrambleText(ascii, key))
        EXPECT_GE(c.unicode(), 128);
    // For each password, including the empty one, scrambling keeps the length, changes any
    // non-empty text, and scrambling the result again gives back the original.
    for (const QString &password : {QStringLiteral("s3cr3t!"), QStringLiteral("p\u00E4ssw\u00F6rd with a longer tail 12345"), QString()}) {
        const QString scrambled = ScrambleText(password, key);
        EXPECT_EQ(scrambled.size(), password.size());
        if (!password.isEmpty()) {
            EXPECT_NE(scrambled, password);
        }
        EXPECT_EQ(ScrambleText(scrambled, key), password);
    }
    // An empty key leaves the text unchanged.
    EXPECT_EQ(ScrambleText(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
    // Character 12 uses key character 1 again.
    EXPECT_EQ(ScrambleText(QString(12, u'\0'), key), key + key.left(1));
}

} // namespace
