/*
 * Gives the updater a window to report to. UpdateProgram creates the dialog on the stack and runs
 * the check; the updater it holds gets the dialog as its view and drives it through the overridden
 * methods. Closing the window aborts the transfer, and the dialog goes away when the check
 * returns.
 */
#include "ui/main/TfrmUpdater.h"

#include "core/TUtil.h"
#include "ui/common/TLanguages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmUpdater::TfrmUpdater(TUtil &util, const TSettings &settings)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_updater(util, settings, *this)
{
    setObjectName(QStringLiteral("frmUpdater"));
    setWindowTitle(QStringLiteral("Aktualizator"));
    setWindowModality(Qt::ApplicationModal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    // The window takes the size its texts need, so longer translations fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_lbUpdate = new QLabel(QStringLiteral("Sprawdzam aktualizacje..."), this);
    m_lbUpdate->setObjectName(QStringLiteral("lbUpdate"));
    m_lbUpdate->setAlignment(Qt::AlignCenter);
    m_lbUpdate->setMinimumWidth(269);
    layout->addWidget(m_lbUpdate);
    m_pbProgress = new QProgressBar(this);
    m_pbProgress->setObjectName(QStringLiteral("pbProgress"));
    m_pbProgress->setRange(0, 100);
    m_pbProgress->setValue(0);
    m_pbProgress->hide();
    layout->addWidget(m_pbProgress);
}

// Gives the normal cursor back if the check ended while still marked busy.
TfrmUpdater::~TfrmUpdater() { SetBusy(false); }

TUpdater::TResult TfrmUpdater::UpdateProgram(TUtil &util, const TSettings &settings, bool Beta, bool ReturnInfo)
{
    TfrmUpdater window(util, settings);
    // The texts are written in Polish, so other languages are put in here, before the window can
    // appear.
    if (util.Lang != QLatin1String("pl"))
        TLanguages::TranslateWindow(util, &window, util.Lang);
    return window.m_updater.CheckUpdate(Beta, ReturnInfo);
}

void TfrmUpdater::ShowWindow()
{
    if (!isVisible()) {
        // The size must be settled first, because centring subtracts half of it from the middle of
        // the screen.
        adjustSize();
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    // Painted now: the updater blocks until its next transfer runs the event loop again.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmUpdater::HideWindow() { hide(); }

void TfrmUpdater::SetLabel(const QString &text) { m_lbUpdate->setText(text); }

void TfrmUpdater::SetProgressVisible(bool visible)
{
    // Starts from zero whether shown or hidden, so a new transfer does not open with the last
    // one's percentage.
    m_pbProgress->setValue(0);
    m_pbProgress->setVisible(visible);
}

void TfrmUpdater::ShowProgress(int percent) { m_pbProgress->setValue(percent); }

void TfrmUpdater::SetBusy(bool busy)
{
    // Qt stacks override cursors, so one restore must match one set; repeated calls with the same
    // state are dropped here.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Replaces the inherited reject without calling it, so Esc or the close button does not hide the
// window at once.
void TfrmUpdater::reject()
{
    // The check ends by itself once the transfer has stopped; the window goes with it.
    m_updater.Downloader().Abort();
}
