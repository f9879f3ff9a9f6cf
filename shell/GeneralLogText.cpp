/*
 * Turns the calculation log's lines into clipboard text, comment lines, the bytes of a saved file,
 * and printed pages. LogCopyText ends every line with CR LF, and every encoding in EncodeLogText
 * starts from that same text, so a saved file holds what the clipboard would. UTF-7 output comes
 * from EncodeUtf7 and its two character-class helpers. SaveLogFile encodes everything before it
 * opens the file. PrintLogLines wraps every line with WrapLine and lays out every row before
 * painting any page, so each footer can give the total page count.
 */
#include "GeneralLogText.h"

#include "KrvDateTimeText.h"
#include "KrvRegionalSettings.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTextLayout>

#include <algorithm>

// CR LF follows every line, the last one included, so joining two copies keeps their line breaks;
// an empty list gives an empty string.
QString LogCopyText(const QStringList &lines)
{
    QString out;
    for (const QString &line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

QStringList CommentLines(const TPaperComments &c, const QDateTime &now)
{
    QStringList out;
    if (c.UseTitle)
        out << c.Title;
    if (c.UseAuthor)
        out << c.Author;
    // Only types 1 (short date) and 2 (short date, a blank, long time) add a stamp; any other
    // value adds no line.
    if (c.TimeStampType == 1 || c.TimeStampType == 2) {
        // Written from the regional record, not by QLocale, so that a record whose names, AM/PM
        // texts or separators differ from the system locale's is followed here as everywhere else.
        const TFormatSettings &fs = RegionalFormatSettings();
        const QDate date = now.date();
        const QTime time = now.time();
        // Qt numbers the days Monday 1 to Sunday 7; "% 7 + 1" moves Sunday to 1 and the rest up by
        // one, so Monday becomes 2 and Saturday 7.
        const TKrvYMD ymd(date.year(), date.month(), date.day(), date.dayOfWeek() % 7 + 1);
        const TKrvHMS hms(time.hour(), time.minute(), time.second(), time.msec());
        QString stamp = FormatYMDHMSText(fs.ShortDateFormat, ymd, hms, fs);
        if (c.TimeStampType == 2)
            stamp += u' ' + FormatYMDHMSText(fs.LongTimeFormat, ymd, hms, fs);
        out << stamp;
    }
    if (c.UseDivider)
        out << CommentDivider;
    return out;
}

namespace {
// True for the characters that UTF-7 writes as themselves; everything else goes inside a "+...-"
// run of modified base64.
bool Utf7Direct(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return true;
    if (c >= u'a' && c <= u'z')
        return true;
    if (c >= u'0' && c <= u'9')
        return true;
    // Set D's punctuation, set O, and the blanks; "+", "\" and "~" are not among them.
    return c != 0 && c < 128 && QStringView(u"'(),-./:? \t\r\n!\"#$%&*;<=>@[]^_`{|}").contains(QChar(c));
}

// The modified base64 alphabet, which is the same as kBase64's; after a run ends, a character from
// it needs a "-" first so it is not read as more run.
bool IsBase64Char(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
} // namespace

// Each UTF-16 unit outside the direct set adds its 16 bits to an accumulator, and full 6-bit
// groups leave through kBase64. For example, "£" (U+00A3) gives the groups 000000, 001010 and a
// leftover 0011, which is padded to 001100, giving "+AKM-". A surrogate pair is encoded as two
// units.
QByteArray EncodeUtf7(const QString &text)
{
    QByteArray out;
    bool shifted = false;
    quint32 bits = 0;
    int bitCount = 0;
    // Pads the 0 to 5 leftover bits with zeros on the right to make one last sextet, then empties
    // the accumulator; it runs only as a run closes.
    const auto flushBits = [&] {
        if (bitCount > 0)
            out += kBase64[(bits << (6 - bitCount)) & 0x3F];
        bits = 0;
        bitCount = 0;
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // A character that is not direct falls through to the base64 code below and extends the
        // current run.
        if (shifted) {
            if (Utf7Direct(c)) {
                flushBits();
                // A closing "-" is needed only where the next character would read as base64.
                if (IsBase64Char(c) || c == u'-')
                    out += '-';
                out += static_cast<char>(c);
                shifted = false;
                continue;
            }
        } else if (c == u'+') {
            // An unshifted "+" is written as "+-", the form that stands for a literal plus sign.
            out += "+-";
            continue;
        } else if (Utf7Direct(c)) {
            out += static_cast<char>(c);
            continue;
        } else {
            out += '+';
            shifted = true;
        }
        bits = (bits << 16) | c;
        bitCount += 16;
        while (bitCount >= 6) {
            bitCount -= 6;
            out += kBase64[(bits >> bitCount) & 0x3F];
        }
        // Keeps only the bits not yet written, so the accumulator never holds more than 4 + 16 =
        // 20 bits.
        bits &= (1u << bitCount) - 1;
    }
    // A run still open at the end is always closed with "-", even when nothing follows it.
    if (shifted) {
        flushBits();
        out += '-';
    }
    return out;
}

QByteArray EncodeLogText(const QStringList &lines, TLogEncoding encoding)
{
    const QString text = LogCopyText(lines);
    switch (encoding) {
    case leANSI: {
        // Qt's system encoding, which is UTF-8 on Unix; it is written with no byte-order mark.
        QStringEncoder enc(QStringConverter::System);
        return enc.encode(text);
    }
    case leASCII: {
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // A surrogate pair is skipped as a unit so that it becomes one "?", not two.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i; // one character, one question mark
            out += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
        }
        return out;
    }
    case leUnicode: {
        // WriteBom puts the mark FF FE before the text; the big-endian case below writes FE FF.
        QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return enc.encode(text);
    }
    case leBigEndianUnicode: {
        QStringEncoder enc(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        return enc.encode(text);
    }
    case leUTF8: {
        // The mark is added by hand because toUtf8 writes none.
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
    case leUTF7:
        return EncodeUtf7(text);
    }
    // Reached only for a value outside the enum, which gives no bytes at all.
    return {};
}

// Writes through QSaveFile, so the target file changes only at commit; a failed or cut-short write
// leaves the old file as it was. The error text is written only when error is not null.
bool SaveLogFile(const QString &fileName, const QStringList &lines, TLogEncoding encoding, QString *error)
{
    // Encodes before opening the file, so nothing on disk changes before the bytes are ready.
    const QByteArray bytes = EncodeLogText(lines, encoding);
    QSaveFile file(fileName);
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Unbuffered, so that a write the disk cuts short is seen and the old file kept.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    qint64 done = 0;
    // The loop allows for partial writes; a write that returns 0 or an error ends it, and the
    // check below handles the shortfall.
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done != bytes.size()) {
        // A short write with no error recorded on the device is reported as a full disk.
        const QString why = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The disk is full.");
        // Discards the temporary file, which keeps the existing target intact.
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

namespace {
// The rows a line takes at the width: the line cut at word boundaries, or anywhere in a word
// longer than the width. An empty line is one empty row.
QStringList WrapLine(const QString &line, const QFont &font, QPaintDevice *device, qreal width)
{
    // Gives one empty row, so an empty log line still takes a printed row.
    if (line.isEmpty())
        return {QString()};
    QTextLayout layout(line, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList rows;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        rows << line.mid(row.textStart(), row.textLength());
    }
    layout.endLayout();
    // Keeps the line as one row if the layout produced none.
    if (rows.isEmpty())
        rows << line;
    return rows;
}
} // namespace

TPrintLayout PrintLogLines(QPagedPaintDevice &device, const QStringList &lines, const QFont &font, int marginTop, int marginBottom,
                           int marginLeft, const TPrintHeading *heading)
{
    TPrintLayout layout;
    QPainter painter;
    if (!painter.begin(&device))
        return layout;
    layout.printed = true;
    // Ties the font to the printer's resolution, so the metrics and the drawing use device pixels.
    const QFont f(font, &device);
    painter.setFont(f);
    const QFontMetrics fm(f, &device);
    // At least 1, so the row loop below always moves forward.
    const int lineHeight = std::max(1, fm.lineSpacing());
    layout.lineHeight = lineHeight;
    const int pageWidth = device.width();
    const int pageHeight = device.height();
    // As much room on the right as on the left, unless that leaves too narrow a column.
    int right = pageWidth - marginLeft;
    // For example, with a page 4800 wide, a left margin of 2000 and an average character width of
    // 100, the mirrored column would be 800 wide, less than 2000, so the column runs to the page's
    // edge and is 2800 wide.
    if (right - marginLeft < 20 * fm.averageCharWidth())
        right = pageWidth;
    const int textWidth = std::max(fm.averageCharWidth() * 2, right - marginLeft);
    // The heading takes two rows at the top and the page number two rows at the foot; each is
    // reserved only when it will be printed.
    const int headH = heading ? 2 * lineHeight : 0;
    const int footH = heading && heading->PageNumbers ? 2 * lineHeight : 0;
    const int top = marginTop + headH;
    const int bottom = pageHeight - marginBottom - footH;

    // Lay every row out first, so that each page can name the number of pages.
    int y = top;
    int page = 0;
    int onPage = 0;
    for (int i = 0; i < lines.size(); ++i) {
        for (const QString &piece : WrapLine(lines[i], f, &device, textWidth)) {
            // A break comes only when the page already holds a row, so a page too short for even
            // one row still takes one row each time.
            if (onPage > 0 && y + lineHeight > bottom) {
                layout.linesPerPage << onPage;
                ++page;
                y = top;
                onPage = 0;
            }
            // Each row is placed against the page it lands on, so the painting pass needs no
            // further layout.
            layout.rows << TPrintedRow{page, i, QRect(marginLeft, y, textWidth, lineHeight), piece};
            y += lineHeight;
            ++onPage;
        }
    }
    if (onPage > 0)
        layout.linesPerPage << onPage;

    // An empty list gives no pages, so nothing is drawn; printed is still true.
    const int pages = layout.PageCount();
    // The rows were added in page order, so one index walks through them across every page.
    int row = 0;
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            device.newPage();
        if (heading) {
            const QRect headRect(marginLeft, marginTop, textWidth, lineHeight);
            painter.drawText(headRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, heading->Title);
            painter.drawText(headRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, heading->Date);
            // The rule sits a third of a row below the heading row, inside the two rows reserved
            // for the heading.
            const int ruleY = marginTop + lineHeight + lineHeight / 3;
            painter.drawLine(marginLeft, ruleY, marginLeft + textWidth, ruleY);
            if (heading->PageNumbers)
                painter.drawText(QRect(marginLeft, pageHeight - marginBottom - lineHeight, textWidth, lineHeight),
                                 Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                                 QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
        }
        for (; row < layout.rows.size() && layout.rows[row].Page == p; ++row)
            painter.drawText(layout.rows[row].Rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, layout.rows[row].Text);
    }
    painter.end();
    return layout;
}
