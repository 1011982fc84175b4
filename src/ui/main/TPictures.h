#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The program's own pictures, drawn in code: the splash, the simulator's logo, the Facebook
// button and the language flags. Nothing is loaded from files, so the windows look the same in
// every installation.
class TPictures
{
public:
    // Flag of a language code ("PL", "EN", "CZ", "HU"); a null pixmap for any other code.
    static QPixmap Flag(const QString &code);
    static QSize FlagSize() { return {32, 20}; }

    // The splash picture, drawn for the given size.
    static QPixmap Splash(const QSize &size);
    // Square pictures for the menu strip.
    static QPixmap VelmoraLogo(int size);
    static QPixmap Facebook(int size);
    // A magnifying glass in the given colour, for the search button.
    static QPixmap Magnifier(int size, const QColor &colour);
    // The window icon.
    static QPixmap AppIcon(int size = 64);
};
