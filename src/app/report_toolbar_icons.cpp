// The drawing of each picture of the report view's editing toolbars.
#include "app/report_toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace revalor::app {

// Starts from a transparent pixmap with an ink pen and no brush, so shapes stay hollow until a
// case sets one. Pen, brush and font changes last until the end of the call, which makes the order
// of drawing within a case matter.
QIcon drawnIcon(ToolbarGlyph glyph) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(50, 60, 75);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Four text rows, 4 pixels apart from y = 4.5 to 16.5, sharing the left end x0 and drawn with
    // whatever pen is current.
    auto lines = [&](int x0, const int (&widths)[4]) {
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(x0, 4.5 + i * 4), QPointF(x0 + widths[i], 4.5 + i * 4));
    };
    switch (glyph) {
    case ToolbarGlyph::NumberedList: {
        QFont f = p.font();
        f.setPixelSize(7);
        p.setFont(f);
        // Each digit's box is 7 high and starts at 1 + i * 6, so its middle falls at 4.5 + i * 6,
        // the height of the line beside it.
        for (int i = 0; i < 3; ++i) p.drawText(QRectF(1, 1 + i * 6, 6, 7), Qt::AlignCenter, QString::number(i + 1));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(8, 4.5 + i * 6), QPointF(18, 4.5 + i * 6));
        break;
    }
    case ToolbarGlyph::Bullets:
        for (int i = 0; i < 3; ++i) {
            p.setBrush(ink);
            p.drawEllipse(QPointF(3.5, 4.5 + i * 6), 1.5, 1.5);
            p.drawLine(QPointF(8, 4.5 + i * 6), QPointF(18, 4.5 + i * 6));
        }
        break;
    case ToolbarGlyph::Outdent:
    case ToolbarGlyph::Indent: {
        // Rows from x = 8 to 18 leave the left side free for the arrow. They come first because
        // the arrow's fill drops the pen.
        lines(8, {10, 10, 10, 10});
        QPainterPath arrow;
        // Both arrows have their tip at y = 10.5, midway between the first and last rows; only the
        // side it points to differs.
        if (glyph == ToolbarGlyph::Indent) {
            arrow.moveTo(1, 7);
            arrow.lineTo(6, 10.5);
            arrow.lineTo(1, 14);
        } else {
            arrow.moveTo(6, 7);
            arrow.lineTo(1, 10.5);
            arrow.lineTo(6, 14);
        }
        p.setBrush(QColor(40, 100, 200));
        p.setPen(Qt::NoPen);
        p.drawPath(arrow);
        break;
    }
    case ToolbarGlyph::AlignLeft: lines(2, {16, 10, 16, 8}); break;
    case ToolbarGlyph::Center:
        for (int i = 0; i < 4; ++i) {
            // Widths alternate 16 and 10 around x = 10, so rows run from 2 to 18 and from 5 to 15.
            const double w = i % 2 ? 10 : 16;
            p.drawLine(QPointF(10 - w / 2, 4.5 + i * 4), QPointF(10 + w / 2, 4.5 + i * 4));
        }
        break;
    case ToolbarGlyph::AlignRight:
        for (int i = 0; i < 4; ++i) {
            // The right end stays at 18 and the left end moves between 2 and 8; the shared helper
            // fixes the left end, so it cannot draw these.
            const double w = i % 2 ? 10 : 16;
            p.drawLine(QPointF(18 - w, 4.5 + i * 4), QPointF(18, 4.5 + i * 4));
        }
        break;
    case ToolbarGlyph::Picture:
        // The frame is drawn while the ink pen is set and the brush is not: an outline only, with
        // the filled shapes placed inside it afterwards.
        p.drawRect(QRectF(2, 3.5, 16, 13));
        p.setBrush(QColor(60, 150, 70));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(8, 9), QPointF(12, 14), QPointF(14, 11), QPointF(17, 16)}));
        p.setBrush(QColor(235, 180, 40));
        p.drawEllipse(QPointF(14, 7), 1.8, 1.8);
        break;
    case ToolbarGlyph::Save:
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(5, 3.5, 10, 5));
        p.drawRect(QRectF(6, 12, 8, 5));
        break;
    case ToolbarGlyph::Open:
        p.setBrush(QColor(235, 190, 80));
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(7, 5), QPointF(9, 7), QPointF(17, 7), QPointF(17, 16),
                                 QPointF(2, 16)}));
        break;
    case ToolbarGlyph::EditText:
        // The thinner pen must be set before the rows, since the helper draws with the current
        // one; the thick stroke then goes over them.
        p.setPen(QPen(ink, 1.2));
        lines(2, {9, 7, 9, 5});
        p.setPen(QPen(QColor(200, 120, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 17), QPointF(17, 6));
        break;
    case ToolbarGlyph::Cut:
        p.drawLine(QPointF(6, 3), QPointF(13, 13));
        p.drawLine(QPointF(14, 3), QPointF(7, 13));
        p.drawEllipse(QPointF(5.5, 15.5), 2.5, 2.5);
        p.drawEllipse(QPointF(14.5, 15.5), 2.5, 2.5);
        break;
    case ToolbarGlyph::Copy:
        // The white fill lets the second sheet hide the corner of the first where they overlap, so
        // the front sheet has to be drawn last.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.drawRect(QRectF(7.5, 5.5, 10, 12));
        break;
    case ToolbarGlyph::Paste:
        p.setBrush(QColor(200, 160, 100));
        p.drawRoundedRect(QRectF(3, 3.5, 12, 14), 1.5, 1.5);
        // Only the sheet is white; drawn after the board, it covers the board's lower right part.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, 7.5, 9, 10));
        break;
    case ToolbarGlyph::TextColor: {
        QFont f = p.font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        // The letter's box ends at y = 15, just above the colour bar that starts at 15.5.
        p.drawText(QRectF(0, 0, 20, 15), Qt::AlignCenter, "A");
        p.fillRect(QRectF(3, 15.5, 14, 3.5), QColor(210, 30, 30));
        break;
    }
    }
    return QIcon(pixmap);
}

}  // namespace revalor::app
