#pragma once

// What every fuzz target shares: a reading context without an installation (every path a reader
// resolves is missing), a store with only the placeholder entry, and the fuzz input as text or as a
// file held in memory.

#include "core/TData.h"
#include "core/TLog.h"
#include "core/TMessages.h"
#include "core/TReadContext.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace FuzzSupport {

// Where no installation is: readers find no file through the context.
inline QString NoInstallation() { return QStringLiteral("/nonexistent-peronik-fuzz/"); }

struct TEnv
{
    explicit TEnv(const QString &installation = NoInstallation()) : Context(installation, false, Log, Messages) {}
    // The folder listings remembered while resolving this input's paths are forgotten with it: the
    // next input is read as a fresh start would read it, and the cache does not grow with every
    // distinct path a campaign makes up.
    ~TEnv() { Platform::invalidatePathCache(); }
    TEnv(const TEnv &) = delete;
    TEnv &operator=(const TEnv &) = delete;

    TLog Log;
    TMessages Messages;
    TReadContext Context;
    TData Data;
};

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as a file would be read: byte-order marks honoured, otherwise the single-byte code page.
inline QString Text(const uint8_t *data, size_t size) { return TextFiles::Decode(Bytes(data, size), false); }

// A file that lives in memory only, for readers that open a path: the path names its descriptor
// (FuzzMemoryFileLinux.cpp). Where the system has no memory files, a temporary file stands in
// (FuzzMemoryFileTemp.cpp); the build picks one.
class TMemoryFile
{
public:
    TMemoryFile(const uint8_t *data, size_t size);
    ~TMemoryFile();
    TMemoryFile(const TMemoryFile &) = delete;
    TMemoryFile &operator=(const TMemoryFile &) = delete;
    const QString &Path() const { return m_path; }

private:
    int m_fd = -1;
    QString m_path;
    std::unique_ptr<QTemporaryFile> m_temporary;
};

// A failed round trip: both texts on stderr, then an abort the fuzzer reports with the input.
[[noreturn]] inline void Mismatch(const char *what, const QString &first, const QString &second)
{
    std::fprintf(stderr, "%s: not a fixed point\n--- first write\n%s\n--- second write\n%s\n", what,
                 first.toUtf8().constData(), second.toUtf8().constData());
    std::abort();
}

inline void ExpectSame(const char *what, const QString &first, const QString &second)
{
    if (first != second)
        Mismatch(what, first, second);
}

// What a reader and its writer make of a text: the text written, or nothing when the reader did not
// take the text whole (the round trip is promised for what it takes).
using TReadAndWrite = std::function<std::optional<QString>(const QString &text)>;

// Read, write, read, write: the second write must give the first one's text.
inline void ExpectFixedPoint(const char *what, const QString &input, const TReadAndWrite &readAndWrite)
{
    const std::optional<QString> first = readAndWrite(input);
    if (!first)
        return;
    const std::optional<QString> second = readAndWrite(*first);
    if (!second)
        Mismatch(what, *first, QStringLiteral("(the written text was not read whole)"));
    ExpectSame(what, *first, *second);
}

// Log lines that say an input was not read whole; a vehicle missing from the catalogue is not one.
bool HasFaults(const QStringList &lines);

} // namespace FuzzSupport

#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"

namespace FuzzSupport {

// Messages and questions go nowhere: the reader's own reports are not what is fuzzed.
class TSilentDesktop : public TDesktop
{
public:
    void ShowMessage(const QString &) override {}
    bool Ask(const QString &, const QString &, const QString &) override { return false; }
    bool OpenInShell(const QString &) override { return false; }
    bool ExploreFolder(const QString &) override { return false; }
};

// The settings store as the main window holds it, over no installation, never asking the update
// server; one per reading, so nothing carries over from the text read before.
struct TSettingsEnv
{
    TSilentDesktop Desktop;
    TUtil Util{NoInstallation()};
    TSettings Settings{Util};

    TSettingsEnv()
    {
        Util.SetDesktop(&Desktop);
        Settings.SetUpdateChecker(nullptr);
    }
};

} // namespace FuzzSupport
