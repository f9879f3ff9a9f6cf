#pragma once
// The calculator component: the one calculator engine the application keeps for its whole run,
// with the settings and memory that survive between openings of its dialog, and their storage.
//
// The engine's events (OnDisplayChange, OnMemoryChange, OnDecimalPlacesChange, OnAngleModeChange,
// OnSetToggles, OnClearToggles, OnError, OnHistoryChange, OnLanguageChange) are the component's
// events: attach them on CalcEngine().
//
// It sits with the controls rather than with the engine because it links the UI control and the
// configuration store, which are widget-layer components.

#include "KrvCalculatorEngine.h"
#include "KrvClasses.h"
#include "KrvFormattersComponents.h"
#include "KrvStoreCtrls.h"
#include "KrvWidgetsUICtrls.h"

#include <QString>
#include <memory>

enum TKrvPopupCalculatorType : std::uint8_t { ctCustom, ctStandard, ctScientific };
// Where the dialog opens, as the platform's form positions count.
enum TKrvCalculatorPosition : std::uint8_t {
    cpDesigned,
    cpDefault,
    cpDefaultPosOnly,
    cpDefaultSizeOnly,
    cpScreenCenter,
    cpDesktopCenter,
    cpMainFormCenter,
    cpOwnerFormCenter
};

class TKrvCalculator : public TKrvBaseComponent {
    Q_OBJECT
public:
    explicit TKrvCalculator(QObject *owner = nullptr);
    ~TKrvCalculator() override;

    TKrvCalcEngine *CalcEngine() const { return FEngine.get(); }

    TKrvLanguage Language() const { return FEngine->GetLanguage(); }
    void SetLanguage(TKrvLanguage value) { FEngine->SetLanguage(value); }
    TKrvFormatter *Formatter() const { return FFormatter; }
    // The engine formats with the formatter's float formatter.
    void SetFormatter(TKrvFormatter *value);
    TKrvUICtrl *UICtrl() const { return FUICtrl; }
    void SetUICtrl(TKrvUICtrl *value);
    TKrvStoreCtrl *StoreCtrl() const { return FStoreCtrl; }
    void SetStoreCtrl(TKrvStoreCtrl *value);
    QString StoreSection() const { return FStoreSection; }
    void SetStoreSection(const QString &value) { FStoreSection = value; }
    bool LoadMemoryAtStart() const { return FLoadMemoryAtStart; }
    void SetLoadMemoryAtStart(bool value) { FLoadMemoryAtStart = value; }
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    QString Expression() const { return FExpression; }
    void SetExpression(const QString &value) { FExpression = value; }

    bool Precedence() const { return FEngine->Precedence(); }
    void SetPrecedence(bool value) { FEngine->SetPrecedence(value); }
    bool PrefixFunctions() const { return FEngine->PrefixFunctions(); }
    void SetPrefixFunctions(bool value) { FEngine->SetPrefixFunctions(value); }
    int DecimalPlaces() const { return FEngine->DecimalPlaces(); }
    void SetDecimalPlaces(int value) { FEngine->SetDecimalPlaces(value); }
    bool OperatorSameLine() const { return FEngine->OperatorSameLine(); }
    void SetOperatorSameLine(bool value) { FEngine->SetOperatorSameLine(value); }
    bool BinaryPercent() const { return FEngine->BinaryPercent(); }
    void SetBinaryPercent(bool value) { FEngine->SetBinaryPercent(value); }
    bool MemoryHistory() const { return FEngine->MemoryHistory(); }
    void SetMemoryHistory(bool value) { FEngine->SetMemoryHistory(value); }
    TKrvAngleMode AngleMode() const { return FEngine->AngleMode(); }
    void SetAngleMode(TKrvAngleMode value) { FEngine->SetAngleMode(value); }
    bool EnableGrads() const { return FEngine->EnableGrads(); }
    void SetEnableGrads(bool value) { FEngine->SetEnableGrads(value); }
    bool IgnoreError() const { return FEngine->IgnoreError(); }
    void SetIgnoreError(bool value) { FEngine->SetIgnoreError(value); }

    Extended Value() const { return FEngine->GetAsFloat(); }
    void SetValue(Extended value) { FEngine->InputValue(value); }
    Extended AsFloat() const { return Value(); }
    void SetAsFloat(Extended value) { SetValue(value); }
    Extended Memory() const { return FEngine->Memory(); }
    void SetMemory(Extended value) { FEngine->SetMemory(value); }
    // True when the angle mode is radians; writing sets radians (True) or degrees (False).
    bool Radians() const { return FEngine->AngleMode() == amRadians; }
    void SetRadians(bool value) { FEngine->SetAngleMode(value ? amRadians : amDegrees); }

    QString Title() const { return FTitle; }
    void SetTitle(const QString &value) { FTitle = value; }
    QString ExitHint() const { return FExitHint; }
    void SetExitHint(const QString &value) { FExitHint = value; }
    QString DisplayFont() const { return FDisplayFont; }
    void SetDisplayFont(const QString &value) { FDisplayFont = value; }
    TKrvPopupCalculatorType CalculatorType() const { return FCalculatorType; }
    void SetCalculatorType(TKrvPopupCalculatorType value) { FCalculatorType = value; }
    int Position() const { return FPosition; }
    void SetPosition(int value) { FPosition = value; }
    bool StayOnTop() const { return FStayOnTop; }
    void SetStayOnTop(bool value) { FStayOnTop = value; }
    // The keypad dialog shows the paper tape beside the keys.
    bool ShowTape() const { return FShowTape; }
    void SetShowTape(bool value) { FShowTape = value; }
    bool OverrideDecimalPlaces() const { return FOverrideDecimalPlaces; }
    void SetOverrideDecimalPlaces(bool value) { FOverrideDecimalPlaces = value; }
    bool ReadOnlyDecimalPlaces() const { return FReadOnlyDecimalPlaces; }
    void SetReadOnlyDecimalPlaces(bool value) { FReadOnlyDecimalPlaces = value; }
    bool SmallCalc() const { return FSmallCalc; }
    void SetSmallCalc(bool value) { FSmallCalc = value; }

    QString ValueDisplayed() const { return FEngine->GetDisplayStr(); }
    QString MemoryDisplayed() const { return FEngine->GetMemoryContents(); }
    QString LastError() const { return FEngine->LastError(); }
    Extended Variable(int index) const { return FEngine->GetVariable(index); }
    void SetVariable(int index, Extended value) { FEngine->SetVariable(index, value); }

    // The component's own keys in StoreSection of StoreCtrl; nothing happens without a usable store.
    void LoadFromStore();
    void SaveToStore();

protected:
    void NotifierDestroyed(QObject *sender) override;

private:
    // Runs body with the store switched to StoreSection and opened, then restores the section.
    template <typename F>
    void WithStoreSection(F &&body);

    std::unique_ptr<TKrvCalcEngine> FEngine;
    TKrvNotifierLink<TKrvFormatter, TKrvCalculator> FFormatter{this};
    TKrvNotifierLink<TKrvUICtrl, TKrvCalculator> FUICtrl{this};
    TKrvNotifierLink<TKrvStoreCtrl, TKrvCalculator> FStoreCtrl{this};
    QString FStoreSection = QStringLiteral("Defaults");
    bool FLoadMemoryAtStart = true;
    bool FStoreValue = true;
    QString FExpression;
    QString FTitle;
    QString FExitHint;
    QString FDisplayFont;
    TKrvPopupCalculatorType FCalculatorType = ctStandard;
    int FPosition = cpScreenCenter;
    bool FStayOnTop = false;
    bool FShowTape = false;
    bool FOverrideDecimalPlaces = false;
    bool FReadOnlyDecimalPlaces = false;
    bool FSmallCalc = false;
};
