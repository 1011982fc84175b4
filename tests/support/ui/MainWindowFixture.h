#pragma once

#include "TestSupport.h"

#include "formats/TDataLoader.h"
#include "formats/TScenarioReader.h"
#include "ui/main/TMain.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QWidget;
class TData;
struct TScenario;
class TUtil;

// An installation in a temporary folder with the services, the data store and a fake desktop the
// window tests share, and on demand the main window. Files can be changed between construction
// and Load.
class MainWindowFixture
{
public:
    enum class Installation { Demo, Empty };

    // Demo: a copy of the demo installation (generated once per run); Empty: a folder of the test's own.
    explicit MainWindowFixture(Installation installation = Installation::Demo);
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    bool Valid() const { return m_valid; }
    QString Error() const { return QStringLiteral("the demo installation could not be made"); }

    QString Path(const QString &relative) const;
    bool Write(const QString &relative, const QByteArray &bytes) const;
    QByteArray Read(const QString &relative) const;
    QStringList Lines(const QString &relative) const; // split at CRLF, empty lines left out

    // Reads the installation into the store as the program does at start; the one place the tests load it.
    void Load(const TDataLoader::TProgress &progress = {});
    // The scenario whose file name is file, read in full.
    TScenario *Scenario(const QString &file) const;

    TUtil &Util() { return *m_util; }
    TData &Data() { return *m_data; }

    // The main window created and shown for the first time, loading the installation first if needed.
    TMain &Show();

    template <typename T> T *Find(const QString &name) const { return Main->findChild<T *>(name); }
    QPushButton *StartButton() const;
    QTreeWidget *Tree() const;
    // A click on the one node of the scenario tree with this caption.
    bool SelectNode(const QString &caption) const;

    TFakeDesktop Desktop;
    QString Root;
    std::unique_ptr<TMain> Main;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
    bool m_loaded = false;
    std::unique_ptr<TUtil> m_util;
    std::unique_ptr<TData> m_data;
};

#define REQUIRE_FIXTURE(f) QVERIFY2((f).Valid(), qPrintable((f).Error()))

// Runs the event loop until the program has handled what was pending and waits for input, so that the
// updates it makes while idle have run; false when it never comes to wait. A short timer is not enough:
// on Windows a pass of the loop that handled anything does not wait, and a timer that fell due meanwhile
// ends the loop before it ever waited.
bool WaitUntilIdle();

// What a user does with the mouse and keys, so that the widgets' own signals carry the change.
namespace Gesture {

// A left click in the middle of the row (scrolled into view first).
void ClickRow(QListWidget *list, int row);
// The item chosen in the combo box's drop-down list with the keys (F4, arrows, Enter).
bool Choose(QComboBox *combo, int index);
// A right click at pos (widget coordinates; of the viewport for item views); the menu it popped, if any.
QMenu *ContextMenu(QWidget *widget, const QPoint &pos = QPoint(5, 5));
// A click on the item of an open menu; false when the action is not a visible item of it.
bool ClickMenuItem(QMenu *menu, QAction *action);
// Closes the open menu with Escape.
void CloseMenu(QMenu *menu);

} // namespace Gesture
