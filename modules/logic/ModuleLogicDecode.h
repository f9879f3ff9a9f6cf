#pragma once
// The timestamp decoder: a pasted number read as every kind of time stamp and day count that
// gives a date in the years 1 to 9999, each as a date-time in UTC and in the local zone, with the
// readings within 50 years of now marked as the likely ones; or a typed date-time written as each
// of those numbers.
//
//   TDecodeLogic decode(&formatter);
//   decode.SetInput(QStringLiteral("1718000000"));
//   decode.UpdateValues();
//   decode.Readings();        // unix-s 2024-06-10T06:13:20.000 (likely), unix-ms 1970-01-20…, …
//
// A number is decimal (blanks, underscores, apostrophes and commas between digits are ignored; a
// point starts the fraction) or hexadecimal (a 0x prefix, or any of the letters a-f; colons may
// split it, as in a FILETIME written as two halves). Every instant is kept in whole milliseconds
// (a finer fraction is cut off towards the past); a typed date-time is UTC.

#include "ModuleLogicCommon.h"

#include <QString>
#include <QTimeZone>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TStampKind : std::uint8_t {
    UnixSeconds,
    UnixMilliseconds,
    UnixMicroseconds,
    UnixNanoseconds,
    FileTime,
    DotNetTicks,
    WebKit,
    Mac,
    CoreData,
    Hfs,
    Excel1900,
    Excel1904,
    JulianDay,
    ModifiedJulianDay,
    Ansi,
    Microsoft
};
inline constexpr int StampKindCount = 16;

// "unix-s", "filetime", … as kalendo-cli writes them.
std::string_view StampKindId(TStampKind kind);
// "Unix Seconds", "FileTime", … as the page shows them.
std::string_view StampKindName(TStampKind kind);

// A pasted number exactly: Mantissa / 10^Decimals.
struct TStampNumber {
    __int128 Mantissa = 0;
    int Decimals = 0;
    bool Hex = false;
};
// Nothing for text that is no number in either form, or has more than 30 digits or more than
// 9 after the point.
std::optional<TStampNumber> ParseStampNumber(QStringView text);

// An instant as milliseconds from 1 January 1 00:00 UTC (Gregorian).
using TStampInstant = std::int64_t;
// "YYYY-MM-DDTHH:MM:SS.mmm"; with an offset in seconds, the local time and "+HH:MM" after it
// ("+HH:MM:SS" for an offset of local mean time).
std::string StampInstantText(TStampInstant instant);
std::string StampLocalText(TStampInstant instant, int offsetSeconds);
// YYYY-MM-DD with an optional 'T' or blank and HH:MM[:SS[.fff]], and an optional 'Z', in the
// years 1 to 9999; nothing for anything else.
std::optional<TStampInstant> ParseStampDateTime(QStringView text);
// Within the years 1 to 9999.
bool StampInstantInRange(TStampInstant instant);

// The instant the number gives read as the kind, when the kind takes it (Mac time needs the zone,
// as the classic Mac clock counted local time).
std::optional<TStampInstant> DecodeStamp(TStampKind kind, const TStampNumber &number, const QTimeZone &zone);
// The number of the kind for the instant as decimal text (a fraction to at most 8 places, rounded
// half away from zero); nothing where the kind has no number for it.
std::optional<std::string> EncodeStamp(TStampKind kind, TStampInstant instant, const QTimeZone &zone);

class TKrvFormatter;

class TDecodeLogic : public TModuleLogic {
public:
    // One field per kind, in the order of TStampKind.
    enum TField { FieldTotal = StampKindCount };

    struct TReading {
        TStampKind Kind;
        TStampInstant Utc = 0;
        int OffsetSeconds = 0; // of the local zone at that instant
        bool Likely = false;
    };

    TDecodeLogic();

    const QString &Input() const { return FInput; }
    void SetInput(const QString &value) { FInput = value; }
    // The local zone (the system's at first).
    const QTimeZone &Zone() const { return FZone; }
    void SetZone(const QTimeZone &value) { FZone = value; }
    // Now, for the likely readings; the host clock when not set.
    void SetNow(std::optional<TStampInstant> value) { FNow = value; }

    // False, with Error() saying why, for input that is neither a number nor a date-time, and for
    // a number that no kind reads as a date of the years 1 to 9999.
    bool UpdateValues();
    const QString &Error() const { return FError; }

    // A number was read: its readings, in kind order. A date-time was read: the instant and the
    // number of each kind (empty where the kind has none).
    bool IsDateTime() const { return FDateTime.has_value(); }
    const std::vector<TReading> &Readings() const { return FReadings; }
    std::optional<TStampInstant> DateTime() const { return FDateTime; }
    const std::array<std::string, StampKindCount> &Numbers() const { return FNumbers; }

    // The label of a kind's field ("Unix Seconds").
    static QString KindLabel(TStampKind kind);

    // The chosen fields that have a reading or a number; the others are left out.
    QString GetLogInfo(TLogFieldSet chosen) const override;

    void WriteValues(TLogicValueSink &sink) const override;

private:
    TStampInstant Now() const;

    QString FInput;
    QTimeZone FZone;
    std::optional<TStampInstant> FNow;
    QString FError;
    std::vector<TReading> FReadings;
    std::optional<TStampInstant> FDateTime;
    std::array<std::string, StampKindCount> FNumbers;
};
