#pragma once

#include <QColor>
#include <QImage>
#include <QtGlobal>

enum class TMiniKind {
    Electric,
    Diesel,
    EmuHead,
    EmuMiddle,
    EmuTail,
    Railbus,
    Coach,
    Dining,
    OpenWagon,
    Tank,
    Flat,
    Covered,
    Hopper,
    Draisine,
    WorkCar,
    Bus,
    Person,
};

// Side view of one livery, as the catalogue's mini pictures show it.
struct TMiniStyle
{
    TMiniKind Kind = TMiniKind::Coach;
    QColor Body;
    QColor Stripe;
    int Width = 100;
    bool Variant = false; // alternative picture: number plate, loaded wagon, second pantograph up
};

// A scenario's view along the line.
struct TSceneStyle
{
    quint64 Seed = 1;
    QColor Sky;
    QColor Ground;
    QColor TrainBody;
    QColor TrainStripe;
    bool Snow = false;
    bool Evening = false;
    int Cars = 4;
};

// Pictures of the demo installations, drawn from shapes only (no text, no fonts), so they come
// out the same on every machine.
class TDemoPainter
{
public:
    static constexpr int MiniHeight = 30;

    static int MiniWidth(double lengthMetres); // proportional to the length, 80 to 130 pixels
    static QImage Mini(const TMiniStyle &style);
    static QImage OtherMini();
    static QImage Scene(const TSceneStyle &style, int width = 320, int height = 200);
    static QImage Logo(int variant, int width = 800, int height = 600);
};
