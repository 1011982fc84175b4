#pragma once

#include "trainsets/TTexRandomizer.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TCatalogueBrowser;
class TData;
class TUtil;

// "Zmiana tekstur": the options of one run of the texture randomizer, shown modally before it
// runs; "Dopasuj" accepts. Made for every run, so nothing is remembered between runs. "Ustaw reguły
// losowania" opens the rules editor over the catalogue browser's choices.
class TfrmTexRandomizer : public QDialog
{
    Q_OBJECT
public:
    TfrmTexRandomizer(TUtil &util, const TData &data, const TCatalogueBrowser &catalogue, QWidget *parent = nullptr);

    // The options as the controls show them.
    TTexRandomizerOptions Options() const;

    void chRevDiffClick();
    void rbUserYearClick();
    void btnRulesClick();

private:
    TUtil &m_util;
    const TData &m_data;
    const TCatalogueBrowser &m_catalogue;

    QWidget *m_pnlEra = nullptr;
    QLabel *m_lbEra = nullptr;
    QCheckBox *m_chRevDiff = nullptr;
    QSpinBox *m_seTexAgeDiff = nullptr;
    QRadioButton *m_rbTextureRevYear = nullptr;
    QRadioButton *m_rbUserYear = nullptr;
    QSpinBox *m_seYear = nullptr;
    QCheckBox *m_chWithoutArchival = nullptr;
    QPushButton *m_btnRules = nullptr;
    QLabel *m_lbTestVersion = nullptr;
    QPushButton *m_btnOK = nullptr;
};
