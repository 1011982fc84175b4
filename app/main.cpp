#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/TDataLoader.h"
#include "platform/gui/TQtDesktop.h"
#include "platform/gui/TQtTranslations.h"
#include "ui/main/TMain.h"
#include "ui/main/TPictures.h"
#include "ui/main/TWindowPlacement.h"
#include "ui/main/TfrmStart.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Installation directory: --dir PATH, else the directory of the executable.
QString installationDir(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--dir") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--dir=")))
            return arguments[i].mid(6);
    }
    return QCoreApplication::applicationDirPath();
}

// The dark window style: Fusion with a charcoal palette.
void applyCarbonStyle()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor window(0x2B, 0x2D, 0x30);
    const QColor base(0x1E, 0x1F, 0x22);
    const QColor text(0xE6, 0xE6, 0xE6);
    const QColor disabled(0x80, 0x80, 0x80);
    const QColor highlight(0x3D, 0x7E, 0xC6);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(0x3A, 0x3C, 0x40));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3A, 0x3C, 0x40));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(0x4A, 0x4C, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x42, 0x46));
    p.setColor(QPalette::Mid, QColor(0x25, 0x26, 0x29));
    p.setColor(QPalette::Dark, QColor(0x18, 0x19, 0x1B));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Link, highlight.lighter(130));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Button, window);
    QApplication::setPalette(p);
}

// For the start-up benchmark: once the main window has painted for the first time, say so on
// stdout and end at once, before anything is saved.
class TFirstPaintReporter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            QTimer::singleShot(0, [] {
                std::fputs("first paint\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyCarbonStyle();
    // Every window, Qt's own dialogs included, fits the screen and is centred on it.
    TWindowPlacement::WatchAll(&app);
    TQtTranslations::Apply(QStringLiteral("pl")); // the main window applies the saved language

    TfrmStart *splash = TfrmStart::GetInstance();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    const QStringList arguments = QCoreApplication::arguments();
    TUtil util(installationDir(arguments), arguments.mid(1), QCoreApplication::applicationFilePath());
    TQtDesktop desktop;
    util.SetDesktop(&desktop);
    TData data;

    TDataLoader::LoadData(util.Context(), data, [](const QString &caption) { TfrmStart::UpdateLabel(caption); });
    TfrmStart::UpdateLabel(QStringLiteral("Tworzę okno programu..."));

    applyCarbonStyle();
    // The application's title; a display name of its own would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Peronik Velmora"));
    QApplication::setWindowIcon(QIcon(TPictures::AppIcon()));

    int result = 0;
    {
        // The automatic update check, unless asked not to (scripts/run.sh on the demo installation: a
        // window started to try the program out asks no update server).
        TMain main(nullptr, !arguments.contains(QStringLiteral("--no-update-check")));
        desktop.setParent(&main);
        TFirstPaintReporter reporter;
        if (arguments.contains(QStringLiteral("--quit-after-first-paint")))
            main.installEventFilter(&reporter);
        main.show();
        result = QApplication::exec();
        desktop.setParent(nullptr);
    } // the window writes the log while util is still there
    return result;
}
