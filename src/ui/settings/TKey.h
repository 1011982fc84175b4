#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

// One cap of the keyboard picture: the key's Windows virtual-key code (0 for the numeric-pad Enter),
// its name as the keyboard file writes it, and where the cap lies on the picture.
struct TKey
{
    int Key = 0;
    QString ASCII;
    QPoint Position;
    int Width = 0;
    int Height = 0;

    QRect Rect() const { return {Position.x(), Position.y(), Width, Height}; }
};
