#pragma once

#include "core/TData.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"

#include "core/Types.h"
#include "settings/TControlId.h"
#include "trainsets/TTrainListing.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QGridLayout;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;
class QWidget;
class TScenarioBrowser;
class TSettings;
class TVehicleStrip;
struct TScenario;
struct TTrain;

// The trainsets of the shown scenario: the list with its two filters, the details of the selected
// trainset (mission, timetable, summary, starting track) and the vehicle strip. It keeps the
// selection state SelList, SelTrain and SelVehicle; Train() is the store's own trainset object.
class TTrainView : public QObject
{
    Q_OBJECT
public:
    // Creates its widgets, parented to owner; binds the two filters to the settings state.
    TTrainView(TSettings &settings, QWidget *owner);
    ~TTrainView() override;

    // Caption "SKŁADY NA SCENERII", lbTrains and the button of actRandomTex (page "Start").
    QWidget *trainListPanel() const { return m_trainListPanel; }
    // chOnlyForDriving and chShowAI above lbTrains2 (tab "Składy na scenerii" of the page "Magazyn").
    QWidget *scenarioTrainsPanel() const { return m_scnTrainsPanel; }
    QListWidget *trainList2() const { return m_lbTrains2; }
    QWidget *infoPanel() const { return m_pnlInfoTrain; } // pnlInfoTrain
    QScrollArea *strip() const;                          // sbTrain
    TVehicleStrip *vehicleStrip() const;
    QListWidget *trainList() const { return m_lbTrains; }
    QAction *actRandomTex() const { return m_actRandomTex; }

    void setMissionMemos(QPlainTextEdit *meMission, QPlainTextEdit *meTimetable);
    void setScenarioBrowser(TScenarioBrowser *browser);

    // Set by the main window: true while the page "Start" is shown (lbTrains leads then).
    std::function<bool()> StartPageActive;
    // Set by the main window: the caption of the selected depot trainset after an edit.
    std::function<void()> RefreshDepotCaption;

    void FillTrainList(TScenario *scn);
    void lbTrainsClick();
    void chOnlyForDrivingClick();
    void ShowTrain();
    void DrawStrip(TTrain *train);
    void ClearStrip();
    // Selects the vehicle of a strip picture (or of the frame when fromFrame).
    void SelectStripVehicle(int vehicle, bool Sync, bool fromFrame = false);
    void ShowTrainSummary();
    void RefreshTrainCaption();
    void SelectNone();

    void setMiniFactor(int factor); // 1 or 2 (big thumbnails)
    int MiniFactor() const;

    TScenario *SCN() const { return m_scn; } // the scenario whose trainsets are listed
    TSelectedList SelList() const { return m_selList; }
    void setSelList(TSelectedList list) { m_selList = list; }
    int SelTrain() const { return m_selTrain; }
    void setSelTrain(int train) { m_selTrain = train; }
    int SelVehicle() const { return m_selVehicle; }
    // After an edit the operations name the vehicle to select; the strip is drawn by the caller.
    void setSelVehicle(int vehicle) { m_selVehicle = vehicle; }
    // The selected trainset of the list named by SelList; nullptr without one.
    TTrain *Train() const;

Q_SIGNALS:
    void selectionChanged();
    // A vehicle was selected on the strip; with sync the catalogue browser follows it.
    void vehicleSelected(int vehicle, bool sync);
    // Right button on the selection frame (the trainset menu opens there).
    void frameMenuRequested(const QPoint &globalPos);
    // Right button on lbTrains or lbTrains2.
    void trainsMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The starting track beside the figures, or below them when the row is too narrow for it.
    void ArrangeInfoPanel();
    void createTrainListPanel(QWidget *owner);
    void createScenarioTrainsPanel(QWidget *owner);
    void connectTrainList(QListWidget *list);
    void selectRow(QListWidget *list, int row);
    void createInfoPanel(QWidget *owner);
    void bindFilter(QCheckBox *box, TCtl id);
    void filterChanged(TCtl id);
    void ClearTrainDetails();
    void ShowSummaryTexts(const TTrainSummaryTexts &texts);
    void ShowMission(const TTrain &train);
    void onFrameClicked(int vehicle, Qt::MouseButton button, const QPoint &globalPos);

    TSettings &m_settings;
    TUtil &m_util = m_settings.Util();
    TData &m_data = TData::get(); // the store of the run, taken once when the window is made
    QPointer<TScenarioBrowser> m_browser;
    QPointer<QPlainTextEdit> m_meMission;
    QPointer<QPlainTextEdit> m_meTimetable;

    TScenario *m_scn = nullptr;
    TSelectedList m_selList = slSCN;
    int m_selTrain = -1;
    int m_selVehicle = -1;
    bool m_filling = false;
    bool m_onlyForDriving = true;
    bool m_showAI = false;

    QWidget *m_trainListPanel = nullptr;
    QLabel *m_lbTrainsCaption = nullptr;
    QAction *m_actRandomTex = nullptr;
    QToolButton *m_btnRandomTex = nullptr;
    QListWidget *m_lbTrains = nullptr;
    QWidget *m_scnTrainsPanel = nullptr;
    QListWidget *m_lbTrains2 = nullptr;
    QCheckBox *m_chOnlyForDriving = nullptr;
    QCheckBox *m_chShowAI = nullptr;

    QWidget *m_pnlInfoTrain = nullptr;
    QGridLayout *m_infoGrid = nullptr;
    QWidget *m_infoFigures = nullptr;
    QWidget *m_infoTrack = nullptr;
    QLabel *m_lbTrainMass = nullptr;
    QLabel *m_lbTrainLength = nullptr;
    QLabel *m_lbCountVehicles = nullptr;
    QLabel *m_lbTrainBrutto = nullptr;
    QLabel *m_lbTrack = nullptr;

    QPointer<TVehicleStrip> m_sbTrain;
};
