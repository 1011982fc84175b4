// Writes the program's icon in the sizes desktops look for, as the hicolor theme lays them out:
//   peronik-icons OUTPUT_DIR   ->   OUTPUT_DIR/<N>x<N>/apps/org.velmora.Peronik.png
#include "ui/main/TPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        err << "usage: peronik-icons OUTPUT_DIR\n";
        return 2;
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(arguments[1]).arg(size);
        const QString file = dir + QStringLiteral("/org.velmora.Peronik.png");
        const QPixmap icon = TPictures::AppIcon(size);
        if (!QDir().mkpath(dir) || icon.size() != QSize(size, size) || !icon.save(file, "PNG")) {
            err << "cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
