/*
 * Hands the arguments after the program name to RunUpdateSign with the console streams.
 */
#include "TUpdateSign.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunUpdateSign(app.arguments().mid(1), out, err);
}
