#pragma once

#include "settings/TLanguageFile.h"

#include <QList>
#include <QStringList>

class TMessages;

// The text of language files made from what the program shows.
namespace TLangDump {

struct TNamedSection
{
    QString Name; // the window's component name
    TLanguageFile::TWindowSection Section;
};

// A window's section as a language file holds it: "[" + name + "]", the caption, the component lines.
QStringList SectionLines(const TNamedSection &window);
// The "[labels]" section of the message table as it stands (identifiers filled by FillLangLabels).
QStringList LabelLines(TMessages &messages);
// lines of an existing language file with the sections of these windows replaced by windows (put
// after everything else the file holds, each behind a blank line); its other sections stay as they are.
QStringList ReplaceWindowSections(const QStringList &lines, const QList<TNamedSection> &windows);
// text with every word longer by percent of its letters (repeating its first letters), blanks,
// punctuation, "|", "%s"-style placeholders and markup left as they are: for checking layouts with
// longer translations.
QString Stretch(const QString &text, int percent);
// The file's bytes: UTF-8 with a byte-order mark, lines ended by carriage return and line feed.
QByteArray FileBytes(const QStringList &lines);

} // namespace TLangDump
