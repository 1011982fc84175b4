/*
 * Builds a temporary installation, loads it and drives the main window over it with simulated
 * clicks and keys. The constructor fills the folder and makes the services, then the store; Write
 * can alter files before Load reads them, and Show loads by itself when nobody has. Tree,
 * StartButton and Find look inside Main, so they need Show first. WaitUntilIdle lets pending
 * updates run between gestures and checks.
 */
#include "MainWindowFixture.h"

#include "TDemoInstallation.h"
#include "core/TData.h"
#include "core/TUtil.h"
#include "platform/Platform.h"
#include "ui/main/TMain.h"
#include "ui/main/TfrmStart.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The demo is generated once per run (slow: it syncs every file) and copied for each case.
QString demoTemplate()
{
    // Static, so the template outlives the cases and is deleted at the end of the run. A failed
    // generation is remembered too, and later cases get the empty path.
    static QTemporaryDir dir;
    static const bool generated = [] {
        TDemoInstallation demo(dir.filePath(QStringLiteral("velmora")));
        const bool ok = dir.isValid() && demo.Generate();
        if (!ok)
            qWarning("demo installation: %s", qPrintable(demo.Error()));
        return ok;
    }();
    return generated ? dir.filePath(QStringLiteral("velmora")) : QString();
}

bool copyTree(const QString &from, const QString &to)
{
    // The empty path is demoTemplate's sign of failure; QDir would take it for the current
    // directory and copy that.
    if (from.isEmpty() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        // QFile::copy refuses to overwrite, so the target must not hold these files yet.
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

MainWindowFixture::MainWindowFixture(Installation installation)
{
    if (installation == Installation::Demo) {
        Root = QDir(m_dir.path()).filePath(QStringLiteral("velmora"));
        m_valid = m_dir.isValid() && copyTree(demoTemplate(), Root);
    } else {
        Root = m_dir.path();
        m_valid = m_dir.isValid();
    }
    Platform::invalidatePathCache();
    m_util = std::make_unique<TUtil>(Root);
    m_util->SetDesktop(&Desktop);
    m_data = std::make_unique<TData>();
}

MainWindowFixture::~MainWindowFixture()
{
    // Torn down in reverse of the making: windows first, while the store and services still exist.
    Main.reset();
    TfrmStart::Destroy();
    m_data.reset();
    m_util.reset();
    Platform::invalidatePathCache();
}

QString MainWindowFixture::Path(const QString &relative) const { return QDir(Root).filePath(relative); }

bool MainWindowFixture::Write(const QString &relative, const QByteArray &bytes) const
{
    QFile file(Path(relative));
    const bool ok = QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::WriteOnly)
                    && file.write(bytes) == bytes.size();
    // Dropped on failure too, since mkpath may already have made folders.
    Platform::invalidatePathCache();
    return ok;
}

QByteArray MainWindowFixture::Read(const QString &relative) const
{
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList MainWindowFixture::Lines(const QString &relative) const
{
    // Latin-1 turns each byte into one character, so no byte is lost, but windows-1250 letters
    // appear as other signs: 0xB3 reads as "³", not "ł".
    return QString::fromLatin1(Read(relative)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void MainWindowFixture::Load(const TDataLoader::TProgress &progress)
{
    Platform::invalidatePathCache();
    TDataLoader::LoadData(m_util->Context(), *m_data, progress);
    m_loaded = true;
}

TScenario *MainWindowFixture::Scenario(const QString &file) const
{
    for (const auto &scn : m_data->Scenarios) {
        // Backslashes become slashes first, as QFileInfo does not split at them on Linux:
        // scenery\demo_ezt.scn must give demo_ezt.scn.
        const QString name = QFileInfo(QString(scn->Path).replace(u'\\', u'/')).fileName();
        if (name.compare(file, Qt::CaseInsensitive) == 0) {
            if (!scn->IsParsed())
                TScenarioReader::ParseScenario(m_util->Context(), *m_data, *scn);
            return scn.get();
        }
    }
    return nullptr;
}

TMain &MainWindowFixture::Show()
{
    if (!m_loaded)
        Load();
    Main = std::make_unique<TMain>();
    Main->SetProcessLauncher(&RunAndWait);
    Main->show();
    Main->AppActivate();
    return *Main;
}

QPushButton *MainWindowFixture::StartButton() const { return Find<QPushButton>(QStringLiteral("btnStart")); }

QTreeWidget *MainWindowFixture::Tree() const { return Find<QTreeWidget>(QStringLiteral("tvSCN")); }

bool MainWindowFixture::SelectNode(const QString &caption) const
{
    QTreeWidget *tree = Tree();
    const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    // Two nodes with the same caption fail just as none does, so the click cannot land on the
    // wrong one.
    if (found.size() != 1)
        return false;
    // A node under a closed parent has no rectangle to click, so every ancestor is opened first.
    for (QTreeWidgetItem *parent = found.first()->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree->scrollToItem(found.first());
    const QRect rect = tree->visualItemRect(found.first());
    if (!rect.isValid())
        return false;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    return tree->currentItem() == found.first();
}

bool WaitUntilIdle()
{
    QEventLoop loop;
    bool idle = false;
    // Connected after the windows' own idle handlers, so those have run when the loop ends.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
        idle = true;
        loop.quit();
    });
    // The bound of ten seconds: a loop that never gets to block ends here with idle still false.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return idle;
}

namespace Gesture {

void ClickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    // QVERIFY2 returns from this helper only; the failure is recorded, but the calling test runs
    // on.
    QVERIFY2(item, "no such row");
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

bool Choose(QComboBox *combo, int index)
{
    if (index < 0 || index >= combo->count())
        return false;
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView *view = combo->view();
    if (!view->isVisible())
        return false;
    // The list opens at the current item, so the keys walk from there: from 1 to 3 takes two Down
    // presses, from 3 to 1 two Up.
    while (view->currentIndex().row() < index)
        QTest::keyClick(view, Qt::Key_Down);
    while (view->currentIndex().row() > index)
        QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    return !view->isVisible() && combo->currentIndex() == index;
}

QMenu *ContextMenu(QWidget *widget, const QPoint &pos)
{
    QWidget *target = widget;
    if (auto *items = qobject_cast<QAbstractItemView *>(widget))
        target = items->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    // sendEvent returns only when the handler does, so the menu is found if it was opened without
    // blocking; one run with exec would hold this call until it closed.
    QApplication::sendEvent(target, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

bool ClickMenuItem(QMenu *menu, QAction *action)
{
    if (!menu->isVisible() || !menu->actions().contains(action) || !action->isVisible())
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

void CloseMenu(QMenu *menu)
{
    if (menu->isVisible())
        QTest::keyClick(menu, Qt::Key_Escape);
}

} // namespace Gesture
