#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Whether a window's layout holds its texts: what a language file with longer texts does to a
// window, and what would be cut or overlap then.
namespace LayoutCheck {

// The smallest main window; every window's minimum must fit in it.
inline constexpr QSize kSmallest{800, 666};

// A text made longer by factor as a translation would be: every word grows by that part of its
// letters (repeating its own letters, so the width grows alike). Words of markup, entities and
// texts without letters ("«", "?", numbers) stay as they are.
QString Stretched(const QString &text, double factor);

// Every fixed text of the window made longer by factor: captions of labels, buttons and group
// boxes, tab texts, items of combo boxes, action texts and the window title.
// Widgets named in `data` show data, not fixed texts, and are left as they are.
void StretchTexts(QWidget *window, double factor, const QStringList &data = {});

// Each page of every tab widget of the window made the current page in turn (the tab widgets
// holding it showing it too), calling visit with a path naming the page. Pages the window never
// shows are named in `skip` (by the page widget's object name).
void ForEachPage(QWidget *window, const std::function<void(const QString &page)> &visit,
                 const QStringList &skip = {});

// What is wrong with the visible part of the window as laid out now, one line per fault:
// - a label, button, check box, radio button or group box narrower or lower than its minimum
//   size hint (a word-wrapped label: lower than its text needs at its width, or narrower than its
//   longest word); a tab narrower than its text;
// - such a widget or an input control reaching outside a widget holding it (a scroll area's
//   content excepted: it scrolls), or overlapping a sibling.
// Widgets named in `data` may elide their text and are checked for overlap only.
QStringList Faults(QWidget *window, const QStringList &data = {});

// The faults of the window at size (and processed layout requests), for each page in turn; also a
// fault when the window's minimum size does not fit kSmallest.
QStringList FaultsOnEveryPage(QWidget *window, QSize size, const QStringList &data = {},
                              const QStringList &skip = {},
                              const std::function<void(const QString &page)> &onPage = {});

} // namespace LayoutCheck
