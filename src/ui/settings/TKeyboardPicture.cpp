/*
 * Paints a dark keyboard into a pixmap: the background and border first, then the lock lights,
 * then one cap for each distinct key rectangle. Draw walks the key list and hands a rectangle, key
 * name and label to drawCap, which paints the cap and then puts either an arrow or text on its
 * face. The labels come from Caption and their font sizes from fitted. The helpers paint through
 * the one QPainter that Draw opens, and each sets the pen and brush it needs, because the step
 * before leaves its own behind.
 */
#include "ui/settings/TKeyboardPicture.h"

#include <QFont>
#include <QHash>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace {

// kCapSide shows as the rim around a cap's face. kCapTop and kCapBottom are the two ends of the
// gradient on the face, lighter at the top so that the cap looks raised.
const QColor kBody(0x1E, 0x1F, 0x22);
const QColor kBodyEdge(0x3A, 0x3C, 0x40);
const QColor kCapSide(0x25, 0x26, 0x29);
const QColor kCapTop(0x4A, 0x4C, 0x50);
const QColor kCapBottom(0x3A, 0x3C, 0x40);
const QColor kCapEdge(0x18, 0x19, 0x1B);
const QColor kText(0xE6, 0xE6, 0xE6);
const QColor kDim(0x80, 0x80, 0x80);

// The largest font up to `largest` pixels whose text fits the width.
QFont fitted(const QString &text, int width, int largest, bool condensed = false)
{
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    if (condensed)
        font.setStretch(QFont::Condensed);
    // The sizes run down to 7. When the text is too wide even then, the loop ends with 7 set, so a
    // long label may still be wider than asked.
    for (int size = largest; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

// The arrow keys carry a drawn arrow: the fonts of some systems have no arrow glyphs.
bool drawArrow(QPainter &p, const QString &name, const QRectF &face)
{
    // For "up" the tip lies 5 pixels above the centre and the base 3 below it (5 * 0.6), 10 pixels
    // wide; the other directions are the same triangle turned. Any other name draws nothing and
    // returns false, which tells drawCap to write the caption instead.
    const QPointF c = face.center();
    const double s = 5;
    QPolygonF arrow;
    if (name == QLatin1String("up"))
        arrow << QPointF(c.x(), c.y() - s) << QPointF(c.x() + s, c.y() + s * 0.6) << QPointF(c.x() - s, c.y() + s * 0.6);
    else if (name == QLatin1String("down"))
        arrow << QPointF(c.x(), c.y() + s) << QPointF(c.x() + s, c.y() - s * 0.6) << QPointF(c.x() - s, c.y() - s * 0.6);
    else if (name == QLatin1String("left"))
        arrow << QPointF(c.x() - s, c.y()) << QPointF(c.x() + s * 0.6, c.y() - s) << QPointF(c.x() + s * 0.6, c.y() + s);
    else if (name == QLatin1String("right"))
        arrow << QPointF(c.x() + s, c.y()) << QPointF(c.x() - s * 0.6, c.y() - s) << QPointF(c.x() - s * 0.6, c.y() + s);
    else
        return false;
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    p.drawPolygon(arrow);
    return true;
}

void drawCap(QPainter &p, const QRect &r, const QString &name, const QString &caption)
{
    // The cap keeps a pixel clear all round, so a frame drawn on its rectangle stays visible.
    const QRectF outer = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(kCapEdge, 1));
    p.setBrush(kCapSide);
    p.drawRoundedRect(outer, 3, 3);
    // The face is inset by 4 pixels at the bottom but only 1.5 at the top, so more of the side
    // colour shows below it and gives the cap depth.
    const QRectF face = outer.adjusted(2.5, 1.5, -2.5, -4);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0, kCapTop);
    shade.setColorAt(1, kCapBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(face, 2.5, 2.5);

    if (drawArrow(p, name, face))
        return;
    p.setPen(kText);
    if (r.width() < 20) { // the narrow extra function keys: the label runs upwards
        p.save();
        // With the origin at the face's centre and the axes turned, x runs up the cap, so the text
        // box takes the cap's height as its width. For a cap 30 pixels high, outer is 27 high and
        // the caption may take 25. The restore below puts the axes back for the next cap.
        p.translate(face.center());
        p.rotate(-90);
        const QRectF turned(-outer.height() / 2, -face.width() / 2, outer.height(), face.width());
        p.setFont(fitted(caption, int(turned.width()) - 2, 9, true));
        p.drawText(turned, Qt::AlignCenter, caption);
        p.restore();
        return;
    }
    const bool single = caption.size() == 1;
    p.setFont(fitted(caption, int(face.width()) - 4, single ? 13 : 11));
    p.drawText(face.adjusted(2, 0, -2, 0), (single ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop) | Qt::TextSingleLine,
               caption);
}

// The lock lights above the numeric pad.
void drawLights(QPainter &p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    const char *const names[] = {"Num", "Caps", "Scroll"};
    for (int i = 0; i < 3; ++i) {
        // The lamps are centred at x 815, 867 and 919. Each name's box is widened by 8 on both
        // sides to 46 pixels, which leaves 6 between neighbours at a step of 52.
        const QRectF spot(800 + i * 52, 20, 30, 28);
        p.setPen(QPen(kCapEdge, 1));
        p.setBrush(QColor(0x2E, 0x5A, 0x3A));
        p.drawEllipse(QPointF(spot.center().x(), spot.top() + 5), 3.5, 3.5);
        p.setPen(kDim);
        p.drawText(spot.adjusted(-8, 12, 8, 0), Qt::AlignHCenter | Qt::AlignTop, QLatin1String(names[i]));
    }
}

} // namespace

QString TKeyboardPicture::Caption(const QString &name)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("escape"), QStringLiteral("Esc")},
        {QStringLiteral("printscreen"), QStringLiteral("PrtSc")},
        {QStringLiteral("scrolllock"), QStringLiteral("ScrLk")},
        {QStringLiteral("pause"), QStringLiteral("Pause")},
        {QStringLiteral("backspace"), QStringLiteral("Backspace")},
        {QStringLiteral("insert"), QStringLiteral("Insert")},
        {QStringLiteral("home"), QStringLiteral("Home")},
        {QStringLiteral("pageup"), QStringLiteral("PgUp")},
        {QStringLiteral("pagedown"), QStringLiteral("PgDn")},
        {QStringLiteral("delete"), QStringLiteral("Delete")},
        {QStringLiteral("end"), QStringLiteral("End")},
        {QStringLiteral("numlock"), QStringLiteral("Num")},
        {QStringLiteral("num_enter"), QStringLiteral("Enter")},
        {QStringLiteral("tab"), QStringLiteral("Tab")},
        {QStringLiteral("capslock"), QStringLiteral("Caps Lock")},
        {QStringLiteral("enter"), QStringLiteral("Enter")},
        {QStringLiteral("shift"), QStringLiteral("Shift")},
        {QStringLiteral("ctrl"), QStringLiteral("Ctrl")},
        {QStringLiteral("alt"), QStringLiteral("Alt")},
        {QStringLiteral("space"), QStringLiteral("Space")},
    };
    // A name missing from the table gives an empty string and falls through to the rules below.
    // num_enter has to be in the table, as the next rule would print it as "enter".
    const QString label = labels.value(name);
    if (!label.isEmpty())
        return label;
    if (name.startsWith(QLatin1String("num_")))
        return name.mid(4);
    // "f5" becomes "F5"; the size check leaves the letter key "f" as it is.
    if (name.size() > 1 && name.startsWith(QLatin1Char('f')))
        return name.toUpper();
    return name;
}

QPixmap TKeyboardPicture::Draw(const QList<TKey> &keys)
{
    QPixmap pixmap(Size());
    // A new pixmap holds undefined pixels, so it is filled before anything is painted on it.
    pixmap.fill(kBody);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(kBodyEdge, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(pixmap.rect()).adjusted(3, 3, -3, -3), 8, 8);
    drawLights(p);

    // Caps drawn on one rectangle (the extra function keys) get one cap naming the first and the last.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const TKey &key = keys[i];
        bool drawn = false;
        // The first key in the list with a given rectangle draws the cap for all that share it;
        // the later ones are skipped here.
        for (qsizetype j = 0; j < i && !drawn; ++j)
            drawn = keys[j].Rect() == key.Rect();
        if (drawn)
            continue;
        QString caption = Caption(key.ASCII);
        qsizetype last = i;
        for (qsizetype j = i + 1; j < keys.size(); ++j)
            if (keys[j].Rect() == key.Rect())
                last = j;
        // With f13 and f24 on one rectangle, "F13", the dash and "F24" without its first letter
        // give "F13–24". The last key is the last in list order, not the one with the highest
        // number.
        if (last != i)
            caption += QStringLiteral("–") + Caption(keys[last].ASCII).mid(1);
        drawCap(p, key.Rect(), key.ASCII, caption);
    }
    return pixmap;
}
