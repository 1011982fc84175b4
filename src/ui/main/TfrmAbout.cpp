/*
 * Builds the modal about box in its constructor: a header row with logo, name, version and
 * description, a read-only text of changes and authors below it, and a close button. The caller
 * passes the version text, which is shown unchanged. Child widgets belong to the dialog and are
 * freed with it.
 */
#include "ui/main/TfrmAbout.h"

#include "ui/main/TPictures.h"
#include "ui/main/TWindowPlacement.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(const QString &version, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("O programie"));
    setModal(true);
    resize(460, 360);
    // Has to come before the first showing, since the placement hangs on the Show event; 460x360
    // is then the wanted size, cut down on a smaller screen.
    TWindowPlacement::Watch(this);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imLogo"));
    logo->setPixmap(TPictures::VelmoraLogo(64));
    header->addWidget(logo);

    auto *titles = new QVBoxLayout;
    auto *name = new QLabel(QStringLiteral("Peronik Velmora"), this);
    name->setObjectName(QStringLiteral("lbName"));
    QFont big = name->font();
    big.setPixelSize(20);
    big.setBold(true);
    name->setFont(big);
    titles->addWidget(name);
    auto *versionRow = new QHBoxLayout;
    auto *versionCaption = new QLabel(QStringLiteral("Wersja:"), this);
    versionCaption->setObjectName(QStringLiteral("lbVersionCaption"));
    versionRow->addWidget(versionCaption);
    m_version = new QLabel(version, this);
    m_version->setObjectName(QStringLiteral("lbVersion"));
    // Lets the user copy the version with the mouse, for instance into a problem report.
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    versionRow->addWidget(m_version);
    versionRow->addStretch();
    titles->addLayout(versionRow);
    auto *description = new QLabel(QStringLiteral("Program uruchomieniowy i konfigurator symulatora Velmora."), this);
    description->setObjectName(QStringLiteral("lbDescription"));
    titles->addWidget(description);
    // The stretch of 1 gives the titles the width the logo leaves over.
    header->addLayout(titles, 1);
    layout->addLayout(header);

    auto *changes = new QPlainTextEdit(this);
    changes->setObjectName(QStringLiteral("meChanges"));
    changes->setReadOnly(true);
    changes->setPlainText(QStringLiteral(
        "Zmiany:\n"
        "- wybór scenariusza, składu i pogody, uruchamianie symulatora;\n"
        "- ustawienia symulatora i programu.\n"
        "\n"
        "Autorzy:\n"
        "zespół programu Peronik i społeczność symulatora Velmora."));
    layout->addWidget(changes, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zamknij"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnClose"));
    // A Close button has the reject role, so its click arrives as rejected and not as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
