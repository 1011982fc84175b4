#pragma once

#include "settings/TControlId.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class QSpinBox;
class QWidget;
class TSettingsState;

// Keeps widgets and the settings state in step: a user's change goes into the state (which applies
// its rules), and every change of the state, whoever made it, is shown by its widgets. Showing a
// change blocks the widget's signals, so it never reaches handlers meant for the user's own choices.
class TStateBinder : public QObject
{
    Q_OBJECT
public:
    explicit TStateBinder(TSettingsState &state, QObject *parent = nullptr);

    // The widget takes its control's name, by which tests and translations find it.
    void Check(QCheckBox *box, TCtl id); // two or three states as the control has
    void List(QComboBox *combo, TCtl id); // fixed list, or editable for a text control
    void Number(QSpinBox *spin, TCtl id);
    void Number(QSlider *slider, TCtl id);
    void Edit(QLineEdit *edit, TCtl id);
    // Only enabled and visible follow the control: panels, buttons of an action, labels.
    void Follow(QWidget *widget, TCtl id, bool visibleToo = true);
    void Follow(QAction *action, TCtl id);

    void Sync(TCtl id);
    // New item texts for a bound list (a translation): they go into the state, the choice kept.
    // False when the object shows no control of this binder.
    bool SetItems(QObject *object, const QStringList &items);

private:
    struct TBound
    {
        QPointer<QObject> Object;
        bool Shows = true;   // shows the control's value, not only its enabled state
        bool Visible = true; // follows the control's visibility
    };
    void add(QObject *object, TCtl id, bool shows, bool visible);
    void show(QObject *object, TCtl id);

    TSettingsState &m_state;
    QMultiHash<int, TBound> m_bound;
};
