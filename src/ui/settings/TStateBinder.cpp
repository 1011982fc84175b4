/*
 * Keeps widgets and actions in step with the settings state in both directions. Binding a control
 * stores it under its id, fills it from the state and only then connects the signal that writes
 * the user's changes back. Each controlChanged from the state runs Sync, which refreshes every
 * object stored under that id, so a caption can follow the same id as its control. Two guards stop
 * the directions from chasing each other: Sync blocks the object's signals, and the handlers write
 * only values that differ.
 */
#include "TStateBinder.h"

#include "settings/TSettingsState.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

TStateBinder::TStateBinder(TSettingsState &state, QObject *parent) : QObject(parent), m_state(state)
{
    connect(&m_state, &TSettingsState::controlChanged, this, &TStateBinder::Sync);
}

void TStateBinder::add(QObject *object, TCtl id, bool shows, bool visible)
{
    // Only the object that shows the value gets the control's name; captions and other followers
    // keep their own.
    if (shows)
        object->setObjectName(ControlName(id));
    m_bound.insert(int(id), {object, shows, visible});
    // Refreshes everything stored under the id, including objects bound earlier.
    Sync(id);
}

void TStateBinder::Check(QCheckBox *box, TCtl id)
{
    // Set before add, because show reads isTristate to decide which value to fetch.
    box->setTristate(m_state.control(id).Kind == TControlKind::Check3);
    add(box, id, true, true);
    connect(box, &QCheckBox::stateChanged, this, [this, id](int state) {
        const auto checkState = Qt::CheckState(state);
        if (m_state.checkState(id) != checkState)
            m_state.setCheckState(id, checkState);
    });
}

void TStateBinder::List(QComboBox *combo, TCtl id)
{
    const bool editable = m_state.control(id).Kind == TControlKind::Combo;
    // Also set before add: show handles an editable box by its text and a plain list by its index.
    combo->setEditable(editable);
    add(combo, id, true, true);
    if (editable) {
        connect(combo, &QComboBox::currentTextChanged, this, [this, id](const QString &text) {
            if (m_state.text(id) != text)
                m_state.setText(id, text);
        });
    } else {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, id](int index) {
            if (m_state.position(id) != index)
                m_state.setPosition(id, index);
        });
    }
}

void TStateBinder::Number(QSpinBox *spin, TCtl id)
{
    add(spin, id, true, true);
    connect(spin, &QSpinBox::valueChanged, this, [this, id](int value) {
        if (m_state.value(id) != value)
            m_state.setValue(id, value);
    });
}

void TStateBinder::Number(QSlider *slider, TCtl id)
{
    add(slider, id, true, true);
    connect(slider, &QSlider::valueChanged, this, [this, id](int value) {
        if (m_state.value(id) != value)
            m_state.setValue(id, value);
    });
}

void TStateBinder::Edit(QLineEdit *edit, TCtl id)
{
    add(edit, id, true, true);
    // textEdited fires only for typing, not for setText, so a refresh from the state does not come
    // back here.
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString &text) {
        if (m_state.text(id) != text)
            m_state.setText(id, text);
    });
}

void TStateBinder::Follow(QWidget *widget, TCtl id, bool visibleToo) { add(widget, id, false, visibleToo); }

// An action takes the control's name and, if it is checkable, its checked state.
void TStateBinder::Follow(QAction *action, TCtl id) { add(action, id, true, true); }

void TStateBinder::Sync(TCtl id)
{
    const auto range = m_bound.equal_range(int(id));
    for (auto it = range.first; it != range.second; ++it) {
        QObject *object = it->Object;
        if (!object)
            continue;
        // Nobody hears the object's signals during the refresh, including listeners connected
        // elsewhere, such as those on an action's enabledChanged.
        const QSignalBlocker blocker(object);
        if (it->Shows)
            show(object, id);
        const bool enabled = m_state.isEnabled(id);
        const bool visible = m_state.isVisible(id);
        if (auto *action = qobject_cast<QAction *>(object)) {
            action->setEnabled(enabled);
            action->setVisible(visible);
        } else if (auto *widget = qobject_cast<QWidget *>(object)) {
            widget->setEnabled(enabled);
            // Followers bound without the visible flag are only enabled or disabled; actions are
            // shown and hidden regardless of it.
            if (it->Visible)
                widget->setHidden(!visible);
        }
    }
}

bool TStateBinder::SetItems(QObject *object, const QStringList &items)
{
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it) {
        // The map is keyed by id, so the object is found by a full search. Entries that merely
        // follow an id are passed over, since they do not own the items.
        if (it->Object != object || !it->Shows)
            continue;
        const TCtl id = TCtl(it.key());
        // Both are read before the items are replaced and the fitting one is put back after. A
        // plain list keeps its position, so entry 2 stays chosen even when its text is now
        // different.
        const int position = m_state.position(id);
        const QString text = m_state.text(id);
        m_state.setItems(id, items);
        if (m_state.control(id).Kind == TControlKind::Combo)
            m_state.setText(id, text);
        else
            m_state.setPosition(id, position);
        return true;
    }
    return false;
}

void TStateBinder::show(QObject *object, TCtl id)
{
    if (auto *box = qobject_cast<QCheckBox *>(object)) {
        box->setCheckState(box->isTristate() ? m_state.checkState(id)
                                             : (m_state.check(id) ? Qt::Checked : Qt::Unchecked));
    } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
        const QStringList items = m_state.items(id);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        // The list is rebuilt only when its entries differ. The text or index has to be set after
        // this, because refilling changes the current entry.
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        if (combo->isEditable()) {
            // Setting the same text again would move the cursor while the user is typing.
            if (combo->currentText() != m_state.text(id))
                combo->setEditText(m_state.text(id));
        } else {
            combo->setCurrentIndex(m_state.position(id));
        }
        combo->update();
    } else if (auto *spin = qobject_cast<QSpinBox *>(object)) {
        // The range comes first. With a spin box's default maximum of 99, a value of 200 would be
        // cut to 99, and the blocked signals would hide it.
        spin->setRange(m_state.minimum(id), m_state.maximum(id));
        spin->setValue(m_state.value(id));
    } else if (auto *slider = qobject_cast<QSlider *>(object)) {
        slider->setRange(m_state.minimum(id), m_state.maximum(id));
        slider->setValue(m_state.value(id));
    } else if (auto *edit = qobject_cast<QLineEdit *>(object)) {
        if (edit->text() != m_state.text(id))
            edit->setText(m_state.text(id));
    } else if (auto *action = qobject_cast<QAction *>(object)) {
        if (action->isCheckable())
            action->setChecked(m_state.check(id));
    }
}
