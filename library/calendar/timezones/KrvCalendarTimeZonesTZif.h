#pragma once
// A small reader for the compiled zone files of the tz database (the TZif format of RFC 8536,
// versions 1 to 4). The time-zone unit needs only each zone's local time types, its transitions
// and, from version 2 on, the POSIX TZ string of its current rule at the end of the file.
//
// Every count and offset is checked against the bytes actually present, so a truncated or
// garbage file is reported as unreadable and never read past its end.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

struct TKrvTZifLocalTimeType {
    std::int32_t UtOffset = 0; // seconds east of Greenwich (the tz database's sign, not the bias sign)
    bool IsDst = false;
    QByteArray Abbreviation;
};

struct TKrvTZifData {
    int Version = 0; // 1 for the original format, else the digit of the header
    std::vector<std::int64_t> TransitionTimes; // seconds since 1970-01-01 00:00 UTC, ascending
    std::vector<std::uint8_t> TransitionTypes; // per transition, an index into LocalTimeTypes
    std::vector<TKrvTZifLocalTimeType> LocalTimeTypes; // at least one
    QByteArray Footer; // the POSIX TZ string of a version 2+ file; may be empty, always empty in version 1
};

// Files larger than this are not zone files; reading stops there and the file counts as damaged.
inline constexpr qint64 KrvTZifMaxFileSize = 1 << 20;

// Decodes a whole file image. False (data cleared) when the bytes are not a complete, consistent
// TZif file.
bool ReadTZif(QByteArrayView bytes, TKrvTZifData &data);

// Reads and decodes a file; false when it cannot be opened, is too large or is damaged.
bool ReadTZifFile(const QString &path, TKrvTZifData &data);
