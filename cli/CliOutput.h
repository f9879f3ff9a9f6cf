#pragma once
// What kalendo-cli writes: UTF-8 text into one growing buffer that goes to the stream in large
// blocks, and JSON built straight into that buffer. A result is written only once it is complete,
// so a failure half-way leaves nothing behind (CommitMark / Rollback).
//
//   TCliOutput out(stdout);
//   TJsonWriter json(out);
//   json.BeginObject();
//   json.Key("command"); json.String(u"date");
//   json.EndObject();
//   out.EndLine();

#include <QLatin1StringView>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCliOutput {
public:
    // Not owned; nullptr collects into the buffer only (tests read Buffer()).
    explicit TCliOutput(std::FILE *stream);
    ~TCliOutput();
    TCliOutput(const TCliOutput &) = delete;
    TCliOutput &operator=(const TCliOutput &) = delete;

    // A log line is some sixty short pieces: appending is a capacity check and a copy, inline.
    // utf8 must not point into this output's own buffer (Buffer()): making room may move it, and
    // the copy would then read freed memory. Copy such a piece out first.
    void Append(std::string_view utf8)
    {
        std::memcpy(Room(utf8.size()), utf8.data(), utf8.size());
        FSize += utf8.size();
    }
    void Append(char c)
    {
        *Room(1) = c;
        ++FSize;
    }
    // UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
    void AppendText(QStringView text);
    void AppendText(QLatin1StringView text);
    // Already UTF-8 (a module's number fields).
    void AppendText(std::string_view utf8) { Append(utf8); }
    // Drops the characters of codes up to 32 at both ends of what was written since mark (in
    // UTF-8 those are single bytes, never part of another character).
    void TrimSince(std::size_t mark);
    void AppendInt(std::int64_t value);
    void EndLine() { Append('\n'); }

    // The position a result starts at; Rollback drops everything after it.
    std::size_t Mark() const { return FSize; }
    void Rollback(std::size_t mark) { FSize = std::min(mark, FSize); }
    // Drops everything buffered without writing it.
    void Clear() { FSize = 0; }

    // Writes what is buffered once enough has gathered (Flush writes it all).
    void FlushIfFull();
    void Flush();
    // What is buffered, then utf8 straight to the stream without copying it into the buffer (a
    // finished block of a batch); without a stream it is appended.
    void WriteThrough(std::string_view utf8);
    // False once a write to the stream failed.
    bool Good() const { return FGood; }

    std::string_view Buffer() const { return {FData.get(), FSize}; }

private:
    // Room for n more bytes at the end; the size is the caller's to advance.
    char *Room(std::size_t n)
    {
        if (FCapacity - FSize < n)
            Grow(n);
        return FData.get() + FSize;
    }
    void Grow(std::size_t n);
    void PutCodePoint(char32_t cp);

    std::FILE *FStream;
    std::unique_ptr<char[]> FData;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
    bool FGood = true;
};

// JSON with the commas placed by nesting; strings are escaped as RFC 8259 asks, everything above
// U+001F except the quote and the backslash written as it is.
class TJsonWriter {
public:
    explicit TJsonWriter(TCliOutput &out) : FOut(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void String(QStringView text);
    void String(std::string_view utf8);
    void Int(std::int64_t value);
    // The shortest text that reads back as the same double; NaN and infinities as null.
    void Number(double value);
    void Bool(bool value);
    void Null();

    // Key and value in one call.
    void Field(std::string_view name, QStringView text) { Key(name); String(text); }
    void Field(std::string_view name, std::int64_t value) { Key(name); Int(value); }
    void FieldNumber(std::string_view name, double value) { Key(name); Number(value); }
    void FieldBool(std::string_view name, bool value) { Key(name); Bool(value); }

private:
    void BeforeValue();
    void EscapedUtf8(std::string_view utf8);

    TCliOutput &FOut;
    std::vector<bool> FFirst;
    bool FAfterKey = false;
};
