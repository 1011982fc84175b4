#pragma once

#include <QObject>

class QAction;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;
class TSettings;
class TfrmKeyboard;
class TUtil;

// The page "Sterowanie": the keyboard bindings in a grid, the search by description, the three key
// lists that edit the selected binding, the keyboard picture and the save button. The file is read
// again on every visit of the page, so unsaved changes are dropped when the user leaves it.
class TKeyboardPage : public QObject
{
    Q_OBJECT
public:
    TKeyboardPage(TUtil &util, TSettings &settings, QObject *parent = nullptr);

    QWidget *Create(QWidget *parent);
    // The page became the active one.
    void Visit();

    void FillKeysGrid();
    void KeysGridClick();
    void RefreshKeyboardView();
    // The keyboard window when one is open.
    static TfrmKeyboard *KeyboardWindow();

private:
    void cbKeyChange(int column);
    void actSearchKeyExecute();
    void actKeyboardViewExecute();
    void actSaveKeyboardExecute();
    void UpdateActions();
    void MarkConflicts();
    int SelectedBinding() const;

    TUtil &m_util;
    TSettings &m_settings;
    QTableWidget *m_grid = nullptr;
    QComboBox *m_keys[3] = {};
    QLineEdit *m_search = nullptr;
    QAction *m_actSearchKey = nullptr;
    QAction *m_actKeyboardView = nullptr;
    QAction *m_actSaveKeyboard = nullptr;
};
