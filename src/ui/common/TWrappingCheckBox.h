#pragma once

#include <QCheckBox>

// A check box whose caption wraps at word boundaries when its column is narrower than the caption,
// for check boxes in narrow columns whose captions a language file may make much longer. The
// box sits beside the first line; a click anywhere on the caption toggles it.
class TWrappingCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TWrappingCheckBox(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    // Where the caption starts: the box and the space after it.
    int textLeft() const;
    QRect textRect(int width) const;
    // One line's height, as the plain check box is high.
    int lineHeight() const;
};
