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
#include <cstdint>
#include <cstdio>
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

    void Append(std::string_view utf8) { FBuffer.append(utf8); }
    void Append(char c) { FBuffer.push_back(c); }
    // UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
    void AppendText(QStringView text);
    void AppendText(QLatin1StringView text);
    // Drops the characters of codes up to 32 at both ends of what was written since mark (in
    // UTF-8 those are single bytes, never part of another character).
    void TrimSince(std::size_t mark);
    void AppendInt(std::int64_t value);
    void EndLine();

    // The position a result starts at; Rollback drops everything after it.
    std::size_t Mark() const { return FBuffer.size(); }
    void Rollback(std::size_t mark) { FBuffer.resize(mark); }

    // Writes what is buffered once enough has gathered (Flush writes it all).
    void FlushIfFull();
    void Flush();
    // False once a write to the stream failed.
    bool Good() const { return FGood; }

    const std::string &Buffer() const { return FBuffer; }
    // Hands the buffer over and takes other's in exchange (its content is dropped): a batch worker
    // passes its results on this way and keeps writing into storage that has already grown.
    void SwapBuffer(std::string &other)
    {
        FBuffer.swap(other);
        FBuffer.clear();
    }

private:
    std::FILE *FStream;
    std::string FBuffer;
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

    // Drops the nesting state (after a rolled-back result).
    void Reset() { FFirst.clear(); FAfterKey = false; }

private:
    void BeforeValue();
    void EscapedUtf8(std::string_view utf8);

    TCliOutput &FOut;
    std::vector<bool> FFirst;
    bool FAfterKey = false;
};
