/*
 * Sets up the streams and commands, then returns Run's exit code; mid(1) drops the program name.
 */
#include "TCli.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Platform::prepareStandardStreams();
    QTextStream out(stdout);
    QTextStream err(stderr);
    TCli cli;
    RegisterCommands(cli);
    return cli.Run(app.arguments().mid(1), QCoreApplication::applicationDirPath(), out, err);
}
