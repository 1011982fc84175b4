/*
 * Gives out the windows that have a language file section, by component name, and keeps those it
 * builds. A request is tried against the main window, then against its child for the advanced
 * settings, then against the windows built earlier, and only then is a new one made. The map owns
 * just the windows built here; the other two are handed out without ownership.
 */
#include "ui/common/TTranslatableWindows.h"

#include "core/TUtil.h"
#include "ui/browsers/TfrmSearch.h"
#include "ui/browsers/TfrmTextureBase.h"
#include "ui/editor/TfrmRules.h"
#include "ui/editor/TfrmTexRandomizer.h"
#include "ui/main/TMain.h"
#include "ui/main/TfrmAbout.h"
#include "ui/main/TfrmUpdater.h"
#include "ui/settings/TfrmKeyboard.h"

TTranslatableWindows::TTranslatableWindows(TUtil &util, TData &data, TMain &main)
    : m_util(util), m_data(data), m_main(main)
{
}

// Defaulted here because deleting the map's windows needs the complete QWidget, which the header
// only declares.
TTranslatableWindows::~TTranslatableWindows() = default;

QStringList TTranslatableWindows::Names()
{
    // Window() needs a branch for each name in this list, or it answers nullptr for it.
    return {QStringLiteral("Main"),           QStringLiteral("frmSettingsAdv"),   QStringLiteral("frmSearch"),
            QStringLiteral("frmTextureBase"), QStringLiteral("frmKeyboard"),      QStringLiteral("frmRules"),
            QStringLiteral("frmAbout"),       QStringLiteral("frmTexRandomizer"), QStringLiteral("frmUpdater")};
}

QWidget *TTranslatableWindows::Window(const QString &name)
{
    if (name == QLatin1String("Main"))
        return &m_main;
    // The main window makes the advanced settings window when it is made, and keeps it.
    if (name == QLatin1String("frmSettingsAdv"))
        return m_main.findChild<QWidget *>(name);
    if (const auto found = m_made.find(name); found != m_made.end())
        return found->second.get();
    std::unique_ptr<QWidget> window;
    TCatalogueBrowser &catalogue = *m_main.Catalogue();
    if (name == QLatin1String("frmSearch"))
        window = std::make_unique<TfrmSearch>(m_data, catalogue);
    else if (name == QLatin1String("frmTextureBase"))
        window = std::make_unique<TfrmTextureBase>(m_util, m_data, catalogue);
    else if (name == QLatin1String("frmKeyboard"))
        window = std::make_unique<TfrmKeyboard>();
    else if (name == QLatin1String("frmRules"))
        window = std::make_unique<TfrmRules>(m_util, m_data, catalogue);
    else if (name == QLatin1String("frmAbout"))
        window = std::make_unique<TfrmAbout>(m_util.FileVersion);
    else if (name == QLatin1String("frmTexRandomizer"))
        window = std::make_unique<TfrmTexRandomizer>(m_util, m_data, catalogue);
    else if (name == QLatin1String("frmUpdater"))
        window = std::make_unique<TfrmUpdater>(m_util, m_main.Settings());
    // Leaving before the emplace keeps null entries out of m_made, so a hit in the lookup is a
    // real window.
    if (!window)
        return nullptr;
    return m_made.emplace(name, std::move(window)).first->second.get();
}
