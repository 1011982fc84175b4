#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The splash window shown while the data is loaded; the main window's first showing destroys it.
class TfrmStart : public QWidget
{
    Q_OBJECT
public:
    // The single splash window, created on first use.
    static TfrmStart *GetInstance();
    // The splash window when it exists, else nullptr.
    static TfrmStart *Instance();
    // Reports a stage: caption, one step of the bar and an immediate repaint. Does nothing once
    // the splash window is gone.
    static void UpdateLabel(const QString &aCaption);
    static void Destroy();

    ~TfrmStart() override;

    QLabel *Image1() const { return m_image; }
    QProgressBar *pbProgress() const { return m_progress; }
    QLabel *lbProgress() const { return m_label; }

private:
    TfrmStart();
    void Update(const QString &aCaption);

    QLabel *m_image;
    QProgressBar *m_progress;
    QLabel *m_label;
};
