/*
 * Decodes TZif zone files into TKrvTZifData by walking a bounds-checked big-endian cursor over the
 * bytes. ReadAll reads a header, then for version 1 a single block with 4-byte times; for later
 * versions it skips that block, reads a second header that must repeat the version, then a block
 * with 8-byte times and the newline-framed footer. ReadBlock checks a header's whole block size
 * against the remaining bytes before decoding any of it. ReadTZif and ReadTZifFile reset the
 * output, so a failure never leaves a partial result.
 */
#include "KrvCalendarTimeZonesTZif.h"

#include <QFile>

namespace {

// Big-endian reads over a byte range that refuse to go past its end.
class TByteCursor {
public:
    explicit TByteCursor(QByteArrayView bytes) : FBytes(bytes) {}

    qsizetype Remaining() const { return FBytes.size() - FPos; }

    // Takes a 64-bit count so that a block size computed from 32-bit file counts is compared
    // whole, never truncated to qsizetype first.
    bool Skip(std::uint64_t count)
    {
        if (count > static_cast<std::uint64_t>(Remaining()))
            return false;
        FPos += static_cast<qsizetype>(count);
        return true;
    }

    // A negative count is refused rather than moving the position backwards.
    bool Bytes(qsizetype count, QByteArrayView &out)
    {
        if (count < 0 || count > Remaining())
            return false;
        out = FBytes.sliced(FPos, count);
        FPos += count;
        return true;
    }

    bool U8(std::uint8_t &v)
    {
        if (Remaining() < 1)
            return false;
        v = static_cast<std::uint8_t>(FBytes[FPos++]);
        return true;
    }

    // Assembles the most significant byte first, so the bytes 00 00 01 2C give 300.
    bool U32(std::uint32_t &v)
    {
        if (Remaining() < 4)
            return false;
        v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | static_cast<std::uint8_t>(FBytes[FPos++]);
        return true;
    }

    // Reinterprets the unsigned value, so FF FF FF FF gives -1.
    bool I32(std::int32_t &v)
    {
        std::uint32_t u = 0;
        if (!U32(u))
            return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }

    bool I64(std::int64_t &v)
    {
        if (Remaining() < 8)
            return false;
        std::uint64_t u = 0;
        for (int k = 0; k < 8; ++k)
            u = (u << 8) | static_cast<std::uint8_t>(FBytes[FPos++]);
        v = static_cast<std::int64_t>(u);
        return true;
    }

private:
    QByteArrayView FBytes;
    qsizetype FPos = 0;
};

struct THeader {
    int Version = 0;
    std::uint32_t IsUtCnt = 0, IsStdCnt = 0, LeapCnt = 0, TimeCnt = 0, TypeCnt = 0, CharCnt = 0;
};

// Fills h only from a complete 44-byte header: the magic, a version byte, 15 reserved bytes and
// six counts, in that order.
bool ReadHeader(TByteCursor &cur, THeader &h)
{
    QByteArrayView magic;
    if (!cur.Bytes(4, magic) || magic != QByteArrayView("TZif"))
        return false;
    std::uint8_t version = 0;
    if (!cur.U8(version))
        return false;
    // A zero version byte marks the original format; the digits '2' to '9' give versions 2 to 9,
    // and any other byte rejects the file.
    if (version == 0)
        h.Version = 1;
    else if (version >= '2' && version <= '9')
        h.Version = version - '0';
    else
        return false;
    if (!cur.Skip(15))
        return false;
    if (!cur.U32(h.IsUtCnt) || !cur.U32(h.IsStdCnt) || !cur.U32(h.LeapCnt) || !cur.U32(h.TimeCnt)
        || !cur.U32(h.TypeCnt) || !cur.U32(h.CharCnt))
        return false;
    // RFC 8536 3.1: the indicator arrays are empty or one per type; a type and a designation exist.
    if (h.TypeCnt == 0 || h.TypeCnt > 256 || h.CharCnt == 0)
        return false;
    if ((h.IsUtCnt != 0 && h.IsUtCnt != h.TypeCnt) || (h.IsStdCnt != 0 && h.IsStdCnt != h.TypeCnt))
        return false;
    return true;
}

// Size of a data block in bytes, in 64 bits so that hostile counts cannot overflow.
std::uint64_t BlockSize(const THeader &h, int timeSize)
{
    // Per transition, a time plus a one-byte type index; six bytes per type; the designation
    // characters; a time plus a 4-byte correction per leap record; one byte per indicator. With
    // TimeCnt 10, TypeCnt 3, CharCnt 12 and nothing else, in 8-byte form: 80 + 10 + 18 + 12 = 120.
    return std::uint64_t(h.TimeCnt) * timeSize + h.TimeCnt + std::uint64_t(h.TypeCnt) * 6 + h.CharCnt
        + std::uint64_t(h.LeapCnt) * (timeSize + 4) + h.IsStdCnt + h.IsUtCnt;
}

bool ReadBlock(TByteCursor &cur, const THeader &h, int timeSize, TKrvTZifData &data)
{
    // With the whole block checked first, the reads below cannot run out of bytes, and resize
    // never allocates for counts the bytes cannot hold.
    if (BlockSize(h, timeSize) > static_cast<std::uint64_t>(cur.Remaining()))
        return false;
    data.TransitionTimes.resize(h.TimeCnt);
    for (std::uint32_t k = 0; k < h.TimeCnt; ++k) {
        std::int64_t t = 0;
        if (timeSize == 8) {
            if (!cur.I64(t))
                return false;
        } else {
            std::int32_t t32 = 0;
            if (!cur.I32(t32))
                return false;
            t = t32;
        }
        // Times must rise strictly; an equal or earlier time rejects the file.
        if (k > 0 && t <= data.TransitionTimes[k - 1])
            return false;
        data.TransitionTimes[k] = t;
    }
    data.TransitionTypes.resize(h.TimeCnt);
    for (std::uint32_t k = 0; k < h.TimeCnt; ++k) {
        // Each transition's type must index an existing local time type.
        if (!cur.U8(data.TransitionTypes[k]) || data.TransitionTypes[k] >= h.TypeCnt)
            return false;
    }
    struct TRaw {
        std::int32_t UtOffset;
        std::uint8_t IsDst;
        std::uint8_t Index;
    };
    // Type records are validated in full before the designations are read, because the
    // designations follow them in the file.
    std::vector<TRaw> raw(h.TypeCnt);
    for (TRaw &r : raw) {
        if (!cur.I32(r.UtOffset) || !cur.U8(r.IsDst) || !cur.U8(r.Index))
            return false;
        // A designation index must fall inside the character area, which keeps the slice below in
        // range.
        if (r.UtOffset == INT32_MIN || r.IsDst > 1 || r.Index >= h.CharCnt)
            return false;
    }
    QByteArrayView chars;
    if (!cur.Bytes(static_cast<qsizetype>(h.CharCnt), chars))
        return false;
    data.LocalTimeTypes.resize(h.TypeCnt);
    for (std::uint32_t k = 0; k < h.TypeCnt; ++k) {
        TKrvTZifLocalTimeType &type = data.LocalTimeTypes[k];
        type.UtOffset = raw[k].UtOffset;
        type.IsDst = raw[k].IsDst != 0;
        // The abbreviation runs from its index to the next NUL, or to the end of the character
        // area when there is none; index 4 into "LMT\0CET\0" gives "CET".
        QByteArrayView rest = chars.sliced(raw[k].Index);
        const qsizetype nul = rest.indexOf('\0');
        type.Abbreviation = (nul < 0 ? rest : rest.first(nul)).toByteArray();
    }
    // Leap-second records and the standard/UT indicators are of no use to the time-zone unit.
    return cur.Skip(std::uint64_t(h.LeapCnt) * (timeSize + 4) + h.IsStdCnt + h.IsUtCnt);
}

bool ReadAll(QByteArrayView bytes, TKrvTZifData &data)
{
    TByteCursor cur(bytes);
    THeader first;
    if (!ReadHeader(cur, first))
        return false;
    data.Version = first.Version;
    // Version 1 files end after their one block with 4-byte times and have no footer.
    if (first.Version == 1)
        return ReadBlock(cur, first, 4, data);

    // Version 2+: the 32-bit block is kept for old readers only; the 64-bit block and footer follow.
    if (!cur.Skip(BlockSize(first, 4)))
        return false;
    THeader second;
    // The second header describes the 64-bit block and must carry the same version as the first.
    if (!ReadHeader(cur, second) || second.Version != first.Version)
        return false;
    if (!ReadBlock(cur, second, 8, data))
        return false;
    QByteArrayView rest;
    // The footer is everything after the block: a newline, the TZ string and a closing newline.
    // "\n\n" gives an empty string, and bytes after the closing newline are not looked at.
    if (!cur.Bytes(cur.Remaining(), rest) || rest.size() < 2 || rest.front() != '\n')
        return false;
    const qsizetype end = rest.indexOf('\n', 1);
    if (end < 0)
        return false;
    data.Footer = rest.sliced(1, end - 1).toByteArray();
    return true;
}

} // namespace

bool ReadTZif(QByteArrayView bytes, TKrvTZifData &data)
{
    // Cleared on entry and again on failure, so callers see either a whole decode or an empty
    // structure.
    data = TKrvTZifData();
    if (ReadAll(bytes, data))
        return true;
    data = TKrvTZifData();
    return false;
}

bool ReadTZifFile(const QString &path, TKrvTZifData &data)
{
    data = TKrvTZifData();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reading one byte past the limit tells a file of exactly the limit from a larger one without
    // reading the whole file.
    const QByteArray bytes = file.read(KrvTZifMaxFileSize + 1);
    if (bytes.size() > KrvTZifMaxFileSize)
        return false;
    return ReadTZif(bytes, data);
}
