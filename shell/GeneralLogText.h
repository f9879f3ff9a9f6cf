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

// How the log was laid out on the printer's pages.
struct TPrintLayout {
    QList<int> linesPerPage;
    int lineHeight = 0;
};

// Prints the lines in order, one printed line per log line, in the given font, keeping the top,
// bottom and left margins (device pixels) free on every page; lines longer than the page are cut
// at its right edge. A page too short for a single line still gets one line per page.
TPrintLayout PrintLogLines(QPagedPaintDevice &device, const QStringList &lines, const QFont &font, int marginTop, int marginBottom,
                           int marginLeft);
