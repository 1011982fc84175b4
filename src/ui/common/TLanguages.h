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
} // namespace TLanguages
