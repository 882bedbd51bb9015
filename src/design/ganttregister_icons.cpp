/*
 * Paints the palette icons in code instead of loading image files. Each icon function hands a
 * lambda to DrawnIcon, which runs it on a transparent pixmap and wraps the result, so the shapes
 * use fixed pixel coordinates within kSize.
 */
#include "ganttregister.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <functional>

// Small pictures for the palette, drawn at 32 x 32 pixels; the designer scales them down.

namespace vantrel::design {

namespace {

constexpr int kSize = 32;

QIcon DrawnIcon(const std::function<void(QPainter&)>& ADraw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    ADraw(painter);
    // The painter must end before the pixmap is copied into the icon, as a pixmap should not be
    // shared while it is being painted on.
    painter.end();
    return QIcon(pixmap);
}

const QColor kFrame(0x60, 0x60, 0x60);
const QColor kPanel(0xFF, 0xFF, 0xFF);
const QColor kHeader(0xE4, 0xE4, 0xE4);
const QColor kBar(0x3A, 0x7B, 0xD5);
const QColor kAccent(0xD5, 0x5A, 0x3A);

} // namespace

QIcon ChartIcon()
{
    return DrawnIcon([](QPainter& p) {
        p.setPen(kFrame);
        p.setBrush(kPanel);
        // With a one-pixel pen, drawRect covers one pixel more than the given width and height: x
        // 1 to 30 and y 3 to 28. The header's fillRect has no outline and fills exactly x 2 to 29,
        // just inside the frame.
        p.drawRect(1, 3, 29, 25);
        p.fillRect(2, 4, 28, 5, kHeader);
        p.drawLine(11, 4, 11, 27);
        // Gives three row lines, at y 13, 18 and 23.
        for (int y = 13; y <= 23; y += 5)
            p.drawLine(3, y, 9, y);
        p.fillRect(13, 11, 8, 3, kBar);
        p.fillRect(18, 16, 9, 3, kBar);
        p.fillRect(15, 21, 7, 3, kAccent);
    });
}

QIcon FlatButtonIcon()
{
    return DrawnIcon([](QPainter& p) {
        p.setPen(kFrame);
        p.setBrush(kHeader);
        p.drawRect(2, 8, 27, 15);
        p.fillRect(6, 12, 7, 7, kBar);
        p.setPen(kFrame);
        p.drawLine(16, 14, 25, 14);
        p.drawLine(16, 17, 23, 17);
    });
}

QIcon DurationSpinIcon()
{
    return DrawnIcon([](QPainter& p) {
        p.setPen(kFrame);
        p.setBrush(kPanel);
        p.drawRect(1, 8, 29, 15);
        p.drawLine(22, 8, 22, 23);
        p.drawLine(22, 15, 30, 15);
        p.setBrush(kFrame);
        p.drawPolygon(QPolygon({QPoint(24, 13), QPoint(28, 13), QPoint(26, 10)}));
        p.drawPolygon(QPolygon({QPoint(24, 18), QPoint(28, 18), QPoint(26, 21)}));
        p.fillRect(4, 12, 3, 7, kBar);
        p.fillRect(9, 12, 9, 7, kHeader);
    });
}

QIcon ImageComboBoxIcon()
{
    return DrawnIcon([](QPainter& p) {
        p.setPen(kFrame);
        p.setBrush(kPanel);
        p.drawRect(1, 8, 29, 15);
        p.fillRect(22, 9, 8, 14, kHeader);
        p.setBrush(kFrame);
        p.drawPolygon(QPolygon({QPoint(23, 14), QPoint(29, 14), QPoint(26, 18)}));
        p.fillRect(4, 11, 8, 9, kAccent);
        p.drawLine(14, 15, 19, 15);
    });
}

} // namespace vantrel::design
