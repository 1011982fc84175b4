#pragma once

#include "ui/settings/TKey.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// "Wizualizacja klawiatury": the keyboard picture with the keys of a binding framed, and four buttons
// that, while held down, frame every key used with no modifier, Ctrl, Shift or both. The window
// deletes itself when closed; the main window finds the one that exists by the name "frmKeyboard".
class TfrmKeyboard : public QWidget
{
    Q_OBJECT
public:
    // The main keys of the bindings of a mode ("", "ctrl", "shift" or "ctrl+shift").
    using CombinationSource = std::function<QStringList(const QString &mode)>;

    explicit TfrmKeyboard(QWidget *parent = nullptr);

    // Where ShowCombinations takes its keys from; without a source it frames nothing.
    void SetCombinationKeys(CombinationSource source) { m_combinationKeys = std::move(source); }
    // Runs when a combination button is released, to show the selected binding again.
    void SetOnShowSelected(std::function<void()> callback) { m_onShowSelected = std::move(callback); }

    // The plain picture with the caps of these keys framed in lime; names without a cap are passed over.
    void ViewKeys(const QString &Key1, const QString &Key2, const QString &Key3);
    // Frames these keys' caps in red over the current picture: the selected binding's conflicts.
    void ViewConflicts(const QStringList &keys);
    // Frames in lime the main keys of every binding of the mode, over the current picture.
    void ShowCombinations(const QString &mode);

    // The cap of a key name, letter case ignored; the first in list order (left shift, ctrl, alt).
    const TKey *FindKeyCap(const QString &name) const;
    void MarkKey(const QString &name);
    void FrameKey(const TKey &key, const QColor &colour);

    const QList<TKey> &Keys() const { return m_keys; }

private:
    void BuildKeys();
    void AddKey(int code, const QString &name, int x, int y, int width, int height);
    void ReloadPicture();
    QPushButton *addCombinationButton(const char *name, const QString &caption, const QString &mode);

    QList<TKey> m_keys;
    QPixmap m_plain;
    QPixmap m_picture;
    QLabel *m_imKeyboard;
    CombinationSource m_combinationKeys;
    std::function<void()> m_onShowSelected;
};
