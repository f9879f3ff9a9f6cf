#include "KrvWidgetsGraphics.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace {
// The operating system's colour numbers on Qt's palette roles. Qt has no separate roles for the
// caption, border and 3-D shading colours, so those take the nearest group and role.
struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr SystemRole kSystemRoles[] = {
    {QPalette::Active, QPalette::Mid},             // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop background
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Mid},             // 10 active border
    {QPalette::Inactive, QPalette::Midlight},      // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application work space
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Disabled, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tool-tip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tool-tip background
    {QPalette::Active, QPalette::Window},          // 25 unused number
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 gradient of the active caption
    {QPalette::Inactive, QPalette::Mid},           // 28 gradient of the inactive caption
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
};
} // namespace

QColor ColorToQColor(TColor color, const QPalette &palette)
{
    const auto value = static_cast<std::uint32_t>(color);
    if (IsSystemColor(color)) {
        const std::uint32_t index = value & 0x00FFFFFFu;
        if (index >= std::size(kSystemRoles))
            return {};
        const SystemRole &r = kSystemRoles[index];
        return palette.color(r.group, r.role);
    }
    if ((value & 0xFF000000u) != 0)
        return {}; // clNone, clDefault and anything else that is no RGB colour
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

QColor ColorToQColor(TColor color)
{
    return ColorToQColor(color, QGuiApplication::palette());
}

TColor QColorToColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

QFont PixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

namespace {

double RelativeLuminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor StrongestOn(const QColor &back)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ColorContrast(black, back) >= ColorContrast(white, back) ? black : white;
}

} // namespace

double ColorContrast(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &pen, const QColor &back)
{
    if (!pen.isValid() || !back.isValid() || ColorContrast(pen, back) >= 3.0)
        return pen;
    return StrongestOn(back);
}

QColor FaintOn(const QColor &pen, const QColor &back)
{
    if (!pen.isValid() || !back.isValid() || ColorContrast(pen, back) >= 1.6)
        return pen;
    const QColor strong = StrongestOn(back).toRgb();
    const QColor b = back.toRgb();
    return QColor((strong.red() + b.red()) / 2, (strong.green() + b.green()) / 2, (strong.blue() + b.blue()) / 2);
}
