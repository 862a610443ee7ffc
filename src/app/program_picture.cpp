/*
 * Paints a rounded blue square with a gold "R$" on a transparent pixmap, taking its measures as
 * fractions of the size asked for.
 */
#include "app/program_picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace revalor::app {

QPixmap programPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // At size 64 the margin is 3.84, leaving a square 56.32 wide with corners of radius 11.52.
    const qreal margin = size * 0.06;
    frame.addRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size * 0.18, size * 0.18);
    painter.fillPath(frame, QColor(0x1F, 0x3A, 0x6E));
    painter.setPen(QColor(0xF2, 0xC1, 0x4E));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The cast drops the fraction: 64 gives 26.88, so 26 pixels.
    font.setPixelSize(int(size * 0.42));
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("R$"));
    return pixmap;
}

}  // namespace revalor::app
