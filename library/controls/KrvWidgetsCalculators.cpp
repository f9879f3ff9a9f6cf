/*
 * Implements the calculator component around an engine it owns, with links to a formatter, a UI
 * control and a store. Most settings pass straight through to the engine. The formatter link also
 * points the engine at the formatter's float formatter, and losing the formatter clears that
 * pointer. LoadFromStore and SaveToStore read and write the keys inside WithStoreSection, which
 * switches the store to StoreSection, opens it, runs the body, closes it and puts the store's
 * previous section back.
 */
#include "KrvWidgetsCalculators.h"

#include <QFont>

TKrvCalculator::TKrvCalculator(QObject *owner)
    : TKrvBaseComponent(owner)
    , FEngine(std::make_unique<TKrvCalcEngine>())
{
    // Defaults in effect until LoadFromStore replaces them with stored values.
    FEngine->SetPrecedence(true);
    FEngine->SetDecimalPlaces(4);
    FEngine->SetOperatorSameLine(false);
    FEngine->SetPrefixFunctions(true);
    FEngine->SetBinaryPercent(false);
    FEngine->SetAngleMode(amRadians);
    FEngine->SetEnableGrads(false);
    FEngine->InputValue(0);
    FEngine->SetMemory(0);
    // Title and exit hint are copied from the engine's names once, at construction; a later
    // SetLanguage leaves these copies as they were.
    FTitle = FEngine->GetName(rkKeyCalculator);
    FExitHint = FEngine->GetName(rkHintExitAndTransferResult);
    FDisplayFont = QFont().family();
}

TKrvCalculator::~TKrvCalculator()
{
    // Takes the engine's formatter pointer away before the links and the engine are destroyed.
    FEngine->SetFormatter(nullptr);
}

void TKrvCalculator::SetFormatter(TKrvFormatter *value)
{
    // When Set answers false, the engine keeps the formatter it has.
    if (!FFormatter.Set(value))
        return;
    FEngine->SetFormatter(FFormatter ? FFormatter->FloatFormatter() : nullptr);
}

void TKrvCalculator::SetUICtrl(TKrvUICtrl *value)
{
    FUICtrl.Set(value);
}

void TKrvCalculator::SetStoreCtrl(TKrvStoreCtrl *value)
{
    FStoreCtrl.Set(value);
}

void TKrvCalculator::NotifierDestroyed(QObject *sender)
{
    // Only the formatter link also feeds the engine, so only losing the formatter clears the
    // engine's float formatter.
    if (FFormatter.Forget(sender))
        FEngine->SetFormatter(nullptr);
    FUICtrl.Forget(sender);
    FStoreCtrl.Forget(sender);
}

template <typename F>
void TKrvCalculator::WithStoreSection(F &&body)
{
    if (!FStoreCtrl)
        return;
    // The store's own section is saved here and restored at the end. CloseStorage runs even when
    // OpenStorage fails, and the body runs only when it succeeds.
    const QString saved = FStoreCtrl->IniSection();
    FStoreCtrl->SetIniSection(FStoreSection);
    if (FStoreCtrl->OpenStorage())
        body(*FStoreCtrl);
    FStoreCtrl->CloseStorage();
    FStoreCtrl->SetIniSection(saved);
}

void TKrvCalculator::LoadFromStore()
{
    WithStoreSection([this](TKrvStoreCtrl &s) {
        const int mode = s.ReadInteger(QStringLiteral("Angle Mode"), AngleMode());
        // A stored mode outside amDegrees..amGradiants is ignored and the current mode stays.
        if (mode >= amDegrees && mode <= amGradiants)
            SetAngleMode(static_cast<TKrvAngleMode>(mode));
        SetDecimalPlaces(s.ReadInteger(QStringLiteral("Decimal Places"), DecimalPlaces()));
        // Use Memory is read before Memory because it decides whether the stored memory is loaded.
        // When it is off, the memory is set to 0 rather than kept.
        FLoadMemoryAtStart = s.ReadBoolean(QStringLiteral("Use Memory"), FLoadMemoryAtStart);
        SetMemory(FLoadMemoryAtStart ? s.ReadExtended(QStringLiteral("Memory"), Memory()) : 0);
        SetPrefixFunctions(s.ReadBoolean(QStringLiteral("Prefix Functions"), PrefixFunctions()));
        SetPrecedence(s.ReadBoolean(QStringLiteral("Precedence"), Precedence()));
        FPosition = s.ReadInteger(QStringLiteral("Position"), FPosition);
        FStayOnTop = s.ReadBoolean(QStringLiteral("Stay On Top"), FStayOnTop);
        SetOperatorSameLine(s.ReadBoolean(QStringLiteral("Operator Same Line"), OperatorSameLine()));
        SetBinaryPercent(s.ReadBoolean(QStringLiteral("Binary Percent"), BinaryPercent()));
        FDisplayFont = s.ReadString(QStringLiteral("Display Font"), FDisplayFont);
    });
}

void TKrvCalculator::SaveToStore()
{
    WithStoreSection([this](TKrvStoreCtrl &s) {
        s.WriteInteger(QStringLiteral("Angle Mode"), AngleMode());
        s.WriteInteger(QStringLiteral("Decimal Places"), DecimalPlaces());
        s.WriteBoolean(QStringLiteral("Use Memory"), FLoadMemoryAtStart);
        // Memory is always written, even when Use Memory is off; loading then ignores it.
        s.WriteExtended(QStringLiteral("Memory"), 18, Memory());
        s.WriteBoolean(QStringLiteral("Prefix Functions"), PrefixFunctions());
        s.WriteBoolean(QStringLiteral("Precedence"), Precedence());
        s.WriteInteger(QStringLiteral("Position"), FPosition);
        s.WriteBoolean(QStringLiteral("Stay On Top"), FStayOnTop);
        s.WriteBoolean(QStringLiteral("Operator Same Line"), OperatorSameLine());
        s.WriteBoolean(QStringLiteral("Binary Percent"), BinaryPercent());
        s.WriteString(QStringLiteral("Display Font"), FDisplayFont);
    });
}
