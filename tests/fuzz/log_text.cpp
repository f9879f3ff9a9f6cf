// The bytes of a saved log in each encoding of the save dialog, for any lines (as UTF-8, or as raw
// UTF-16 code units with unpaired surrogates). Decoded again, each file gives back the log's text:
// exactly for UTF-8, both UTF-16 orders and UTF-7 (which keeps even a lone surrogate), and for
// ASCII one "?" for each character outside it.

#include "FuzzSupport.h"
#include "GeneralLogText.h"

#include <QStringDecoder>

namespace {

// RFC 2152 decoding: "+" opens modified base64 ("+-" is a plus sign), the first character outside
// base64 closes it, and a closing "-" is dropped.
QString DecodeUtf7(const QByteArray &bytes)
{
    const auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '+') {
            out += QLatin1Char(c);
            continue;
        }
        if (i + 1 < bytes.size() && bytes[i + 1] == '-') {
            out += u'+';
            ++i;
            continue;
        }
        quint32 bits = 0;
        int count = 0;
        while (i + 1 < bytes.size() && value(bytes[i + 1]) >= 0) {
            bits = (bits << 6) | static_cast<quint32>(value(bytes[++i]));
            count += 6;
            if (count >= 16) {
                count -= 16;
                out += QChar(static_cast<char16_t>(bits >> count));
                bits &= (1u << count) - 1;
            }
        }
        // What is left over pads the last unit and must be zero.
        FUZZ_CHECK(count < 6 && bits == 0);
        if (i + 1 < bytes.size() && bytes[i + 1] == '-')
            ++i;
    }
    return out;
}

bool WellFormed(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t choice = fuzz::TakeByte(data, size);
    QString text;
    if (choice & 0x80)
        text = QString(reinterpret_cast<const QChar *>(data), static_cast<qsizetype>(size / 2));
    else
        text = fuzz::Text(data, size);
    const QStringList lines = text.split(u'\n');
    const QString expected = LogCopyText(lines);
    const auto encoding = static_cast<TLogEncoding>(choice % LogEncodingCount);
    const QByteArray bytes = EncodeLogText(lines, encoding);
    const bool exact = WellFormed(expected);
    switch (encoding) {
    case leANSI:
    case leUTF8: {
        const QByteArray body = encoding == leUTF8 ? bytes.mid(3) : bytes;
        FUZZ_CHECK(encoding == leANSI || bytes.startsWith("\xEF\xBB\xBF"));
        // The mark of a UTF-8 file is dropped above; a U+FEFF the log itself starts with is text.
        QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString back = decode(body);
        FUZZ_CHECK(!decode.hasError());
        FUZZ_CHECK(!exact || back == expected);
        break;
    }
    case leUnicode:
    case leBigEndianUnicode: {
        const bool little = encoding == leUnicode;
        FUZZ_CHECK(bytes.startsWith(little ? "\xFF\xFE" : "\xFE\xFF"));
        QStringDecoder decode(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString back = decode(bytes);
        FUZZ_CHECK(!exact || back == expected);
        break;
    }
    case leASCII: {
        qsizetype characters = 0;
        for (qsizetype i = 0; i < expected.size(); ++i, ++characters) {
            if (expected[i].isHighSurrogate() && i + 1 < expected.size() && expected[i + 1].isLowSurrogate())
                ++i;
        }
        FUZZ_CHECK(bytes.size() == characters);
        for (qsizetype i = 0, j = 0; i < expected.size(); ++i, ++j) {
            const char16_t c = expected[i].unicode();
            FUZZ_CHECK(bytes[j] == (c < 128 ? static_cast<char>(c) : '?'));
            if (expected[i].isHighSurrogate() && i + 1 < expected.size() && expected[i + 1].isLowSurrogate())
                ++i;
        }
        break;
    }
    case leUTF7:
        for (const char c : bytes)
            FUZZ_CHECK(c > 0 && static_cast<unsigned char>(c) < 128);
        FUZZ_CHECK(DecodeUtf7(bytes) == expected);
        break;
    }
    return 0;
}
