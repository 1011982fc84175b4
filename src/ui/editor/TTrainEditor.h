#pragma once

#include "core/TData.h"
#include "core/TUtil.h"

#include "trainsets/TEditorRules.h"
#include "trainsets/TTrainOperations.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPoint;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TCatalogueBrowser;
class TDepotView;
class TTrainView;

// The trainset editor of the page "Magazyn": the vehicle options panel, the editing actions with
// their menus, and what the strip's drag and drop and the catalogue's double clicks do. It edits
// the trainset selected in the trainset view and redraws what each operation names.
class TTrainEditor : public QObject
{
    Q_OBJECT
public:
    // owner: the main window; the actions are added to it so that their shortcuts work there.
    TTrainEditor(TTrainView &view, TCatalogueBrowser &catalogue, QWidget *owner);

    void setDepotView(TDepotView *depot);

    // pnlVehicleOptions: pcConfig, pcOtherSettings and the catalogue's pcVehicleInfo.
    QWidget *optionsPanel() const { return m_pnlVehicleOptions; }
    QMenu *trainsetsMenu() const { return m_pmTrainsets; }
    QMenu *loadMenu() const { return m_pmLoad; }

    // Values of the options panel that an added vehicle takes over, with the catalogue's choice.
    TEditorInputs Inputs() const;

    // Panel events; each does nothing while no vehicle is selected.
    void ShowVehicleOptions(const TVehicle &V);
    void ShowCoupler(int Value);
    void RefreshVehicleImage();
    void cbDriverTypeChange();
    void cbLoadTypeChange();
    void seLoadCountChange();
    void chReversedClick();
    void chRefAmbientTempClick();
    void cbBrakeActingChange();
    void cbBrakeAdjustChange();
    void cbBrakeStateChange();
    void edConditionChange(QLineEdit *edit);
    // After a release of the mouse over the coupling list (also after a key toggled an item).
    void clCouplersMouseUp(Qt::KeyboardModifiers modifiers);

    void actAddVehicleExecute();
    void actRemoveVehicleExecute();
    void actRemoveTrainExecute();
    void actCopyCouplerExecute();
    void actAutoCouplerExecute();
    void actCopyLoadExecute();
    void actCopyLoadToAllExecute();
    void actSetMaxLoadToAllExecute();
    void actRandomLoadExecute();
    void actSetNumberExecute();
    void actTrainRandomOrderExecute();
    void actTrainRandomTurnExecute();
    void actCopyToClipboardExecute();
    void actPasteFromClipboardExecute();
    void lbTexturesDblClick();
    // "Losuj tekstury": asks for the options, gives the shown scenario's trainsets new liveries and
    // shows the list again with the same row selected.
    void actRandomTexExecute();

    // Enabled and visible states of the actions; cheap, run whenever the program waits for input.
    void UpdateActions();
    // Redraws what an operation named.
    void Refresh(TRefresh refresh);

    // Prepares pmTrainsets as pmTrainsetsPopup does; false when the menu must not open.
    bool PrepareTrainsetsMenu(bool FromStrip);
    void PopupTrainsets(const QPoint &globalPos, bool FromStrip);
    void pmTrainsetsPopup();

    // The strip's drop decisions (also reached by tests without a real drag).
    bool AcceptsDrop(const TEditorRules::TDrop &drop) const;
    void DropOnStrip(const TEditorRules::TDrop &drop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions(QWidget *owner);
    QWidget *createConfigPage();
    QWidget *createBrakePage();
    QWidget *createCouplerPage();
    QWidget *createConditionPage();
    void createMenus(QWidget *owner);
    TVehicle *selectedVehicle() const;
    QStringList loadKinds() const; // the items of cbLoadType
    TVehicles *vehicles() const;
    void runOperation(const std::function<TRefresh(TTrainOperations &)> &operation);
    void setBrakes(int item, QString TVehicle::*field, QString (*code)(int));
    void showLoadCount(const TVehicle &V);
    void redrawFrame();
    void drawStrip();
    void clipboardChanged();

    TTrainView &m_view;
    TCatalogueBrowser &m_catalogue;
    QPointer<TDepotView> m_depot;
    bool m_showing = false;      // the panel is being filled from a vehicle
    bool m_fromStrip = false;    // pmTrainsets was opened from the selection frame
    bool m_clipboardHoldsTrain = false;
    Qt::KeyboardModifiers m_couplerModifiers;

    QWidget *m_pnlVehicleOptions = nullptr;
    QTabWidget *m_pcConfig = nullptr;
    QTabWidget *m_pcOtherSettings = nullptr;
    QComboBox *m_cbDriverType = nullptr;
    QComboBox *m_cbLoadType = nullptr;
    QSpinBox *m_seLoadCount = nullptr;
    QPushButton *m_btnLoadMenu = nullptr;
    QCheckBox *m_chReversed = nullptr;
    QCheckBox *m_chRefAmbientTemp = nullptr;
    QComboBox *m_cbBrakeActing = nullptr;
    QComboBox *m_cbBrakeState = nullptr;
    QComboBox *m_cbBrakeAdjust = nullptr;
    QListWidget *m_clCouplers = nullptr;
    QLineEdit *m_edSway = nullptr;
    QLineEdit *m_edFlatness = nullptr;
    QLineEdit *m_edFlatnessRand = nullptr;
    QLineEdit *m_edFlatnessProb = nullptr;

    QAction *m_actAddVehicle = nullptr;
    QAction *m_actRemoveVehicle = nullptr;
    QAction *m_actRemoveTrain = nullptr;
    QAction *m_actCopyCoupler = nullptr;
    QAction *m_actAutoCoupler = nullptr;
    QAction *m_actCopyLoad = nullptr;
    QAction *m_actCopyLoadToAll = nullptr;
    QAction *m_actSetMaxLoadToAll = nullptr;
    QAction *m_actRandomLoad = nullptr;
    QAction *m_actSetNumber = nullptr;
    QAction *m_actTrainRandomOrder = nullptr;
    QAction *m_actTrainRandomTurn = nullptr;
    QAction *m_actCopyToClipboard = nullptr;
    QAction *m_actPasteFromClipboard = nullptr;

    QMenu *m_pmTrainsets = nullptr;
    QMenu *m_pmLoad = nullptr;
    QMenu *m_miReplaceTrain = nullptr;
    QMenu *m_miAddTrain = nullptr;
    QMenu *m_miTrainSchedule = nullptr;
    QAction *m_miAddToDepo = nullptr;
    QList<QPair<QAction *, QAction *>> m_menuItems; // menu item, its action
    TUtil &m_util = TUtil::get(); // the services of the run, taken once when the window is made
    TData &m_data = TData::get();
};
