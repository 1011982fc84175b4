#pragma once

#include "core/TData.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"

#include "settings/TControlId.h"
#include "trainsets/TTrainOperations.h"

#include <QObject>
#include <QPointer>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolButton;
class QWidget;
class TDepotLoader;
class TSettings;
class TTrainView;
struct TTrain;

// The depot list of the page "Magazyn" and the depot actions. Until the loader has handed the
// depot over, the store's depot belongs to the loader thread: the actions and submenus stay
// disabled and nothing here reads or changes the depot.
class TDepotView : public QObject
{
    Q_OBJECT
public:
    // Creates its widgets and actions, parented to owner. trains holds the selection state.
    TDepotView(TSettings &settings, TTrainView &trains, QWidget *owner);
    ~TDepotView() override;

    QWidget *depotPanel() const;     // lbDepot and the button of actRemoveFromDepot (tab tsDepoTrains)
    QListWidget *depotList() const;  // lbDepot
    QMenu *depotMenu() const;        // pmDepot
    QAction *actAddToDepo() const;   // its button btnAddToDepo is placed under lbTrains2 by the editor
    QAction *actRemoveFromDepot() const;
    QAction *actChangeName() const;
    QAction *actLoadDepoFromFile() const;

    // Starts the loader thread (the main window's first showing); later calls do nothing.
    void StartLoader();
    // True once the loader has handed over (LoadMagazine has run on this thread).
    bool Ready() const;

    void LoadMagazine();
    void lbDepotClick();
    void RemoveDepotTrain(int I);
    // Index in the depot of the selected lbDepot item; -1 without one.
    int SelectedDepotTrain() const;
    // The selected item of lbDepot shows the trainset's caption alone (an edit of a depot trainset).
    void RefreshSelectedCaption();

    // pmTrainsetsPopup: empties both submenus and fills them with one item per depot trainset;
    // returns false (and leaves them empty) while the depot is empty or not yet handed over.
    bool FillTrainsetSubmenus(QMenu *miReplaceTrain, QMenu *miAddTrain);

    // Closing the main window: saves the depot when a depot trainset changed since the last save.
    // False only when a needed save failed (logged as the save fault).
    bool SaveIfChanged();

    // The trainset editor's actCopyToClipboard, offered in pmDepot as miCopyToClipboard2 (hidden
    // without one).
    void setCopyToClipboardAction(QAction *action);
    // Enabled and visible states of the depot actions; runs after every change this view sees
    // (selections, hand-over, depot actions). The window may call it from its idle update too.
    void UpdateActions();
    // Before pmDepot opens (from lbDepot or from the vehicle strip): miSortBy only for a depot
    // with trainsets, miCopyToClipboard2 as its action stands.
    void pmDepotPopup();

Q_SIGNALS:
    // The selected trainset's vehicles were replaced or appended to from the depot; the editor
    // redraws what the flags name (the coupling boxes included).
    void trainsetEdited(TRefresh refresh);

private:
    void createPanel(QWidget *owner);
    void createMenu(QWidget *owner);
    // A menu item standing for an action: it follows the action's caption and state and triggers it.
    QAction *menuItem(const char *name, QAction *action);
    void bindSortItem(QAction *item);
    TCtl sortControl(const QAction *item) const;
    void sortStateChanged(TCtl id);
    void sortByClick(QAction *item);
    void handOver();
    void fillDepotList();
    void followSelection();
    QListWidget *scenarioList() const;
    TTrain *selectedScenarioTrain() const;
    QListWidgetItem *itemOfTrain(int index) const;
    bool saveDepot();
    void copyToClipboardChanged();

    void actAddToDepoExecute();
    void actRemoveFromDepotExecute();
    void actChangeNameExecute();
    void actLoadDepoFromFileExecute();
    void takeFromDepot(const TTrain *source, bool append);

    TSettings &m_settings;
    TUtil &m_util = m_settings.Util();
    TData &m_data = TData::get(); // the store of the run, taken once when the window is made
    TTrainView &m_trains;
    TDepotLoader *m_loader = nullptr;
    bool m_ready = false;
    bool m_readFailed = false; // the depot file could not be read and has not been written since
    bool m_filling = false;
    // The depot file's lines as last saved or handed over; a different depot has unsaved edits.
    QStringList m_savedLines;

    QWidget *m_panel = nullptr;
    QListWidget *m_lbDepot = nullptr;
    QToolButton *m_btnRemoveFromDepot = nullptr;
    QMenu *m_pmDepot = nullptr;
    QMenu *m_miSortBy = nullptr;
    QAction *m_actAddToDepo = nullptr;
    QAction *m_actRemoveFromDepot = nullptr;
    QAction *m_actChangeName = nullptr;
    QAction *m_actLoadDepoFromFile = nullptr;
    QAction *m_miCopyToClipboard2 = nullptr;
    QAction *m_miLoadDepoFromFile = nullptr;
    QAction *m_miChangeName = nullptr;
    QAction *m_miSortByVehicleName = nullptr;
    QAction *m_miSortByTrackName = nullptr;
    QPointer<QAction> m_actCopyToClipboard;
};
