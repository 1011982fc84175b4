/*
 * Measures whether the texts and controls of a live window fit, and lengthens its texts beforehand
 * to imitate a wordier translation. A test would stretch the texts first and then ask for the
 * faults on every page, which resizes the window, makes each tab page current in turn and examines
 * the widgets visible there. All measuring uses the geometry of the moment, so pending layout
 * events are processed after each change. The window must be shown, because hidden widgets are
 * passed over. Texts, size and current pages stay changed afterwards.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

namespace LayoutCheck {

namespace {

// Handling one layout request can post another, as when a child's new size hint reaches its
// holder, so one pass may not be enough.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QString shown(const QString &text)
{
    // Line breaks and runs of spaces become single spaces, which keeps a fault on one line. Longer
    // texts are cut to 37 characters and three dots, 40 in all.
    QString one = text.simplified();
    return one.size() > 40 ? one.left(37) + QStringLiteral("...") : one;
}

// The widget as a fault names it: its object name, else its kind and text within the nearest named holder.
QString describe(const QWidget *w)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    else if (auto *group = qobject_cast<const QGroupBox *>(w))
        text = group->title();
    // An unnamed label "Name" on a page called pageGeneral becomes: QLabel in pageGeneral "Name".
    // FaultsOnEveryPage() tells faults apart by their text, so a change here also changes what
    // counts as a repeat.
    QString name = w->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(w->metaObject()->className());
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (!p->objectName().isEmpty()) {
                name += QStringLiteral(" in ") + p->objectName();
                break;
            }
    }
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + shown(text) + u'"';
}

// Check boxes and radio buttons count as buttons here. A button with only an icon has no text to
// cut and is left out, as are buttons placed in a scroll bar.
bool showsText(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().isEmpty() && !qobject_cast<const QScrollBar *>(w->parentWidget());
    if (auto *group = qobject_cast<const QGroupBox *>(w))
        return !group->title().isEmpty();
    return false;
}

// Input controls whose room counts as much as that of texts.
bool isInput(const QWidget *w)
{
    // Has to come first: a scroll bar is also a QAbstractSlider and would pass the last test.
    if (qobject_cast<const QScrollBar *>(w))
        return false;
    // The line edit inside a spin or combo box is part of that box.
    if (qobject_cast<const QLineEdit *>(w)
        && (qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<const QComboBox *>(w->parentWidget())))
        return false;
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSlider *>(w);
}

// Accepts null, for which the answer is false.
bool isScrollViewport(const QWidget *w)
{
    auto *area = w ? qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// Width in pixels of the widest word, which wrapping cannot break; 0 without any words. Markup is
// turned into plain text first so that tags are not measured, and the label's own font is used
// throughout, whatever the markup says.
int longestWord(const QLabel *label)
{
    QString text = label->text();
    if (Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    int widest = 0;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
    return widest;
}

// Compares a widget's actual size with what its text needs. Wrapped labels are judged by their
// words and lines, everything else by the minimum size hint.
void checkSize(const QWidget *w, const QStringList &data, QStringList &faults)
{
    const QString name = describe(w);
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (data.contains(w->objectName()))
            return;
        if (label->wordWrap()) {
            const QMargins m = label->contentsMargins();
            // The room around the text on both sides: contents margins of 4 and 4, a margin of 2
            // and a frame of 1 give 8 + 4 + 2 = 14, so a word of 90 px needs a label of 104.
            const int extra = m.left() + m.right() + 2 * label->margin() + 2 * label->frameWidth();
            if (label->width() < longestWord(label) + extra)
                faults << QStringLiteral("%1: %2 px wide, a word needs %3").arg(name).arg(label->width()).arg(longestWord(label) + extra);
            // The lines are counted at the present width, so a label that got narrower needs more
            // height.
            const int need = label->heightForWidth(label->width());
            if (label->height() < need)
                faults << QStringLiteral("%1: %2 px high, its lines need %3").arg(name).arg(label->height()).arg(need);
            return;
        }
    }
    QSize need = w->minimumSizeHint();
    // A caption that wraps needs the height of its lines at its width.
    if (w->hasHeightForWidth())
        need.setHeight(std::max(need.height(), w->heightForWidth(w->width())));
    if (w->width() < need.width() || w->height() < need.height())
        faults << QStringLiteral("%1: %2x%3, needs %4x%5")
                      .arg(name)
                      .arg(w->width())
                      .arg(w->height())
                      .arg(need.width())
                      .arg(need.height());
}

void checkTabs(const QTabBar *bar, QStringList &faults)
{
    for (int i = 0; i < bar->count(); ++i) {
        // A hidden tab has no room of its own and would be reported as too narrow.
        if (!bar->isTabVisible(i))
            continue;
        // The ampersand marks the shortcut letter and is not drawn, so "&File" is measured as
        // "File".
        const QString text = bar->tabText(i).remove(u'&');
        // A text of 50 px needs a tab of at least 56.
        const int need = bar->fontMetrics().horizontalAdvance(text) + 6;
        if (bar->tabRect(i).width() < need)
            faults << QStringLiteral("tab \"%1\" of %2: %3 px wide, needs %4")
                          .arg(shown(text), describe(bar->parentWidget() ? bar->parentWidget() : bar))
                          .arg(bar->tabRect(i).width())
                          .arg(need);
    }
}

// Every holder up to the window shows the whole widget, unless it lies on a scroll area's content.
void checkInside(const QWidget *w, const QWidget *window, QStringList &faults)
{
    // Kept in the coordinates of the holder being looked at, starting with the direct parent.
    QRect r = w->geometry();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        // What lies beyond a viewport can be scrolled to. Holders inside the scrolled content have
        // been checked by now, as the walk goes from the inside out.
        if (isScrollViewport(p))
            return;
        if (!p->rect().contains(r)) {
            faults << QStringLiteral("%1 is cut by %2 (%3,%4 %5x%6 in %7x%8)")
                          .arg(describe(w), describe(p))
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height())
                          .arg(p->width())
                          .arg(p->height());
            // Only the innermost holder that cuts the widget is reported, since outer ones would
            // repeat the same fault.
            return;
        }
        // Stops after the window itself has been checked, so a parent of the window plays no part.
        if (p == window)
            return;
        // Moves on to the next holder's coordinates: a widget at 10,5 in a holder at 100,50 lies
        // at 110,55 one level up.
        r.translate(p->pos());
    }
}

} // namespace

// Copies the text and, after each run of letters, repeats letters from the run's start. With a
// factor of 0.5 "Save" gains 2 letters and becomes "SaveSa". Extra letters are rounded up, so
// short words grow by more than their share.
QString Stretched(const QString &text, double factor)
{
    const bool rich = Qt::mightBeRichText(text);
    QString out;
    out.reserve(text.size() * 2);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // Tags and entities are copied whole, as a longer tag name would break the markup. In
        // plain text both characters go the ordinary way, so "&File" keeps its shortcut mark and
        // only "File" grows.
        if (rich && (c == u'<' || c == u'&')) {
            const QChar end = c == u'<' ? u'>' : u';';
            const qsizetype close = text.indexOf(end, i);
            // Without a closing character the rest of the text is copied unchanged.
            const qsizetype stop = close < 0 ? n : close + 1;
            out += text.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (!c.isLetter()) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i;
        // An apostrophe or digit ends the run, so "don't" grows as "don" and "t", each rounded up
        // by itself.
        while (i < n && text[i].isLetter())
            ++i;
        const QString word = text.mid(start, i - start);
        out += word;
        const auto extra = qsizetype(std::ceil(double(word.size()) * factor));
        // The remainder starts the word over when the factor is above 1: "ab" with 1.5 gains
        // "aba".
        for (qsizetype k = 0; k < extra; ++k)
            out += word[k % word.size()];
    }
    return out;
}

// Works on the texts as they are now, so a second call lengthens them again.
void StretchTexts(QWidget *window, double factor, const QStringList &data)
{
    auto fixed = [&data](const QObject *o) { return !data.contains(o->objectName()); };
    window->setWindowTitle(Stretched(window->windowTitle(), factor));
    // Actions first: tool buttons showing an action take its text from it.
    for (QAction *action : window->findChildren<QAction *>()) {
        // The search also finds actions of dialogs and popup menus below this window. Those are
        // windows of their own and are left alone; an action whose parent is no widget is changed.
        auto *owner = qobject_cast<QWidget *>(action->parent());
        if (fixed(action) && !action->isSeparator() && (!owner || owner->window() == window))
            action->setText(Stretched(action->text(), factor));
    }
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!fixed(w) || w->window() != window)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->text().isEmpty())
                label->setText(Stretched(label->text(), factor));
        } else if (auto *tool = qobject_cast<QToolButton *>(w); tool && tool->defaultAction()) {
            // Its text has already grown with the action; setting it here would stretch it twice.
            // This case must stay ahead of the general one for buttons, which a tool button would
            // match too.
            continue;
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            button->setText(Stretched(button->text(), factor));
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            group->setTitle(Stretched(group->title(), factor));
        } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, Stretched(tabs->tabText(i), factor));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, Stretched(combo->itemText(i), factor));
        }
    }
    // Lets the layouts take up the new texts, so that geometry read after the call is current.
    settle();
}

// Visits the window once as it stands, then each page of each tab widget, however deeply nested.
// The page made current last stays current.
void ForEachPage(QWidget *window, const std::function<void(const QString &)> &visit, const QStringList &skip)
{
    settle();
    // Also serves a window without tab widgets, which gets this visit only.
    visit(QStringLiteral("as shown"));
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        // The chain of pages holding this tab widget, outermost last.
        QList<QPair<QTabWidget *, QWidget *>> holders;
        bool skipped = false;
        // QTabWidget keeps its pages in a stacked widget of its own, so a page is recognised by a
        // stack as parent and a tab widget above that. The walk collects these pages from the
        // inside out.
        for (QWidget *w = tabs; w && w != window; w = w->parentWidget()) {
            auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
            auto *outer = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
            if (outer && outer->indexOf(w) >= 0) {
                holders << qMakePair(outer, w);
                // One skipped page on the way up rules out the whole tab widget inside it.
                skipped = skipped || skip.contains(w->objectName());
            }
        }
        if (skipped)
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            if (skip.contains(tabs->widget(i)->objectName()))
                continue;
            QString path;
            // Read backwards to go from the outermost page inwards: a page "Sound" inside a page
            // "Game" gives "Game / Sound". The holders are set again for each page, so a visit
            // that switches them does not disturb the next.
            for (auto it = holders.crbegin(); it != holders.crend(); ++it) {
                it->first->setCurrentWidget(it->second);
                path += it->first->tabText(it->first->indexOf(it->second)) + QStringLiteral(" / ");
            }
            tabs->setCurrentIndex(i);
            // A page just brought to the front may not have its final geometry until its events
            // are processed.
            settle();
            visit(path + tabs->tabText(i));
        }
    }
}

// Changes nothing and processes no events, so the caller must have let the layout settle.
QStringList Faults(QWidget *window, const QStringList &data)
{
    QStringList faults;
    QHash<QWidget *, QList<QWidget *>> byParent;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Widgets on pages that are not current are invisible, which is why each page needs a call
        // of its own. Widgets of other windows below this one are left out.
        if (!w->isVisible() || w->window() != window)
            continue;
        // Tab bars are neither texts nor inputs in the sense of the test below, so they are
        // handled before it.
        if (auto *bar = qobject_cast<QTabBar *>(w))
            checkTabs(bar, faults);
        const bool text = showsText(w);
        if (!text && !isInput(w))
            continue;
        // Input controls are not measured for size, only for being cut or overlapped.
        if (text)
            checkSize(w, data, faults);
        checkInside(w, window, faults);
        // Siblings share one coordinate system, so their geometries can be compared directly.
        byParent[w->parentWidget()] << w;
    }
    // Each pair is compared once. Neighbours that only touch do not intersect: one covering x 0 to
    // 49 leaves x 50 free for the next. The hash has no fixed order, so overlaps under different
    // parents may be listed in varying order.
    for (const QList<QWidget *> &siblings : std::as_const(byParent))
        for (qsizetype i = 0; i < siblings.size(); ++i)
            for (qsizetype k = i + 1; k < siblings.size(); ++k)
                if (siblings[i]->geometry().intersects(siblings[k]->geometry()))
                    faults << QStringLiteral("%1 overlaps %2").arg(describe(siblings[i]), describe(siblings[k]));
    return faults;
}

QStringList FaultsOnEveryPage(QWidget *window, QSize size, const QStringList &data, const QStringList &skip,
                              const std::function<void(const QString &)> &onPage)
{
    settle();
    QStringList faults;
    QSet<QString> seen; // a fault shown on several pages is reported once, with the first
    // The larger of the layout's wish and the minimum set on the window, taken separately for
    // width and height.
    const QSize needs = window->minimumSizeHint().expandedTo(window->minimumSize());
    // LAYOUT_DUMP=N lists the widgets whose minimum exceeds N pixels either way: where the room goes.
    if (qEnvironmentVariableIsSet("LAYOUT_DUMP"))
        for (QWidget *w : window->findChildren<QWidget *>()) {
            const QSize m = w->minimumSizeHint().expandedTo(w->minimumSize());
            // Read from the environment once per process; a value that is not a number counts as
            // 0.
            static const int limit = qEnvironmentVariableIntValue("LAYOUT_DUMP");
            if (w->window() == window && (m.width() > limit || m.height() > limit))
                qInfo("%s %s min %dx%d", w->metaObject()->className(), qPrintable(describe(w)), m.width(), m.height());
        }
    // Either direction is enough: a need of 820x600 is a fault although the height fits.
    if (needs.width() > kSmallest.width() || needs.height() > kSmallest.height())
        faults << QStringLiteral("the window needs %1x%2").arg(needs.width()).arg(needs.height());
    // An invalid size, such as a default QSize, asks for the tightest case. A minimum with a zero
    // in either direction counts as not set, and the size hint is used.
    if (!size.isValid())
        size = window->minimumSize().isEmpty() ? window->minimumSizeHint() : window->minimumSize();
    window->resize(size);
    settle();
    ForEachPage(
        window,
        [&](const QString &page) {
            // Runs before the page is examined, so what it changes is included. It has to process
            // events itself if it alters the layout.
            if (onPage)
                onPage(page);
            for (const QString &fault : Faults(window, data))
                if (!seen.contains(fault)) {
                    seen.insert(fault);
                    // The page name is not part of what is remembered, so a fault found under "as
                    // shown" is not listed again for the page it belongs to.
                    faults << page + QStringLiteral(": ") + fault;
                }
        },
        skip);
    return faults;
}

} // namespace LayoutCheck
