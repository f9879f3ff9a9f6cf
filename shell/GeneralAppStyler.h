#pragma once
// The fourteen display styles on Qt: each index keeps its name and becomes a Qt style with a
// palette in the spirit of the original theme (light blues, olive, whites, greys, two dark ones,
// and a plain classic look).

#include "GeneralDS.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

struct TAppStyle {
    int index;
    const char *name;       // shown in the preferences
    const char *tmsStyle;   // the theme it stands for
    const char *qtStyle;    // the Qt style used
    QColor window;          // background of windows and panels
    QColor base;            // background of edits and lists
    QColor text;            // text on both
    QColor button;          // buttons and bars
    QColor highlight;       // selection
    QColor highlightedText; // text on the selection
};

// The style of an index; any index outside 0..13 gives style 0.
const TAppStyle &AppStyle(int index);
// The palette a style paints with.
QPalette StylePalette(const TAppStyle &style);

// What the desktop asks of applications, read once when the program starts: its own palette (from
// the platform theme) and whether the user chose a dark appearance.
struct TDesktopScheme {
    QPalette palette;
    bool dark = false;
};
// Reads the scheme: dark when the platform palette is dark, when the desktop's appearance setting
// (freedesktop portal "color-scheme") prefers dark, or when GTK_THEME names a dark variant.
TDesktopScheme ReadDesktopScheme();
// The palette of a style on a desktop: the default style follows a dark desktop (its own palette
// when that is dark, else the dark style's), so a dark desktop never gets a glaring window.
QPalette StylePaletteOn(const TAppStyle &style, const TDesktopScheme &desktop);

// The Qt style the application paints with (its name in QStyleFactory), under the program's own
// adjustments of it.
QString AppQtStyleName();

// Applies a style to the whole application; every open window follows.
class TAppStyler : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The desktop's scheme is read once per process, on the first use, before any style changed the
    // palette.
    void SetStyleIndex(int index);
    int StyleIndex() const { return FIndex; }
    // Replaces the desktop's scheme (tests) and applies the style again.
    void SetDesktopScheme(const TDesktopScheme &desktop);

private:
    int FIndex = -1;
    bool FHaveDesktop = false;
    TDesktopScheme FDesktop;
};
