#pragma once

#include "update/TUpdateView.h"
#include "update/TUpdater.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class TSettings;
class TUtil;

// "Aktualizator": the small window shown while the update server is asked and newer files come,
// with the label lbUpdate and the progress bar pbProgress. It exists for one check only, has no
// owner and keeps the rest of the program from taking input while it works; closing it stops the
// transfer, which leaves the installation as it was.
class TfrmUpdater : public QDialog, public TUpdateView
{
    Q_OBJECT
public:
    TfrmUpdater(TUtil &util, const TSettings &settings);
    ~TfrmUpdater() override;

    // One check in a window of its own, freed afterwards.
    static TUpdater::TResult UpdateProgram(TUtil &util, const TSettings &settings, bool Beta, bool ReturnInfo);

    TUpdater &Updater() { return m_updater; }

    void ShowWindow() override;
    void HideWindow() override;
    void SetLabel(const QString &text) override;
    void SetProgressVisible(bool visible) override;
    void ShowProgress(int percent) override;
    void SetBusy(bool busy) override;

protected:
    void reject() override;

private:
    QLabel *m_lbUpdate;
    QProgressBar *m_pbProgress;
    TUpdater m_updater;
    bool m_busy = false;
};
