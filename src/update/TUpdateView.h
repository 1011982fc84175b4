#pragma once

#include <QString>

// What the updater shows while it works: the update window of the launcher, nothing in the
// command-line tool. The defaults show nothing.
class TUpdateView
{
public:
    virtual ~TUpdateView() = default;
    // Shows the window and lets it paint before the updater blocks again.
    virtual void ShowWindow() {}
    virtual void HideWindow() {}
    virtual void SetLabel(const QString &text) { Q_UNUSED(text); }
    virtual void SetProgressVisible(bool visible) { Q_UNUSED(visible); }
    // The current transfer's percentage.
    virtual void ShowProgress(int percent) { Q_UNUSED(percent); }
    // The hourglass over the program's windows while files are downloaded.
    virtual void SetBusy(bool busy) { Q_UNUSED(busy); }
};
