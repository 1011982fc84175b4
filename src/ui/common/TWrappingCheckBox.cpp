/*
 * Lays out and paints a check box with a wrapped caption. Width is negotiated through the size
 * hint and heightForWidth(), and both measuring and painting go through textRect() and the same
 * flags, so the height asked for fits the text drawn.
 */
#include "TWrappingCheckBox.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {
// Shared by measuring and painting; a flag changed for only one of them would make the lines break
// differently from the height reserved.
constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

TWrappingCheckBox::TWrappingCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::CheckBox);
    // Without this flag in the size policy a layout would not ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TWrappingCheckBox::textLeft() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
           + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

int TWrappingCheckBox::lineHeight() const { return QCheckBox::sizeHint().height(); }

QRect TWrappingCheckBox::textRect(int width) const
{
    // The first line centred where the plain check box centres its single line.
    const int top = std::max(0, (lineHeight() - fontMetrics().height()) / 2);
    // The width stays at least 1 in a very narrow column, and the great height keeps the wrapped
    // text from being cut.
    return QRect(textLeft(), top, std::max(1, width - textLeft() - 2), QWIDGETSIZE_MAX / 2);
}

QSize TWrappingCheckBox::minimumSizeHint() const
{
    int widest = 0;
    // The mnemonic mark takes no room on screen, so it must not count as width.
    const QString plain = QString(text()).remove(u'&');
    for (const QString &word : plain.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    return {textLeft() + widest + 2, lineHeight()};
}

int TWrappingCheckBox::heightForWidth(int width) const
{
    const QRect r = textRect(width);
    const QRect used = fontMetrics().boundingRect(r, kFlags, text());
    return std::max(lineHeight(), used.bottom() + 3);
}

void TWrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The box beside the first line; the caption is drawn by hand, wrapped.
    option.text.clear();
    // Limited to one line, so the style centres the box there and not in the whole height.
    option.rect.setHeight(lineHeight());
    painter.drawControl(QStyle::CE_CheckBox, option);
    style()->drawItemText(&painter, textRect(width()), kFlags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(textRect(width()), kFlags, text()).adjusted(-1, 0, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TWrappingCheckBox::hitButton(const QPoint &pos) const { return rect().contains(pos); }
