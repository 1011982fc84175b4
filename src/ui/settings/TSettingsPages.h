#pragma once

#include "settings/TControlId.h"

#include <QObject>

class QAction;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QWidget;
class TSettings;
class TStateBinder;
class TUtil;

// The pages "Ogólne", "Grafika" and "Dźwięk | Fizyka" of the settings tab: every control laid out
// with its caption and hint and bound to the settings state, the preset group, and the handlers of
// the user's own choices (renderer, tone mapping, executable, field of view, presets).
class TSettingsPages : public QObject
{
    Q_OBJECT
public:
    TSettingsPages(TUtil &util, TSettings &settings, TStateBinder &binder, QObject *parent = nullptr);

    QWidget *CreateGeneralPage(QWidget *parent);
    QWidget *CreateGraphicsPage(QWidget *parent);
    QWidget *CreateSoundPhysicsPage(QWidget *parent);

    QAction *actPreset() const { return m_actPreset; }
    QAction *actPresetSave() const { return m_actPresetSave; }
    QAction *actCOM() const { return m_actCOM; }

Q_SIGNALS:
    void bigThumbnailClicked();

private:
    QWidget *CreateGeneralColumn(QWidget *parent);
    QWidget *CreateOtherColumn(QWidget *parent);
    QWidget *CreatePresetGroup(QWidget *parent);
    void actPresetExecute();
    void actPresetSaveExecute();
    void actPresetUpdate();

    // Builders of one control with its caption, appended to a column.
    void check(QBoxLayout *column, TCtl id, const char *caption, const char *hint = nullptr);
    QLabel *caption(QBoxLayout *column, TCtl id, const char *text);
    void list(QBoxLayout *column, TCtl id, const char *label, const char *hint = nullptr);
    void slider(QGridLayout *grid, int row, TCtl id, const char *label, int ticks);

    TUtil &m_util;
    TSettings &m_settings;
    TStateBinder &m_binder;
    QAction *m_actPreset = nullptr;
    QAction *m_actPresetSave = nullptr;
    QAction *m_actCOM = nullptr;
};
