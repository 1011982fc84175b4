#pragma once

#include "core/TData.h"
#include "core/TUtil.h"

#include "core/Types.h"
#include "launch/TSimulatorLauncher.h"
#include "launch/TStartRequest.h"
#include "settings/TSettings.h"
#include "settings/TUpdateChecker.h"

#include <QWidget>

class QAction;
class TKeyboardPage;
class TSettingsPages;
class TStateBinder;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TCatalogueBrowser;
class TDepotView;
class TTrainEditor;
class TScenarioBrowser;
class TTrainView;
struct TScenario;
struct TTexture;
struct TTrain;

// The main window: the menu strip, the pages, the trainset strip and the START button. The
// scenario browser and the trainset view fill the page "Start"; the window composes them and keeps
// the frame's own state.
class TMain : public QWidget, private TUpdateChecker
{
    Q_OBJECT
public:
    // automaticUpdateCheck: reading the launcher's settings may ask the update server (the program
    // does; tests that do not test updates stay off the network).
    explicit TMain(QWidget *parent = nullptr, bool automaticUpdateCheck = false);
    ~TMain() override;

    // The steps of the window's life, public so that tests can follow them. FormShow runs once, at
    // the first showing; FormDestroy once, at the latest from the destructor.
    void FormShow();
    void FormClose();
    void FormDestroy();

    TSettings &Settings() { return m_settings; }
    TScenarioBrowser *Browser() const { return m_browser; }
    TTrainView *TrainView() const { return m_trainView; }
    TCatalogueBrowser *Catalogue() const { return m_catalogue; }
    TTrainEditor *Editor() const { return m_editor; }
    TDepotView *Depot() const { return m_depot; }
    // Shows a catalogue entry with its model in the catalogue browser of the page "Magazyn".
    void SelectTexture(TTexture *Tex, int ModelID);

    // Selection state kept by the scenario browser and the trainset view.
    TScenario *SCN() const;
    TSelectedList SelList() const;
    int SelTrain() const;
    int SelVehicle() const;
    TTrain *Train() const;
    int MiniFactor() const { return m_miniFactor; }

    void ShowPage(int Value);
    // Switch between the tabs "Składy na scenerii" and "Składy w magazynie" of the page "Magazyn".
    void pcTrainsChange();
    void ScenariosList();

    // START: caption and enabled state from the current choices; the idle loop runs it too.
    void actStartUpdate();
    void actStartExecute();
    void actStartWithoutSaveSettingsExecute();
    void pmStartPopup();
    // 1 while Ctrl was held at the last mouse move over the window or the button, else 0.
    int StartTag() const { return m_startTag; }
    // How the simulator is started; tests run the stand-in synchronously.
    void SetProcessLauncher(TSimulatorLauncher::TStartProcess startProcess) { m_startProcess = std::move(startProcess); }
    // What the last start did (empty before one).
    const TSimulatorLauncher::TResult &LastStart() const { return m_lastStart; }

    void pmHelpPopup();
    void miOpenHelpClick();
    void cbLangChange();
    void cbLangDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    void cbBigThumbnailClick();
    void lbVersionClick();
    void actAboutExecute();
    void imFacebookClick();
    void imVelmoraClick();
    // "Aktualizuj peronik": the channel the update interval chooses; the right button asks the beta channel.
    void actCheckUpdateExecute();

    void AppActivate();
    void AppDeactivate();

    // The two web addresses, from peronik\peronik.ini when set there.
    QString FacebookUrl() const { return m_facebookUrl; }
    QString WebsiteUrl() const { return m_websiteUrl; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void CreateActions();
    QWidget *CreateMenuStrip();
    QWidget *CreateStartPage();
    QWidget *CreateMagazinePage();
    QWidget *CreateSettingsPage();
    void SetStartTag(bool ctrlHeld);
    void StartSimulation(bool WithSave);
    // What START would start now; the page's choices are read only when starting.
    TStartRequest startRequest() const;
    // The strip's height and picture scale; the window grows or shrinks with the strip when asked.
    void ApplyThumbnailSize(bool resizeWindow);
    // First showing: the remembered place within the screen, or centred on it.
    void PlaceWindow();
    QWidget *page(int index) const;
    void UpdateProgram(bool Beta, bool ReturnInfo) override;

    TUtil &m_util = TUtil::get(); // the services of the run, taken once when the window is made
    TData &m_data = TData::get();
    TSettings m_settings{m_util};
    TStateBinder *m_binder = nullptr;
    TSettingsPages *m_settingsPages = nullptr;
    TKeyboardPage *m_keyboardPage = nullptr;
    TScenarioBrowser *m_browser = nullptr;
    TTrainView *m_trainView = nullptr;
    TCatalogueBrowser *m_catalogue = nullptr;
    TTrainEditor *m_editor = nullptr;
    TDepotView *m_depot = nullptr;
    QTabWidget *m_pcTrains = nullptr;
    int m_miniFactor = 1;
    int m_startTag = 0;
    bool m_appActive = true;
    bool m_shown = false;
    bool m_destroyed = false;
    bool m_checkingSettings = false;
    bool m_automaticUpdateCheck = false;
    QString m_facebookUrl;
    QString m_websiteUrl;
    TSimulatorLauncher::TStartProcess m_startProcess;
    TSimulatorLauncher::TResult m_lastStart;

    QAction *m_actScenarios = nullptr;
    QAction *m_actDepo = nullptr;
    QAction *m_actSettings = nullptr;
    QAction *m_actAbout = nullptr;
    QAction *m_actStart = nullptr;
    QAction *m_actStartWithoutSaveSettings = nullptr;
    QAction *m_actDefaultSettings = nullptr;
    QAction *m_actCheckUpdate = nullptr;

    QToolButton *m_btnScenarios = nullptr;
    QToolButton *m_btnDepot = nullptr;
    QToolButton *m_btnSettings = nullptr;
    QToolButton *m_btnHelp = nullptr;
    QMenu *m_pmHelp = nullptr;
    QMenu *m_miInstructions = nullptr;
    QLabel *m_lbVersionCaption = nullptr;
    QLabel *m_lbVersion = nullptr;
    QComboBox *m_cbLang = nullptr;
    QLabel *m_imFacebook = nullptr;
    QLabel *m_imVelmora = nullptr;
    QTabWidget *m_pages = nullptr;
    QTabWidget *m_pcSettings = nullptr;
    QPushButton *m_btnCheckUpdate = nullptr;
    QWidget *m_pnlInfoTrain = nullptr;
    QScrollArea *m_sbTrain = nullptr;
    QPushButton *m_btnStart = nullptr;
    QMenu *m_pmStart = nullptr;
};
