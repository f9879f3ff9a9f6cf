#pragma once
// What the logic of every calculation module shares: the table of its result fields, the set of
// fields chosen for a log line, and the log line itself.
//
// A page shows each field's text and a log check box beside it; the line that F2 transfers to the
// log (and that Copy puts on the clipboard) is built from the checked fields only, in the module's
// fixed order, each contributing its prefix, its text and its suffix. The finished line loses its
// leading and trailing characters with codes up to 32, so a line that starts with a later field
// does not start with that field's blank.
//
//   TDateCalcsLogic date(&formatter, &dateInfo);
//   date.SetDesiredDate(GregorianYMDToRefDate(2024, 3, 12));
//   date.UpdateValues();
//   date.GetLogInfo({TDateCalcsLogic::fDayOfYear});   // "Day of Year: 72"
//
// A logic class holds no widget. Its inputs are setters, UpdateValues recomputes every field as the
// page's UpdateValues fills its controls, and the Apply… operations are what the page runs when the
// user leaves an editable field: they write the figure to the shared component and move the input
// so that the figure holds.

#include "KrvFormatSettingsRecord.h"
#include "KrvMathGlobals.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TLogicField {
    // The label the log line uses for the field, without its punctuation ("Day of Year"); also the
    // key of the field in the command-line program's JSON.
    std::string_view Name;
    std::string_view Prefix; // written before the field's text (" Day of Year: ")
    std::string_view Suffix; // written after it (":  " after the input a line starts with)
};

// A field table's text as Qt takes it.
inline QLatin1StringView Latin1(std::string_view text)
{
    return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
}

// The fields chosen for a log line, by index in the module's field table.
class TLogFieldSet {
public:
    static constexpr int Capacity = 64;

    constexpr TLogFieldSet() noexcept = default;
    constexpr TLogFieldSet(std::initializer_list<int> fields) noexcept
    {
        for (const int f : fields)
            Include(f);
    }
    // The first count fields.
    static constexpr TLogFieldSet All(int count) noexcept
    {
        TLogFieldSet s;
        for (int f = 0; f < count; ++f)
            s.Include(f);
        return s;
    }

    constexpr bool Contains(int field) const noexcept
    {
        return field >= 0 && field < Capacity && (FBits >> field & 1u) != 0;
    }
    constexpr TLogFieldSet &Include(int field) noexcept
    {
        if (field >= 0 && field < Capacity)
            FBits |= std::uint64_t{1} << field;
        return *this;
    }
    constexpr TLogFieldSet &Exclude(int field) noexcept
    {
        if (field >= 0 && field < Capacity)
            FBits &= ~(std::uint64_t{1} << field);
        return *this;
    }
    constexpr bool IsEmpty() const noexcept { return FBits == 0; }
    friend constexpr bool operator==(TLogFieldSet, TLogFieldSet) noexcept = default;

private:
    std::uint64_t FBits = 0;
};

// The line without its leading and trailing characters of codes 0..32.
QString TrimLogLine(const QString &line);

class TKrvIntegerFormatter;

// The integer edits' texts of one UpdateValues: the integer formatter's conversions with its
// record and switches taken once rather than once per number (a page shows a dozen numbers). The
// texts are those of IntToStr, Int64ToStr and FixedUIntToZeroHex.
class TIntegerTexts {
public:
    explicit TIntegerTexts(const TKrvIntegerFormatter *formatter);

    QString IntToStr(std::int64_t value) const;
    QString FixedUIntToZeroHex(std::uint32_t value, int length) const;
    // The same texts written as UTF-8 into `into` (replacing what it held), where that can be done
    // without the Qt formatters; false (and `into` untouched) where the settings need them.
    bool IntToUtf8(std::int64_t value, std::string &into) const;
    bool FixedUIntToZeroHexUtf8(std::uint32_t value, int length, std::string &into) const;

private:
    const TFormatSettings &FSettings;
    bool FShowThousands;
    bool FLakh;
    bool FBlankWhenZero;
    bool FShowPlus;
    TKrvGrouping FGrouping;
};

// Where a module hands its raw values (numbers, flags and texts as they are, not as the page
// formats them): the command-line program writes them as JSON. Names are the JSON keys; inside an
// array the name is empty.
class TLogicValueSink {
public:
    virtual ~TLogicValueSink();
    virtual void Int(std::string_view name, std::int64_t value) = 0;
    virtual void Number(std::string_view name, double value) = 0;
    virtual void Text(std::string_view name, QStringView text) = 0;
    // An ASCII text (ISO forms and the like).
    virtual void Ascii(std::string_view name, std::string_view text) = 0;
    virtual void Bool(std::string_view name, bool value) = 0;
    virtual void Null(std::string_view name) = 0;
    virtual void BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray(std::string_view name) = 0;
    virtual void EndArray() = 0;
};

class TModuleLogic {
public:
    virtual ~TModuleLogic();
    TModuleLogic(const TModuleLogic &) = delete;
    TModuleLogic &operator=(const TModuleLogic &) = delete;

    // The module's fields in log order.
    std::span<const TLogicField> Fields() const { return FFields; }
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    // The index of the field with this name, −1 when there is none.
    int FieldIndex(QStringView name) const;
    // The field's text as the page shows it after the last UpdateValues; empty for an unknown index.
    const QString &FieldText(int field) const;
    // False where the page disables the field (and its log box), which then shows the empty text.
    bool FieldEnabled(int field) const;

    // The log line of the chosen fields; empty when nothing is chosen.
    virtual QString GetLogInfo(TLogFieldSet chosen) const;
    // The pieces the line of the chosen fields is joined from, in order (prefix, text and suffix
    // of each), before the trimming: for writers that stream the line instead of building it.
    template <typename Sink>
    void ForEachLogPiece(TLogFieldSet chosen, Sink &&sink) const
    {
        for (int i = 0; i < FieldCount(); ++i) {
            if (!chosen.Contains(i))
                continue;
            const TLogicField &f = FFields[static_cast<std::size_t>(i)];
            sink(Latin1(f.Prefix));
            if (FInUtf8[static_cast<std::size_t>(i)])
                sink(std::string_view(FUtf8Texts[static_cast<std::size_t>(i)]));
            else
                sink(QStringView(FTexts[static_cast<std::size_t>(i)]));
            sink(Latin1(f.Suffix));
        }
    }
    // The same line with every field chosen.
    QString GetFullLogInfo() const { return GetLogInfo(TLogFieldSet::All(FieldCount())); }

    // The raw values behind the fields after the last UpdateValues, in a fixed order; none by
    // default.
    virtual void WriteValues(TLogicValueSink &sink) const;

protected:
    explicit TModuleLogic(std::span<const TLogicField> fields);

    void SetFieldText(int field, QString text);
    // Numbers as the integer texts write them; as UTF-8 in place where they can.
    void SetFieldInt(int field, const TIntegerTexts &ints, std::int64_t value);
    void SetFieldHex(int field, const TIntegerTexts &ints, std::uint32_t value, int length);
    void SetFieldEnabled(int field, bool enabled);
    // Prefix, text and suffix of each chosen field appended, without trimming.
    void AppendLogFields(QString &line, TLogFieldSet chosen) const;

private:
    // The field's text is now what FUtf8Texts holds.
    void MarkUtf8(std::size_t field);

    std::span<const TLogicField> FFields;
    // A field's text is held either as a QString (FTexts) or as UTF-8 (FUtf8Texts, FInUtf8 set),
    // whose buffer keeps its storage from one value to the next, so that a batch of dates costs no
    // allocation for those fields. FieldText makes the QString of a UTF-8 field when first asked (FCopied): the command-line
    // program streams the UTF-8 and never asks, the page asks for every field.
    mutable std::vector<QString> FTexts;
    std::vector<std::string> FUtf8Texts;
    std::vector<std::uint8_t> FInUtf8;
    mutable std::vector<std::uint8_t> FCopied;
    std::vector<bool> FEnabled;
};
