#pragma once

#include "settings/TUartChoices.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TSettings;

// "UART": the serial link to an external control desk. Filled from the settings when made; the
// settings change only through "Zapisz i zamknij", closing it otherwise discards the edits.
// Used modally: TfrmUART(settings, this).exec().
class TfrmUART : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUART(TSettings &settings, QWidget *parent = nullptr);

private:
    void FormCreate();
    void btnCloseAndSaveClick();
    TUartChoices choices() const;

    TSettings &m_settings;
    QCheckBox *m_uart;
    QLineEdit *m_line;
    QLineEdit *m_tune;
    std::array<QCheckBox *, kUartFeatureCount> m_features{};
    QCheckBox *m_debug;
    QPushButton *m_closeAndSave;
};
