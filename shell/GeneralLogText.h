#pragma once
// What the calculation log does with its lines, apart from showing them: the clipboard text, the
// comment lines, the bytes of a saved file in each encoding, and the printed pages.
//
// The encodings of the save dialog, and what they mean here:
// - "ANSI": the system's 8-bit code page. Qt 6 takes the system encoding of every Unix to be UTF-8,
//   so on Linux "ANSI" writes UTF-8 without a byte-order mark and never needs a substitute.
// - "ASCII": 7-bit; each character outside it is written as one "?".
// - "Unicode": UTF-16 little endian after the mark FF FE.
// - "Big Endian Unicode": UTF-16 big endian after the mark FE FF.
// - "UTF-8": after the mark EF BB BF.
// - "UTF-7" (RFC 2152): no mark; the characters of RFC 2152's sets D and O and blanks are written
//   directly, everything else in modified base64.
// Every line, the last one included, ends in CR LF.

#include "GeneralDS.h"

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

enum TLogEncoding : std::uint8_t { leANSI, leASCII, leUnicode, leBigEndianUnicode, leUTF8, leUTF7 };
inline constexpr int LogEncodingCount = 6;

// The whole log as clipboard text: every line followed by CR LF; an empty log gives "".
QString LogCopyText(const QStringList &lines);

// The lines a comment adds, in order: title, author, time stamp, divider.
QStringList CommentLines(const TPaperComments &comments, const QDateTime &now);
inline const QString CommentDivider = QString(49, u'-');

QByteArray EncodeUtf7(const QString &text);
QByteArray EncodeLogText(const QStringList &lines, TLogEncoding encoding);

// Writes the encoded log atomically; on failure returns False with the platform's reason.
bool SaveLogFile(const QString &fileName, const QStringList &lines, TLogEncoding encoding, QString *error);

// What a printed page carries besides the log: a heading (title on the left, date on the right,
// a rule under them) and, when PageNumbers, "Page n of m" centred at its foot. Both stand inside
// the margins, between them and the log's lines.
struct TPrintHeading {
    QString Title;
    QString Date;
    bool PageNumbers = true;
};

// One printed row: part or all of log line LogLine, on page Page (0-based), in device pixels.
struct TPrintedRow {
    int Page = 0;
    int LogLine = 0;
    QRect Rect;
    QString Text;
};

// How the log was laid out on the printer's pages.
struct TPrintLayout {
    QList<int> linesPerPage; // printed rows on each page
    int lineHeight = 0;
    QList<TPrintedRow> rows;
    // False when the device could not be painted on (no page was printed).
    bool printed = false;
    int PageCount() const { return static_cast<int>(linesPerPage.size()); }
};

// Prints the lines in order in the given font, keeping the top, bottom and left margins (device
// pixels) free on every page, and as much on the right as on the left when the page is wide enough
// for that. A line longer than the page's width is wrapped (at a word boundary where it has one)
// onto the rows below it, never cut. A page too short for a single row still gets one row per
// page. With a heading, each page also carries it and its page number.
TPrintLayout PrintLogLines(QPagedPaintDevice &device, const QStringList &lines, const QFont &font, int marginTop, int marginBottom,
                           int marginLeft, const TPrintHeading *heading = nullptr);
