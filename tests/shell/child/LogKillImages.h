#pragma once
// The two saved logs the kill test's writer alternates between: many lines, different in every
// line and in different encodings (UTF-16 with its byte order mark, UTF-8), so any mix shows.

#include "GeneralLogText.h"

#include <QStringList>

namespace logkill {

inline QStringList Lines(int which)
{
    QStringList lines;
    for (int i = 0; i < 4000; ++i)
        lines << QStringLiteral("%1 Date: Tue 1 Dec 2026 line %2 \u00E9\u20AC").arg(which ? QStringLiteral("new") : QStringLiteral("old")).arg(i);
    return lines;
}

inline TLogEncoding Encoding(int which) { return which ? leUTF8 : leUnicode; }

inline QByteArray Image(int which) { return EncodeLogText(Lines(which), Encoding(which)); }

} // namespace logkill
