/*
 * Paints a set of small glyphs in code and returns them as cached icons coloured from the
 * application palette. Draw paints one glyph on a 16-unit grid, using the palette's text colour as
 * ink and the highlight colour as accent. AppIcon makes a transparent pixmap at the screen's
 * device pixel ratio, scales the painter from 16 units to the requested size, and calls Draw.
 * Icons are stored in a hash owned by a QObject child of qApp. The hash key is built from the
 * glyph, size, ratio and both colours, so a palette change creates new entries instead of
 * returning old colours.
 */
#include "GeneralIcons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {
// Glyphs are drawn on a 16 x 16 grid and scaled.
void Draw(QPainter &p, TAppIcon icon, const QColor &ink, const QColor &accent)
{
    // The pen width is in grid units and scales with the icon: at size 32 it draws 2.8 pixels
    // wide.
    QPen pen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case TAppIcon::Calculations: // a calculator: display and keys
        p.drawRoundedRect(QRectF(3, 1.5, 10, 13), 1.5, 1.5);
        p.fillRect(QRectF(5, 3.5, 6, 2.5), accent);
        // Keys step by 2.2, so the columns start at x 5, 7.2 and 9.4. The last key ends at 10.8,
        // inside the body, which spans 3 to 13.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.fillRect(QRectF(5 + c * 2.2, 7.5 + r * 2.2, 1.4, 1.4), ink);
        break;
    case TAppIcon::Tools: // an hourglass: durations
        p.drawLine(QPointF(4, 2), QPointF(12, 2));
        p.drawLine(QPointF(4, 14), QPointF(12, 14));
        // The two crossing polylines form the glass's sides. Each keeps a short straight end at
        // the top and bottom.
        p.drawPolyline(QPolygonF({QPointF(5, 2), QPointF(5, 4), QPointF(11, 12), QPointF(11, 14)}));
        p.drawPolyline(QPolygonF({QPointF(11, 2), QPointF(11, 4), QPointF(5, 12), QPointF(5, 14)}));
        p.setBrush(accent);
        // Without a pen the sand triangle is only filled, with no outline.
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(6.5, 13), QPointF(9.5, 13), QPointF(8, 11)}));
        break;
    case TAppIcon::Setup: // three sliders
        for (int i = 0; i < 3; ++i) {
            const qreal y = 3.5 + i * 4.5;
            p.drawLine(QPointF(2, y), QPointF(14, y));
            p.setBrush(accent);
            // The knobs sit at x 5.5, 10 and 8.5 on rows y 3.5, 8 and 12.5.
            p.drawEllipse(QPointF(i == 1 ? 10 : 5.5 + i * 1.5, y), 1.8, 1.8);
            p.setBrush(Qt::NoBrush);
        }
        break;
    case TAppIcon::Info: // "i" in a circle
        p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 7.5), QPointF(8, 11.5));
        // The 1.8-wide round cap turns the single point into the dot of the "i".
        p.drawPoint(QPointF(8, 4.8));
        break;
    case TAppIcon::Collapse:
    case TAppIcon::Expand: {
        // d mirrors the chevrons. For Collapse (d = -1) the first chevron runs (8,4), (4,8),
        // (8,12), pointing left, and Expand points right.
        const qreal d = icon == TAppIcon::Collapse ? -1 : 1;
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (qreal x0 : {6.0, 10.0})
            p.drawPolyline(QPolygonF({QPointF(x0 - 2 * d, 4), QPointF(x0 + 2 * d, 8), QPointF(x0 - 2 * d, 12)}));
        break;
    }
    case TAppIcon::Log: // an arrow into a tray
        p.drawPolyline(QPolygonF({QPointF(2, 10), QPointF(2, 14), QPointF(14, 14), QPointF(14, 10)}));
        p.setPen(QPen(accent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8, 2), QPointF(8, 10.5));
        p.drawPolyline(QPolygonF({QPointF(5, 7.5), QPointF(8, 10.5), QPointF(11, 7.5)}));
        break;
    case TAppIcon::Clear: // an eraser
        p.save();
        // Translating to the centre before rotating turns the eraser about its middle.
        // save/restore keeps the rotation off the base line drawn after it.
        p.translate(8, 8);
        p.rotate(-40);
        p.drawRoundedRect(QRectF(-6, -3, 12, 6), 1, 1);
        p.fillRect(QRectF(-6, -3, 4.5, 6), accent);
        p.restore();
        p.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
        break;
    case TAppIcon::Delete: // a cross
        p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TAppIcon::Copy: // two sheets
        p.drawRect(QRectF(2.5, 2.5, 8, 9));
        // The front sheet is filled with the palette's base colour so it hides the back sheet's
        // outline where they overlap.
        p.setBrush(QGuiApplication::palette().color(QPalette::Base));
        p.drawRect(QRectF(5.5, 5, 8, 9));
        p.setPen(QPen(accent, 1));
        for (qreal y : {8.0, 10.0, 12.0})
            p.drawLine(QPointF(7, y), QPointF(12, y));
        break;
    case TAppIcon::Save: // a disk
        p.drawRoundedRect(QRectF(2, 2, 12, 12), 1.5, 1.5);
        p.fillRect(QRectF(4.5, 2.5, 7, 4), accent);
        p.drawRect(QRectF(4.5, 9, 7, 5));
        break;
    case TAppIcon::Print: // a printer
        p.drawRect(QRectF(4.5, 2, 7, 4));
        p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.5, 1.5);
        p.setBrush(QGuiApplication::palette().color(QPalette::Base));
        p.drawRect(QRectF(4.5, 10, 7, 4.5));
        p.fillRect(QRectF(11.5, 7.5, 1.5, 1.2), accent);
        break;
    case TAppIcon::Comments: { // a speech bubble
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 2, 13, 9), 2.5, 2.5);
        bubble.moveTo(4.5, 11);
        bubble.lineTo(4, 14.5);
        bubble.lineTo(8, 11);
        // simplified() merges the tail and the rounded box into one outline, so the line where
        // they overlap is not drawn.
        p.drawPath(bubble.simplified());
        p.setPen(QPen(accent, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 5.2), QPointF(11.5, 5.2));
        p.drawLine(QPointF(4.5, 7.8), QPointF(9.5, 7.8));
        break;
    }
    case TAppIcon::HideLog:
    case TAppIcon::ShowLog: {
        // HideLog points its chevrons down: at y0 = 5 they run (4,3.5), (8,6.5), (12,3.5). ShowLog
        // flips them up.
        const bool down = icon == TAppIcon::HideLog;
        p.setPen(QPen(accent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (qreal y0 : {5.0, 10.0})
            p.drawPolyline(down ? QPolygonF({QPointF(4, y0 - 1.5), QPointF(8, y0 + 1.5), QPointF(12, y0 - 1.5)})
                                : QPolygonF({QPointF(4, y0 + 1.5), QPointF(8, y0 - 1.5), QPointF(12, y0 + 1.5)}));
        break;
    }
    case TAppIcon::Warning: // a triangle with "!"
        // The warning sign uses fixed amber and dark colours whatever the palette. Only its
        // outline follows the ink colour.
        p.setBrush(QColor(0xF5, 0xB7, 0x00));
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.6));
        break;
    }
}
} // namespace

QIcon AppIcon(TAppIcon icon, int size)
{
    // Without an application there is no palette or pixel ratio to draw with, so a null icon is
    // returned.
    if (!qApp)
        return {};
    const QPalette pal = QGuiApplication::palette();
    const qreal dpr = qApp->devicePixelRatio();
    // The same image in the same colours is drawn once. The cache lives as long as the
    // application: pixmaps must not outlive it.
    struct Cache : QObject {
        using QObject::QObject;
        QHash<QString, QIcon> icons;
    };
    // QPointer notices when qApp and its child cache are destroyed, so a later application gets a
    // new cache instead of a dangling one.
    static QPointer<Cache> holder;
    if (!holder)
        holder = new Cache(qApp);
    QHash<QString, QIcon> &cache = holder->icons;
    // For Info at size 16 and ratio 2, the key starts "3/16/2/", followed by the text and
    // highlight colours as rgba numbers.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(static_cast<int>(icon))
                            .arg(size)
                            .arg(dpr)
                            .arg(pal.color(QPalette::WindowText).rgba())
                            .arg(pal.color(QPalette::Highlight).rgba());
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // The pixmap has size × ratio physical pixels (16 at 1.5 gives 24 × 24). Setting the ratio
    // makes it report 16 logical pixels.
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        // The painter sits in its own block so it finishes painting before the pixmap is wrapped
        // in the icon.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The scale maps the 16-unit grid onto the logical size: 24 / 16 gives 1.5.
        p.scale(size / 16.0, size / 16.0);
        Draw(p, icon, pal.color(QPalette::WindowText), pal.color(QPalette::Highlight));
    }
    const QIcon result(pixmap);
    cache.insert(key, result);
    return result;
}
