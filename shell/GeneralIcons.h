#pragma once
// The shell's button and panel images, drawn in code. Drawing a handful of small glyphs costs
// far less at start-up than the icon-theme search behind QStyle::standardIcon, and they look the
// same on every desktop.

#include <QIcon>

enum class TAppIcon {
    Calculations,
    Tools,
    Setup,
    Info,
    Collapse,
    Expand,
    Log,
    Clear,
    Delete,
    Copy,
    Save,
    Print,
    Comments,
    HideLog,
    ShowLog,
    Warning
};

// The image in the palette's current text and highlight colours; size is the edge in pixels.
QIcon AppIcon(TAppIcon icon, int size = 16);
