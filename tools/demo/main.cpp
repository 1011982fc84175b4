// peronik-demo OUTPUT_DIR [--standin PATH]: (re)creates the demo installation of the simulator.
#include "TDemoInstallation.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Pictures are painted off-screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication picks its platform plugin here, so the variable has to be set before this
    // line; a value the caller has set is kept.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("peronik-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the Velmora demo installation used to try out Peronik."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("OUTPUT_DIR"),
                                 QStringLiteral("Folder of the installation; must be empty, missing, or made by peronik-demo."));
    QCommandLineOption standIn(QStringLiteral("standin"), QStringLiteral("Simulator stand-in to copy in as rx18."),
                               QStringLiteral("PATH"));
    parser.addOption(standIn);
    // process() ends the program itself for --help and for an unknown option, so the lines below
    // see only options that parsed.
    parser.process(app);

    QTextStream err(stderr);
    // No folder and two folders are both bad usage: the help goes to stderr and the exit code is
    // 2, while a failed generation gives 1.
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }

    TDemoInstallation demo(parser.positionalArguments().constFirst());
    if (parser.isSet(standIn))
        demo.SetStandIn(parser.value(standIn));
    if (!demo.Generate()) {
        err << "peronik-demo: " << demo.Error() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "peronik-demo: " << demo.FilesWritten() << " files written to " << parser.positionalArguments().constFirst()
                        << Qt::endl;
    return 0;
}
