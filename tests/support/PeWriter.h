#pragma once

#include <QByteArray>
#include <QString>

// Builds minimal Windows executables (PE images) that carry a version resource, so version
// reading can be tested and demonstrated without real Windows programs.
namespace PeWriter {

struct Options
{
    quint16 major = 1, minor = 0, release = 0, build = 0; // dwFileVersionMS/LS halves
    bool pe32Plus = false;       // 64-bit optional header
    bool withVersion = true;     // false: a resource section without a version entry
    bool iconBeforeVersion = true; // an RT_ICON entry ahead of RT_VERSION in the type directory
};

QByteArray Build(const Options &options);
// Writes Build(options) to path; false when the file cannot be written.
bool Write(const QString &path, const Options &options);

// Offsets inside a built image, for tests that damage particular structures.
struct Layout
{
    int peHeader = 0;      // "PE\0\0"
    int sectionTable = 0;
    int resources = 0;     // root resource directory (file offset)
    int versionInfo = 0;   // VS_VERSIONINFO block
    int fixedInfo = 0;     // VS_FIXEDFILEINFO
};
Layout LayoutOf(const Options &options);

} // namespace PeWriter
