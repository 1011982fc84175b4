#pragma once

#include "TKeyParam.h"

#include <QList>
#include <QStringList>

#include <optional>

class TMessages;
class TUtil;

// One language file "peronik\lang-<code>.txt": replacement texts for the message table, for the
// windows and for the descriptions of the keyboard bindings, each in a section of its own.
//
// A section starts after the first line that contains its header anywhere in it and ends at the first
// line without "=". Keys are the text before the first "=", values everything after it; nothing is
// trimmed and identifiers are compared exactly, so "CAP_NO " names no message.
class TLanguageFile
{
public:
    struct TWindowLine
    {
        QString Component; // before the first "."
        QString Property;  // between that "." and the first "=" after it
        QString Value;
    };
    struct TWindowSection
    {
        QString Caption; // the line after the header, whole
        QList<TWindowLine> Lines;
    };

    explicit TLanguageFile(QStringList lines = {}) : m_lines(std::move(lines)) {}

    // The installation-relative name of a language's file.
    static QString FileName(const QString &code);
    // Where the program installed by `cmake --install` keeps the language files it ships (share/peronik
    // beside bin/); empty without an application object.
    static QString ShippedPath(const QString &code);
    // The file of a language: the installation's own, else the shipped one; nothing when neither
    // exists or it cannot be read.
    static std::optional<TLanguageFile> Open(const TUtil &util, const QString &code);

    // Gives the "[labels]" texts to the messages with those identifiers.
    void LoadLabels(TMessages &messages) const;
    // The section of the window with this component name ("[" + name); nothing when the file has
    // none or the header is its last line.
    std::optional<TWindowSection> WindowSection(const QString &component) const;
    // Gives the "<rx18_input-keyboard.ini" descriptions to the first binding of each name.
    void LoadKeyDescriptions(QList<TKeyParam> &params) const;

private:
    // Index of the first line containing header, or -1.
    qsizetype HeaderLine(const QString &header) const;
    // The key = value lines after the header line at `at`, up to the first line without "=".
    template <typename Apply>
    void ForEachPair(qsizetype at, Apply apply) const;

    QStringList m_lines;
};

// The language operations the program calls with a code: each opens the file of that code and does
// nothing when there is none.
namespace TLanguages {
void LoadLabels(TUtil &util, const QString &lang);
void ChangeIniLanguage(const TUtil &util, QList<TKeyParam> &params, const QString &lang);
} // namespace TLanguages
