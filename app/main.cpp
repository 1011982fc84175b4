#include "core/TData.h"
#include "core/TUtil.h"
#include "platform/gui/TQtDesktop.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// Installation directory: --dir PATH, else the directory of the executable.
static QString installationDir(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--dir") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--dir=")))
            return arguments[i].mid(6);
    }
    return QCoreApplication::applicationDirPath();
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Peronik Velmora"));
    const QStringList arguments = QCoreApplication::arguments();

    TUtil util(installationDir(arguments), arguments.mid(1), QCoreApplication::applicationFilePath());
    TQtDesktop desktop;
    util.SetDesktop(&desktop);
    TData data;

    QWidget window;
    window.setObjectName(QStringLiteral("Main"));
    window.setWindowTitle(QStringLiteral("Peronik Velmora"));
    auto *layout = new QVBoxLayout(&window);
    auto *title = new QLabel(QStringLiteral("<b>Peronik Velmora</b> %1").arg(util.FileVersion), &window);
    auto *dir = new QLabel(util.Dir, &window);
    dir->setObjectName(QStringLiteral("lbDir"));
    layout->addWidget(title);
    layout->addWidget(dir);
    window.resize(480, 120);
    window.show();
    return app.exec();
}
