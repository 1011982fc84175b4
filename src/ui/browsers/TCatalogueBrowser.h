#pragma once

#include "core/TData.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class TSettings;
struct TModel;
struct TPhysics;
struct TTexture;
struct TVehicle;
class TfrmSearch;
class TfrmTextureBase;

// The vehicle catalogue browser of the page "Magazyn": type, model and livery choice, the chosen
// entry's mini picture and its details. Its widgets are parented to the owner given.
class TCatalogueBrowser : public QObject
{
    Q_OBJECT
public:
    TCatalogueBrowser(TSettings &settings, QWidget *owner);
    ~TCatalogueBrowser() override;

    QWidget *texturesPanel() const { return m_pnlTextures; }     // pnlTextures
    QTabWidget *vehicleInfoPages() const { return m_pcVehicleInfo; } // pcVehicleInfo
    QLabel *miniPicture() const { return m_imMini; }             // imMini, the drag source
    QAction *actAddVehicle() const { return m_actAddVehicle; }
    QAction *actRemoveVehicle() const { return m_actRemoveVehicle; }
    QAction *actHideArchivalVehices() const { return m_actHideArchivalVehices; }

    // The chosen livery and the index of its model matching the chosen model item; nullptr and -1
    // without a choice.
    TTexture *Texture() const;
    int ModelIndex() const;
    // Text of the chosen model item (its mini name); empty without one.
    QString ModelName() const;
    // One picture per item of the model combo, in its order.
    const std::vector<QImage> &Images() const { return m_images; }
    // Load kinds of the vehicle last shown by ShowVehicleInCatalogue.
    QStringList LoadKinds() const { return m_loadKinds; }
    // The items of the type and model boxes, and whether archival vehicles are hidden (the rules
    // editor offers the same choice).
    QStringList TypeItems() const;
    QStringList ModelItems() const;
    bool ArchivalHidden() const { return hideArchival(); }

    void cbTypesChange();
    void cbModelsClick();
    void cbModelsChange();
    void lbTexturesClick();
    void SelectTexture(TTexture *Tex, int ModelID);
    void ShowTextureInCatalogue(TTexture *T, int i);
    void ShowVehicleInCatalogue(const TVehicle &vehicle);
    void ShowPhysicsInfo(const TPhysics *Fiz);
    void ShowTextureInfo(const TTexture &T, int i);
    QString ShowMiniPicture(const TModel &model);
    void actHideArchivalVehicesExecute();
    void actCopyTextureNameExecute();
    void actOpenTexDirExecute();
    void pmTexturesPopup();
    // imMiniMouseDown: the mini picture is dragged from the first move with the left button held.
    void imMiniMouseDown();
    // The search window and the texture base window: made on first use, shown again afterwards.
    void btnSearchClick();
    void actOpenDepoExecute();
    TfrmSearch *SearchWindow() const;           // nullptr while none is open
    TfrmTextureBase *TextureBaseWindow() const; // nullptr while none is open
    // The chosen livery used as a double click on the livery list uses it.
    void UseChosenLivery() { Q_EMIT liveryDoubleClicked(); }

    // Set by the main window: the selected trainset vehicle is shown again after a filter change.
    std::function<void()> OnReselectVehicle;
    // Set by the main window: the TypeChk of the selected trainset vehicle, empty without one.
    std::function<QString()> SelectedTypeChk;

Q_SIGNALS:
    void choiceChanged();                         // Texture() or ModelIndex() may differ
    void loadKindsChanged(const QStringList &kinds);
    // Double click on the livery list or on the mini picture (the editor reskins the unit).
    void liveryDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTexturesPanel(QWidget *owner);
    void createInfoPages(QWidget *owner);
    void syncHideArchival();
    bool hideArchival() const;
    void clearDetails();
    void startMiniDrag();

    TSettings &m_settings;
    TUtil &m_util = m_settings.Util();
    TData &m_data = TData::get(); // the store of the run, taken once when the window is made
    QWidget *m_pnlTextures = nullptr;
    QComboBox *m_cbTypes = nullptr;
    QPushButton *m_btnSearch = nullptr;
    QCheckBox *m_chHideArchivalVehicles = nullptr;
    QComboBox *m_cbModels = nullptr;
    QListWidget *m_lbTextures = nullptr;
    QLabel *m_imMini = nullptr;
    QTabWidget *m_pcVehicleInfo = nullptr;
    QLabel *m_lbModelCaption = nullptr;
    QLabel *m_lbModel = nullptr;
    QLabel *m_lbVMax = nullptr;
    QLabel *m_lbMass = nullptr;
    QLabel *m_lbLength = nullptr;
    QLabel *m_lbTexPhoto = nullptr;
    QLabel *m_lbTexRevision = nullptr;
    QLabel *m_lbTexStation = nullptr;
    QLabel *m_lbTexOwner = nullptr;
    QLabel *m_lbTexAuthor = nullptr;
    QLabel *m_lbTexWorks = nullptr;
    QMenu *m_pmTextures = nullptr;
    QAction *m_miCopyTexture = nullptr;
    QAction *m_miOpenTexDir = nullptr;
    QAction *m_actHideArchivalVehices = nullptr;
    QAction *m_actCopyTextureName = nullptr;
    QAction *m_actOpenTexDir = nullptr;
    QAction *m_actOpenDepo = nullptr;
    QAction *m_actAddVehicle = nullptr;
    QAction *m_actRemoveVehicle = nullptr;
    std::vector<QImage> m_images;
    // Model pictures read before, by path, with the file's time and size when read: a type shown again
    // reads only the files that changed since.
    struct TPicture
    {
        QDateTime Modified;
        qint64 Size = -1;
        QImage Image;
    };
    QHash<QString, TPicture> m_pictures;
    QImage picture(const QString &path);
    QStringList m_loadKinds;
    int m_texturesTag = -1; // the last clicked livery position, kept across model changes
    bool m_miniPressed = false; // left button down on imMini: the next move drags it
    QPointer<TfrmSearch> m_search;
    QPointer<TfrmTextureBase> m_textureBase;
};
