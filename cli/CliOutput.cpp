#include "CliOutput.h"

#include "CliInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
constexpr std::size_t FlushThreshold = 1 << 16;

// Whether every character is below U+0080, four at a time.
bool AllAscii(const char16_t *p, std::size_t n)
{
    std::uint64_t bits = 0;
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        std::uint64_t w;
        std::memcpy(&w, p + k, sizeof w);
        bits |= w;
    }
    for (; k < n; ++k)
        bits |= p[k];
    return (bits & 0xFF80FF80FF80FF80u) == 0;
}

// Calls put(code point) for each character of text, pairing surrogates.
template <typename Put>
void ForEachCodePoint(QStringView text, Put &&put)
{
    const char16_t *p = text.utf16();
    const char16_t *end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
            put(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p) - 0xDC00));
            ++p;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            put(char32_t{0xFFFD});
        } else {
            put(char32_t{c});
        }
    }
}
} // namespace

TCliOutput::TCliOutput(std::FILE *stream) : FStream(stream)
{
    // A flush threshold's worth: most runs write far less, and a larger first block is one that
    // the allocator has to map and unmap for each run; a large batch grows it once.
    Grow(FlushThreshold);
}

TCliOutput::~TCliOutput()
{
    Flush();
}

void TCliOutput::Grow(std::size_t n)
{
    const std::size_t capacity = std::max(FCapacity * 2, FSize + n);
    // Left unfilled: only the first FSize bytes are ever read.
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (FSize > 0)
        std::memcpy(data.get(), FData.get(), FSize);
    FData = std::move(data);
    FCapacity = capacity;
}

void TCliOutput::PutCodePoint(char32_t cp)
{
    char *p = Room(4);
    std::size_t n;
    if (cp < 0x80) {
        p[0] = static_cast<char>(cp);
        n = 1;
    } else if (cp < 0x800) {
        p[0] = static_cast<char>(0xC0 | (cp >> 6));
        p[1] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 2;
    } else if (cp < 0x10000) {
        p[0] = static_cast<char>(0xE0 | (cp >> 12));
        p[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        p[2] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 3;
    } else {
        p[0] = static_cast<char>(0xF0 | (cp >> 18));
        p[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        p[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        p[3] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 4;
    }
    FSize += n;
}

void TCliOutput::AppendText(QStringView text)
{
    // Most texts are ASCII: checked a word at a time, then narrowed.
    const char16_t *p = text.utf16();
    const auto n = static_cast<std::size_t>(text.size());
    if (AllAscii(p, n)) {
        char *dst = Room(n);
        for (std::size_t k = 0; k < n; ++k)
            dst[k] = static_cast<char>(p[k]);
        FSize += n;
        return;
    }
    ForEachCodePoint(text, [this](char32_t cp) { PutCodePoint(cp); });
}

void TCliOutput::AppendText(QLatin1StringView text)
{
    // The captions of a log line: short ASCII pieces, copied and checked in one pass, eight bytes
    // at a time, with no call per piece.
    const char *p = text.data();
    const auto n = static_cast<std::size_t>(text.size());
    char *dst = Room(n);
    std::uint64_t bits = 0;
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + k, sizeof w);
        bits |= w;
        std::memcpy(dst + k, &w, sizeof w);
    }
    for (; k < n; ++k) {
        bits |= static_cast<unsigned char>(p[k]);
        dst[k] = p[k];
    }
    if ((bits & 0x8080808080808080u) == 0) {
        FSize += n;
        return;
    }
    for (k = 0; k < n; ++k)
        PutCodePoint(static_cast<unsigned char>(p[k]));
}

void TCliOutput::TrimSince(std::size_t mark)
{
    char *data = FData.get();
    std::size_t end = FSize;
    while (end > mark && static_cast<unsigned char>(data[end - 1]) <= 32)
        --end;
    std::size_t first = mark;
    while (first < end && static_cast<unsigned char>(data[first]) <= 32)
        ++first;
    if (first > mark)
        std::memmove(data + mark, data + first, end - first);
    FSize = mark + (end - first);
}

void TCliOutput::AppendInt(std::int64_t value)
{
    char *p = Room(24);
    FSize += static_cast<std::size_t>(std::to_chars(p, p + 24, value).ptr - p);
}

void TCliOutput::FlushIfFull()
{
    if (FSize >= FlushThreshold)
        Flush();
}

void TCliOutput::Flush()
{
    if (!FStream || FSize == 0)
        return;
    if (FGood && std::fwrite(FData.get(), 1, FSize, FStream) != FSize)
        FGood = false;
    if (FGood && std::fflush(FStream) != 0)
        FGood = false;
    FSize = 0;
}

void TCliOutput::WriteThrough(std::string_view utf8)
{
    if (!FStream) {
        Append(utf8);
        return;
    }
    Flush();
    if (FGood && !utf8.empty() && std::fwrite(utf8.data(), 1, utf8.size(), FStream) != utf8.size())
        FGood = false;
    // As Flush: a write that fails shows now, and what follows on another stream comes after it.
    if (FGood && std::fflush(FStream) != 0)
        FGood = false;
}

void TJsonWriter::BeforeValue()
{
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (!FFirst.empty()) {
        if (!FFirst.back())
            FOut.Append(',');
        FFirst.back() = false;
    }
}

void TJsonWriter::BeginObject()
{
    BeforeValue();
    FOut.Append('{');
    FFirst.push_back(true);
}

void TJsonWriter::EndObject()
{
    FOut.Append('}');
    if (!FFirst.empty())
        FFirst.pop_back();
}

void TJsonWriter::BeginArray()
{
    BeforeValue();
    FOut.Append('[');
    FFirst.push_back(true);
}

void TJsonWriter::EndArray()
{
    FOut.Append(']');
    if (!FFirst.empty())
        FFirst.pop_back();
}

void TJsonWriter::Key(std::string_view name)
{
    BeforeValue();
    FOut.Append('"');
    EscapedUtf8(name);
    FOut.Append("\":");
    FAfterKey = true;
}

void TJsonWriter::EscapedUtf8(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            // JSON is UTF-8: a byte that does not begin a well-formed character becomes U+FFFD.
            const std::size_t n = Utf8CharLength(utf8, i);
            if (n > 0) {
                i += n - 1;
                continue;
            }
            FOut.Append(utf8.substr(run, i - run));
            FOut.Append("\xEF\xBF\xBD");
            run = i + 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        FOut.Append(utf8.substr(run, i - run));
        run = i + 1;
        switch (c) {
        case '"': FOut.Append("\\\""); break;
        case '\\': FOut.Append("\\\\"); break;
        case '\n': FOut.Append("\\n"); break;
        case '\r': FOut.Append("\\r"); break;
        case '\t': FOut.Append("\\t"); break;
        case '\b': FOut.Append("\\b"); break;
        case '\f': FOut.Append("\\f"); break;
        default: {
            const char esc[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            FOut.Append(std::string_view(esc, sizeof esc));
        }
        }
    }
    FOut.Append(utf8.substr(run));
}

void TJsonWriter::String(QStringView text)
{
    BeforeValue();
    FOut.Append('"');
    // Escape on the UTF-8 form: the characters to escape are all ASCII, which UTF-8 never uses
    // inside a multi-byte sequence.
    const std::size_t start = FOut.Mark();
    FOut.AppendText(text);
    const std::string_view buffer = FOut.Buffer();
    bool clean = true;
    for (std::size_t i = start; i < buffer.size(); ++i) {
        const auto c = static_cast<unsigned char>(buffer[i]);
        if (c < 0x20 || c == '"' || c == '\\') {
            clean = false;
            break;
        }
    }
    if (!clean) {
        const std::string raw(buffer.substr(start));
        FOut.Rollback(start);
        EscapedUtf8(raw);
    }
    FOut.Append('"');
}

void TJsonWriter::String(std::string_view utf8)
{
    BeforeValue();
    FOut.Append('"');
    EscapedUtf8(utf8);
    FOut.Append('"');
}

void TJsonWriter::Int(std::int64_t value)
{
    BeforeValue();
    FOut.AppendInt(value);
}

void TJsonWriter::Number(double value)
{
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    BeforeValue();
    if (value == 0)
        value = 0; // no "-0"
    char digits[32];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    FOut.Append(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

void TJsonWriter::Bool(bool value)
{
    BeforeValue();
    FOut.Append(value ? "true" : "false");
}

void TJsonWriter::Null()
{
    BeforeValue();
    FOut.Append("null");
}
