#pragma once

#include "core/TData.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"

#include "launch/TStartChoices.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;
class TSettings;
struct TScenarioNode;

// The scenario browser of the page "Start": the scenario tree with its archival filter, and the
// pages with the description and picture, timetable and attached documents, weather and time,
// and the scenario's problems with its optional elements. It shows the data store's scenario
// objects themselves, so the cloud cover chosen here changes the scenario at once.
class TScenarioBrowser : public QObject
{
    Q_OBJECT
public:
    // Creates its widgets, parented to owner; binds the archival filter and InitSCN to settings.
    TScenarioBrowser(TSettings &settings, QWidget *owner);
    ~TScenarioBrowser() override;

    QWidget *treePanel() const { return m_treePanel; }      // tvSCN and chHideArchival
    QTabWidget *missionsPages() const { return m_pcMissions; } // pcMissions
    QPlainTextEdit *meMission() const { return m_meMission; }
    QPlainTextEdit *meTimetable() const { return m_meTimetable; }

    TScenario *SCN() const { return m_scn; } // the scenario shown; nullptr before one
    bool ScenarioSelected() const { return SelectedScenario() != nullptr; }
    TScenario *SelectedScenario() const; // the selected node's scenario, nullptr for a group or none

    void ScenariosList();
    void ShowScenario(TScenario *scn);
    void ShowScenarioInfo(TScenario *scn);
    void ApplyScenarioWeather(TScenario *scn);
    void LoadScenarioPicture(const QString &name);
    // The tree's selection changed; the trainset list calls it with its chOnlyForDriving box to
    // have the shown scenario filled in again.
    void tvSCNChange(QObject *sender);

    // Fog position, day, temperature, time and the checked optional elements, for a start.
    TStartChoices Choices() const;

    // Fills the trainset lists for the scenario being shown (set by the main window).
    std::function<void(TScenario *)> OnFillTrains;

    // Today's date and the current time of day for the weather page; the system clock by default.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

Q_SIGNALS:
    void scenarioShown(TScenario *scn);
    // Every scenario was read again: trainset objects held elsewhere are gone.
    void scenariosReloaded();

private:
    void createTree();
    void createDescriptionPage();
    void createDetailsPage();
    void createWeatherPage();
    void createInfoPage();
    void addNodes(QTreeWidgetItem *parent, const std::vector<TScenarioNode> &nodes);
    void FillAttachments(const TScenario &scn);
    void FillOptional(const TScenario &scn);
    void UpdateInfoTab();
    void SyncHideArchival();

    void actHideArchivalExecute(bool checked);
    void actReloadScenariosExecute();
    void actOpenScenarioDirExecute();
    void actRestoreWeatherExecute();
    void actRestoreWeatherUpdate();
    void actCurrentTimeExecute();
    void cbSeasonChange(int index);
    void seDayChange(int day);
    void ConfigChange();
    void cbOvercastChange(int index);

    TSettings &m_settings;
    TUtil &m_util = m_settings.Util();
    TData &m_data = TData::get(); // the store of the run, taken once when the window is made
    QWidget *m_owner;
    TScenario *m_scn = nullptr;
    int m_infoLines = 0;
    std::function<QDateTime()> m_clock;

    QWidget *m_treePanel = nullptr;
    QTreeWidget *m_tvSCN = nullptr;
    QMenu *m_pmScenarios = nullptr;
    QAction *m_actReloadScenarios = nullptr;
    QAction *m_actOpenScenarioDir = nullptr;
    QAction *m_actHideArchival = nullptr;
    QCheckBox *m_chHideArchival = nullptr;

    QTabWidget *m_pcMissions = nullptr;
    QWidget *m_tsDescription = nullptr;
    QPlainTextEdit *m_meMission = nullptr;
    QPlainTextEdit *m_meDesc = nullptr;
    QLabel *m_imScenario = nullptr;

    QWidget *m_tsDetails = nullptr;
    QPlainTextEdit *m_meTimetable = nullptr;
    QScrollArea *m_sbAttachments = nullptr;
    QVBoxLayout *m_attachmentsLayout = nullptr;

    QWidget *m_tsWeather = nullptr;
    QTimeEdit *m_dtTime = nullptr;
    QAction *m_actCurrentTime = nullptr;
    QComboBox *m_cbSeason = nullptr;
    QSpinBox *m_seDay = nullptr;
    QSlider *m_tbTemperature = nullptr;
    QLabel *m_lbTemperature = nullptr;
    QSlider *m_tbFog = nullptr;
    QComboBox *m_cbOvercast = nullptr;
    QAction *m_actRestoreWeather = nullptr;

    QWidget *m_tsInfo = nullptr;
    QPlainTextEdit *m_meInfo = nullptr;
    QWidget *m_pnlOptional = nullptr;
    QLabel *m_lbOptional = nullptr;
    QListWidget *m_clOptional = nullptr;
};
