/*
 * Maps a style index to a palette and a Qt base style, and applies both to the whole application.
 * The base style is wrapped in a proxy that redraws check and radio indicators legibly.
 * TAppStyler::SetStyleIndex clamps the index through AppStyle and reads the desktop scheme before
 * its own palette replaces the platform's. It installs a new proxy only when needed, then sets the
 * palette from StylePaletteOn, where style 0 gives way to a dark desktop. SetDesktopScheme swaps
 * the scheme and reapplies the current index.
 */
#include "GeneralAppStyler.h"

#include "KrvWidgetsGraphics.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyle>
#include <QStyleFactory>
#include <QtGlobal>
#ifdef KALENDO_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#endif

namespace {
// Fusion outlines check boxes and radio buttons (those of item views too) in the window colour
// darkened, which vanishes on a dark palette's base: the indicators of the hidden-days list could
// not be seen. Where that outline falls short of the 3:1 contrast asked of controls' edges, the
// indicator is drawn with a window colour whose darkened outline lies between the base and the
// text, nearer the text.
class TReadableIndicatorsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        if ((element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) && option) {
            const QColor base = option->palette.color(QPalette::Base);
            // Fusion's outline is the window colour darkened by 140, so that outline is what gets
            // tested against the base; 3.0 is the contrast ratio the class comment asks for.
            if (ColorContrast(option->palette.color(QPalette::Window).darker(140), base) < 3.0) {
                const QColor text = option->palette.color(QPalette::Text);
                // A 40/60 blend of base and text. For example, base (0,0,0) and text (240,240,240)
                // give an outline of (144,144,144).
                const QColor outline = QColor::fromRgbF(base.redF() * 0.4f + text.redF() * 0.6f, base.greenF() * 0.4f + text.greenF() * 0.6f,
                                                        base.blueF() * 0.4f + text.blueF() * 0.6f);
                // The option is taken by value, so the caller's option and palette stay untouched.
                const auto readable = [&](auto copy) {
                    // Lightened by the same factor Fusion darkens by, so the outline it draws
                    // lands roughly on the blend.
                    copy.palette.setColor(QPalette::Window, outline.lighter(140));
                    QProxyStyle::drawPrimitive(element, &copy, painter, widget);
                };
                // Button options are copied as QStyleOptionButton so their extra fields survive;
                // copying them as a plain QStyleOption would slice those fields away.
                if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
                    return readable(QStyleOptionButton(*button));
                return readable(QStyleOption(*option));
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// clang-format off
const TAppStyle kStyles[StyleCount] = {
    {0,  "Light Blue (Default)", "tsWindowsVista",        "Fusion",  {0xE3, 0xEE, 0xFA}, {0xFF, 0xFF, 0xFF}, {0x1E, 0x1E, 0x1E}, {0xD6, 0xE5, 0xF5}, {0x33, 0x99, 0xFF}, {0xFF, 0xFF, 0xFF}},
    {1,  "Blue",                 "tsOffice2003Blue",      "Fusion",  {0xC4, 0xDA, 0xFA}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0xA9, 0xC9, 0xF5}, {0x31, 0x6A, 0xC5}, {0xFF, 0xFF, 0xFF}},
    {2,  "Medium Blue",          "tsWindows7",            "Fusion",  {0xB9, 0xD1, 0xEA}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0xCC, 0xDD, 0xEE}, {0x3A, 0x77, 0xC3}, {0xFF, 0xFF, 0xFF}},
    {3,  "Blue Grey",            "tsOffice2010Blue",      "Fusion",  {0xCF, 0xDD, 0xEE}, {0xFF, 0xFF, 0xFF}, {0x1E, 0x39, 0x5B}, {0xDB, 0xE6, 0xF4}, {0x4A, 0x7E, 0xBB}, {0xFF, 0xFF, 0xFF}},
    {4,  "Luna",                 "tsOffice2007Luna",      "Fusion",  {0xBF, 0xDB, 0xFF}, {0xFF, 0xFF, 0xFF}, {0x15, 0x42, 0x8B}, {0xD5, 0xE6, 0xFC}, {0xFF, 0xBD, 0x69}, {0x00, 0x00, 0x00}},
    {5,  "Olive",                "tsOffice2003Olive",     "Fusion",  {0xE4, 0xE6, 0xC8}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0xCF, 0xD6, 0xA7}, {0x8C, 0xA0, 0x5A}, {0xFF, 0xFF, 0xFF}},
    {6,  "White",                "tsWindows8",            "Fusion",  {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0xF0, 0xF0, 0xF0}, {0x26, 0xA0, 0xDA}, {0xFF, 0xFF, 0xFF}},
    {7,  "White 2",              "tsOffice2016White",     "Fusion",  {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, {0x26, 0x26, 0x26}, {0xF3, 0xF3, 0xF3}, {0x2B, 0x57, 0x9A}, {0xFF, 0xFF, 0xFF}},
    {8,  "White 3",              "tsOffice2019White",     "Fusion",  {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, {0x26, 0x26, 0x26}, {0xF5, 0xF5, 0xF5}, {0xCD, 0xE6, 0xF7}, {0x00, 0x00, 0x00}},
    {9,  "Light Grey",           "tsOffice2013LightGray", "Fusion",  {0xF3, 0xF3, 0xF3}, {0xFF, 0xFF, 0xFF}, {0x44, 0x44, 0x44}, {0xE3, 0xE3, 0xE3}, {0x2B, 0x57, 0x9A}, {0xFF, 0xFF, 0xFF}},
    {10, "Silver",               "tsOffice2003Silver",    "Fusion",  {0xDD, 0xDC, 0xE7}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0xC6, 0xC5, 0xD7}, {0x8A, 0x89, 0xA9}, {0xFF, 0xFF, 0xFF}},
    {11, "Obsidian",             "tsOffice2007Obsidian",  "Fusion",  {0x53, 0x53, 0x53}, {0x3C, 0x3C, 0x3C}, {0xF0, 0xF0, 0xF0}, {0x67, 0x67, 0x67}, {0xFF, 0xBD, 0x69}, {0x00, 0x00, 0x00}},
    {12, "Black",                "tsOffice2010Black",     "Fusion",  {0x25, 0x25, 0x26}, {0x1E, 0x1E, 0x1E}, {0xF0, 0xF0, 0xF0}, {0x3F, 0x3F, 0x46}, {0x3E, 0x6D, 0xB5}, {0xFF, 0xFF, 0xFF}},
    {13, "Plain",                "tsWindowsXP",           "Windows", {0xD4, 0xD0, 0xC8}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0xD4, 0xD0, 0xC8}, {0x0A, 0x24, 0x6A}, {0xFF, 0xFF, 0xFF}},
};
// clang-format on
} // namespace

const TAppStyle &AppStyle(int index)
{
    // Any index outside the table falls back to style 0, so callers always get a valid entry.
    if (index < 0 || index >= StyleCount)
        index = 0;
    return kStyles[index];
}

QPalette StylePalette(const TAppStyle &s)
{
    // The two-colour constructor derives the remaining roles from button and window; the lines
    // below then override the ones the style defines.
    QPalette p(s.button, s.window);
    p.setColor(QPalette::Base, s.base);
    p.setColor(QPalette::AlternateBase, s.window);
    p.setColor(QPalette::Text, s.text);
    p.setColor(QPalette::WindowText, s.text);
    p.setColor(QPalette::ButtonText, s.text);
    p.setColor(QPalette::Highlight, s.highlight);
    p.setColor(QPalette::HighlightedText, s.highlightedText);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
    // A lightness below 128 counts as dark. Style 12's window (0x25) has lightness 37 and style
    // 11's (0x53) has 83, so both are dark.
    const bool dark = s.window.lightness() < 128;
    p.setColor(QPalette::PlaceholderText, dark ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Link, dark ? QColor(0x8A, 0xB4, 0xF8) : QColor(0x00, 0x66, 0xCC));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dark ? QColor(0x80, 0x80, 0x80) : QColor(0x9A, 0x9A, 0x9A));
    // A factor below 100 darkens, so an inactive selection gets dimmer on a dark palette and paler
    // on a light one.
    p.setColor(QPalette::Inactive, QPalette::Highlight, s.highlight.lighter(dark ? 80 : 130));
    return p;
}

namespace {
// The index of "Black" in kStyles, which is used for the default style on a dark desktop.
constexpr int kDarkStyle = 12;

bool IsDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// The freedesktop appearance setting: 1 means the user prefers dark. Without a session bus or a
// portal the answer is "no preference"; the call is bounded so a hung portal cannot stall start-up.
bool PortalPrefersDark()
{
#ifdef KALENDO_HAVE_QTDBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                       QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Settings"),
                                                       QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Blocks for at most 250 ms; a timeout or error reply gives "no preference" below.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 250);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // The value arrives wrapped in one or two variants, depending on the portal's version.
    QVariant value = reply.arguments().constFirst();
    // Unwraps nested variants, with at most three layers, until a plain value remains.
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    // A value that is not an unsigned integer counts as no preference.
    return ok && scheme == 1;
#else
    return false;
#endif
}
} // namespace

TDesktopScheme ReadDesktopScheme()
{
    TDesktopScheme desktop;
    // Without an application object the palette stays default-constructed, so only the environment
    // and the portal can report dark.
    if (qApp)
        desktop.palette = QApplication::palette();
    const QString gtkTheme = qEnvironmentVariable("GTK_THEME");
    // Short-circuit order: the D-Bus call is made only when neither the palette nor GTK_THEME
    // already says dark.
    desktop.dark = IsDark(desktop.palette) || gtkTheme.endsWith(QLatin1String(":dark"), Qt::CaseInsensitive) ||
                   PortalPrefersDark();
    return desktop;
}

QPalette StylePaletteOn(const TAppStyle &style, const TDesktopScheme &desktop)
{
    // Only the default style adapts; every other style keeps its own palette on any desktop.
    if (style.index != 0 || !desktop.dark)
        return StylePalette(style);
    // A dark desktop palette is used as it is; otherwise a light platform palette under a dark
    // preference gets the dark style's palette.
    return IsDark(desktop.palette) ? desktop.palette : StylePalette(AppStyle(kDarkStyle));
}

QString AppQtStyleName()
{
    const QStyle *style = QApplication::style();
    // Reports the wrapped base style, so the name compares with the table's qtStyle.
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style ? style->name() : QString();
}

void TAppStyler::SetDesktopScheme(const TDesktopScheme &desktop)
{
    FDesktop = desktop;
    FHaveDesktop = true;
    const int index = FIndex;
    // Clearing FIndex defeats the same-index early return in SetStyleIndex; if no style was ever
    // set, nothing is applied now.
    FIndex = -1;
    if (index >= 0)
        SetStyleIndex(index);
}

void TAppStyler::SetStyleIndex(int index)
{
    const TAppStyle &style = AppStyle(index);
    // Asking for the current style again is a no-op; an out-of-range index equal to style 0 counts
    // as style 0.
    if (style.index == FIndex)
        return;
    FIndex = style.index;
    // The index is recorded even without an application, so a later SetDesktopScheme can apply it.
    if (!qApp)
        return;
    if (!FHaveDesktop) {
        // Once per process, before the first style replaced the platform's palette.
        static const TDesktopScheme desktop = ReadDesktopScheme();
        FDesktop = desktop;
        FHaveDesktop = true;
    }
    // A new proxy is installed only when the current style is not ours or wraps a different base
    // style, so a palette-only change keeps the style object.
    if (!dynamic_cast<TReadableIndicatorsStyle *>(QApplication::style()) ||
        QString::compare(AppQtStyleName(), QLatin1String(style.qtStyle), Qt::CaseInsensitive) != 0) {
        // An unknown style name makes create return null; the style then stays as it was, while
        // the palette below is still applied.
        if (QStyle *qs = QStyleFactory::create(QLatin1String(style.qtStyle)))
            QApplication::setStyle(new TReadableIndicatorsStyle(qs));
    }
    QApplication::setPalette(StylePaletteOn(style, FDesktop));
}
