// Writes the program's icon in the sizes desktops look for, as the hicolor theme lays them out, and
// the same pictures as one Windows icon file for the executables' resources:
//   peronik-icons OUTPUT_DIR   ->   OUTPUT_DIR/<N>x<N>/apps/org.velmora.Peronik.png, OUTPUT_DIR/peronik.ico
#include "ui/main/TPictures.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QTextStream>

namespace {

void put16(QByteArray &out, int v)
{
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}
void put32(QByteArray &out, qint64 v)
{
    put16(out, int(v & 0xffff));
    put16(out, int((v >> 16) & 0xffff));
}

// An icon file whose pictures are PNG images (read by every Windows since Vista): a header, one
// directory entry per picture, then the pictures.
QByteArray iconFile(const QList<QByteArray> &pngs, const QList<int> &sizes)
{
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, int(pngs.size()));
    qint64 offset = 6 + 16 * pngs.size();
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        out += char(sizes[i] >= 256 ? 0 : sizes[i]); // 0 stands for 256
        out += char(sizes[i] >= 256 ? 0 : sizes[i]);
        out += char(0); // no palette
        out += char(0);
        put16(out, 1);  // colour planes
        put16(out, 32); // bits per pixel
        put32(out, pngs[i].size());
        put32(out, offset);
        offset += pngs[i].size();
    }
    for (const QByteArray &png : pngs)
        out += png;
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        err << "usage: peronik-icons OUTPUT_DIR\n";
        return 2;
    }
    const QList<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    QList<QByteArray> pngs;
    for (const int size : sizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(arguments[1]).arg(size);
        const QString file = dir + QStringLiteral("/org.velmora.Peronik.png");
        const QPixmap icon = TPictures::AppIcon(size);
        QByteArray png;
        QBuffer buffer(&png);
        if (!QDir().mkpath(dir) || icon.size() != QSize(size, size) || !buffer.open(QIODevice::WriteOnly)
            || !icon.save(&buffer, "PNG")) {
            err << "cannot draw the icon of " << size << " pixels\n";
            return 1;
        }
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size() || !out.commit()) {
            err << "cannot write " << file << '\n';
            return 1;
        }
        pngs.append(png);
    }
    const QString ico = arguments[1] + QStringLiteral("/peronik.ico");
    QSaveFile out(ico);
    const QByteArray bytes = iconFile(pngs, sizes);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        err << "cannot write " << ico << '\n';
        return 1;
    }
    return 0;
}
