/*
 * Writes text, pictures and executables below one root folder. The text, image and executable
 * writers all end in WriteBytes(), which creates parent folders and counts what was written.
 * Failures go to Fail() instead of being returned, and later writes check Ok() first, so a caller
 * can issue a long run of writes and look at the error once. Prepare() empties an earlier output
 * folder and belongs before the writes.
 */
#include "TDemoWriter.h"

#include "core/TCodePage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

TDemoWriter::TDemoWriter(const QString &root) : m_root(QDir::cleanPath(QDir(root).absolutePath())) {}

QString TDemoWriter::AbsolutePath(const QString &relative) const
{
    return m_root + QLatin1Char('/') + relative;
}

// Keeps the first message, since later failures are often just consequences of it.
void TDemoWriter::Fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
}

// An existing folder with content is emptied only if it holds the marker file; a missing or empty
// one is accepted without it. The marker is written at the end, so the next run recognises the
// folder.
bool TDemoWriter::Prepare(const QString &markerName, const QString &markerText)
{
    QDir dir(m_root);
    if (dir.exists()) {
        // Hidden and system entries count as content too, otherwise a folder holding only those
        // would pass as empty.
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!entries.isEmpty()) {
            if (!QFileInfo(AbsolutePath(markerName)).isFile()) {
                Fail(QStringLiteral("%1 is not empty and was not made by this generator (no %2); nothing was changed.")
                         .arg(QDir::toNativeSeparators(m_root), markerName));
                return false;
            }
            for (const QString &name : entries) {
                const QFileInfo info(AbsolutePath(name));
                // A link to a folder is removed as a link; recursing would delete the files it
                // points to.
                const bool removed = info.isDir() && !info.isSymLink() ? QDir(info.absoluteFilePath()).removeRecursively()
                                                                       : QFile::remove(info.absoluteFilePath());
                if (!removed) {
                    Fail(QStringLiteral("Cannot remove %1.").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
                    return false;
                }
            }
        }
    } else if (!QDir().mkpath(m_root)) {
        Fail(QStringLiteral("Cannot create %1.").arg(QDir::toNativeSeparators(m_root)));
        return false;
    }
    WriteText(markerName, markerText);
    return Ok();
}

void TDemoWriter::MakeDir(const QString &relative)
{
    if (Ok() && !QDir().mkpath(AbsolutePath(relative)))
        Fail(QStringLiteral("Cannot create %1.").arg(QDir::toNativeSeparators(AbsolutePath(relative))));
}

QString TDemoWriter::CrLf(const QString &text)
{
    QString out = text;
    // Existing carriage returns go first, so text that already has CR LF does not end up with CR
    // CR LF.
    out.remove(QLatin1Char('\r'));
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

// The check is a separate pass, made only when ok is given, and the encoded bytes are returned
// even if it fails.
QByteArray TDemoWriter::EncodeCp1250(const QString &text, bool *ok)
{
    const TCodePage &page = TCodePage::windows1250();
    if (ok) {
        *ok = true;
        char byte;
        for (const QChar ch : text)
            if (!page.toByte(ch.unicode(), byte)) {
                *ok = false;
                break;
            }
    }
    return page.encode(text);
}

void TDemoWriter::WriteText(const QString &relative, const QString &text)
{
    bool ok = true;
    const QByteArray bytes = EncodeCp1250(CrLf(text), &ok);
    // Recorded before WriteBytes(), which checks Ok() before it touches the disk.
    if (!ok)
        Fail(QStringLiteral("%1 holds characters that windows-1250 cannot carry.").arg(relative));
    WriteBytes(relative, bytes);
}

void TDemoWriter::WriteUtf8Bom(const QString &relative, const QString &text)
{
    WriteBytes(relative, QByteArray("\xEF\xBB\xBF") + CrLf(text).toUtf8());
}

void TDemoWriter::WriteBytes(const QString &relative, const QByteArray &bytes)
{
    if (!Ok())
        return;
    const QString path = AbsolutePath(relative);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        Fail(QStringLiteral("Cannot create the folder of %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (m_atomic) {
        // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed
        // write leaves the old file in place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            Fail(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
            return;
        }
    } else {
        QFile file(path);
        // QFile buffers its output, so flush() is needed to notice an error such as a full disk
        // here.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
            Fail(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
            return;
        }
    }
    ++m_files;
    m_bytes += bytes.size();
}

// The image is taken by value, so setting its resolution leaves the caller's copy alone. It is
// encoded in memory first, and a failed encoding creates no file. A negative quality keeps the
// format's default.
void TDemoWriter::WriteImage(const QString &relative, QImage image, const char *format, int quality)
{
    if (!Ok())
        return;
    // The default resolution follows the screen; a fixed one keeps the file headers identical.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        Fail(QStringLiteral("Cannot encode %1: %2").arg(relative, writer.errorString()));
        return;
    }
    WriteBytes(relative, bytes);
}

void TDemoWriter::CopyExecutable(const QString &source, const QString &relative)
{
    if (!Ok())
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("Cannot read the stand-in simulator %1: %2").arg(QDir::toNativeSeparators(source), in.errorString()));
        return;
    }
    WriteBytes(relative, in.readAll());
    if (!Ok())
        return;
    // Set after the write, because the file has to exist first.
    const QFileDevice::Permissions exec = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!QFile::setPermissions(AbsolutePath(relative), exec))
        Fail(QStringLiteral("Cannot make %1 executable.").arg(QDir::toNativeSeparators(AbsolutePath(relative))));
}
