#pragma once

#include "TControlId.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

// How a control holds its state.
enum class TControlKind {
    Check,  // two-state check box (or checked menu item)
    Check3, // three-state check box: ticked, unticked, undetermined
    List,   // drop-down list without typing: a position over its items, -1 for no choice
    Combo,  // editable drop-down list: a text, with the position of that text among the items
    Number, // track bar or spin box: an integer kept within its range
    Edit,   // one-line edit: a text
    Panel,  // a panel or action: only enabled and visible
};

// One control of the settings pages, the launcher's options or the advanced window.
struct TControl
{
    TCtl Id{};
    TControlKind Kind = TControlKind::Check;
    QStringList Items;
    int Position = -1;
    Qt::CheckState State = Qt::Unchecked;
    int Value = 0;
    int Minimum = 0;
    int Maximum = 0;
    QString Text;
    bool Enabled = true;
    bool Visible = true;
};

// The working state of the simulator's settings and the launcher's options, held without widgets:
// the windows bind their widgets to these controls (a widget's object name is its control's name)
// and follow controlChanged.
// Setting a control here has the side effects of a click on it (dependent controls, the ANGLE
// action, the feedback panels), whoever sets it.
class TSettingsState : public QObject
{
    Q_OBJECT
public:
    explicit TSettingsState(QObject *parent = nullptr);

    const TControl &control(TCtl id) const { return m_controls[std::size_t(id)]; }
    std::span<const TControl> controls() const { return m_controls; } // in the order of the pages

    // Check boxes. check() is true only for ticked.
    bool check(TCtl id) const;
    Qt::CheckState checkState(TCtl id) const;
    void setCheck(TCtl id, bool checked);
    void setCheckState(TCtl id, Qt::CheckState state); // two-state boxes take partial as ticked

    // Lists. A position outside the items clears the choice.
    int position(TCtl id) const;
    void setPosition(TCtl id, int position);
    QStringList items(TCtl id) const;
    QString currentText(TCtl id) const; // chosen item, or an editable list's text
    void setItems(TCtl id, const QStringList &items); // clears the choice
    void addItem(TCtl id, const QString &item);
    void removeItem(TCtl id, int index); // the choice follows its item or is cleared

    // Track bars and spin boxes.
    int value(TCtl id) const;
    void setValue(TCtl id, int value); // brought to the nearest end of the range
    int minimum(TCtl id) const;
    int maximum(TCtl id) const;
    void setRange(TCtl id, int minimum, int maximum);

    // Edits and editable lists.
    QString text(TCtl id) const;
    void setText(TCtl id, const QString &text);

    bool isEnabled(TCtl id) const;
    bool isVisible(TCtl id) const;
    void setEnabled(TCtl id, bool enabled);
    void setVisible(TCtl id, bool visible);

    // Every control of the key tables to its default; controls marked not reset keep their state.
    void SetDefaultSettings();
    // Enabled states that follow the renderer, the sound switch and the automatic resolution;
    // ticks chSkipPipeline exactly at "Uproszczony shaderowy".
    void UpdateSettingsControls();
    // Appends the display modes of at least 800 x 600 not listed yet as "width x height".
    void FillResolutions();
    void setDisplayModeSource(std::function<QList<QSize>()> source);
    // The field of view edit on losing focus: anything but an integer from 10 to 75 becomes "45".
    void CheckFieldOfView();

    // While the file's entries are applied, the rules that the boxes trigger leave chSkipPipeline
    // to the end of reading, so a later sound or resolution entry cannot undo the renderer read.
    void setApplyingFile(bool applying) { m_applyingFile = applying; }

Q_SIGNALS:
    // Any change of a control: state, items, range, enabled or visible.
    void controlChanged(TCtl id);

private:
    TControl &edit(TCtl id) { return m_controls[std::size_t(id)]; }
    void changed(TControl &control);
    void afterCheck(TControl &control, bool stateChanged);
    void afterPosition(TControl &control);
    void AngleAction(bool ticked);
    void UpdateFeedbackPanels();
    void UpdateEnabledStates();

    std::vector<TControl> m_controls;
    std::function<QList<QSize>()> m_displayModes;
    bool m_applyingFile = false;
};
