#pragma once
// Colour values as the configuration file and the UI settings keep them, and their translation to
// what Qt paints with.
//
// A colour value is a signed 32-bit number: 0x00BBGGRR for a red-green-blue colour, 0xFF0000nn for
// the operating system's colour number nn (negative as a signed number: clWindow is -16777211), and
// two marks that are no colour at all: clNone ("skip this state") and clDefault ("the built-in
// default of this state"). The file stores the signed decimal number, so the values must stay
// exactly these.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor SystemColor(int index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index));
}

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The operating system's colour numbers.
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);
inline constexpr TColor clHotLight = SystemColor(26);
inline constexpr TColor clGradientActiveCaption = SystemColor(27);
inline constexpr TColor clGradientInactiveCaption = SystemColor(28);
inline constexpr TColor clMenuHighlight = SystemColor(29);
inline constexpr TColor clMenuBar = SystemColor(30);

// Plain colours by their components.
inline constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>((static_cast<std::uint32_t>(b & 0xFF) << 16) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
                               static_cast<std::uint32_t>(r & 0xFF));
}

inline constexpr bool IsSystemColor(TColor c)
{
    return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u;
}

// What Qt paints for a colour value. System colours come from the palette (the operating system's
// colour numbers mapped onto the nearest palette roles); clNone, clDefault and values that are
// neither an RGB colour nor a known system colour give an invalid QColor.
QColor ColorToQColor(TColor color, const QPalette &palette);
// The same against the application's palette.
QColor ColorToQColor(TColor color);
// The RGB colour value of a Qt colour (alpha is dropped).
TColor QColorToColor(const QColor &color);

// A font given by a pixel height, as the settings give them ("height -12" is 12 pixels).
QFont PixelFont(const QString &family, int pixels, bool bold = false);

// The contrast of two colours as the ratio of their relative luminances (1 = none, 21 = black on
// white).
double ColorContrast(const QColor &a, const QColor &b);
// A text colour that reads on back: pen itself when it stands out enough, else black or white,
// whichever stands out more. Settings' colours made for a light desktop (a pale week-end column)
// then stay readable under a dark palette, whose text colour is light.
QColor ReadableOn(const QColor &pen, const QColor &back);
// The same for a text that is faint on purpose (days of the months around): pen while it can still
// be made out, else halfway between back and the readable colour.
QColor FaintOn(const QColor &pen, const QColor &back);
