#include "TLanguages.h"

#include "core/TDesktop.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "ui/settings/TStateBinder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

QObject *findComponent(QWidget *form, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const QList<QObject *> objects = form->findChildren<QObject *>();
    for (QObject *object : objects)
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

} // namespace

namespace TLanguages {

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

} // namespace TLanguages
