/*
 * Console version of the desktop: messages go to standard error in the local encoding, and
 * requests needing a user return false.
 */
#include "TDesktop.h"

#include <cstdio>

void TConsoleDesktop::ShowMessage(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

bool TConsoleDesktop::Ask(const QString &text, const QString &, const QString &)
{
    ShowMessage(text);
    return false;
}

bool TConsoleDesktop::OpenInShell(const QString &) { return false; }

bool TConsoleDesktop::ExploreFolder(const QString &) { return false; }
