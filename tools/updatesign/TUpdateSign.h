#pragma once

#include <QStringList>
#include <QTextStream>

// peronik-sign: key pairs for the update server, and version lists completed with their files'
// SHA-256 and signed. Arguments without the program name; exit codes 0 success, 1 failure, 2 bad usage.
int RunUpdateSign(const QStringList &arguments, QTextStream &out, QTextStream &err);
