#pragma once

#include "settings/TLanguageFile.h"

class QWidget;

namespace TLanguages {
// LoadLabels(lang), then the window's section of that language's file applied to form, found by the
// window's object name: its title, then the captions, hints, texts and item lists of its widgets and
// actions (object names compared without regard to case). A line naming a property the object does
// not have throws TError; the lines before it stay applied.
void ChangeLanguage(TUtil &util, QWidget *form, const QString &lang);
// ChangeLanguage for an auxiliary window being made: an error is shown to the user and the window
// stays as far as it was translated.
void TranslateWindow(TUtil &util, QWidget *form, const QString &lang);

// What the window shows now as fixed text, in the form its language file section takes: the window's
// title as the caption, then one line per component and property (Caption, Hint, Items.Text with the
// items joined by "|"), in the order the widgets were made. Widgets that show data (lists filled from
// the installation, values, the player's input) are left out, as are the widgets of other windows.
TLanguageFile::TWindowSection WindowTexts(QWidget *form);
// Widgets and actions of the window that show fixed text but have no object name, so no language
// file can reach them; each described by its class and text.
QStringList UnnamedTexts(QWidget *form);
// Object names that more than one object of the window carries (compared without regard to case):
// a language file line reaches only the first of them.
QStringList SharedNames(QWidget *form);
} // namespace TLanguages
