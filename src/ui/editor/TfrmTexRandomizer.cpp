/*
 * Collects the choices for one texture randomizer run in a modal dialog and returns them as a
 * TTexRandomizerOptions value. The constructor fills the option controls from a default-made
 * options value, and Options() reads the same controls back, so between the two the widgets are
 * the only store of the choices. Small slots grey out the number fields that do not apply, and
 * another opens the rules editor on top of this dialog. Because Options() reads child widgets, it
 * has to be called while the dialog object still exists.
 */
#include "ui/editor/TfrmTexRandomizer.h"

#include "ui/common/TLanguages.h"
#include "core/TUtil.h"
#include "ui/editor/TfrmRules.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Changes only weight and slant on the font the label inherits, so the dialog's family and pixel
// size carry through.
QLabel *centredLabel(const char *name, const QString &text, bool bold, bool italic, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    return label;
}

// The range has to be set before the value: a fresh QSpinBox allows 0 to 99 and clamps, so a year
// of 2000 set first would be cut to 99 and then lifted to 1950.
QSpinBox *spinBox(const char *name, int low, int high, int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setValue(value);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// CustomizeWindowHint drops the platform's default buttons, leaving just those listed here. The
// three references are kept for the rules editor, so their objects must outlive the dialog.
TfrmTexRandomizer::TfrmTexRandomizer(TUtil &util, const TData &data, const TCatalogueBrowser &catalogue, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_util(util)
    , m_data(data)
    , m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmTexRandomizer"));
    setWindowTitle(QStringLiteral("Zmiana tekstur"));
    setModal(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);

    // Starting values come from here alone. A default outside a spin box's range would be clamped,
    // and Options() would then return the clamped number.
    const TTexRandomizerOptions initial;
    m_pnlEra = new QFrame(this);
    m_pnlEra->setObjectName(QStringLiteral("pnlEra"));
    static_cast<QFrame *>(m_pnlEra)->setFrameShape(QFrame::StyledPanel);
    m_lbEra = centredLabel("lbEra", QStringLiteral("EPOKA"), true, false, m_pnlEra);
    m_chRevDiff = new QCheckBox(QStringLiteral("Różnica rewizji nie większa niż"), m_pnlEra);
    m_chRevDiff->setObjectName(QStringLiteral("chRevDiff"));
    m_chRevDiff->setChecked(initial.RevDiff);
    m_seTexAgeDiff = spinBox("seTexAgeDiff", 2, 8, initial.TexAgeDiff, m_pnlEra);
    // Both radio buttons share the parent m_pnlEra, which makes them one exclusive group in Qt.
    // Their starting states are opposites, so exactly one is checked from the beginning.
    m_rbTextureRevYear = new QRadioButton(QStringLiteral("względem daty rewizji obecnej tekstury"), m_pnlEra);
    m_rbTextureRevYear->setObjectName(QStringLiteral("rbTextureRevYear"));
    m_rbTextureRevYear->setChecked(!initial.UserYear);
    m_rbUserYear = new QRadioButton(QStringLiteral("względem roku:"), m_pnlEra);
    m_rbUserYear->setObjectName(QStringLiteral("rbUserYear"));
    m_rbUserYear->setChecked(initial.UserYear);
    m_seYear = spinBox("seYear", 1950, 2050, initial.Year, m_pnlEra);
    // Set by hand because the signals are connected further down and do not report the starting
    // state.
    m_seYear->setEnabled(initial.UserYear);

    auto *era = new QVBoxLayout(m_pnlEra);
    era->setContentsMargins(8, 6, 8, 8);
    era->setSpacing(6);
    era->addWidget(m_lbEra);
    auto *revRow = new QHBoxLayout;
    revRow->addWidget(m_chRevDiff);
    revRow->addStretch(1);
    revRow->addWidget(m_seTexAgeDiff);
    era->addLayout(revRow);
    auto *ownRow = new QHBoxLayout;
    ownRow->addSpacing(16); // the year choice belongs to the revision condition above it
    ownRow->addWidget(m_rbTextureRevYear, 1);
    era->addLayout(ownRow);
    auto *yearRow = new QHBoxLayout;
    yearRow->addSpacing(16);
    yearRow->addWidget(m_rbUserYear);
    yearRow->addStretch(1);
    yearRow->addWidget(m_seYear);
    era->addLayout(yearRow);

    m_chWithoutArchival = new QCheckBox(QStringLiteral("Nie losuj tekstur oznaczonych jako archiwalne"), this);
    m_chWithoutArchival->setObjectName(QStringLiteral("chWithoutArchival"));
    m_chWithoutArchival->setChecked(initial.WithoutArchival);
    m_btnRules = new QPushButton(QStringLiteral("Ustaw reguły losowania"), this);
    m_btnRules->setObjectName(QStringLiteral("btnRules"));
    // Without this, Enter pressed while the focus is on this button would open the rules instead
    // of accepting the dialog.
    m_btnRules->setAutoDefault(false);
    m_lbTestVersion = centredLabel("lbTestVersion", QStringLiteral("Wersja testowa- mogą wystąpić błędy."), false, true, this);
    m_btnOK = new QPushButton(QStringLiteral("Dopasuj"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    // The window takes the size its texts need (longer ones in other languages too) and is not resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // In a vertical layout a strut sets a least width, here 258 pixels, while longer texts can
    // still widen the window.
    layout->addStrut(258);
    layout->addWidget(m_pnlEra);
    layout->addWidget(m_chWithoutArchival);
    layout->addWidget(m_btnRules);
    layout->addWidget(m_lbTestVersion);
    layout->addWidget(m_btnOK);

    connect(m_chRevDiff, &QCheckBox::toggled, this, &TfrmTexRandomizer::chRevDiffClick);
    connect(m_rbUserYear, &QRadioButton::toggled, this, &TfrmTexRandomizer::rbUserYearClick);
    // One change of the year choice toggles both radio buttons and so runs the slot twice. It
    // reads the button's state afresh, so the repeat changes nothing.
    connect(m_rbTextureRevYear, &QRadioButton::toggled, this, &TfrmTexRandomizer::rbUserYearClick);
    connect(m_btnRules, &QPushButton::clicked, this, &TfrmTexRandomizer::btnRulesClick);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // The size must be final before centring. A 300 by 200 dialog on an available area of 1920 by
    // 1040 starting at 0, 0 lands at 810, 420.
    adjustSize();
    if (const QScreen *s = screen()) {
        QRect frame = rect();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Numbers are returned even from disabled fields, so RevDiff and UserYear tell whether TexAgeDiff
// and Year apply.
TTexRandomizerOptions TfrmTexRandomizer::Options() const
{
    TTexRandomizerOptions options;
    options.RevDiff = m_chRevDiff->isChecked();
    options.TexAgeDiff = m_seTexAgeDiff->value();
    options.UserYear = m_rbUserYear->isChecked();
    options.Year = m_seYear->value();
    options.WithoutArchival = m_chWithoutArchival->isChecked();
    return options;
}

// Only the number beside the box follows it; the year choice stays and is ignored while unticked.
void TfrmTexRandomizer::chRevDiffClick() { m_seTexAgeDiff->setEnabled(m_chRevDiff->isChecked()); }

void TfrmTexRandomizer::rbUserYearClick() { m_seYear->setEnabled(m_rbUserYear->isChecked()); }

// The editor lives on the stack and exec() blocks until it closes, so the references passed in
// stay valid throughout.
void TfrmTexRandomizer::btnRulesClick()
{
    TfrmRules rules(m_util, m_data, m_catalogue, this);
    // Translation has to come before exec(), which shows the window; with "pl" the texts stay as
    // built.
    if (m_util.Lang != QLatin1String("pl"))
        TLanguages::TranslateWindow(m_util, &rules, m_util.Lang);
    rules.exec();
}
