/*
 * Draws small side views of vehicles, landscape scenes and logos with QPainter. Mini() picks a
 * helper by vehicle kind, and the helpers compose their pictures from shared parts such as bogies,
 * buffers and window rows. Those parts leave their own pen and brush behind, so a caller sets its
 * brush again before its next shape. Everything is painted back to front, later shapes covering
 * earlier ones. Scene() and Logo() vary through a TDemoRandom seeded from their arguments, so
 * adding, removing or moving one draw changes what comes after it.
 */
#include "TDemoPainter.h"

#include "TDemoRandom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

const QColor kWindow(170, 210, 235);
const QColor kWheel(55, 55, 55);
const QColor kFrame(70, 70, 70);
const QColor kRoof(120, 120, 125);

// The pixels of a new QImage are undefined, so the fill must come before the helpers, which paint
// only part of the canvas.
QImage blankMini(int width)
{
    QImage image(width, TDemoPainter::MiniHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The frame starts at y 22, the lower edge of the bodies that use it, and the wheels reach down to
// 28.5.
void bogie(QPainter &p, double centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawRect(QRectF(centre - 7, 22, 14, 2));
    p.setBrush(kWheel);
    p.drawEllipse(QPointF(centre - 4, 26), 2.5, 2.5);
    p.drawEllipse(QPointF(centre + 4, 26), 2.5, 2.5);
}

// The centre follows from the radius, so a wheel of any size stands on y 29: radius 3 puts it at
// 26, radius 3.5 at 25.5.
void axle(QPainter &p, double centre, double radius = 3)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWheel);
    p.drawEllipse(QPointF(centre, 29 - radius), radius, radius);
}

void buffers(QPainter &p, int width, int y)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawRect(0, y, 2, 2);
    p.drawRect(width - 2, y, 2, 2);
}

// The arms rise from y 5 to a bar at y 0 when raised, or at 3 when lowered. A one pixel pen stays
// set afterwards, so the caller must go on with a part that clears it, as buffers() and bogie()
// do.
void pantograph(QPainter &p, double x, bool raised)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    const double top = raised ? 0 : 3;
    p.drawLine(QPointF(x - 3, 5), QPointF(x, top));
    p.drawLine(QPointF(x + 3, 5), QPointF(x, top));
    p.drawLine(QPointF(x - 4, top), QPointF(x + 4, top));
}

void windowRow(QPainter &p, double from, double to, double y, double w, double h, double step)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWindow);
    // A window is drawn only when it fits whole. In a coach 100 wide the row runs from 13 to 88:
    // windows 6 wide with step 9 start at 13 up to 76, eight in all, because one at 85 would end
    // at 91.
    for (double x = from; x + w <= to; x += step)
        p.drawRect(QRectF(x, y, w, h));
}

void plate(QPainter &p, int width)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(width / 2.0 - 6, 13.5, 12, 2));
}

void drawElectric(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRoof);
    p.drawRect(3, 5, w - 6, 2);
    p.setBrush(s.Body);
    p.drawRect(2, 7, w - 4, 15);
    p.setBrush(s.Body.darker(125));
    // The grilles keep clear of both cab windows: at width 100 they start at 14 and the last one
    // ends at 82, while the right window begins at 91.
    for (int x = 14; x < w - 16; x += 5)
        p.drawRect(x, 9, 3, 4);
    p.setBrush(kWindow);
    p.drawRect(4, 9, 5, 4);
    p.drawRect(w - 9, 9, 5, 4);
    p.setBrush(s.Stripe);
    p.drawRect(2, 17, w - 4, 2);
    // Only this pantograph depends on the variant; the one at 72 percent is up in both pictures.
    pantograph(p, w * 0.28, s.Variant);
    pantograph(p, w * 0.72, true);
    buffers(p, w, 18);
    bogie(p, w * 0.25);
    bogie(p, w * 0.75);
    if (s.Variant)
        plate(p, w);
}

// The hood starts at y 10 and the cab, from 60 to 80 percent of the width, rises above it to y 4.
// The grilles stop four pixels before the cab.
void drawDiesel(QPainter &p, const TMiniStyle &s, int w)
{
    const double cab = w * 0.60;
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body);
    p.drawRect(QRectF(3, 10, w - 6, 12));
    p.drawRect(QRectF(cab, 4, w * 0.2, 18));
    p.setBrush(kWindow);
    p.drawRect(QRectF(cab + 2, 6, w * 0.2 - 4, 4));
    p.setBrush(s.Body.darker(130));
    for (double x = 6; x < cab - 4; x += 5)
        p.drawRect(QRectF(x, 12, 3, 5));
    p.setBrush(kFrame);
    p.drawRect(QRectF(w * 0.3, 7, 3, 3)); // exhaust
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(2, 19, w - 4, 2));
    buffers(p, w, 18);
    bogie(p, w * 0.24);
    bogie(p, w * 0.76);
    if (s.Variant)
        plate(p, w);
}

// Returns a finished image instead of drawing on a given painter, because Mini() mirrors the
// result for the tail car. The nose points left; with bothEnds the outline gets a second nose on
// the right, otherwise it ends upright near the edge.
QImage drawHead(const TMiniStyle &s, int w, bool bothEnds)
{
    QImage image = blankMini(w);
    QPainter p(&image);
    QPolygonF body;
    body << QPointF(2, 22) << QPointF(2, 11) << QPointF(8, 6);
    if (bothEnds)
        body << QPointF(w - 8, 6) << QPointF(w - 2, 11);
    else
        body << QPointF(w - 1, 6);
    body << QPointF(bothEnds ? w - 2 : w - 1, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body);
    p.drawPolygon(body);
    p.setBrush(kWindow);
    p.drawPolygon(QPolygonF() << QPointF(4, 11) << QPointF(8, 8) << QPointF(8, 12) << QPointF(4, 13));
    windowRow(p, 14, bothEnds ? w - 12 : w - 4, 9, 5, 4, 8);
    // The doors come after the windows and cover any window beneath them; the stripe then crosses
    // the doors.
    p.setBrush(s.Body.darker(140));
    p.drawRect(QRectF(10, 8, 3, 13));
    p.drawRect(QRectF(w * 0.55, 8, 3, 13));
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(2, 17, w - 3, 2));
    bogie(p, w * 0.2);
    bogie(p, w * 0.8);
    if (s.Variant)
        plate(p, w);
    // The painter has to finish before the image is returned, since its destructor would run only
    // after the return value is made.
    p.end();
    return image;
}

// The body fills the full width and has no buffers, unlike the cars with free ends.
void drawMiddle(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body);
    p.drawRect(QRectF(0, 6, w, 16));
    windowRow(p, 6, w - 4, 9, 5, 4, 8);
    p.setBrush(s.Body.darker(140));
    p.drawRect(QRectF(w * 0.3, 8, 3, 13));
    p.drawRect(QRectF(w * 0.7, 8, 3, 13));
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(0, 17, w, 2));
    // The flag works in reverse here: the plain picture has the pantograph up and the variant has
    // it down.
    pantograph(p, w * 0.5, !s.Variant);
    bogie(p, w * 0.2);
    bogie(p, w * 0.8);
}

void drawCoach(QPainter &p, const TMiniStyle &s, int w, bool dining)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRoof);
    p.drawRect(QRectF(3, 4, w - 6, 2));
    p.setBrush(s.Body);
    p.drawRect(QRectF(2, 6, w - 4, 16));
    p.setBrush(s.Body.darker(140));
    p.drawRect(QRectF(4, 8, 5, 13));
    p.drawRect(QRectF(w - 9, 8, 5, 13));
    // Dining cars get fewer, wider windows: at width 100 they start at 13 up to 73 in steps of 12,
    // six against the eight of a plain coach.
    if (dining)
        windowRow(p, 13, w - 12, 9, 9, 5, 12);
    else
        windowRow(p, 13, w - 12, 9, 6, 5, 9);
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(2, 17, w - 4, dining ? 3 : 2));
    buffers(p, w, 19);
    bogie(p, w * 0.17);
    bogie(p, w * 0.83);
    if (s.Variant)
        plate(p, w);
}

void drawOpenWagon(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    // The load is painted before the body, whose top at y 9 hides the lower edge of the heap at y
    // 10.
    if (s.Variant) {
        p.setBrush(QColor(35, 35, 35));
        p.drawPolygon(QPolygonF() << QPointF(5, 10) << QPointF(w * 0.3, 5) << QPointF(w * 0.7, 5)
                                  << QPointF(w - 5, 10));
    }
    p.setBrush(s.Body);
    p.drawRect(QRectF(3, 9, w - 6, 13));
    p.setBrush(s.Body.darker(135));
    for (int x = 8; x < w - 6; x += 6)
        p.drawRect(x, 9, 1, 13);
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(3, 20, w - 6, 2));
    buffers(p, w, 19);
    bogie(p, w * 0.2);
    bogie(p, w * 0.8);
}

void drawTank(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawRect(QRectF(3, 20, w - 6, 2));
    p.setBrush(s.Body);
    p.drawEllipse(QRectF(4, 7, w - 8, 13));
    // The dome reaches one pixel into the top of the ellipse at y 7, so no white gap shows between
    // them.
    p.drawRect(QRectF(w / 2.0 - 3, 4, 6, 4));
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(10, 13, w - 20, 2));
    buffers(p, w, 19);
    bogie(p, w * 0.2);
    bogie(p, w * 0.8);
}

void drawFlat(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body);
    p.drawRect(QRectF(2, 19, w - 4, 3));
    // Two equal containers with margins of 5 and a gap of 2 between them: at width 100 each is 44
    // wide, from 5 to 49 and from 51 to 95.
    const double half = (w - 12) / 2.0;
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(5, 8, half, 11));
    p.setBrush(s.Variant ? s.Stripe.darker(150) : s.Body.lighter(150));
    p.drawRect(QRectF(7 + half, 8, half, 11));
    // Translucent black darkens whatever colour lies below, so one loop serves both containers.
    p.setBrush(QColor(0, 0, 0, 60));
    for (double x = 8; x < w - 6; x += 4)
        p.drawRect(QRectF(x, 9, 1, 9));
    buffers(p, w, 19);
    bogie(p, w * 0.18);
    bogie(p, w * 0.82);
}

void drawCovered(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body.darker(115));
    // Angles are in sixteenths of a degree, so this is the upper half of an ellipse between y 3
    // and 11. Its flat side falls on y 7, exactly where the body begins.
    p.drawChord(QRectF(3, 3, w - 6, 8), 0, 180 * 16);
    p.setBrush(s.Body);
    p.drawRect(QRectF(3, 7, w - 6, 15));
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(w * 0.38, 8, w * 0.24, 13));
    p.setBrush(s.Body.darker(140));
    p.drawRect(QRectF(w * 0.5 - 0.5, 8, 1, 13));
    buffers(p, w, 19);
    bogie(p, w * 0.2);
    bogie(p, w * 0.8);
}

void drawHopper(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body);
    p.drawPolygon(QPolygonF() << QPointF(3, 6) << QPointF(w - 3, 6) << QPointF(w - 10, 21) << QPointF(10, 21));
    p.setBrush(s.Body.darker(135));
    // The ribs stay between 12 and width - 12 because the sides slope in to 10 pixels from each
    // edge at the bottom; a rib further out would stick out there.
    for (int x = 12; x < w - 12; x += 7)
        p.drawRect(x, 7, 1, 13);
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(3, 6, w - 6, 2));
    p.setBrush(kFrame);
    p.drawRect(QRectF(2, 20, w - 4, 2));
    buffers(p, w, 19);
    bogie(p, w * 0.2);
    bogie(p, w * 0.8);
}

// Sizes are fractions of the width, and the wheels are single axles that meet the body at y 23.
void drawDraisine(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body);
    p.drawRect(QRectF(w * 0.15, 13, w * 0.7, 10));
    p.drawRect(QRectF(w * 0.35, 5, w * 0.3, 9));
    p.setBrush(kWindow);
    p.drawRect(QRectF(w * 0.38, 7, w * 0.24, 4));
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(w * 0.15, 19, w * 0.7, 2));
    axle(p, w * 0.3);
    axle(p, w * 0.7);
}

void drawWorkCar(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body);
    p.drawRect(QRectF(3, 6, w - 6, 16));
    p.setBrush(s.Stripe);
    // Each slanted mark is 5 wide and leans 4 pixels to the right over a height of 4, and the step
    // of 10 leaves equal gaps.
    for (int x = 0; x < w; x += 10)
        p.drawPolygon(QPolygonF() << QPointF(x, 22) << QPointF(x + 5, 22) << QPointF(x + 9, 18) << QPointF(x + 4, 18));
    windowRow(p, 10, w - 10, 9, 5, 4, 14);
    buffers(p, w, 19);
    axle(p, w * 0.25);
    axle(p, w * 0.75);
}

void drawBus(QPainter &p, const TMiniStyle &s, int w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.Body);
    p.drawRoundedRect(QRectF(4, 5, w - 8, 18), 4, 4);
    windowRow(p, 10, w - 8, 8, 7, 6, 10);
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(4, 17, w - 8, 2));
    // The larger wheels reach up to y 22, one pixel into the body, which ends at 23.
    axle(p, w * 0.2, 3.5);
    axle(p, w * 0.8, 3.5);
}

// The legs end at y 29, the same ground line on which axle() puts its wheels.
void drawPerson(QPainter &p, const TMiniStyle &s, int w)
{
    const double x = w / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 160));
    p.drawEllipse(QPointF(x, 5), 3, 3);
    p.setBrush(s.Body);
    p.drawRect(QRectF(x - 3, 8, 6, 11));
    p.setBrush(s.Stripe);
    p.drawRect(QRectF(x - 3, 19, 2.5, 10));
    p.drawRect(QRectF(x + 0.5, 19, 2.5, 10));
}

} // namespace

// Uses 5.2 pixels per metre: 20 m gives 104, while 12 m would give 62 and is raised to 80, and 26
// m would give 135 and is cut to 130.
int TDemoPainter::MiniWidth(double lengthMetres)
{
    return std::clamp(int(std::lround(lengthMetres * 5.2)), 80, 130);
}

// The width is taken from the style as it stands; limiting it is left to MiniWidth().
QImage TDemoPainter::Mini(const TMiniStyle &s)
{
    const int w = s.Width;
    if (s.Kind == TMiniKind::EmuHead || s.Kind == TMiniKind::Railbus)
        return drawHead(s, w, s.Kind == TMiniKind::Railbus);
    // The tail is the head flipped left to right, so its nose points right and both cars keep
    // matching details.
    if (s.Kind == TMiniKind::EmuTail)
        return drawHead(s, w, false).mirrored(true, false);

    QImage image = blankMini(w);
    QPainter p(&image);
    switch (s.Kind) {
    case TMiniKind::Electric: drawElectric(p, s, w); break;
    case TMiniKind::Diesel: drawDiesel(p, s, w); break;
    case TMiniKind::EmuMiddle: drawMiddle(p, s, w); break;
    case TMiniKind::Coach: drawCoach(p, s, w, false); break;
    case TMiniKind::Dining: drawCoach(p, s, w, true); break;
    case TMiniKind::OpenWagon: drawOpenWagon(p, s, w); break;
    case TMiniKind::Tank: drawTank(p, s, w); break;
    case TMiniKind::Flat: drawFlat(p, s, w); break;
    case TMiniKind::Covered: drawCovered(p, s, w); break;
    case TMiniKind::Hopper: drawHopper(p, s, w); break;
    case TMiniKind::Draisine: drawDraisine(p, s, w); break;
    case TMiniKind::WorkCar: drawWorkCar(p, s, w); break;
    case TMiniKind::Bus: drawBus(p, s, w); break;
    case TMiniKind::Person: drawPerson(p, s, w); break;
    // Handled before the switch and listed only to keep it complete; without a default, a compiler
    // can warn about a new kind that has no case.
    case TMiniKind::EmuHead:
    case TMiniKind::EmuTail:
    case TMiniKind::Railbus: break;
    }
    p.end();
    return image;
}

// A neutral dashed body with a cross, the same on every call because it takes no style.
QImage TDemoPainter::OtherMini()
{
    QImage image = blankMini(100);
    QPainter p(&image);
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(2, 6, 95, 15);
    p.setPen(QPen(QColor(170, 60, 60), 2));
    p.drawLine(40, 9, 60, 19);
    p.drawLine(60, 9, 40, 19);
    bogie(p, 20);
    bogie(p, 80);
    p.end();
    return image;
}

QImage TDemoPainter::Scene(const TSceneStyle &s, int width, int height)
{
    TDemoRandom random(s.Seed);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    const double horizon = height * 0.45;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, s.Evening ? s.Sky.darker(170) : s.Sky.darker(115));
    sky.setColorAt(1, s.Evening ? QColor(240, 170, 110) : s.Sky.lighter(130));
    // The image is never cleared, so the sky runs one pixel past the horizon to leave no unpainted
    // row where the ground fill starts.
    p.fillRect(QRectF(0, 0, width, horizon + 1), sky);

    // Hills in two layers.
    for (int layer = 0; layer < 2; ++layer) {
        QPolygonF hills;
        hills << QPointF(0, horizon + 1);
        // With the random offset of up to 10, the back ridge stands 18 to 38 pixels above the
        // horizon and the front one 2 to 22, so neither sinks below it.
        const double base = horizon - (layer == 0 ? 28 : 12);
        for (int x = 0; x <= width; x += 20)
            hills << QPointF(x, base + random.Range(-10, 10));
        hills << QPointF(width, horizon + 1);
        p.setPen(Qt::NoPen);
        p.setBrush(layer == 0 ? s.Ground.darker(160) : s.Ground.darker(125));
        p.drawPolygon(hills);
    }
    // Painted after the hills to cover the pixel by which their base passes the horizon.
    p.fillRect(QRectF(0, horizon, width, height - horizon), s.Ground);

    // Trees along the horizon.
    for (int i = 0; i < 24; ++i) {
        const double x = random.Range(0, width);
        const double h = random.Range(10, 26);
        // The green shade takes a draw only without snow, so two scenes that share a seed but
        // differ in Snow also differ in later trees and in the track.
        p.setBrush(s.Snow ? QColor(200, 215, 210) : QColor(30, 80 + random.Range(0, 40), 35));
        p.drawPolygon(QPolygonF() << QPointF(x - h / 3, horizon + 4) << QPointF(x, horizon + 4 - h)
                                  << QPointF(x + h / 3, horizon + 4));
    }

    // Track running towards the viewer.
    const double vanishX = width * (0.35 + random.Unit() * 0.3);
    // The bed widens from 4 pixels at the vanishing point to the middle 60 percent of the bottom
    // edge.
    p.setBrush(QColor(130, 120, 110));
    p.drawPolygon(QPolygonF() << QPointF(vanishX - 2, horizon) << QPointF(vanishX + 2, horizon)
                              << QPointF(width * 0.8, height) << QPointF(width * 0.2, height));
    p.setPen(QPen(QColor(90, 70, 50), 2));
    for (int i = 1; i <= 12; ++i) {
        // Squaring spreads the sleepers out towards the viewer: the sixth of twelve lies only a
        // quarter of the way down, the twelfth on the bottom edge.
        const double t = std::pow(i / 12.0, 2.0);
        const double y = horizon + (height - horizon) * t;
        const double half = 2 + (width * 0.27) * t;
        // The centre moves in a straight line from the vanishing point to the middle of the bottom
        // edge, as the bed does, so the sleepers stay on it.
        const double centre = vanishX + (width * 0.5 - vanishX) * t;
        p.drawLine(QPointF(centre - half, y), QPointF(centre + half, y));
    }
    p.setPen(QPen(QColor(200, 200, 205), 2));
    p.drawLine(QPointF(vanishX - 1, horizon), QPointF(width * 0.5 - width * 0.2, height));
    p.drawLine(QPointF(vanishX + 1, horizon), QPointF(width * 0.5 + width * 0.2, height));

    // A train on the side line.
    const double trainY = horizon + 6;
    double x = width * 0.04;
    // The rails left a two pixel pen set, which would outline the cars, their wheels and the snow.
    p.setPen(Qt::NoPen);
    // Cars past the right edge are skipped, and a count of zero or less draws no train. The first
    // car is shorter, 34 pixels against 44.
    for (int car = 0; car < s.Cars && x < width; ++car) {
        const double len = car == 0 ? 34 : 44;
        p.setBrush(s.TrainBody);
        p.drawRect(QRectF(x, trainY, len, 12));
        p.setBrush(s.TrainStripe);
        p.drawRect(QRectF(x, trainY + 8, len, 2));
        p.setBrush(kWindow);
        for (double wx = x + 4; wx + 4 < x + len; wx += 7)
            p.drawRect(QRectF(wx, trainY + 3, 4, 3));
        p.setBrush(kWheel);
        p.drawEllipse(QPointF(x + 6, trainY + 13), 1.8, 1.8);
        p.drawEllipse(QPointF(x + len - 6, trainY + 13), 1.8, 1.8);
        x += len + 2;
    }

    // Snow comes last so that flakes fall in front of the train and the track as well.
    if (s.Snow) {
        p.setBrush(Qt::white);
        for (int i = 0; i < 300; ++i)
            p.drawEllipse(QPointF(random.Range(0, width), random.Range(0, height)), 0.9, 0.9);
    }
    p.end();
    return image;
}

QImage TDemoPainter::Logo(int variant, int width, int height)
{
    TDemoRandom random(0x4C4F474FULL + quint64(variant));
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The hue moves by 67 degrees per variant: 0 gives 200, 1 gives 267 and 3 wraps from 401 to
    // 41. Variants from zero up keep it within the 0 to 359 that fromHsv() accepts.
    const QColor base = QColor::fromHsv((variant * 67 + 200) % 360, 150, 120);
    QLinearGradient back(0, 0, width, height);
    back.setColorAt(0, base.darker(200));
    back.setColorAt(1, base.lighter(140));
    p.fillRect(image.rect(), back);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor::fromHsv(random.Range(0, 359), 90, 230, 120));
        const double s = random.Range(10, 40);
        p.drawEllipse(QPointF(random.Range(0, width), random.Range(0, int(height * 0.75))), s, s);
    }

    // Winged wheel made of circles and bars.
    const QPointF centre(width / 2.0, height * 0.42);
    const double r = height * 0.18;
    p.setPen(QPen(QColor(245, 245, 240), r * 0.12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r, r);
    for (int spoke = 0; spoke < 8; ++spoke) {
        const double a = spoke * 3.14159265358979323846 / 4;
        p.drawLine(centre, centre + QPointF(std::cos(a) * r, std::sin(a) * r));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 240));
    for (int side = -1; side <= 1; side += 2) {
        for (int feather = 0; feather < 4; ++feather) {
            const double y = centre.y() - r * 0.5 + feather * r * 0.3;
            const double start = centre.x() + side * r * 1.15;
            // The bars shorten downwards from 1.6 to 0.7 times the radius. On the left the
            // rectangle starts at the far tip, so its width stays positive and the wings mirror
            // each other.
            const double len = r * (1.6 - feather * 0.3);
            p.drawRect(QRectF(side > 0 ? start : start - len, y, len, r * 0.16));
        }
    }

    // Rails at the bottom.
    p.setBrush(QColor(30, 30, 30, 160));
    // The band is translucent, so the gradient still shows through below the rails.
    p.drawRect(QRectF(0, height * 0.8, width, height * 0.2));
    p.setPen(QPen(QColor(200, 200, 200), 4));
    p.drawLine(QPointF(0, height * 0.86), QPointF(width, height * 0.86));
    p.drawLine(QPointF(0, height * 0.93), QPointF(width, height * 0.93));
    p.end();
    return image;
}
