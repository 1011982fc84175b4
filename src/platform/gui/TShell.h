#pragma once

#include <QString>

// Files, folders and web addresses handed to the system's shell, which opens each with the program
// associated with it (ShellWin.cpp: the Windows shell itself; ShellQt.cpp: Qt's desktop services). Both
// return at once; false when nothing could be opened.
namespace TShell {

// A file or a web address ("https://..."), with the verb "open".
bool Open(const QString &pathOrUrl);
// A folder, in the file manager.
bool Explore(const QString &folder);

} // namespace TShell
