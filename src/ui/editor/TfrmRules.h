#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QComboBox;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;
class QWidget;
class TCatalogueBrowser;
class TData;
class TUtil;

// "Reguły losowania tekstur": the rules of the texture randomizer, lists of interchangeable models
// picked from the catalogue. Reads peronik\reguly.txt at every opening; "Zapisz reguły" writes it,
// closing without saving discards the changes. Comment lines of the file are kept as they are.
class TfrmRules : public QDialog
{
    Q_OBJECT
public:
    TfrmRules(TUtil &util, const TData &data, const TCatalogueBrowser &catalogue, QWidget *parent = nullptr);

    // The rules being edited, each sorted; the last one may be the empty row of a new rule.
    const QList<QStringList> &Rules() const { return m_rules; }

    void FormShow();
    void LoadRules();
    void RefreshRuleList();
    void ShowRuleButtons();
    void lbRulesClick();
    void cbTypesChange();
    void actAddExecute();
    // A click on a name button: asks, then schedules the removal (the button goes with it).
    void actButtonClickExecute();
    void TimerTimer();
    void actSaveExecute();
    void UpdateActions();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int selectedRule() const;

    TUtil &m_util;
    const TData &m_data;
    const TCatalogueBrowser &m_catalogue;
    QStringList m_comments;
    QList<QStringList> m_rules;
    QString m_ruleElement; // the name whose removal was confirmed
    bool m_shown = false;

    QListWidget *m_lbRules = nullptr;
    QWidget *m_pnlButtons = nullptr;
    QScrollArea *m_sbButtons = nullptr;
    QWidget *m_buttonsBox = nullptr;
    QComboBox *m_cbTypes = nullptr;
    QComboBox *m_cbModels = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnSave = nullptr;
    QAction *m_actAdd = nullptr;
    QAction *m_actSave = nullptr;
    QAction *m_actButtonClick = nullptr;
    QPushButton *m_clickedButton = nullptr;
    QTimer *m_timer = nullptr;
};
