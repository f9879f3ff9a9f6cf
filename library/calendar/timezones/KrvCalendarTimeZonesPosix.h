#pragma once
// The POSIX TZ string ("CET-1CEST,M3.5.0,M10.5.0/3") that describes a zone's current rule: the
// footer of a TZif file and the form the TZ environment variable may take. Includes the extensions
// of RFC 8536 section 3.3.1: transition times from −167 to 167 hours.

#include <QByteArrayView>
#include <QString>
#include <cstdint>

struct TKrvPosixRule {
    enum TKind : std::uint8_t {
        prJulian,       // "Jn": day n of 1..365, 29 February never counted
        prZeroBased,    // "n": day n of 0..365, 29 February counted in leap years
        prMonthWeekDay  // "Mm.w.d": weekday d (0 = Sunday) of week w (1..4, 5 = last) of month m
    };
    TKind Kind = prMonthWeekDay;
    int Day = 0;     // prJulian, prZeroBased
    int Month = 0;   // prMonthWeekDay
    int Week = 0;
    int WeekDay = 0;
    std::int32_t Time = 7200; // seconds after local midnight of the day, in the time then in force
};

struct TKrvPosixTimeZone {
    QString StdName;
    std::int32_t StdOffset = 0; // seconds to add to local standard time to get UTC (positive west)
    bool HasDst = false;
    QString DstName;
    std::int32_t DstOffset = 0; // the same for daylight time
    TKrvPosixRule Start;        // daylight time starts (valid when HasDst)
    TKrvPosixRule End;          // daylight time ends
};

// False (zone cleared) when the text is not a complete TZ string. A daylight name without rules
// takes the rules the C library uses in that case, ",M3.2.0,M11.1.0".
bool ParsePosixTimeZone(QByteArrayView text, TKrvPosixTimeZone &zone);
