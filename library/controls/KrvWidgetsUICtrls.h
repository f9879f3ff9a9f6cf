#pragma once
// The UI control: one component holding the appearance and keyboard settings that every control
// bound to it follows, in seven sections. Controls register with it and repaint on its change
// notice; they read the input settings when they handle a key.
//
//   TKrvUICtrl ui;
//   ui.ColorSettings()->SetFocusColor(RGBColor(255, 255, 224)); // every listening edit recolours
//   ui.BeginUpdate(); …several changes… ui.EndUpdate();         // listeners hear once

#include "KrvClasses.h"
#include "KrvGlobals.h"
#include "KrvWidgetsGraphics.h"

#include <QFont>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Drawing enumerations shared by the library's own controls.
enum TKrvFrameStyle : std::uint8_t { fsNone, fsSimple, fsRaised, fsSunken, fsRound };
enum TKrvCheckStyle : std::uint8_t { csTick, csCross };
enum TKrvGroupFrameStyle : std::uint8_t { gfsNone, gfsNormal, gfsSimple, gfsRound };
enum TKrvPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// Sets, as bit masks of their enumerations.
enum TKrvFontDevice : std::uint8_t { fdScreen = 1, fdPrinter = 2 };
enum TKrvFontType : std::uint8_t { ftDevice = 1, ftRaster = 2, ftTrueType = 4, ftOther = 8 };
enum TKrvFontPitch : std::uint8_t { fpFixed = 1, fpVariable = 2, fpDefault = 4 };
// Days of the week as the calendar counts them, 1 = Sunday … 7 = Saturday: bit (1 << day).
using TKrvDaySet = std::uint8_t;
inline constexpr TKrvDaySet DayBit(int day)
{
    return static_cast<TKrvDaySet>(1u << day);
}

// The state of a control that the colour rules look at.
struct TKrvControlState {
    bool Enabled = true;
    bool ReadOnly = false;
    bool Focused = false;
    bool MouseOver = false;
};

// Common ground of the seven sections: a setter that stores and reports only a real change, and
// Reset/AllDefaults on the section's record of values.
template <typename TValues>
class TKrvUISection : public TKrvBaseSection {
public:
    bool GetAllDefaults() const override { return F == TValues{}; }
    void Reset() override
    {
        if (F == TValues{})
            return;
        F = TValues{};
        Changed();
    }
    const TValues &Values() const { return F; }

protected:
    template <typename T>
    void Set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }
    TValues F;
};

#define KRV_SECTION_PROPERTY(Type, Name)                                                                                               \
    Type Name() const { return F.Name; }                                                                                               \
    void Set##Name(const Type &value) { Set(F.Name, value); }

struct TKrvInputValues {
    bool AllowKbdNull = true;
    bool AllowThousandsSeparators = true;
    bool EnterAsTab = false;
    bool EnterDoesExit = false;
    bool EscAsUndo = false;
    bool ArrowsAsTab = false;
    bool AutoThousands = false;
    bool NumPadDecimal = true;
    bool NegativeToggle = false;
    bool operator==(const TKrvInputValues &) const = default;
};

class TKrvInputSection : public TKrvUISection<TKrvInputValues> {
public:
    KRV_SECTION_PROPERTY(bool, AllowKbdNull)
    KRV_SECTION_PROPERTY(bool, AllowThousandsSeparators)
    KRV_SECTION_PROPERTY(bool, EnterAsTab)
    KRV_SECTION_PROPERTY(bool, EnterDoesExit)
    KRV_SECTION_PROPERTY(bool, EscAsUndo)
    KRV_SECTION_PROPERTY(bool, ArrowsAsTab)
    KRV_SECTION_PROPERTY(bool, AutoThousands)
    KRV_SECTION_PROPERTY(bool, NumPadDecimal)
    KRV_SECTION_PROPERTY(bool, NegativeToggle)
};

struct TKrvColorValues {
    bool ShowSignDifference = false;
    bool ShowHotTracking = false;
    TColor NormalColor = clWindow;
    TColor FocusColor = RGBColor(255, 255, 224);
    TColor HotColor = RGBColor(127, 255, 212);
    TColor ReadOnlyColor = RGBColor(240, 255, 255);
    TColor DisabledColor = clBtnFace;
    TColor NormalFontColor = clWindowText;
    TColor PositiveFontColor = RGBColor(0, 0, 128);
    TColor NegativeFontColor = RGBColor(255, 0, 0);
    TColor FrameNormalColor = clWindowFrame;
    TColor FrameFocusColor = clHighlight;
    TColor FrameHotColor = clHighlight;
    TColor FrameDisabledColor = clInactiveBorder;
    TColor MarkNormalColor = clWindowText;
    TColor MarkFocusColor = clHighlight;
    TColor MarkHotColor = clHighlight;
    TColor MarkReadOnlyColor = clWindowText;
    TColor MarkDisabledColor = clInactiveCaption;
    TColor ItemNormalColor = clWindowText;
    TColor ItemFocusColor = clWindowText;
    TColor ItemReadOnlyColor = clWindowText;
    TColor ItemHotColor = clHighlight;
    TColor ItemDisabledColor = clInactiveCaption;
    TColor LabelHotColor = clHighlight;
    bool LabelHotUnderline = false;
    bool operator==(const TKrvColorValues &) const = default;
};

// The colour families a control paints with in each state. Each rule takes the first applicable
// state in the order disabled, read-only (not for frames), focused, hot (only with
// ShowHotTracking), normal; a state whose colour is clNone is skipped, and clDefault stands for
// that state's built-in default. When every applicable state is skipped the answer is clNone.
class TKrvColorSection : public TKrvUISection<TKrvColorValues> {
public:
    KRV_SECTION_PROPERTY(bool, ShowSignDifference)
    KRV_SECTION_PROPERTY(bool, ShowHotTracking)
    KRV_SECTION_PROPERTY(TColor, NormalColor)
    KRV_SECTION_PROPERTY(TColor, FocusColor)
    KRV_SECTION_PROPERTY(TColor, HotColor)
    KRV_SECTION_PROPERTY(TColor, ReadOnlyColor)
    KRV_SECTION_PROPERTY(TColor, DisabledColor)
    KRV_SECTION_PROPERTY(TColor, NormalFontColor)
    KRV_SECTION_PROPERTY(TColor, PositiveFontColor)
    KRV_SECTION_PROPERTY(TColor, NegativeFontColor)
    KRV_SECTION_PROPERTY(TColor, FrameNormalColor)
    KRV_SECTION_PROPERTY(TColor, FrameFocusColor)
    KRV_SECTION_PROPERTY(TColor, FrameHotColor)
    KRV_SECTION_PROPERTY(TColor, FrameDisabledColor)
    KRV_SECTION_PROPERTY(TColor, MarkNormalColor)
    KRV_SECTION_PROPERTY(TColor, MarkFocusColor)
    KRV_SECTION_PROPERTY(TColor, MarkHotColor)
    KRV_SECTION_PROPERTY(TColor, MarkReadOnlyColor)
    KRV_SECTION_PROPERTY(TColor, MarkDisabledColor)
    KRV_SECTION_PROPERTY(TColor, ItemNormalColor)
    KRV_SECTION_PROPERTY(TColor, ItemFocusColor)
    KRV_SECTION_PROPERTY(TColor, ItemReadOnlyColor)
    KRV_SECTION_PROPERTY(TColor, ItemHotColor)
    KRV_SECTION_PROPERTY(TColor, ItemDisabledColor)
    KRV_SECTION_PROPERTY(TColor, LabelHotColor)
    KRV_SECTION_PROPERTY(bool, LabelHotUnderline)

    TColor BackgroundColor(const TKrvControlState &state) const;
    TColor FrameColor(const TKrvControlState &state) const;
    TColor MarkColor(const TKrvControlState &state) const;
    TColor ItemColor(const TKrvControlState &state) const;
    // Sign: negative < 0 < positive; zero uses the normal font colour.
    TColor FontColor(int sign) const;
};

struct TKrvColorListValues {
    bool ShowSystemColors = true;
    bool ShowAdditionalColors = true;
    bool ShowHTMLColors = false;
    bool ShowCustomColor = true;
    bool TextOnColorBackground = false;
    int ShowBoxWidth = 40;
    bool ShowBoxBorder = true;
    bool operator==(const TKrvColorListValues &) const = default;
};

class TKrvColorListSection : public TKrvUISection<TKrvColorListValues> {
public:
    KRV_SECTION_PROPERTY(bool, ShowSystemColors)
    KRV_SECTION_PROPERTY(bool, ShowAdditionalColors)
    KRV_SECTION_PROPERTY(bool, ShowHTMLColors)
    KRV_SECTION_PROPERTY(bool, ShowCustomColor)
    KRV_SECTION_PROPERTY(bool, TextOnColorBackground)
    KRV_SECTION_PROPERTY(int, ShowBoxWidth)
    KRV_SECTION_PROPERTY(bool, ShowBoxBorder)

    // The colour dialog's custom-colour slots, kept while the program runs (never stored).
    QList<TColor> &CustomColors() { return FCustomColors; }

private:
    QList<TColor> FCustomColors;
};

struct TKrvFontListValues {
    std::uint8_t Devices = fdScreen | fdPrinter;
    std::uint8_t FontTypes = ftDevice | ftRaster | ftTrueType | ftOther;
    std::uint8_t FontPitches = fpFixed | fpVariable | fpDefault;
    QString FontSample = QStringLiteral("AaBb");
    int ShowBoxWidth = 40;
    bool ShowBoxBorder = true;
    bool operator==(const TKrvFontListValues &) const = default;
};

class TKrvFontListSection : public TKrvUISection<TKrvFontListValues> {
public:
    KRV_SECTION_PROPERTY(std::uint8_t, Devices)
    KRV_SECTION_PROPERTY(std::uint8_t, FontTypes)
    KRV_SECTION_PROPERTY(std::uint8_t, FontPitches)
    KRV_SECTION_PROPERTY(QString, FontSample)
    KRV_SECTION_PROPERTY(int, ShowBoxWidth)
    KRV_SECTION_PROPERTY(bool, ShowBoxBorder)
};

struct TKrvDrawValues {
    QFont HeaderFont;
    int FrameSize = 1;
    int FrameGap = 1;
    int ItemGap = 5;
    int BoxWidth = 18;
    int BoxMargin = 0;
    TKrvCheckStyle CheckStyle = csTick;
    TKrvFrameStyle CheckFrameStyle = fsNone;
    TKrvPenStyle FocusPenStyle = psDot;
    TKrvGroupFrameStyle GroupFrameStyle = gfsRound;
    int GroupItemMargin = 6;
    int GroupTopMargin = 1;
    bool operator==(const TKrvDrawValues &) const = default;
};

class TKrvDrawSection : public TKrvUISection<TKrvDrawValues> {
public:
    KRV_SECTION_PROPERTY(QFont, HeaderFont)
    KRV_SECTION_PROPERTY(int, FrameSize)
    KRV_SECTION_PROPERTY(int, FrameGap)
    KRV_SECTION_PROPERTY(int, ItemGap)
    KRV_SECTION_PROPERTY(int, BoxWidth)
    KRV_SECTION_PROPERTY(int, BoxMargin)
    KRV_SECTION_PROPERTY(TKrvCheckStyle, CheckStyle)
    KRV_SECTION_PROPERTY(TKrvFrameStyle, CheckFrameStyle)
    KRV_SECTION_PROPERTY(TKrvPenStyle, FocusPenStyle)
    KRV_SECTION_PROPERTY(TKrvGroupFrameStyle, GroupFrameStyle)
    KRV_SECTION_PROPERTY(int, GroupItemMargin)
    KRV_SECTION_PROPERTY(int, GroupTopMargin)
};

struct TKrvCalculatorValues {
    TColor BackgroundColor = clBtnFace;
    TColor ValueColor = clBtnFace;
    QFont DisplayFont;
    bool operator==(const TKrvCalculatorValues &) const = default;
};

class TKrvCalculatorSection : public TKrvUISection<TKrvCalculatorValues> {
public:
    KRV_SECTION_PROPERTY(TColor, BackgroundColor)
    KRV_SECTION_PROPERTY(TColor, ValueColor)
    KRV_SECTION_PROPERTY(QFont, DisplayFont)
};

struct TKrvCalendarValues {
    TColor BackgroundColor = clBtnFace;
    TColor WeekEndColor = clInfoBk;
    TColor WeekNoColor = RGBColor(240, 255, 255);
    TColor DayColor = clWindow;
    TColor LineColor = clWindowFrame;
    TColor HighlightLineColor = clHighlight;
    TColor OtherMonthFontColor = clInactiveCaption;
    TColor FontColor = clWindowText;
    TColor SelectedCellColor = clHighlight;
    TColor SelectedFontColor = clHighlightText;
    QFont DisplayFont;
    bool DblClickSelect = true;
    bool ISOMode = false;
    TKrvDaySet WeekEndDays = DayBit(7) | DayBit(1);
    bool HideFastDatesBtn = false;
    bool HideWeekNos = false;
    bool operator==(const TKrvCalendarValues &) const = default;
};

class TKrvCalendarSection : public TKrvUISection<TKrvCalendarValues> {
public:
    KRV_SECTION_PROPERTY(TColor, BackgroundColor)
    KRV_SECTION_PROPERTY(TColor, WeekEndColor)
    KRV_SECTION_PROPERTY(TColor, WeekNoColor)
    KRV_SECTION_PROPERTY(TColor, DayColor)
    KRV_SECTION_PROPERTY(TColor, LineColor)
    KRV_SECTION_PROPERTY(TColor, HighlightLineColor)
    KRV_SECTION_PROPERTY(TColor, OtherMonthFontColor)
    KRV_SECTION_PROPERTY(TColor, FontColor)
    KRV_SECTION_PROPERTY(TColor, SelectedCellColor)
    KRV_SECTION_PROPERTY(TColor, SelectedFontColor)
    KRV_SECTION_PROPERTY(QFont, DisplayFont)
    KRV_SECTION_PROPERTY(bool, DblClickSelect)
    KRV_SECTION_PROPERTY(bool, ISOMode)
    KRV_SECTION_PROPERTY(TKrvDaySet, WeekEndDays)
    KRV_SECTION_PROPERTY(bool, HideFastDatesBtn)
    KRV_SECTION_PROPERTY(bool, HideWeekNos)
};

#undef KRV_SECTION_PROPERTY

class TKrvUICtrl : public TKrvBaseComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvUICtrl(QObject *owner = nullptr);
    ~TKrvUICtrl() override;

    TKrvInputSection *InputSettings() const { return FInputSettings.get(); }
    TKrvColorSection *ColorSettings() const { return FColorSettings.get(); }
    TKrvColorListSection *ColorListSettings() const { return FColorListSettings.get(); }
    TKrvFontListSection *FontListSettings() const { return FFontListSettings.get(); }
    TKrvDrawSection *DrawSettings() const { return FDrawSettings.get(); }
    TKrvCalculatorSection *CalculatorSettings() const { return FCalculatorSettings.get(); }
    TKrvCalendarSection *CalendarSettings() const { return FCalendarSettings.get(); }

    TKrvLanguage Language() const { return FLanguage; }
    void SetLanguage(TKrvLanguage value);

    // Brackets may nest; the outermost EndUpdate notifies listeners and fires OnChange once.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool InUpdate() const { return FUpdateCount > 0; }
    // The end of loading from a stored form: notifies once.
    void Loaded();

    TNotifyEvent OnInputSettingsChange;
    TNotifyEvent OnColorSettingsChange;
    TNotifyEvent OnColorListSettingsChange;
    TNotifyEvent OnFontListSettingsChange;
    TNotifyEvent OnDrawSettingsChange;
    TNotifyEvent OnCalculatorSettingsChange;
    TNotifyEvent OnCalendarSettingsChange;
    TNotifyEvent OnChange;
    TNotifyEvent OnLanguageChange;

private:
    void SectionChanged(TNotifyEvent TKrvUICtrl::*event);
    void InputChanged();
    void Fire(const TNotifyEvent &event)
    {
        if (event)
            event(this);
    }

    std::unique_ptr<TKrvInputSection> FInputSettings;
    std::unique_ptr<TKrvColorSection> FColorSettings;
    std::unique_ptr<TKrvColorListSection> FColorListSettings;
    std::unique_ptr<TKrvFontListSection> FFontListSettings;
    std::unique_ptr<TKrvDrawSection> FDrawSettings;
    std::unique_ptr<TKrvCalculatorSection> FCalculatorSettings;
    std::unique_ptr<TKrvCalendarSection> FCalendarSettings;
    TKrvLanguage FLanguage = DefaultLanguage;
    int FUpdateCount = 0;
};

// The input settings a control uses: those of its UI control while the section is active, else
// the section defaults.
TKrvInputValues EffectiveInputSettings(const TKrvUICtrl *uiCtrl);
// The draw settings a control uses, likewise.
TKrvDrawValues EffectiveDrawSettings(const TKrvUICtrl *uiCtrl);
