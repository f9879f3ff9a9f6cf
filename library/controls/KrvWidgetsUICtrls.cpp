#include "KrvWidgetsUICtrls.h"

#include <initializer_list>

namespace {
struct StateColor {
    bool applies;
    TColor color;
    TColor builtIn;
};

// The first applicable state whose colour is not clNone; clDefault answers the built-in default.
TColor FirstApplicable(std::initializer_list<StateColor> states)
{
    for (const StateColor &s : states) {
        if (!s.applies || s.color == clNone)
            continue;
        return s.color == clDefault ? s.builtIn : s.color;
    }
    return clNone;
}
} // namespace

TColor TKrvColorSection::BackgroundColor(const TKrvControlState &st) const
{
    const TKrvColorValues d;
    return FirstApplicable({{!st.Enabled, F.DisabledColor, d.DisabledColor},
                            {st.ReadOnly, F.ReadOnlyColor, d.ReadOnlyColor},
                            {st.Focused, F.FocusColor, d.FocusColor},
                            {st.MouseOver && F.ShowHotTracking, F.HotColor, d.HotColor},
                            {true, F.NormalColor, d.NormalColor}});
}

TColor TKrvColorSection::FrameColor(const TKrvControlState &st) const
{
    const TKrvColorValues d;
    return FirstApplicable({{!st.Enabled, F.FrameDisabledColor, d.FrameDisabledColor},
                            {st.Focused, F.FrameFocusColor, d.FrameFocusColor},
                            {st.MouseOver && F.ShowHotTracking, F.FrameHotColor, d.FrameHotColor},
                            {true, F.FrameNormalColor, d.FrameNormalColor}});
}

TColor TKrvColorSection::MarkColor(const TKrvControlState &st) const
{
    const TKrvColorValues d;
    return FirstApplicable({{!st.Enabled, F.MarkDisabledColor, d.MarkDisabledColor},
                            {st.ReadOnly, F.MarkReadOnlyColor, d.MarkReadOnlyColor},
                            {st.Focused, F.MarkFocusColor, d.MarkFocusColor},
                            {st.MouseOver && F.ShowHotTracking, F.MarkHotColor, d.MarkHotColor},
                            {true, F.MarkNormalColor, d.MarkNormalColor}});
}

TColor TKrvColorSection::ItemColor(const TKrvControlState &st) const
{
    const TKrvColorValues d;
    return FirstApplicable({{!st.Enabled, F.ItemDisabledColor, d.ItemDisabledColor},
                            {st.ReadOnly, F.ItemReadOnlyColor, d.ItemReadOnlyColor},
                            {st.Focused, F.ItemFocusColor, d.ItemFocusColor},
                            {st.MouseOver && F.ShowHotTracking, F.ItemHotColor, d.ItemHotColor},
                            {true, F.ItemNormalColor, d.ItemNormalColor}});
}

TColor TKrvColorSection::FontColor(int sign) const
{
    const TKrvColorValues d;
    const auto resolve = [](TColor c, TColor builtIn) { return c == clDefault ? builtIn : c; };
    if (F.ShowSignDifference && sign < 0)
        return resolve(F.NegativeFontColor, d.NegativeFontColor);
    if (F.ShowSignDifference && sign > 0)
        return resolve(F.PositiveFontColor, d.PositiveFontColor);
    return resolve(F.NormalFontColor, d.NormalFontColor);
}

TKrvUICtrl::TKrvUICtrl(QObject *owner)
    : TKrvBaseComponent(owner)
    , FInputSettings(std::make_unique<TKrvInputSection>())
    , FColorSettings(std::make_unique<TKrvColorSection>())
    , FColorListSettings(std::make_unique<TKrvColorListSection>())
    , FFontListSettings(std::make_unique<TKrvFontListSection>())
    , FDrawSettings(std::make_unique<TKrvDrawSection>())
    , FCalculatorSettings(std::make_unique<TKrvCalculatorSection>())
    , FCalendarSettings(std::make_unique<TKrvCalendarSection>())
{
    FInputSettings->OnChange = [this](TKrvBaseSection *) { InputChanged(); };
    FColorSettings->OnChange = [this](TKrvBaseSection *) { SectionChanged(&TKrvUICtrl::OnColorSettingsChange); };
    FColorListSettings->OnChange = [this](TKrvBaseSection *) { SectionChanged(&TKrvUICtrl::OnColorListSettingsChange); };
    FFontListSettings->OnChange = [this](TKrvBaseSection *) { SectionChanged(&TKrvUICtrl::OnFontListSettingsChange); };
    FDrawSettings->OnChange = [this](TKrvBaseSection *) { SectionChanged(&TKrvUICtrl::OnDrawSettingsChange); };
    FCalculatorSettings->OnChange = [this](TKrvBaseSection *) { SectionChanged(&TKrvUICtrl::OnCalculatorSettingsChange); };
    FCalendarSettings->OnChange = [this](TKrvBaseSection *) { SectionChanged(&TKrvUICtrl::OnCalendarSettingsChange); };
}

TKrvUICtrl::~TKrvUICtrl()
{
    // Sections die after this body: nothing they report may reach a half-destroyed component.
    for (TKrvBaseSection *s : std::initializer_list<TKrvBaseSection *>{FInputSettings.get(), FColorSettings.get(),
                                                                       FColorListSettings.get(), FFontListSettings.get(),
                                                                       FDrawSettings.get(), FCalculatorSettings.get(),
                                                                       FCalendarSettings.get()})
        s->OnChange = nullptr;
}

void TKrvUICtrl::SetLanguage(TKrvLanguage value)
{
    if (value == FLanguage)
        return;
    FLanguage = value;
    if (Loading() || InUpdate())
        return;
    BroadcastChange();
    Fire(OnLanguageChange);
    Fire(OnChange);
}

void TKrvUICtrl::SectionChanged(TNotifyEvent TKrvUICtrl::*event)
{
    if (Loading() || InUpdate())
        return;
    BroadcastChange();
    Fire(this->*event);
    Fire(OnChange);
}

void TKrvUICtrl::InputChanged()
{
    // Controls read the input settings when they use them, so nobody needs to redraw.
    if (Loading() || InUpdate())
        return;
    Fire(OnInputSettingsChange);
    Fire(OnChange);
}

void TKrvUICtrl::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount > 0)
        return;
    BroadcastChange();
    Fire(OnChange);
}

void TKrvUICtrl::Loaded()
{
    SetLoading(false);
    BroadcastChange();
    Fire(OnChange);
}

TKrvInputValues EffectiveInputSettings(const TKrvUICtrl *uiCtrl)
{
    if (uiCtrl && uiCtrl->InputSettings()->Active())
        return uiCtrl->InputSettings()->Values();
    return {};
}

TKrvDrawValues EffectiveDrawSettings(const TKrvUICtrl *uiCtrl)
{
    if (uiCtrl && uiCtrl->DrawSettings()->Active())
        return uiCtrl->DrawSettings()->Values();
    return {};
}
