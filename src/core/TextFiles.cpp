#include "TextFiles.h"

#include "TCodePage.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadStorage>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace TextFiles {

namespace {

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding);
    return decoder.decode(bytes);
}

// The page is fixed for the life of the process; looking it up once keeps decoding a table walk.
const TCodePage *singleBytePage()
{
    static const TCodePage *page = TCodePage::find(Platform::singleByteCodePage());
    return page;
}

QString decodeSingleByte(QByteArrayView bytes)
{
    if (const TCodePage *page = singleBytePage())
        return page->decode(bytes);
    QStringDecoder decoder(Platform::singleByteCodePage().constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::System);
    return decoder.decode(bytes);
}

} // namespace

QString Decode(const QByteArray &bytes, bool utf8)
{
    const QByteArrayView view(bytes);
    qsizetype mark = 0;
    switch (EncodingOf(view, utf8, mark)) {
    case TEncoding::SingleByte:
        return singleBytePage()->decode(view);
    case TEncoding::Utf8:
        return decodeWith(QStringConverter::Utf8, view.sliced(mark));
    case TEncoding::Other:
        break;
    }
    if (view.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, view.sliced(2));
    if (view.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, view.sliced(2));
    return decodeSingleByte(view); // a system page without a table of ours
}

TEncoding EncodingOf(QByteArrayView bytes, bool utf8, qsizetype &markSize)
{
    markSize = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        markSize = 3;
        return TEncoding::Utf8;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return TEncoding::Other;
    if (utf8)
        return TEncoding::Utf8;
    return singleBytePage() ? TEncoding::SingleByte : TEncoding::Other;
}

QString DecodePiece(TEncoding encoding, QByteArrayView piece, bool atStart)
{
    if (encoding == TEncoding::SingleByte)
        return singleBytePage()->decode(piece);
    Q_ASSERT(encoding == TEncoding::Utf8);
    // Only the start of the text may drop a byte-order mark, as decoding the whole would.
    QStringDecoder decoder(QStringConverter::Utf8,
                           atStart ? QStringConverter::Flag::Default : QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(piece);
}

namespace {

// One read into a buffer kept by the thread: the loader reads thousands of files in a row.
bool readBytes(const QString &path, QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // One byte more than the size is asked for: a read that falls short of it has met the end of the
    // file, which spares asking for the position and size again.
    const qint64 size = std::max<qint64>(file.size(), 0);
    bytes.resize(qsizetype(size + 1));
    const qint64 got = file.read(bytes.data(), size + 1);
    if (got >= 0) {
        bytes.truncate(qsizetype(got));
        // A file that grew meanwhile, or one whose size is not known in advance.
        if (got > size && file.error() == QFileDevice::NoError)
            bytes += file.readAll();
    }
    if (got < 0 || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// The bytes of the file last read by this thread: the loader reads thousands of files in a row.
// Qt's thread storage, not thread_local: with MinGW-w64 the destructor of a thread_local object can
// run after the thread's own storage was freed, which corrupts the heap when a reader thread ends.
QByteArray &threadBytes()
{
    static QThreadStorage<QByteArray> bytes;
    return bytes.localData();
}

// Kept for the many small files that follow; a large one's room is given back.
void trim(QByteArray &bytes)
{
    if (bytes.capacity() > 1024 * 1024)
        bytes = QByteArray();
}

} // namespace

bool ReadText(const QString &path, bool utf8, QString &text, QString *error)
{
    QByteArray &bytes = threadBytes();
    if (!readBytes(path, bytes, error))
        return false;
    text = Decode(bytes, utf8);
    trim(bytes);
    return true;
}

bool ReadTextInto(const QString &path, bool utf8, QString &text, QString *error)
{
    QByteArray &bytes = threadBytes();
    if (!readBytes(path, bytes, error))
        return false;
    qsizetype mark = 0;
    if (EncodingOf(bytes, utf8, mark) == TEncoding::SingleByte)
        singleBytePage()->decodeInto(bytes, text);
    else
        text = Decode(bytes, utf8);
    trim(bytes);
    return true;
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    // The next CR and the next LF at or behind start, each looked for with the library's fast search
    // only once the line has passed it; -1 when there is none left, -2 before the first search.
    qsizetype cr = -2, lf = -2;
    while (start < n) {
        if (cr != -1 && cr < start)
            cr = text.indexOf(QLatin1Char('\r'), start);
        if (lf != -1 && lf < start)
            lf = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        if (end < 0) {
            lines << text.sliced(start).toString();
            break;
        }
        lines << text.sliced(start, end - start).toString();
        start = end + (text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n') ? 2 : 1);
    }
    return lines;
}

QString JoinLines(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

QByteArray EncodeSingleByte(const QString &text)
{
    if (const TCodePage *page = singleBytePage())
        return page->encode(text);
    QStringEncoder encoder(Platform::singleByteCodePage().constData());
    if (!encoder.isValid())
        encoder = QStringEncoder(QStringConverter::System);
    return encoder.encode(text);
}

QString SaveBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("Cannot create the directory %1").arg(QDir::toNativeSeparators(info.absolutePath()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().isEmpty() ? QStringLiteral("Cannot open the file") : file.errorString();
    // QSaveFile buffers the bytes and its commit succeeds even when writing them out failed half-way
    // (a full disk, a file size limit), so the flush is checked here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error.isEmpty() ? QStringLiteral("Cannot write the file") : error;
    }
    if (!file.commit())
        return file.errorString().isEmpty() ? QStringLiteral("Cannot save the file") : file.errorString();
    return {};
}

QString SaveLines(const QString &path, const QStringList &lines)
{
    return SaveBytes(path, EncodeSingleByte(JoinLines(lines)));
}

QString SaveUtf8Lines(const QString &path, const QStringList &lines)
{
    return SaveBytes(path, JoinLines(lines).toUtf8());
}

} // namespace TextFiles
