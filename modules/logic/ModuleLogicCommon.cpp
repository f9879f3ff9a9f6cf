#include "ModuleLogicCommon.h"

#include "KrvFormattersNumeric.h"
#include "KrvMathConvert.h"
#include "KrvStringsTools.h"

#include <charconv>
#include <type_traits>

QString TrimLogLine(const QString &line)
{
    return Trimmed(line);
}

TModuleLogic::TModuleLogic(std::span<const TLogicField> fields)
    : FFields(fields), FTexts(fields.size()), FUtf8Texts(fields.size()), FInUtf8(fields.size(), 0),
      FCopied(fields.size(), 0), FEnabled(fields.size(), true)
{
}

TModuleLogic::~TModuleLogic() = default;

TLogicValueSink::~TLogicValueSink() = default;

void TModuleLogic::WriteValues(TLogicValueSink &) const {}

int TModuleLogic::FieldIndex(QStringView name) const
{
    for (int i = 0; i < FieldCount(); ++i)
        if (name == Latin1(FFields[static_cast<std::size_t>(i)].Name))
            return i;
    return -1;
}

const QString &TModuleLogic::FieldText(int field) const
{
    static const QString empty;
    if (field < 0 || field >= FieldCount())
        return empty;
    const auto i = static_cast<std::size_t>(field);
    if (FInUtf8[i] && !FCopied[i]) {
        FTexts[i] = QString::fromUtf8(FUtf8Texts[i].data(), static_cast<qsizetype>(FUtf8Texts[i].size()));
        FCopied[i] = 1;
    }
    return FTexts[i];
}

bool TModuleLogic::FieldEnabled(int field) const
{
    return field >= 0 && field < FieldCount() && FEnabled[static_cast<std::size_t>(field)];
}

void TModuleLogic::SetFieldText(int field, QString text)
{
    if (field >= 0 && field < FieldCount()) {
        FTexts[static_cast<std::size_t>(field)] = std::move(text);
        FInUtf8[static_cast<std::size_t>(field)] = 0;
    }
}

void TModuleLogic::MarkUtf8(std::size_t field)
{
    FInUtf8[field] = 1;
    FCopied[field] = 0;
}

void TModuleLogic::SetFieldInt(int field, const TIntegerTexts &ints, std::int64_t value)
{
    if (field < 0 || field >= FieldCount())
        return;
    const auto i = static_cast<std::size_t>(field);
    if (ints.IntToUtf8(value, FUtf8Texts[i]))
        MarkUtf8(i);
    else
        SetFieldText(field, ints.IntToStr(value));
}

void TModuleLogic::SetFieldHex(int field, const TIntegerTexts &ints, std::uint32_t value, int length)
{
    if (field < 0 || field >= FieldCount())
        return;
    const auto i = static_cast<std::size_t>(field);
    if (ints.FixedUIntToZeroHexUtf8(value, length, FUtf8Texts[i]))
        MarkUtf8(i);
    else
        SetFieldText(field, ints.FixedUIntToZeroHex(value, length));
}

void TModuleLogic::SetFieldEnabled(int field, bool enabled)
{
    if (field >= 0 && field < FieldCount())
        FEnabled[static_cast<std::size_t>(field)] = enabled;
}

void TModuleLogic::AppendLogFields(QString &line, TLogFieldSet chosen) const
{
    ForEachLogPiece(chosen, [&line](auto piece) {
        if constexpr (std::is_same_v<decltype(piece), std::string_view>)
            line += QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
        else
            line += piece;
    });
}

QString TModuleLogic::GetLogInfo(TLogFieldSet chosen) const
{
    QString line;
    AppendLogFields(line, chosen);
    return TrimLogLine(line);
}

TIntegerTexts::TIntegerTexts(const TKrvIntegerFormatter *formatter)
    : FSettings(formatter->EffectiveSettings()), FShowThousands(formatter->ShowThousands()),
      FLakh(formatter->LakhFormatting()), FBlankWhenZero(formatter->BlankWhenZero()),
      FShowPlus(formatter->ShowPlusSign()), FGrouping(formatter->Grouping())
{
}

QString TIntegerTexts::IntToStr(std::int64_t value) const
{
    if (FShowThousands)
        return GroupedIntToStr(value, FSettings, FBlankWhenZero, FLakh, FShowPlus);
    return PlainIntToStr(value, FSettings, FBlankWhenZero, FShowPlus);
}

bool TIntegerTexts::IntToUtf8(std::int64_t value, std::string &into) const
{
    // As PlainIntToStr; grouped digits take the settings' separators, left to the Qt formatter.
    if (FShowThousands)
        return false;
    if (FBlankWhenZero && value == 0) {
        into.clear();
        return true;
    }
    char text[24];
    char *end = text;
    if (FShowPlus && value > 0)
        *end++ = '+';
    end = std::to_chars(end, text + sizeof text, value).ptr;
    into.assign(text, static_cast<std::size_t>(end - text));
    return true;
}

bool TIntegerTexts::FixedUIntToZeroHexUtf8(std::uint32_t value, int length, std::string &into) const
{
    if (length != 8 || FGrouping != egNone || FBlankWhenZero)
        return false;
    static constexpr char hex[] = "0123456789ABCDEF";
    into.resize(8);
    for (int i = 7; i >= 0; --i, value >>= 4)
        into[static_cast<std::size_t>(i)] = hex[value & 15];
    return true;
}

QString TIntegerTexts::FixedUIntToZeroHex(std::uint32_t value, int length) const
{
    std::string digits;
    if (FixedUIntToZeroHexUtf8(value, length, digits))
        return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    return UIntToZeroHexText(value, length, FSettings, FGrouping, FBlankWhenZero);
}
