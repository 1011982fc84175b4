/*
 * Cuts known texture endings off a livery name one per pass, returning a view into the caller's
 * characters, which must outlive it.
 */
#include "LiveryName.h"

#include <QLatin1StringView>

namespace
{
bool isTextureType(QStringView ending)
{
    static constexpr QLatin1StringView types[] = {
        QLatin1StringView("dds"), QLatin1StringView("tga"), QLatin1StringView("bmp"), QLatin1StringView("png"),
        QLatin1StringView("jpg"), QLatin1StringView("jpeg"), QLatin1StringView("mat"), QLatin1StringView("tex")};
    for (const QLatin1StringView type : types)
        if (ending.compare(type, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QStringView LiveryName::WithoutExtension(QStringView name)
{
    for (;;) {
        // The last "." of the file name itself, not of a folder or drive before it.
        qsizetype dot = -1;
        for (qsizetype i = name.size() - 1; i >= 0; --i) {
            const QChar c = name[i];
            if (c == u'.') {
                dot = i;
                break;
            }
            // In "a.b\skin" the search stops here, so the folder's dot is never taken for an
            // ending.
            if (c == u'\\' || c == u':')
                break;
        }
        if (dot < 0)
            return name;
        const QStringView ending = name.sliced(dot + 1);
        // Blanks are trimmed for the test only; "skin.tga." loses the bare dot, then ".tga", and
        // "skin" returns above.
        if (!ending.isEmpty() && !isTextureType(ending.trimmed()))
            return name;
        name = name.first(dot);
    }
}
