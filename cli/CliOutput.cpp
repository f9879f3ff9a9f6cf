#include "CliOutput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr std::size_t FlushThreshold = 1 << 16;

// Appends the UTF-8 form of one code point.
void PutCodePoint(std::string &s, char32_t cp)
{
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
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
    FBuffer.reserve(FlushThreshold * 2);
}

TCliOutput::~TCliOutput()
{
    Flush();
}

void TCliOutput::AppendText(QStringView text)
{
    // Most texts are ASCII: narrowed through a small stack buffer, checked as they are copied, and
    // appended in one piece; the first other character sends the rest through the full encoder.
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    char chunk[256];
    while (i < n) {
        const qsizetype end = std::min<qsizetype>(n, i + static_cast<qsizetype>(sizeof chunk));
        qsizetype k = i;
        for (; k < end && p[k] < 0x80; ++k)
            chunk[k - i] = static_cast<char>(p[k]);
        FBuffer.append(chunk, static_cast<std::size_t>(k - i));
        if (k < end) {
            ForEachCodePoint(text.sliced(k), [this](char32_t cp) { PutCodePoint(FBuffer, cp); });
            return;
        }
        i = k;
    }
}

void TCliOutput::AppendText(QLatin1StringView text)
{
    const char *p = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80)
        ++i;
    if (i == n) {
        FBuffer.append(p, static_cast<std::size_t>(n));
        return;
    }
    FBuffer.append(p, static_cast<std::size_t>(i));
    for (; i < n; ++i) {
        const auto u = static_cast<unsigned char>(p[i]);
        if (u < 0x80)
            FBuffer.push_back(p[i]);
        else
            PutCodePoint(FBuffer, u);
    }
}

void TCliOutput::TrimSince(std::size_t mark)
{
    std::size_t end = FBuffer.size();
    while (end > mark && static_cast<unsigned char>(FBuffer[end - 1]) <= 32)
        --end;
    std::size_t first = mark;
    while (first < end && static_cast<unsigned char>(FBuffer[first]) <= 32)
        ++first;
    FBuffer.erase(end);
    FBuffer.erase(mark, first - mark);
}

void TCliOutput::AppendInt(std::int64_t value)
{
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    FBuffer.append(digits, r.ptr);
}

void TCliOutput::EndLine()
{
    FBuffer.push_back('\n');
}

void TCliOutput::FlushIfFull()
{
    if (FBuffer.size() >= FlushThreshold)
        Flush();
}

void TCliOutput::Flush()
{
    if (!FStream || FBuffer.empty())
        return;
    if (FGood && std::fwrite(FBuffer.data(), 1, FBuffer.size(), FStream) != FBuffer.size())
        FGood = false;
    if (FGood && std::fflush(FStream) != 0)
        FGood = false;
    FBuffer.clear();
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
    const std::string &buffer = FOut.Buffer();
    bool clean = true;
    for (std::size_t i = start; i < buffer.size(); ++i) {
        const auto c = static_cast<unsigned char>(buffer[i]);
        if (c < 0x20 || c == '"' || c == '\\') {
            clean = false;
            break;
        }
    }
    if (!clean) {
        const std::string raw = buffer.substr(start);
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
