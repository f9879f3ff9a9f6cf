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

// Applies a style to the whole application; every open window follows.
class TAppStyler : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void SetStyleIndex(int index);
    int StyleIndex() const { return FIndex; }

private:
    int FIndex = -1;
};
