// The configuration file's reader and writer. Any bytes read as a file: its image written out
// reads back to the same image (sections, keys, values). Then a key written with names and value
// taken from the input either is refused or reads back, after a write and a read, as the writer
// kept it, and the other keys keep their values. Inputs are cut at 1 KiB: the image check reads
// every key, so a file of thousands of one-letter keys cost more than it found.

#include "FuzzSupport.h"
#include "KrvIniFiles.h"

#include <algorithm>

namespace {

void CheckSameImage(const TKrvIniFile &a, const TKrvIniFile &b)
{
    FUZZ_CHECK(a.Sections() == b.Sections());
    for (const QString &section : a.Sections()) {
        FUZZ_CHECK(a.Keys(section) == b.Keys(section));
        for (const QString &key : a.Keys(section))
            FUZZ_CHECK(a.ReadString(section, key, QStringLiteral("?a")) == b.ReadString(section, key, QStringLiteral("?b")));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Input: the file's bytes, then after a 0xFF 0x00 pair "section\0key\0value" to write.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(std::min<std::size_t>(size, 1024)));
    const qsizetype cut = bytes.indexOf(QByteArrayView("\xff\x00", 2));
    const QByteArray file = cut < 0 ? bytes : bytes.left(cut);

    TKrvIniFile ini;
    ini.SetText(file);
    const QByteArray written = ini.Text();
    TKrvIniFile reread;
    reread.SetText(written);
    CheckSameImage(ini, reread);
    FUZZ_CHECK(reread.Text() == written);

    if (cut < 0)
        return 0;
    const QList<QByteArray> parts = bytes.mid(cut + 2).split('\0');
    if (parts.size() < 3)
        return 0;
    const QString section = QString::fromUtf8(parts[0]);
    const QString key = QString::fromUtf8(parts[1]);
    const QString value = QString::fromUtf8(parts[2]);
    TKrvIniFile before;
    before.SetText(written);
    if (!ini.WriteString(section, key, value)) {
        FUZZ_CHECK(!ini.LastError().isEmpty());
        return 0;
    }
    const QString kept = ini.ReadString(section, key, QStringLiteral("?missing"));
    TKrvIniFile after;
    after.SetText(ini.Text());
    CheckSameImage(ini, after);
    FUZZ_CHECK(after.ReadString(section, key, QStringLiteral("?lost")) == kept);
    for (const QString &s : before.Sections()) {
        for (const QString &k : before.Keys(s)) {
            if (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0)
                continue;
            FUZZ_CHECK(after.ReadString(s, k, QStringLiteral("?gone")) == before.ReadString(s, k, QStringLiteral("?")));
        }
    }
    return 0;
}
