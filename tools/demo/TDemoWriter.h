#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes the files of a generated installation below one root directory. Text goes out the way a
// Polish Windows installation keeps it: windows-1250 with CR LF line ends, or UTF-8 with a
// byte-order mark where a file asks for it. The first failure is kept; later writes are skipped,
// so a generator can write on and check Error() once at the end.
class TDemoWriter
{
public:
    explicit TDemoWriter(const QString &root);

    QString Root() const { return m_root; }
    QString Error() const { return m_error; }
    bool Ok() const { return m_error.isEmpty(); }
    int FilesWritten() const { return m_files; }
    qint64 BytesWritten() const { return m_bytes; }

    // Makes the root ready for a new tree: creates it when missing, accepts it when empty, and
    // empties it when it holds the marker file of an earlier run. Any other directory is refused,
    // so a mistyped path never costs the user's files. Writes the marker afterwards.
    bool Prepare(const QString &markerName, const QString &markerText);

    // Relative paths use "/" and name the exact letter case of the tree being made.
    void MakeDir(const QString &relative);
    void WriteText(const QString &relative, const QString &text);    // windows-1250, "\n" → CR LF
    void WriteUtf8Bom(const QString &relative, const QString &text); // UTF-8 with BOM, "\n" → CR LF
    void WriteBytes(const QString &relative, const QByteArray &bytes);
    void WriteImage(const QString &relative, QImage image, const char *format, int quality = -1);
    void CopyExecutable(const QString &source, const QString &relative);

    QString AbsolutePath(const QString &relative) const;

    // Atomic saves (the default) sync every file to disk; a generator of thousands of files for
    // benchmarks writes them plainly instead.
    void SetAtomic(bool atomic) { m_atomic = atomic; }

    static QString CrLf(const QString &text);
    // windows-1250 bytes; characters the code page lacks make ok false (and are written as "?").
    static QByteArray EncodeCp1250(const QString &text, bool *ok = nullptr);

private:
    void Fail(const QString &message);

    QString m_root;
    QString m_error;
    bool m_atomic = true;
    int m_files = 0;
    qint64 m_bytes = 0;
};
