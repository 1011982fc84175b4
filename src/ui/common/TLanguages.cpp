#include "TLanguages.h"

#include "core/TDesktop.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "ui/settings/TStateBinder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The composite widgets whose inner parts (the edit of a spin box, the list of a combo box, the
// scroll buttons of a tab bar) are Qt's own, not widgets of the window.
bool isComposite(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object)
           || qobject_cast<const QTabBar *>(object) || qobject_cast<const QScrollBar *>(object);
}

void collectOwn(QObject *parent, QList<QObject *> &objects)
{
    for (QObject *child : parent->children()) {
        // Another window made over this one (a dialog, the advanced settings window over the main
        // window) has its own section; popup menus belong to the window that shows them.
        if (auto *widget = qobject_cast<QWidget *>(child); widget && widget->isWindow() && !qobject_cast<QMenu *>(widget))
            continue;
        objects.append(child);
        if (!isComposite(child))
            collectOwn(child, objects);
    }
}

// The objects of the window itself, in the order they were made, depth first.
QList<QObject *> ownObjects(QWidget *form)
{
    QList<QObject *> objects;
    collectOwn(form, objects);
    return objects;
}

QObject *findComponent(QWidget *form, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (QObject *object : ownObjects(form))
        if (object->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    return nullptr;
}

// The tab widget showing page as one of its tabs, with the tab's index.
QTabWidget *tabOf(QWidget *page, int &index)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    index = tabs ? tabs->indexOf(page) : -1;
    return index >= 0 ? tabs : nullptr;
}

// What a window shows as the object's caption; false when the object has none.
bool setCaption(QObject *object, const QString &value)
{
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(value);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(value);
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        group->setTitle(value);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(value);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(value);
    else if (auto *page = qobject_cast<QWidget *>(object)) {
        int index = -1;
        QTabWidget *tabs = tabOf(page, index);
        if (!tabs)
            return false;
        tabs->setTabText(index, value);
    } else
        return false;
    return true;
}

bool setText(QObject *object, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        edit->setText(value);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(object))
        plain->setPlainText(value);
    else if (auto *rich = qobject_cast<QTextEdit *>(object))
        rich->setPlainText(value);
    else if (auto *combo = qobject_cast<QComboBox *>(object); combo && combo->isEditable())
        combo->setEditText(value);
    else
        return false;
    return true;
}

// A bound list keeps its items in the settings state: it is changed there, choice kept.
bool setBoundItems(QWidget *form, QObject *object, const QStringList &items)
{
    const QList<TStateBinder *> binders = form->findChildren<TStateBinder *>();
    for (TStateBinder *binder : binders)
        if (binder->SetItems(object, items))
            return true;
    return false;
}

void setItems(QWidget *form, QObject *object, const QString &value)
{
    const QStringList items = value.split(QLatin1Char('|'));
    if (auto *combo = qobject_cast<QComboBox *>(object)) {
        if (setBoundItems(form, object, items))
            return;
        // Same count: the items keep their data and the choice; otherwise the list is made anew.
        if (combo->count() == items.size()) {
            for (int i = 0; i < items.size(); ++i)
                combo->setItemText(i, items[i]);
        } else {
            const int current = combo->currentIndex();
            combo->clear();
            combo->addItems(items);
            combo->setCurrentIndex(current < combo->count() ? current : -1);
        }
    } else if (auto *list = qobject_cast<QListWidget *>(object)) {
        if (list->count() == items.size()) {
            for (int i = 0; i < items.size(); ++i)
                list->item(i)->setText(items[i]);
        } else {
            list->clear();
            list->addItems(items);
        }
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        // A radio group: its buttons in order.
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        for (qsizetype i = 0; i < buttons.size() && i < items.size(); ++i)
            buttons[i]->setText(items[i]);
    }
}

void applyLine(QWidget *form, const TLanguageFile::TWindowLine &line)
{
    QObject *object = findComponent(form, line.Component);
    if (!object)
        return;
    if (line.Property == QLatin1String("Items.Text")) {
        setItems(form, object, line.Value);
        return;
    }
    if (line.Property == QLatin1String("Caption") && setCaption(object, line.Value))
        return;
    if (line.Property == QLatin1String("Text") && setText(object, line.Value))
        return;
    if (line.Property == QLatin1String("Hint")) {
        if (auto *action = qobject_cast<QAction *>(object))
            return action->setToolTip(line.Value);
        if (auto *widget = qobject_cast<QWidget *>(object))
            return widget->setToolTip(line.Value);
    }
    // Any other property the object has by that name; one that holds no text stays as it is.
    QString name = line.Property;
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    const QMetaObject *meta = object->metaObject();
    const int index = name.isEmpty() ? -1 : meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        throw TError(QStringLiteral("%1.%2: brak takiej właściwości").arg(object->objectName(), line.Property));
    const QMetaProperty property = meta->property(index);
    if (property.metaType() == QMetaType::fromType<QString>() && property.isWritable())
        property.write(object, line.Value);
}

// Widgets whose text is data or is set by the program as it runs, not fixed text a language file
// should carry: window name, component name, property (nullptr: all its properties).
struct TShowsData
{
    const char *Window;
    const char *Component;
    const char *Property;
};
const TShowsData kShowsData[] = {
    // The trainset's figures, the catalogue entry's facts and the weather's value.
    {"Main", "lbTrainMass", nullptr},
    {"Main", "lbTrainLength", nullptr},
    {"Main", "lbCountVehicles", nullptr},
    {"Main", "lbTrainBrutto", nullptr},
    {"Main", "lbTrack", nullptr},
    {"Main", "lbTexPhoto", nullptr},
    {"Main", "lbTexRevision", nullptr},
    {"Main", "lbTexStation", nullptr},
    {"Main", "lbTexOwner", nullptr},
    {"Main", "lbTexAuthor", nullptr},
    {"Main", "lbTexWorks", nullptr},
    {"Main", "lbModel", nullptr},
    {"Main", "lbVMax", nullptr},
    {"Main", "lbMass", nullptr},
    {"Main", "lbLength", nullptr},
    {"Main", "lbTemperature", nullptr},
    {"Main", "clCouplers", "Hint"}, // the coupling flags' sum
    // Lists filled from the installation, the display and the depot.
    {"Main", "cbModels", nullptr},
    {"Main", "lbTrains", nullptr},
    {"Main", "lbTrains2", nullptr},
    {"Main", "cbEXE", "Items.Text"},
    {"Main", "cbResolution", "Items.Text"},
    // Key names as the keyboard file writes them.
    {"Main", "cbKey1", "Items.Text"},
    {"Main", "cbKey2", "Items.Text"},
    {"Main", "cbKey3", "Items.Text"},
    // The language codes themselves: the switch reads the chosen code from the list.
    {"Main", "cbLang", "Items.Text"},
    // Composed as the program runs: the START caption says what is missing, the hint names the
    // configured web site.
    {"Main", "btnStart", "Caption"},
    {"Main", "imVelmora", "Hint"},
    {"Main", "lbVersion", nullptr},
    {"frmAbout", "lbVersion", nullptr},
};

bool showsData(const QWidget *form, const QObject *object, const QString &property)
{
    for (const TShowsData &entry : kShowsData) {
        if (form->objectName() == QLatin1String(entry.Window) && object->objectName() == QLatin1String(entry.Component)
            && (!entry.Property || property == QLatin1String(entry.Property)))
            return true;
    }
    return false;
}

// A file line holds no line break: a caption of two lines is written as one.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The tool tip Qt makes up for an action without one of its own: its text without "&" and "...".
QString derivedToolTip(const QAction *action)
{
    QString text = action->text();
    text.remove(QStringLiteral("..."));
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// The radio buttons of a group box set through its items: those of a group whose buttons have no names.
QList<QRadioButton *> radioItems(const QGroupBox *group)
{
    const QList<QRadioButton *> radios = group->findChildren<QRadioButton *>();
    for (const QRadioButton *radio : radios)
        if (!radio->objectName().isEmpty())
            return {};
    return radios;
}

bool isRadioItem(const QObject *object)
{
    if (!qobject_cast<const QRadioButton *>(object))
        return false;
    for (const QObject *p = object->parent(); p; p = p->parent())
        if (auto *group = qobject_cast<const QGroupBox *>(p))
            return !radioItems(group).isEmpty();
    return false;
}

QString joinedItems(const QStringList &items) { return items.join(QLatin1Char('|')); }

// The (property, text) pairs a language file can set on the object, with what it shows now.
QList<QPair<QString, QString>> textsOf(const QObject *object)
{
    QList<QPair<QString, QString>> texts;
    const auto add = [&texts](const char *property, const QString &value) {
        if (!value.isEmpty())
            texts.append({QLatin1String(property), oneLine(value)});
    };
    if (auto *action = qobject_cast<const QAction *>(object)) {
        if (action->isSeparator())
            return texts;
        add("Caption", action->text());
        if (action->toolTip() != derivedToolTip(action))
            add("Hint", action->toolTip());
        return texts;
    }
    auto *widget = qobject_cast<const QWidget *>(object);
    if (!widget)
        return texts;
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        add("Caption", button->text());
    else if (auto *label = qobject_cast<const QLabel *>(widget))
        add("Caption", label->text());
    else if (auto *menu = qobject_cast<const QMenu *>(widget))
        add("Caption", menu->title());
    else if (auto *group = qobject_cast<const QGroupBox *>(widget)) {
        add("Caption", group->title());
        QStringList items;
        for (const QRadioButton *radio : radioItems(group))
            items << radio->text();
        if (!items.isEmpty())
            add("Items.Text", joinedItems(items));
    } else if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        if (!items.isEmpty())
            add("Items.Text", joinedItems(items));
    } else if (auto *list = qobject_cast<const QListWidget *>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        if (!items.isEmpty())
            add("Items.Text", joinedItems(items));
    } else {
        int index = -1;
        if (QTabWidget *tabs = tabOf(const_cast<QWidget *>(widget), index))
            add("Caption", tabs->tabText(index));
    }
    add("Hint", widget->toolTip());
    return texts;
}

// The action a menu shows itself by in its parent menu: the menu's title is its caption.
bool isMenuAction(const QObject *object)
{
    auto *menu = qobject_cast<const QMenu *>(object->parent());
    return menu && menu->menuAction() == object;
}

} // namespace

namespace TLanguages {

TLanguageFile::TWindowSection WindowTexts(QWidget *form)
{
    TLanguageFile::TWindowSection section;
    section.Caption = oneLine(form->windowTitle());
    for (const QObject *object : ownObjects(form)) {
        if (object->objectName().isEmpty() || object->objectName().startsWith(QLatin1String("qt_")))
            continue;
        for (const auto &[property, value] : textsOf(object))
            if (!showsData(form, object, property))
                section.Lines.append({object->objectName(), property, value});
    }
    return section;
}

QStringList UnnamedTexts(QWidget *form)
{
    QStringList unnamed;
    for (const QObject *object : ownObjects(form)) {
        if (!object->objectName().isEmpty() || isMenuAction(object) || isRadioItem(object))
            continue;
        for (const auto &[property, value] : textsOf(object))
            unnamed << QStringLiteral("%1 %2=%3").arg(QLatin1String(object->metaObject()->className()), property, value);
    }
    return unnamed;
}

void ChangeLanguage(TUtil &util, QWidget *form, const QString &lang)
{
    LoadLabels(util, lang);
    const auto file = TLanguageFile::Open(util, lang);
    if (!file)
        return;
    const auto section = file->WindowSection(form->objectName());
    if (!section)
        return;
    form->setWindowTitle(section->Caption);
    for (const TLanguageFile::TWindowLine &line : section->Lines)
        applyLine(form, line);
}

void TranslateWindow(TUtil &util, QWidget *form, const QString &lang)
{
    try {
        ChangeLanguage(util, form, lang);
    } catch (const TError &e) {
        util.Desktop().ShowMessage(e.message());
    }
}

QStringList SharedNames(QWidget *form)
{
    QMap<QString, int> counts;
    for (const QObject *object : ownObjects(form))
        if (!object->objectName().isEmpty() && !object->objectName().startsWith(QLatin1String("qt_")))
            ++counts[object->objectName().toLower()];
    QStringList shared;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 1)
            shared << it.key();
    return shared;
}

} // namespace TLanguages
