#pragma once

#include <QDialog>

class QLabel;

// "O programie": the program's name, version, change log and credits.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    TfrmAbout(const QString &version, QWidget *parent = nullptr);

    QLabel *lbVersion() const { return m_version; }

private:
    QLabel *m_version;
};
