/*
 * Shows the program's questions and messages as modal Qt dialogs and passes requests to open
 * files, addresses or folders on to the system's shell. The dialogs block in exec or getText until
 * the user answers, then turn the answer into a return value. They take their parent from one
 * shared helper at the moment they open.
 */
#include "TQtDesktop.h"

#include "TShell.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

TQtDesktop::TQtDesktop(QWidget *parent) : m_parent(parent) {}

QWidget *TQtDesktop::dialogParent() const
{
    // The guarded pointer turns null when the window is destroyed, so a late call falls back to
    // the active window instead of using a dead one.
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
    // Enter on the untouched box, Escape and closing it all count as no; only a click on the yes
    // button, or its keyboard equivalent, returns true.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool TQtDesktop::OpenInShell(const QString &pathOrUrl) { return TShell::Open(pathOrUrl); }

bool TQtDesktop::ExploreFolder(const QString &path) { return TShell::Explore(path); }

bool TQtDesktop::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, value, &ok);
    // Cancelling leaves the caller's value as it was, while accepting an emptied field stores the
    // empty text.
    if (ok)
        value = answer;
    return ok;
}

QString TQtDesktop::OpenFileName(const QString &filter, const QString &defaultExt, const QString &fileName)
{
    // "Pliki INI|*.ini|Wszystkie pliki|*.*" becomes the dialog's "Pliki INI (*.ini)" and so on.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, and a last one without a partner is dropped. "Images|*.png;*.jpg"
    // gives "Images (*.png *.jpg)", as Qt separates patterns by blanks.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                       + QLatin1Char(')');
    QFileDialog dialog(dialogParent());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    QString suffix = defaultExt;
    // Both "*.ini" and ".ini" are reduced to "ini".
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
