// peronik-biginstall OUTPUT_DIR [--scale N]: the large synthetic installation for benchmarks.
#include "TBigInstallation.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first. Offscreen lets the tool run without a display; a value already set by the user is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("peronik-biginstall"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates a large synthetic Velmora installation for benchmarks."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("OUTPUT_DIR"),
                                 QStringLiteral("Folder of the installation; must be empty, missing, or made by peronik-biginstall."));
    QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Multiplies every count (default 1; 0.1 for a quick run)."),
                             QStringLiteral("N"), QStringLiteral("1"));
    QCommandLineOption standIn(QStringLiteral("standin"), QStringLiteral("Simulator stand-in to copy in as rx18."), QStringLiteral("PATH"));
    parser.addOption(scale);
    parser.addOption(standIn);
    parser.process(app);

    QTextStream err(stderr);
    bool ok = false;
    const double factor = parser.value(scale).toDouble(&ok);
    // A scale such as "abc" clears ok, and is refused like zero or a negative number.
    if (parser.positionalArguments().size() != 1 || !ok || factor <= 0) {
        err << parser.helpText();
        return 2;
    }

    TBigInstallation big(parser.positionalArguments().constFirst(), factor);
    // Set only on request, so the default path from the constructor survives otherwise.
    if (parser.isSet(standIn))
        big.SetStandIn(parser.value(standIn));
    if (!big.Generate()) {
        err << "peronik-biginstall: " << big.Error() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "peronik-biginstall: " << big.FilesWritten() << " files, " << big.BytesWritten() / 1024 << " KB written to "
                        << parser.positionalArguments().constFirst() << Qt::endl;
    return 0;
}
