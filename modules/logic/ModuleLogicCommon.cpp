#include "ModuleLogicCommon.h"

#include "KrvFormattersNumeric.h"
#include "KrvMathConvert.h"
#include "KrvStringsTools.h"

QString TrimLogLine(const QString &line)
{
    return Trimmed(line);
}

TModuleLogic::TModuleLogic(std::span<const TLogicField> fields)
    : FFields(fields), FTexts(fields.size()), FEnabled(fields.size(), true)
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
    return FTexts[static_cast<std::size_t>(field)];
}

bool TModuleLogic::FieldEnabled(int field) const
{
    return field >= 0 && field < FieldCount() && FEnabled[static_cast<std::size_t>(field)];
}

void TModuleLogic::SetFieldText(int field, QString text)
{
    if (field >= 0 && field < FieldCount())
        FTexts[static_cast<std::size_t>(field)] = std::move(text);
}

void TModuleLogic::SetFieldEnabled(int field, bool enabled)
{
    if (field >= 0 && field < FieldCount())
        FEnabled[static_cast<std::size_t>(field)] = enabled;
}

void TModuleLogic::AppendLogFields(QString &line, TLogFieldSet chosen) const
{
    ForEachLogPiece(chosen, [&line](auto piece) { line += piece; });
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

QString TIntegerTexts::FixedUIntToZeroHex(std::uint32_t value, int length) const
{
    if (length == 8 && FGrouping == egNone && !FBlankWhenZero) {
        static constexpr char hex[] = "0123456789ABCDEF";
        char digits[8];
        for (int i = 7; i >= 0; --i, value >>= 4)
            digits[i] = hex[value & 15];
        return QString::fromLatin1(digits, 8);
    }
    return UIntToZeroHexText(value, length, FSettings, FGrouping, FBlankWhenZero);
}
