#include "GeneralLogText.h"

#include "KrvDateTimeText.h"
#include "KrvRegionalSettings.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QStringEncoder>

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
    if (c.TimeStampType == 1 || c.TimeStampType == 2) {
        // Written from the regional record, not by QLocale, so that a record whose names, AM/PM
        // texts or separators differ from the system locale's is followed here as everywhere else.
        const TFormatSettings &fs = RegionalFormatSettings();
        const QDate date = now.date();
        const QTime time = now.time();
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

bool IsBase64Char(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
} // namespace

QByteArray EncodeUtf7(const QString &text)
{
    QByteArray out;
    bool shifted = false;
    quint32 bits = 0;
    int bitCount = 0;
    const auto flushBits = [&] {
        if (bitCount > 0)
            out += kBase64[(bits << (6 - bitCount)) & 0x3F];
        bits = 0;
        bitCount = 0;
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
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
        bits &= (1u << bitCount) - 1;
    }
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
        QStringEncoder enc(QStringConverter::System);
        return enc.encode(text);
    }
    case leASCII: {
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i; // one character, one question mark
            out += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
        }
        return out;
    }
    case leUnicode: {
        QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return enc.encode(text);
    }
    case leBigEndianUnicode: {
        QStringEncoder enc(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        return enc.encode(text);
    }
    case leUTF8: {
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
    case leUTF7:
        return EncodeUtf7(text);
    }
    return {};
}

bool SaveLogFile(const QString &fileName, const QStringList &lines, TLogEncoding encoding, QString *error)
{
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
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done != bytes.size()) {
        const QString why = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The disk is full.");
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

TPrintLayout PrintLogLines(QPagedPaintDevice &device, const QStringList &lines, const QFont &font, int marginTop, int marginBottom,
                           int marginLeft)
{
    TPrintLayout layout;
    QPainter painter;
    if (!painter.begin(&device))
        return layout;
    QFont f(font, &device);
    painter.setFont(f);
    const QFontMetrics fm(f, &device);
    layout.lineHeight = fm.lineSpacing();
    const int pageHeight = device.height();
    const int pageWidth = device.width();
    const int bottom = pageHeight - marginBottom;
    int y = marginTop;
    int onPage = 0;
    for (const QString &line : lines) {
        if (onPage > 0 && y + layout.lineHeight > bottom) {
            layout.linesPerPage << onPage;
            device.newPage();
            y = marginTop;
            onPage = 0;
        }
        painter.drawText(QRect(marginLeft, y, std::max(0, pageWidth - marginLeft), layout.lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += layout.lineHeight;
        ++onPage;
    }
    if (onPage > 0)
        layout.linesPerPage << onPage;
    painter.end();
    return layout;
}
