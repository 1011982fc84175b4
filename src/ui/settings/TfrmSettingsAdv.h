#pragma once

#include "core/TData.h"
#include "core/TUtil.h"
#include "settings/TControlId.h"
#include "settings/TSettings.h"
#include "trainsets/TBulkAdd.h"

#include <QDialog>
#include <QList>

#include <functional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class TMain;
class TStateBinder;

// "Ustawienia zaawansowane": the launcher's log as it grows, the rarely changed keys of rx18.ini,
// the option that leaves decoration trainsets out, and three bulk tools for the trainset selected
// in the main window. Made once with the main window and only hidden when closed.
class TfrmSettingsAdv : public QDialog
{
    Q_OBJECT
public:
    // main: the window whose selected trainset, catalogue list and editor the tools work with; it
    // is also the parent, so this window lives as long as it does.
    TfrmSettingsAdv(TUtil &util, TData &data, TSettings &settings, TMain &main);

    // Shows this window when the right mouse button is pressed on button.
    void ShowOnRightPress(QAbstractButton *button);

    // The number of logical processors, 0 or less when the system cannot tell.
    std::function<int()> ProcessorCount;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The size stays fixed, at the designed size or larger where the pages' texts need more.
    bool event(QEvent *event) override;

private:
    QWidget *CreateLogPage();
    QWidget *CreateSettingsPage();
    QWidget *CreateToolsPage();
    QCheckBox *CreateCheck(QWidget *parent, TCtl id, const QString &caption);

    void FormShow();
    void FormHide();
    void RefreshLog();
    void btnClearLogClick();
    void chIgnoreIrrevelantClick(bool checked);
    void UpdateActions();
    void actRemoveAllTrainsExecute();
    void AddVehicles(TBulkAdd::TKind kind);

    TUtil &m_util;
    TData &m_data;
    TSettings &m_settings;
    TMain &m_main;
    TStateBinder *m_binder;

    QTabWidget *m_pcAdv = nullptr;
    QPlainTextEdit *m_meLog = nullptr;
    QPushButton *m_btnClearLog = nullptr;
    QCheckBox *m_chIgnoreIrrevelant = nullptr;
    QTimer *m_timer = nullptr;
    QAction *m_actRemoveAllTrains = nullptr;
    QAction *m_actAddVehiclesCategory = nullptr;
    QAction *m_actAddVehiclesMMD = nullptr;
};
