/*
 * Parses a POSIX TZ string into a TKrvPosixTimeZone. A scanner walks the bytes once, left to
 * right: standard name and offset, then optionally a daylight name, a daylight offset and two
 * comma-separated change rules. ParsePosixTimeZone resets the zone before parsing and again after
 * a failure, so a caller never sees fields half filled.
 */
#include "KrvCalendarTimeZonesPosix.h"

namespace {

class TPosixScanner {
public:
    explicit TPosixScanner(QByteArrayView text) : FText(text) {}

    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }
    bool Accept(char c)
    {
        // Peek yields '\0' at the end, so the AtEnd test keeps Accept('\0') from succeeding past
        // the text.
        if (Peek() != c || AtEnd())
            return false;
        ++FPos;
        return true;
    }

    // An abbreviation: three or more letters, or "<…>" holding three or more letters, digits, + or -.
    bool Name(QString &name)
    {
        const qsizetype start = FPos;
        if (Accept('<')) {
            while (!AtEnd() && (IsAlpha(Peek()) || IsDigit(Peek()) || Peek() == '+' || Peek() == '-'))
                ++FPos;
            // Counts the characters between '<' and the scan position: for "<+05>" start is 0 and
            // FPos stops at 4, so len is 3.
            const qsizetype len = FPos - start - 1;
            if (!Accept('>') || len < 3)
                return false;
            name = QString::fromLatin1(FText.sliced(start + 1, len));
            return true;
        }
        while (!AtEnd() && IsAlpha(Peek()))
            ++FPos;
        if (FPos - start < 3)
            return false;
        name = QString::fromLatin1(FText.sliced(start, FPos - start));
        return true;
    }

    // Fails as soon as the running value exceeds maxValue, so a long run of digits cannot overflow
    // int: with maxValue 12, "13" fails on reaching 13.
    bool Number(int maxValue, int &value)
    {
        if (!IsDigit(Peek()))
            return false;
        value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + (Peek() - '0');
            if (value > maxValue)
                return false;
            ++FPos;
        }
        return true;
    }

    // [+|-]hh[:mm[:ss]] with hours up to maxHours; the result carries the sign.
    bool Time(int maxHours, std::int32_t &seconds)
    {
        int sign = 1;
        if (Accept('-'))
            sign = -1;
        else
            Accept('+');
        int h = 0, m = 0, s = 0;
        if (!Number(maxHours, h))
            return false;
        if (Accept(':')) {
            if (!Number(59, m))
                return false;
            if (Accept(':') && !Number(59, s))
                return false;
        }
        // For example, "-5:30" gives -(5*3600 + 30*60) = -19800.
        seconds = sign * (h * 3600 + m * 60 + s);
        return true;
    }

    bool Rule(TKrvPosixRule &rule)
    {
        rule = TKrvPosixRule();
        if (Accept('J')) {
            rule.Kind = TKrvPosixRule::prJulian;
            if (!Number(365, rule.Day) || rule.Day < 1)
                return false;
        } else if (Accept('M')) {
            rule.Kind = TKrvPosixRule::prMonthWeekDay;
            if (!Number(12, rule.Month) || rule.Month < 1 || !Accept('.'))
                return false;
            if (!Number(5, rule.Week) || rule.Week < 1 || !Accept('.'))
                return false;
            // WeekDay may be 0, unlike Month and Week, which must be at least 1.
            if (!Number(6, rule.WeekDay))
                return false;
        } else {
            // A bare number is a zero-based day of the year, 0 to 365.
            rule.Kind = TKrvPosixRule::prZeroBased;
            if (!Number(365, rule.Day))
                return false;
        }
        // A rule's time may carry a sign and reach 167 hours, so a change can fall days away from
        // its date.
        if (Accept('/'))
            return Time(167, rule.Time);
        return true;
    }

private:
    static bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    QByteArrayView FText;
    qsizetype FPos = 0;
};

bool Parse(QByteArrayView text, TKrvPosixTimeZone &zone)
{
    TPosixScanner scan(text);
    if (!scan.Name(zone.StdName) || !scan.Time(24, zone.StdOffset))
        return false;
    if (scan.AtEnd())
        return true;
    zone.HasDst = true;
    if (!scan.Name(zone.DstName))
        return false;
    // POSIX counts offsets west of Greenwich, so one hour less is one hour ahead of standard time.
    zone.DstOffset = zone.StdOffset - 3600;
    // A comma straight after the daylight name means no daylight offset was written.
    if (!scan.AtEnd() && scan.Peek() != ',' && !scan.Time(24, zone.DstOffset))
        return false;
    // Only Month and Week are set here; the other rule fields keep the values TKrvPosixRule()
    // gives them.
    if (scan.AtEnd()) {
        zone.Start.Month = 3;
        zone.Start.Week = 2;
        zone.End.Month = 11;
        zone.End.Week = 1;
        return true;
    }
    if (!scan.Accept(',') || !scan.Rule(zone.Start) || !scan.Accept(',') || !scan.Rule(zone.End))
        return false;
    // Any text left after the end rule fails the whole string.
    return scan.AtEnd();
}

} // namespace

bool ParsePosixTimeZone(QByteArrayView text, TKrvPosixTimeZone &zone)
{
    zone = TKrvPosixTimeZone();
    if (Parse(text, zone))
        return true;
    zone = TKrvPosixTimeZone();
    return false;
}
