/*
 * Adjusts ordinary Qt lists, combo boxes and buttons by giving them another item delegate or proxy
 * style, so callers need no widget subclasses. The public functions ignore a null pointer. Qt does
 * not take ownership of a delegate or style set this way, so each one gets a parent: the list, the
 * combo box or, for the shared button style, the application.
 */
#include "ui/main/TListControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>

#include <algorithm>

namespace TListControls {

namespace {

class TToggleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Acts on the left button's release anywhere in the row, provided the item is enabled and
    // checkable; other items keep Qt's handling. The result of setData() tells the view whether
    // the event was used.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        const Qt::ItemFlags flags = index.flags();
        const bool checkable = (flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsEnabled);
        if (!checkable || !model)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
                return false;
            // A partly checked item counts as not checked, so a click makes it Checked.
            const auto state = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
            return model->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        default:
            // Presses and double clicks on the box are swallowed there, so nothing toggles twice.
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
    }
};

// Answers "no popup" for the combo box: the list drops down below it with a limited height.
class TDropDownStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Push buttons measured with a margin beside their caption: the size follows every later caption
// (a language file's) as the style's own measure does.
class TRoomyStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_PushButton && widget) {
            // With an average character 6 pixels wide the margin is 12, so a caption of 80 pixels
            // gets at least 104. The style's own width wins when it is larger.
            const int margin = widget->fontMetrics().averageCharWidth() * 2;
            size.setWidth(std::max(size.width(), contents.width() + 2 * margin));
        }
        return size;
    }
};

// One style serves all the buttons. The QPointer clears itself when the application deletes the
// style, so a later call makes a new one.
QStyle *roomyStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        // QProxyStyle takes ownership of its base, so it gets a fresh style of the same name
        // rather than the application's own object.
        style = new TRoomyStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void ToggleOnClick(QListWidget *list)
{
    if (list)
        list->setItemDelegate(new TToggleDelegate(list));
}

void RoomyButton(QAbstractButton *button)
{
    if (!button)
        return;
    button->setStyle(roomyStyle());
}

void DropDownRows(QComboBox *combo, int rows)
{
    if (!combo)
        return;
    // Qt ignores this limit in styles that ask for a popup, hence the replaced style below.
    combo->setMaxVisibleItems(rows);
    auto *style = new TDropDownStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(combo);
    combo->setStyle(style);
}

} // namespace TListControls
