#pragma once

#include "trainsets/TTrainOperations.h"

#include <QObject>
#include <QPointer>

class QAction;
class QListWidget;
class QMenu;
class QWidget;
class TDepotLoader;
class TSettings;
class TTrainView;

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

Q_SIGNALS:
    // The selected trainset's vehicles were replaced or appended to from the depot; the editor
    // redraws what the flags name (the coupling boxes included).
    void trainsetEdited(TRefresh refresh);

private:
    struct TPrivate;
    TPrivate *d = nullptr;
};
