/*
 * Shows the start-up splash and advances its bar as loading goes on. GetInstance creates the one
 * window, and the static UpdateLabel passes captions to it while it exists. The pointer to it is
 * shared by the static methods and cleared by the destructor, so late reports after the splash has
 * gone do nothing.
 */
#include "ui/main/TfrmStart.h"

#include "ui/main/TPictures.h"
#include "ui/main/TWindowPlacement.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
TfrmStart *g_instance = nullptr;
constexpr int kStages = 7; // four loading stages, the window's creation, settings, scenario list
}

TfrmStart::TfrmStart()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(QStringLiteral("Peronik Velmora"));
    // The height is the sum of the parts: 112 for the picture, 17 for the bar, 16 for the caption
    // and a bottom margin of 4 give 149. Change them together.
    setFixedSize(400, 149);
    setAutoFillBackground(true);
    // White whatever the application's dark style says.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setFixedSize(400, 112);
    m_image->setPixmap(TPictures::Splash(m_image->size()));
    m_image->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_image);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->setFixedHeight(17);
    m_progress->setRange(0, kStages);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);

    m_label = new QLabel(QStringLiteral("Uruchamiam program..."), this);
    m_label->setObjectName(QStringLiteral("lbProgress"));
    m_label->setFixedHeight(16);
    m_label->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(13);
    bold.setBold(true);
    m_label->setFont(bold);
    layout->addWidget(m_label);

    TWindowPlacement::Watch(this);
}

TfrmStart::~TfrmStart()
{
    // Covers deletion by other ways than Destroy, so that no stale pointer stays behind.
    if (g_instance == this)
        g_instance = nullptr;
}

TfrmStart *TfrmStart::GetInstance()
{
    if (!g_instance)
        g_instance = new TfrmStart;
    return g_instance;
}

TfrmStart *TfrmStart::Instance() { return g_instance; }

void TfrmStart::UpdateLabel(const QString &aCaption)
{
    if (g_instance)
        g_instance->Update(aCaption);
}

void TfrmStart::Destroy() { delete g_instance; }

void TfrmStart::Update(const QString &aCaption)
{
    m_label->setText(aCaption);
    // Reports beyond the range leave the bar full: after the seventh, the value stays at 7.
    m_progress->setValue(qMin(m_progress->value() + 1, m_progress->maximum()));
    if (isVisible())
        repaint();
    // Lets the window system draw the splash during loading, while clicks and key presses wait in
    // the queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
