#pragma once

#include "ui/settings/TKey.h"

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture of a full-size keyboard the keyboard window frames its keys on, drawn in code in the
// program's dark colours: each cap at its rectangle with its name on it.
class TKeyboardPicture
{
public:
    static QSize Size() { return {960, 276}; }
    // The keyboard with the given caps.
    static QPixmap Draw(const QList<TKey> &keys);
    // The text printed on a cap: a short, familiar label for the file's key name.
    static QString Caption(const QString &name);
};
