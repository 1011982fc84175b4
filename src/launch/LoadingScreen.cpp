/*
 * Turns a JPEG logo into the bitmap textures\logo.bmp. PrepareLoadingScreen picks the file,
 * decodes it, has bitmap32 build the whole bitmap in memory and only then saves, so a failure to
 * find or decode a picture leaves the existing bitmap untouched. Errors travel as exceptions to
 * its two handlers, which log them and turn them into false.
 */
#include "LoadingScreen.h"

#include "core/TError.h"
#include "core/TRandom.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

namespace {

void putLE16(QByteArray &bytes, qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
void putLE32(QByteArray &bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

// A bottom-up 32-bit BI_RGB bitmap, as the simulator takes it; Qt's own writer stores 24 bits.
QByteArray bitmap32(const QImage &picture)
{
    // RGB32 makes each pixel one QRgb, which the cast of a scan line in the loop relies on.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    constexpr int fileHeader = 14;
    constexpr int infoHeader = 40;
    // Four bytes a pixel keep every row a multiple of four, as the format demands, so no padding
    // is added: 3 pixels give 12 bytes.
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    const qsizetype pixels = rowBytes * image.height();
    // Header fields not written below stay zero, among them the compression field at 30, where
    // zero means BI_RGB.
    QByteArray bytes(fileHeader + infoHeader + pixels, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLE32(bytes, 2, quint32(bytes.size()));
    putLE32(bytes, 10, fileHeader + infoHeader);
    putLE32(bytes, 14, infoHeader);
    putLE32(bytes, 18, quint32(image.width()));
    // A positive height tells readers that the bottom row comes first, so the loop must run from
    // the last row up.
    putLE32(bytes, 22, quint32(image.height()));
    putLE16(bytes, 26, 1);  // planes
    putLE16(bytes, 28, 32); // bits per pixel
    putLE32(bytes, 34, quint32(pixels));
    char *out = bytes.data() + fileHeader + infoHeader;
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            *out++ = char(qBlue(line[x]));
            *out++ = char(qGreen(line[x]));
            *out++ = char(qRed(line[x]));
            *out++ = char(0xff);
        }
    }
    return bytes;
}

QString chooseLogo(const TReadContext &context, const QString &LogoPath)
{
    const QString named = context.Path(QStringLiteral("textures\\logo\\") + LogoPath + QStringLiteral(".jpg"));
    // The name comes from scenario data and must not lead out of the installation.
    if (!LogoPath.isEmpty() && Platform::isInside(context.Dir(), named) && QFileInfo(named).isFile())
        return named;
    const QDir folder(context.Path(QStringLiteral("textures\\logo")));
    QStringList names = folder.entryList({QStringLiteral("logo*.jpg")}, QDir::Files, QDir::NoSort);
    if (names.isEmpty())
        throw TError(QStringLiteral("No logo picture in textures\\logo"));
    // A stable order, so that a seeded random source picks the same picture everywhere.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Names equal but for case are ordered by the exact comparison, since NoSort and std::sort
        // would leave their order open.
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return folder.filePath(names[TRandom::instance().Next(int(names.size()))]);
}

} // namespace

bool PrepareLoadingScreen(const TReadContext &context, const QString &LogoPath)
{
    try {
        const QString path = chooseLogo(context, LogoPath);
        QImageReader reader(path, "jpeg");
        const QImage picture = reader.read();
        if (picture.isNull())
            throw TError(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reader.errorString());
        const QString error = TextFiles::SaveBytes(context.Path(QStringLiteral("textures\\logo.bmp")), bitmap32(picture));
        // Runs before the error is looked at, so the cache is dropped after a failed save too.
        Platform::invalidatePathCache();
        if (!error.isEmpty())
            throw TError(error);
        return true;
    } catch (const TError &e) {
        context.LogAdd(context.LabelStr(CAP_LOGO_FAULT, e.message()));
    } catch (const std::exception &e) {
        context.LogAdd(context.LabelStr(CAP_LOGO_FAULT, QString::fromLocal8Bit(e.what())));
    }
    return false;
}
