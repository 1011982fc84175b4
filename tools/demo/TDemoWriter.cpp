#include "TDemoWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Upper half of windows-1250; 0 marks the five unused codes.
const char16_t kCp1250High[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

} // namespace

TDemoWriter::TDemoWriter(const QString &root) : m_root(QDir::cleanPath(QDir(root).absolutePath())) {}

QString TDemoWriter::AbsolutePath(const QString &relative) const
{
    return m_root + QLatin1Char('/') + relative;
}

void TDemoWriter::Fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
}

bool TDemoWriter::Prepare(const QString &markerName, const QString &markerText)
{
    QDir dir(m_root);
    if (dir.exists()) {
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!entries.isEmpty()) {
            if (!QFileInfo(AbsolutePath(markerName)).isFile()) {
                Fail(QStringLiteral("%1 is not empty and was not made by this generator (no %2); nothing was changed.")
                         .arg(QDir::toNativeSeparators(m_root), markerName));
                return false;
            }
            for (const QString &name : entries) {
                const QFileInfo info(AbsolutePath(name));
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
    out.remove(QLatin1Char('\r'));
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

QByteArray TDemoWriter::EncodeCp1250(const QString &text, bool *ok)
{
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        int code = -1;
        for (int i = 0; i < 128; ++i) {
            if (kCp1250High[i] == u) {
                code = 0x80 + i;
                break;
            }
        }
        if (code < 0) {
            all = false;
            code = '?';
        }
        out.append(char(code));
    }
    if (ok)
        *ok = all;
    return out;
}

void TDemoWriter::WriteText(const QString &relative, const QString &text)
{
    bool ok = true;
    const QByteArray bytes = EncodeCp1250(CrLf(text), &ok);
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
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            Fail(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
            return;
        }
    } else {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
            Fail(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
            return;
        }
    }
    ++m_files;
    m_bytes += bytes.size();
}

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
    const QFileDevice::Permissions exec = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!QFile::setPermissions(AbsolutePath(relative), exec))
        Fail(QStringLiteral("Cannot make %1 executable.").arg(QDir::toNativeSeparators(AbsolutePath(relative))));
}
