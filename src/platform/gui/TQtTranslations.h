#pragma once

#include <QString>

// Qt's own texts (dialog buttons, file dialogs, context menus of edit fields) in the program's
// language, from the translations Qt installs on the system.
namespace TQtTranslations {

// Loads Qt's translation for a language code of the program ("pl", "en", "cz", "hu", ...) in place of
// the one loaded before. Qt's texts stay English when the code is "en" or Qt has no translation for
// it; false then, unless the code is "en".
bool Apply(const QString &lang);

} // namespace TQtTranslations
