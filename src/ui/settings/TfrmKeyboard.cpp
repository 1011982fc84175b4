/*
 * Shows a keyboard picture and frames the caps of chosen keys on it. BuildKeys fills the table of
 * caps, from which the constructor draws one clean picture; ReloadPicture copies that picture into
 * a working one, and FrameKey paints on the working copy and hands it to the label. A frame is
 * therefore never erased singly: going back to the clean picture removes them all. ViewKeys starts
 * from the clean picture, while ViewConflicts and ShowCombinations add to what is there, so
 * conflicts have to be shown after the keys of the binding.
 */
#include "ui/settings/TfrmKeyboard.h"

#include "ui/main/TWindowPlacement.h"
#include "ui/settings/TKeyboardPicture.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The keyboard picture scaled to the room it has, its proportions kept: the caps' rectangles stay
// in the picture's own pixels (the label's pixmap), only the showing is smaller or larger.
class TScaledPicture : public QLabel
{
public:
    using QLabel::QLabel;

    // Both hints come from the drawing's fixed size, not from the pixmap or the present scale, so
    // the layout gets the same answer however the window is resized.
    QSize sizeHint() const override { return TKeyboardPicture::Size(); }
    // Half size still shows every cap's name.
    QSize minimumSizeHint() const override { return TKeyboardPicture::Size() / 2; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Multiplying before dividing matters with whole numbers: for a picture of 1000 by 300, a
        // width of 500 gives 500 * 300 / 1000 = 150, while 300 / 1000 taken first would give 0.
        const QSize full = TKeyboardPicture::Size();
        return width * full.height() / full.width();
    }

protected:
    // Replaces the label's own painting, which would draw the pixmap unscaled, or stretched out of
    // proportion with scaled contents on. The pixmap itself is not changed, so frames are always
    // painted at full size.
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap picture = pixmap();
        if (picture.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The largest rectangle of the picture's proportions that fits the label: a 1000 by 300
        // picture in a label of 500 by 400 becomes 500 by 150, and centring leaves about 125
        // pixels free above and below.
        QRect target(QPoint(), picture.size().scaled(size(), Qt::KeepAspectRatio));
        target.moveCenter(rect().center());
        painter.drawPixmap(target, picture);
    }
};

} // namespace

// With CustomizeWindowHint the title bar gets just the parts listed here, so there is no maximise
// button. The Window flag keeps it a separate window although it has a parent.
TfrmKeyboard::TfrmKeyboard(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmKeyboard"));
    setWindowTitle(QStringLiteral("Wizualizacja klawiatury"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The keys have to exist before the picture is drawn from them. Nothing paints on m_plain
    // afterwards; it is the source each ReloadPicture copies from.
    BuildKeys();
    m_plain = TKeyboardPicture::Draw(m_keys);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(4);
    m_imKeyboard = new TScaledPicture(this);
    m_imKeyboard->setObjectName(QStringLiteral("imKeyboard"));
    QSizePolicy scaled(QSizePolicy::Preferred, QSizePolicy::Preferred);
    scaled.setHeightForWidth(true);
    m_imKeyboard->setSizePolicy(scaled);
    // The stretch of 1 gives spare height to the picture, while the row of buttons, added without
    // stretch, keeps to what it needs.
    layout->addWidget(m_imKeyboard, 1);
    ReloadPicture();

    auto *group = new QGroupBox(QStringLiteral("Zobacz wykorzystane kombinacje"), this);
    group->setObjectName(QStringLiteral("gbCombinations"));
    auto *buttons = new QHBoxLayout(group);
    buttons->setContentsMargins(8, 4, 8, 6);
    buttons->addWidget(addCombinationButton("btnKeyPlain", QStringLiteral("Zwykłe"), QString()));
    buttons->addWidget(addCombinationButton("btnKeyCTRL", QStringLiteral("Ctrl"), QStringLiteral("ctrl")));
    buttons->addWidget(addCombinationButton("btnKeySHIFT", QStringLiteral("Shift"), QStringLiteral("shift")));
    buttons->addWidget(
        addCombinationButton("btnKeyCTRLSHIFT", QStringLiteral("Ctrl + Shift"), QStringLiteral("ctrl+shift")));
    buttons->addStretch();
    group->setMinimumHeight(58); // as designed under the full-size picture
    auto *groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(8, 0, 8, 0);
    groupRow->addWidget(group);
    layout->addLayout(groupRow);

    // The picture at its own size where the screen is wide enough, else as wide as the screen
    // allows, its height in proportion.
    const QSize full = TKeyboardPicture::Size();
    const QRect available = TWindowPlacement::AvailableArea(this);
    const int frame = 16; // the window frame's sides, before the window manager says
    int width = full.width();
    // With a full width of 1000, a screen 800 wide gives 800 - 16 = 784. A very narrow screen
    // still gets the window's minimum width, which the row of buttons also determines, and an
    // unknown screen area leaves the full width.
    if (available.isValid())
        width = std::clamp(available.width() - frame, minimumSizeHint().width(), full.width());
    // What the window needs besides the picture: the layout's minimum less the picture's share.
    // With the group at its minimum of 58, the spacing of 4 and the bottom margin of 6 this is 68,
    // added to the height that suits the chosen width.
    const int below = layout->minimumSize().height() - m_imKeyboard->minimumSizeHint().height();
    resize(width, m_imKeyboard->heightForWidth(width) + below);

    TWindowPlacement::Watch(this);
}

// The buttons act while held: down shows the mode's keys, up the selected binding again.
QPushButton *TfrmKeyboard::addCombinationButton(const char *name, const QString &caption, const QString &mode)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(120);
    button->setAutoDefault(false);
    // The mode is captured by value, since the parameter is a reference that is gone by the time
    // the button is pressed. Reloading first removes the binding's frames, so that only the mode's
    // keys stay framed.
    connect(button, &QPushButton::pressed, this, [this, mode] {
        ReloadPicture();
        ShowCombinations(mode);
    });
    // Qt also emits released when the pointer is dragged off a held button, so the mode's frames
    // go then too. The reload stands outside the condition: without a callback the picture is left
    // clean.
    connect(button, &QPushButton::released, this, [this] {
        ReloadPicture();
        if (m_onShowSelected)
            m_onShowSelected();
    });
    return button;
}

// Pixmaps share their data until one is painted on, so this copy costs little; the first frame
// painted on m_picture separates it from m_plain.
void TfrmKeyboard::ReloadPicture()
{
    m_picture = m_plain;
    m_imKeyboard->setPixmap(m_picture);
}

void TfrmKeyboard::ViewKeys(const QString &Key1, const QString &Key2, const QString &Key3)
{
    ReloadPicture();
    for (const QString &key : {Key1, Key2, Key3})
        MarkKey(key);
}

// There is no reload here, so the lime frames stay. A key that is in both sets ends up red,
// because its second frame covers the first exactly.
void TfrmKeyboard::ViewConflicts(const QStringList &keys)
{
    for (const QString &key : keys)
        if (const TKey *cap = FindKeyCap(key))
            FrameKey(*cap, Qt::red);
}

void TfrmKeyboard::ShowCombinations(const QString &mode)
{
    // Calling an empty std::function throws, hence the test. The source is asked anew at each
    // call, so the frames follow the bindings as they are at that moment.
    if (!m_combinationKeys)
        return;
    for (const QString &key : m_combinationKeys(mode))
        MarkKey(key);
}

// The pointer leads into m_keys and holds only until that list is changed. Apart from letter case
// the whole name must match: "Escape" finds the cap "escape", but "esc" finds none.
const TKey *TfrmKeyboard::FindKeyCap(const QString &name) const
{
    for (const TKey &key : m_keys)
        if (key.ASCII.compare(name, Qt::CaseInsensitive) == 0)
            return &key;
    return nullptr;
}

void TfrmKeyboard::MarkKey(const QString &name)
{
    if (const TKey *cap = FindKeyCap(name))
        FrameKey(*cap, QColor(0x00, 0xFF, 0x00));
}

// Without a brush only the outline is drawn and the cap's name stays readable. The painter is
// ended before the pixmap goes to the label, as a pixmap should not be copied while it is being
// painted on.
void TfrmKeyboard::FrameKey(const TKey &key, const QColor &colour)
{
    QPainter p(&m_picture);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 2));
    p.drawRect(key.Rect());
    p.end();
    m_imKeyboard->setPixmap(m_picture);
}

void TfrmKeyboard::AddKey(int code, const QString &name, int x, int y, int width, int height)
{
    m_keys.append(TKey{code, name, QPoint(x, y), width, height});
}

// Positions and sizes are in pixels of the full-size picture, so they have to be changed together
// with the drawing. The order of the calls counts where a name occurs twice, because FindKeyCap
// returns the first. Clearing the list first lets the method run again without doubling the caps.
void TfrmKeyboard::BuildKeys()
{
    m_keys.clear();
    // Both tables are indexed by the letter's distance from A, not by its place on the keyboard: Q
    // is index 16, which gives the cap at 76, 103, and Z is index 25, at 108, 185.
    const int letterX[26] = {87,  272, 190, 169, 157, 210, 251, 292, 362, 332, 373, 414, 353,
                             313, 403, 444, 76,  198, 128, 239, 321, 231, 117, 149, 280, 108};
    const int letterY[26] = {144, 185, 185, 144, 103, 144, 144, 144, 103, 144, 144, 144, 185,
                             185, 103, 103, 103, 103, 144, 103, 103, 185, 103, 185, 103, 185};
    for (int i = 0; i < 26; ++i)
        AddKey('A' + i, QString(QChar('A' + i)), letterX[i], letterY[i], 39, 39);
    // Indexed by the digit itself, so the first entry is 0, whose cap stands at 423, to the right
    // of 9 at 383.
    const int digitX[10] = {423, 55, 96, 137, 178, 219, 259, 300, 342, 383};
    for (int i = 0; i < 10; ++i)
        AddKey('0' + i, QString::number(i), digitX[i], 61, 39, 40);

    // The prefix keeps the keypad apart from the main keys in a search by name: "num_1" and "1"
    // are different caps. The plus and enter caps are 80 high, as they span two rows.
    AddKey(96, QStringLiteral("num_0"), 787, 226, 81, 39);
    AddKey(97, QStringLiteral("num_1"), 787, 185, 40, 39);
    AddKey(98, QStringLiteral("num_2"), 829, 185, 39, 39);
    AddKey(99, QStringLiteral("num_3"), 870, 185, 39, 39);
    AddKey(100, QStringLiteral("num_4"), 787, 143, 40, 39);
    AddKey(101, QStringLiteral("num_5"), 829, 143, 39, 39);
    AddKey(102, QStringLiteral("num_6"), 870, 143, 39, 39);
    AddKey(103, QStringLiteral("num_7"), 787, 103, 40, 39);
    AddKey(104, QStringLiteral("num_8"), 829, 103, 39, 39);
    AddKey(105, QStringLiteral("num_9"), 870, 103, 39, 39);
    AddKey(106, QStringLiteral("num_*"), 870, 62, 39, 39);
    AddKey(107, QStringLiteral("num_+"), 911, 103, 39, 80);
    AddKey(109, QStringLiteral("num_-"), 911, 62, 39, 39);
    AddKey(110, QStringLiteral("num_."), 870, 226, 39, 39);
    AddKey(111, QStringLiteral("num_/"), 829, 62, 39, 39);
    // This cap alone has the code 0; the search goes by name, so it is still found.
    AddKey(0, QStringLiteral("num_enter"), 911, 185, 39, 80);

    const int functionX[12] = {95, 137, 178, 219, 280, 321, 362, 403, 463, 504, 545, 586};
    // The name counts from 1 and the code from 112: index 4 gives "f5" with code 116 at x 280.
    // Only the first cap is 40 wide.
    for (int i = 0; i < 12; ++i)
        AddKey(112 + i, QStringLiteral("f%1").arg(i + 1), functionX[i], 13, i == 0 ? 40 : 39, 40);
    // These four names, "f13" to "f16", share one rectangle, so a frame for any of them appears in
    // the same place.
    for (int i = 12; i < 16; ++i)
        AddKey(112 + i, QStringLiteral("f%1").arg(i + 1), 628, 13, 14, 40);

    AddKey(144, QStringLiteral("numlock"), 787, 62, 40, 39);
    AddKey(145, QStringLiteral("scrolllock"), 686, 13, 39, 40);
    // Shift, ctrl and alt are each listed twice under one name, the left cap first. A search by
    // name gives the left one, so MarkKey does not frame the right ones; swapping the lines would
    // move the frame.
    AddKey(160, QStringLiteral("shift"), 13, 185, 93, 39);
    AddKey(161, QStringLiteral("shift"), 517, 185, 109, 39);
    AddKey(162, QStringLiteral("ctrl"), 13, 226, 61, 39);
    AddKey(163, QStringLiteral("ctrl"), 565, 226, 61, 39);
    AddKey(164, QStringLiteral("alt"), 115, 226, 61, 39);
    AddKey(165, QStringLiteral("alt"), 464, 226, 61, 39);

    AddKey(186, QStringLiteral(";"), 455, 144, 39, 39);
    AddKey(187, QStringLiteral("="), 504, 61, 39, 40);
    AddKey(188, QStringLiteral(","), 394, 185, 39, 39);
    AddKey(189, QStringLiteral("-"), 463, 61, 40, 40);
    AddKey(190, QStringLiteral("."), 435, 185, 39, 39);
    AddKey(191, QStringLiteral("/"), 476, 185, 39, 39);
    AddKey(220, QStringLiteral("\\"), 566, 103, 60, 39);
    AddKey(221, QStringLiteral("]"), 525, 103, 39, 39);
    AddKey(219, QStringLiteral("["), 485, 103, 39, 39);
    AddKey(222, QStringLiteral("'"), 496, 144, 39, 39);

    AddKey(8, QStringLiteral("backspace"), 545, 61, 81, 40);
    AddKey(9, QStringLiteral("tab"), 13, 103, 61, 39);
    AddKey(13, QStringLiteral("enter"), 537, 144, 89, 39);
    AddKey(19, QStringLiteral("pause"), 727, 13, 39, 40);
    AddKey(20, QStringLiteral("capslock"), 13, 144, 72, 39);
    AddKey(27, QStringLiteral("escape"), 13, 13, 40, 40);
    AddKey(32, QStringLiteral("space"), 178, 226, 284, 39);
    AddKey(33, QStringLiteral("pageup"), 727, 61, 39, 40);
    AddKey(34, QStringLiteral("pagedown"), 727, 103, 39, 39);
    AddKey(35, QStringLiteral("end"), 686, 103, 39, 39);
    AddKey(36, QStringLiteral("home"), 686, 61, 39, 40);
    AddKey(37, QStringLiteral("left"), 645, 226, 39, 39);
    AddKey(38, QStringLiteral("up"), 686, 185, 39, 39);
    AddKey(39, QStringLiteral("right"), 727, 226, 39, 39);
    AddKey(40, QStringLiteral("down"), 686, 226, 39, 39);
    AddKey(44, QStringLiteral("printscreen"), 645, 13, 39, 40);
    AddKey(45, QStringLiteral("insert"), 645, 61, 39, 40);
    AddKey(46, QStringLiteral("delete"), 645, 103, 39, 39);
}
