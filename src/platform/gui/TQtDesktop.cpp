#include "TQtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

TQtDesktop::TQtDesktop(QWidget *parent) : m_parent(parent) {}

QWidget *TQtDesktop::dialogParent() const
{
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

void TQtDesktop::ShowMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    dialogParent());
    box.exec();
}

bool TQtDesktop::Ask(const QString &text, const QString &yesCaption, const QString &noCaption)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    QAbstractButton *yes = box.button(QMessageBox::Yes);
    QAbstractButton *no = box.button(QMessageBox::No);
    yes->setText(yesCaption);
    no->setText(noCaption);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool TQtDesktop::OpenInShell(const QString &pathOrUrl)
{
    // A one-letter scheme is a Windows drive ("C:\..."), not a web address.
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrUrl));
}

bool TQtDesktop::ExploreFolder(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
