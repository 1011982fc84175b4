/*
 * Swaps the application's Qt translator when the language changes. The installed one is remembered
 * between calls, so at most one is active.
 */
#include "TQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace TQtTranslations {

bool Apply(const QString &lang)
{
    static QTranslator *loaded = nullptr;
    if (loaded) {
        // The old translator goes before the new code is examined, so "en" and a failed load both
        // leave Qt's built-in English texts.
        QCoreApplication::removeTranslator(loaded);
        delete loaded;
        loaded = nullptr;
    }
    QString code = lang.trimmed().toLower();
    if (code == QLatin1String("en"))
        return true;
    if (code == QLatin1String("cz")) // the program's code for Czech
        code = QStringLiteral("cs");
    auto *translator = new QTranslator(QCoreApplication::instance());
    // "qt_<code>" gathers the translations of every Qt module installed.
    if (code.isEmpty()
        || !translator->load(QStringLiteral("qt_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    loaded = translator;
    return true;
}

} // namespace TQtTranslations
