/*
 * Collects one run on Windows through the wide-character API, turns its texts into UTF-8 and hands
 * them to RecordRun, whose result becomes the exit code; a caught exception gives 2.
 */
#include "Record.h"

#include <cstdio>
#include <exception>
#include <string>

#include <windows.h>

namespace {

std::string utf8(const wchar_t *text, int length = -1)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    if (length < 0)
        bytes.pop_back(); // the terminator counted in the size
    return bytes;
}

std::wstring workingDirectory()
{
    // The size asked for here includes the terminator, the second call's result does not: for
    // "C:\" 4, then 3, so the resize drops it.
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring path(size, L'\0');
    path.resize(GetCurrentDirectoryW(size, path.data()));
    return path;
}

std::filesystem::path executableDir()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        // A result equal to the buffer size means the path was cut off, so the buffer doubles,
        // from 260 to 520 and so on, and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

} // namespace

// The wide entry point: the arguments as the command line holds them, not as the ANSI code page
// would spell them.
int wmain(int argc, wchar_t **argv)
{
    try {
        TStartedRun run;
        const std::wstring cwd = workingDirectory();
        run.WorkingDirectory = utf8(cwd.c_str(), int(cwd.size()));
        for (int i = 1; i < argc; ++i)
            run.Arguments.push_back(utf8(argv[i]));
        run.ExecutableDir = executableDir();
        return RecordRun(run);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "rx18 stand-in: %s\n", e.what());
        return 2;
    }
}
