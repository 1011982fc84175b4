/*
 * Paints the program's small pictures and its splash image with QPainter at run time, with no
 * image files loaded. Each function starts a new pixmap, draws back to front in the order of its
 * statements, so later shapes cover earlier ones, and returns the result. Flags, logos and the
 * magnifier start from a transparent pixmap, while the splash covers its whole area with a
 * gradient. The helpers for the flags draw with the caller's painter, and no state is kept between
 * calls.
 */
#include "ui/main/TPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// A QPixmap made from a size alone has undefined content, so the fill is what makes the uncovered
// corners see-through.
QPixmap transparent(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// All widths derive from the height: with h = 30 the white diagonals are 6 wide, the red ones 2,
// the white cross 10 and the red cross 6. White goes down before red each time, which leaves the
// white edging.
void drawUnionFlag(QPainter &p, const QRectF &r)
{
    p.fillRect(r, QColor(0x01, 0x21, 0x69));
    const double w = r.width(), h = r.height();
    // The clip cuts off the thick diagonals where they overrun the corners; restore() drops clip
    // and translation again, so the caller can go on in its own coordinates.
    p.save();
    p.setClipRect(r);
    p.translate(r.topLeft());
    QPen diagonal(Qt::white, h / 5.0);
    p.setPen(diagonal);
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(w, 0), QPointF(0, h));
    diagonal.setColor(QColor(0xC8, 0x10, 0x2E));
    diagonal.setWidthF(h / 15.0);
    // The painter holds its own copy of the pen, so the changed colour and width count only once
    // it is set again.
    p.setPen(diagonal);
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(w, 0), QPointF(0, h));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(w / 2 - h / 6, 0, h / 3, h), Qt::white);
    p.fillRect(QRectF(0, h / 3, w, h / 3), Qt::white);
    p.fillRect(QRectF(w / 2 - h / 10, 0, h / 5, h), QColor(0xC8, 0x10, 0x2E));
    p.fillRect(QRectF(0, h / 2 - h / 10, w, h / 5), QColor(0xC8, 0x10, 0x2E));
    p.restore();
}

// Equal horizontal bands, from top to bottom in list order. Each is half a pixel too tall so that
// no seam shows at fractional heights; the next band paints over the excess.
void stripes(QPainter &p, const QRectF &r, std::initializer_list<QColor> colours)
{
    const double h = r.height() / double(colours.size());
    double y = r.top();
    for (const QColor &c : colours) {
        p.fillRect(QRectF(r.left(), y, r.width(), h + 0.5), c);
        y += h;
    }
}

} // namespace

// The code is matched without regard to case, and an unknown one gives a null pixmap. Because of
// that early return, the last branch can only be EN.
QPixmap TPictures::Flag(const QString &code)
{
    const QString c = code.toUpper();
    if (c != QLatin1String("PL") && c != QLatin1String("EN") && c != QLatin1String("CZ") && c != QLatin1String("HU"))
        return {};
    QPixmap pixmap = transparent(FlagSize());
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, FlagSize().width(), FlagSize().height());
    if (c == QLatin1String("PL")) {
        stripes(p, r, {Qt::white, QColor(0xDC, 0x14, 0x3C)});
    } else if (c == QLatin1String("HU")) {
        stripes(p, r, {QColor(0xCD, 0x2A, 0x3E), Qt::white, QColor(0x43, 0x6F, 0x4D)});
    } else if (c == QLatin1String("CZ")) {
        stripes(p, r, {Qt::white, QColor(0xD7, 0x14, 0x1A)});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x11, 0x45, 0x7E));
        p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.width() / 2, r.height() / 2), r.bottomLeft()}));
    } else {
        drawUnionFlag(p, r);
    }
    // Moving the frame in by half a pixel centres the 1-wide pen on the outermost pixels, so it is
    // neither blurred nor cut off.
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    return pixmap;
}

QPixmap TPictures::Splash(const QSize &size)
{
    QPixmap pixmap(size);
    const double w = size.width(), h = size.height();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // Evening sky over a plain, the track running to the horizon.
    QLinearGradient sky(0, 0, 0, h);
    // The stops at 0.62 and 0.63 almost coincide, which turns the gradient into a sharp horizon;
    // the track's 0.625 lies between them.
    sky.setColorAt(0, QColor(0x1B, 0x3A, 0x5C));
    sky.setColorAt(0.62, QColor(0xE8, 0x9A, 0x4F));
    sky.setColorAt(0.63, QColor(0x3E, 0x4A, 0x2C));
    sky.setColorAt(1, QColor(0x22, 0x2A, 0x18));
    p.fillRect(pixmap.rect(), sky);

    const double horizon = h * 0.625;
    const QPointF vanish(w * 0.72, horizon);
    p.setPen(QPen(QColor(0x8A, 0x7A, 0x66), 2));
    for (int i = 0; i < 9; ++i) { // sleepers, closer together towards the horizon
        // Squaring t bunches the sleepers at the horizon. With h = 200 the horizon is at 125: the
        // first two lie at y = 200 and about 184, the last two at about 129 and 126. The centre x
        // uses the same factor, so it stays midway between the rails drawn below.
        const double t = 1.0 - i / 9.0;
        const double y = horizon + (h - horizon) * t * t;
        const double half = 20 + 150 * t * t;
        const double x = vanish.x() + (w * 0.5 - vanish.x()) * t * t;
        p.drawLine(QPointF(x - half, y), QPointF(x + half, y));
    }
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD8), 2.5));
    p.drawLine(vanish + QPointF(-3, 0), QPointF(w * 0.5 - 110, h));
    p.drawLine(vanish + QPointF(3, 0), QPointF(w * 0.5 + 110, h));

    // A catenary mast and wire.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    p.drawLine(QPointF(w * 0.93, horizon + 6), QPointF(w * 0.93, h * 0.12));
    p.drawLine(QPointF(w * 0.93, h * 0.18), QPointF(w * 0.62, h * 0.22));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.drawLine(QPointF(0, h * 0.28), QPointF(w, h * 0.2));

    // The name.
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(int(h * 0.36));
    title.setBold(true);
    p.setFont(title);
    // The translucent shadow, 2 pixels right and down, has to come before the white text that
    // covers it.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(w * 0.04 + 2, h * 0.08 + 2, w * 0.6, h * 0.45), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Peronik"));
    p.setPen(Qt::white);
    p.drawText(QRectF(w * 0.04, h * 0.08, w * 0.6, h * 0.45), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Peronik"));
    QFont sub(QStringLiteral("Tahoma"));
    sub.setPixelSize(int(h * 0.14));
    p.setFont(sub);
    p.setPen(QColor(0xFF, 0xE2, 0xB0));
    p.drawText(QRectF(w * 0.045, h * 0.5, w * 0.6, h * 0.16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("symulator Velmora"));
    return pixmap;
}

QPixmap TPictures::VelmoraLogo(int size)
{
    QPixmap pixmap = transparent({size, size});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB0, 0x1E, 0x23));
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    // A "V" made of two rails.
    QPen rail(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(rail);
    p.drawPolyline(QPolygonF({QPointF(s * 0.26, s * 0.26), QPointF(s * 0.5, s * 0.76), QPointF(s * 0.74, s * 0.26)}));
    // At this height the arms' centre lines are at about 0.35 and 0.65, so the bar's ends
    // disappear inside the rails.
    p.setPen(QPen(Qt::white, s * 0.05));
    p.drawLine(QPointF(s * 0.33, s * 0.45), QPointF(s * 0.67, s * 0.45));
    return pixmap;
}

QPixmap TPictures::Facebook(int size)
{
    QPixmap pixmap = transparent({size, size});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x18, 0x77, 0xF2));
    p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s * 0.2, s * 0.2);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(s * 0.8));
    p.setFont(font);
    p.setPen(Qt::white);
    // The box ends at 1.07 of the size, below the pixmap, so the bottom-aligned letter sits low on
    // the tile.
    p.drawText(QRectF(s * 0.12, s * 0.12, s * 0.8, s * 0.95), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("f"));
    return pixmap;
}

QPixmap TPictures::AppIcon(int size)
{
    return VelmoraLogo(size);
}

// With size 16 the pen is 2, the lens spans 2 to 11.28, and the handle runs from about 9.9 to 14
// on both axes. The margin of one pen width keeps the stroke and its round cap inside the pixmap.
QPixmap TPictures::Magnifier(int size, const QColor &colour)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Below size 12 the pen stays at 1.5, so that the outline does not fade.
    const qreal pen = qMax<qreal>(1.5, size / 8.0);
    painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
    const qreal lens = size * 0.58;
    const QRectF glass(pen, pen, lens, lens);
    painter.drawEllipse(glass);
    const qreal offset = 0.7071 * lens / 2; // the handle leaves the rim at 45 degrees
    const QPointF rim = glass.center() + QPointF(offset, offset);
    painter.drawLine(rim, QPointF(size - pen, size - pen));
    return pixmap;
}
