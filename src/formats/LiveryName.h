#pragma once

#include <QStringView>

namespace LiveryName
{
// A livery as its name is kept: the file type a catalogue line or a vehicle entry may give it
// (".dds", ".tga", ".bmp", ".png", ".jpg", ".jpeg", ".mat", ".tex", in any letter case, blanks
// behind it allowed, several in a row too) and a bare trailing dot are removed; any other dotted
// part belongs to the name ("skin.v2.tga" is kept as "skin.v2"). Taking the same name again gives
// it unchanged, so a livery written as kept reads back as itself.
QStringView WithoutExtension(QStringView name);
} // namespace LiveryName
