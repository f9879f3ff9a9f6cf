#pragma once
// Cutting and cleaning number texts before they are parsed.
//
// Counts are in UTF-16 code units (QChar), as everywhere in QString. Counts ≤ 0 select nothing and
// counts beyond the length select everything, so no call can fail. "Trimming" removes leading and
// trailing characters with codes up to 32 (blanks and control characters), the same rule as the
// log lines; other Unicode spaces are kept because a locale may use one as its thousand separator.

#include "KrvFormatSettingsRecord.h"

#include <QChar>
#include <QLatin1StringView>
#include <QString>
#include <charconv>
#include <cstdint>

// S without the characters up to code 32 at either end.
QString Trimmed(const QString &S);

QString LeftStr(const QString &S, int N);
QString RightStr(const QString &S, int N);
// S without its first N characters.
QString StrAfter(const QString &S, int N);
// Ch repeated in front of S up to Width characters; S unchanged when already as long.
QString PadLeftChar(const QString &S, int Width, QChar Ch);
// S with every occurrence of Ch removed (exact, case-sensitive).
QString StripChar(const QString &S, QChar Ch);
// Without the settings' thousand separators, then trimmed.
QString StripThousands(const QString &S, const TFormatSettings &Settings);
QString StripPercent(const QString &S);
// Brackets anywhere and minus signs at either end mark a negative number: "(12)", "-12" and "12-"
// all give "12" with Negative set. Negative is only ever set, never toggled ("--5" is negative).
QString StripNegative(const QString &S, bool &Negative);
// Not empty and every character an ASCII digit 0-9.
bool AllDigits(const QString &S);

// Appends the decimal digits of value ('-' first when negative), as QString::number writes them,
// without a temporary string: for the date texts that are joined from several parts.
inline void AppendDecimal(QString &text, std::int64_t value)
{
    char digits[24];
    const auto count = std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
    text += QLatin1StringView(digits, count);
}
