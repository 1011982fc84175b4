#pragma once

#include <QString>
#include <QStringList>

// The launcher's own options that starting a simulation needs, taken from the settings state
// with TSettings::LauncherOptions(). A plain record: the launch code reads it, tests fill it.
struct TLauncherOptions
{
    QStringList ExeItems;          // cbEXE: "Autom." first when any executable was found, then the names
    int ExeIndex = -1;             // chosen entry of cbEXE, -1 for none
    int Battery = 0;               // cbBattery: 0 "Domyślnie", 1 "Zawsze wyłączona", 2 "Zawsze włączona", -1 none
    bool CloseApp = true;          // cbCloseApp: end the launcher after a successful start
    bool IgnoreIrrelevant = false; // leave decoration trainsets out of the generated scenario
    QString Wine;                  // the launcher's "Wine" key: what starts a Windows executable; empty: "wine"
};
