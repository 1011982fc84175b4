/*
 * Builds the UART dialog in code, fills its widgets from the settings and hands the edited values
 * back as one TUartChoices. The constructor makes all the widgets before it calls FormCreate,
 * which dereferences them, so that order has to stay. Edits live only in the widgets until
 * btnCloseAndSaveClick gathers them through choices() and passes them to TUartSettings::Save. The
 * feature boxes sit in m_features at the numeric value of their TUartFeature, and both loading and
 * collecting rely on the Features array using the same index.
 */
#include "TfrmUART.h"

#include "settings/TSettings.h"
#include "settings/TUartSettings.h"
#include "ui/main/TWindowPlacement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Starts from the label's own font and changes only weight and slant, so family and size still
// follow the application's style. The parent owns the label.
QLabel *styledLabel(const QString &name, const QString &text, bool bold, bool italic, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    return label;
}

} // namespace

TfrmUART::TfrmUART(TSettings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmUART"));
    setWindowTitle(QStringLiteral("UART"));
    setModal(true);
    // Only an upper limit: the actual size comes from adjustSize() at the end of the constructor,
    // once the layout knows all its contents.
    setMaximumSize(482, 314);

    auto *layout = new QVBoxLayout(this);
    m_uart = new QCheckBox(QStringLiteral("Komunikacja UART aktywna"), this);
    m_uart->setObjectName(QStringLiteral("chUART"));
    layout->addWidget(m_uart);

    auto *lineRow = new QHBoxLayout;
    QLabel *lineLabel = styledLabel(QStringLiteral("lbUART"), QStringLiteral("UART:"), true, false, this);
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("edUART"));
    // Ties the label to its field for accessibility tools; the text holds no &, so no keyboard
    // shortcut comes with it.
    lineLabel->setBuddy(m_line);
    lineRow->addWidget(lineLabel);
    lineRow->addWidget(m_line, 1);
    layout->addLayout(lineRow);
    const QString help = QStringLiteral("Nazwa portu / nie zmieniać / częstotliwość wysyłania danych");
    layout->addWidget(styledLabel(QStringLiteral("lbUARTHelp"), help, false, true, this));

    auto *tuneRow = new QHBoxLayout;
    QLabel *tuneLabel = styledLabel(QStringLiteral("lbUARTTune"), QStringLiteral("UARTtune:"), true, false, this);
    m_tune = new QLineEdit(this);
    m_tune->setObjectName(QStringLiteral("edUARTTune"));
    tuneLabel->setBuddy(m_tune);
    tuneRow->addWidget(tuneLabel);
    tuneRow->addWidget(m_tune, 1);
    layout->addLayout(tuneRow);

    // Only the group's title is bold; the boxes set their own font so they do not inherit it.
    auto *group = new QGroupBox(QStringLiteral("UARTfeature:"), this);
    group->setObjectName(QStringLiteral("gbUARTFeature"));
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    // Rows of their own rather than a grid: aligned columns would push the window past its width.
    auto *rows = new QVBoxLayout(group);
    QHBoxLayout *row[] = {new QHBoxLayout, new QHBoxLayout};
    for (QHBoxLayout *r : row)
        rows->addLayout(r);
    // Feature picks the slot in m_features and Row the line on screen, so radiochannel lands in
    // row[1]. Every feature below kUartFeatureCount needs an entry here: a slot left out stays
    // null, and the loops in FormCreate and choices() would dereference it.
    const struct
    {
        TUartFeature Feature;
        const char *Name;
        QString Caption;
        int Row;
    } boxes[] = {
        {TUartFeature::main, "chMainenable", QStringLiteral("Nastawnik"), 0},
        {TUartFeature::scnd, "chScndenable", QStringLiteral("Bocznik"), 0},
        {TUartFeature::train, "chTrainenable", QStringLiteral("Hamulec"), 0},
        {TUartFeature::local, "chLocalenable", QStringLiteral("Hamulec lokomotywy"), 0},
        {TUartFeature::radiovolume, "chRadioVolume", QStringLiteral("Głośność radia"), 1},
        {TUartFeature::radiochannel, "chRadioChannel", QStringLiteral("Kanał radia"), 1},
    };
    for (const auto &b : boxes) {
        auto *box = new QCheckBox(b.Caption, group);
        box->setObjectName(QLatin1String(b.Name));
        QFont plain = box->font();
        plain.setBold(false);
        box->setFont(plain);
        row[b.Row]->addWidget(box);
        m_features[std::size_t(b.Feature)] = box;
    }
    // The stretch takes up the spare width, which keeps the boxes packed to the left in both rows.
    for (QHBoxLayout *r : row)
        r->addStretch();
    layout->addWidget(group);

    m_debug = new QCheckBox(QStringLiteral("Wyświetlanie danych debugowania w konsoli"), this);
    m_debug->setObjectName(QStringLiteral("chUARTDebug"));
    layout->addWidget(m_debug);

    layout->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_closeAndSave = new QPushButton(QStringLiteral("Zapisz i zamknij"), this);
    m_closeAndSave->setObjectName(QStringLiteral("btnCloseAndSave"));
    // Buttons in a dialog are auto-default otherwise, and Enter pressed in one of the text fields
    // would then save and close the window.
    m_closeAndSave->setAutoDefault(false);
    buttonRow->addWidget(m_closeAndSave);
    layout->addLayout(buttonRow);

    connect(m_closeAndSave, &QPushButton::clicked, this, &TfrmUART::btnCloseAndSaveClick);

    FormCreate();

    adjustSize();
    TWindowPlacement::Watch(this);
}

void TfrmUART::FormCreate()
{
    const TUartChoices read = TUartSettings::Read(m_settings);
    m_uart->setChecked(read.Active);
    m_line->setText(read.Line);
    m_tune->setText(read.Tune);
    m_debug->setChecked(read.Debug);
    for (int i = 0; i < kUartFeatureCount; ++i)
        m_features[i]->setChecked(read.Features[i]);
    // Enabling is separate from the check mark: a greyed radio box still shows its loaded state,
    // and choices() reads it back unchanged, so saving does not clear it.
    m_features[std::size_t(TUartFeature::radiovolume)]->setEnabled(read.RadioVolumeEnabled);
    m_features[std::size_t(TUartFeature::radiochannel)]->setEnabled(read.RadioChannelEnabled);
}

// Takes the texts as typed, without trimming or checking them. The two Radio...Enabled flags are
// not collected, because they only steer the dialog and the user cannot change them here.
TUartChoices TfrmUART::choices() const
{
    TUartChoices c;
    c.Active = m_uart->isChecked();
    c.Line = m_line->text();
    c.Tune = m_tune->text();
    c.Debug = m_debug->isChecked();
    for (int i = 0; i < kUartFeatureCount; ++i)
        c.Features[i] = m_features[i]->isChecked();
    return c;
}

// Closes either way, as the edits are in the settings list by then; the result tells whether
// the files were written (a failure is reported by the settings).
void TfrmUART::btnCloseAndSaveClick()
{
    // Esc and the title bar's close button also give Rejected, so the result of exec() alone does
    // not tell a failed save from discarded edits.
    if (TUartSettings::Save(m_settings, choices()))
        accept();
    else
        reject();
}
