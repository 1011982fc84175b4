/*
 * Collects one run on a POSIX system into a TStartedRun and hands it to RecordRun, whose result
 * becomes the exit code; an exception caught on the way is printed and gives 2.
 */
#include "Record.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Where the executable lives. /proc/self/exe where the system has it, otherwise argv[0]
// (an absolute or working-directory-relative path, as launchers pass it) or a PATH search.
fs::path executableDir(const char *argv0)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty())
        return self.parent_path();

    // A bare name such as "rx18" has no parent path, so it falls through to the PATH search.
    const fs::path given = argv0 ? fs::path(argv0) : fs::path();
    if (given.has_parent_path())
        return fs::absolute(given, ec).parent_path();

    if (const char *pathEnv = std::getenv("PATH")) {
        const std::string paths = pathEnv;
        size_t start = 0;
        // With <= an empty last entry still counts: for "/a:" the second round starts at 3, the
        // size, and tries the name in the working directory.
        while (start <= paths.size()) {
            size_t end = paths.find(':', start);
            if (end == std::string::npos)
                end = paths.size();
            const fs::path candidate = fs::path(paths.substr(start, end - start)) / given;
            if (fs::is_regular_file(candidate, ec))
                return fs::absolute(candidate, ec).parent_path();
            start = end + 1;
        }
    }
    return fs::current_path(ec);
}

} // namespace

int main(int argc, char **argv)
{
    try {
        std::error_code ec;
        TStartedRun run;
        run.WorkingDirectory = fs::current_path(ec).string();
        for (int i = 1; i < argc; ++i)
            run.Arguments.emplace_back(argv[i]);
        run.ExecutableDir = executableDir(argc > 0 ? argv[0] : nullptr);
        return RecordRun(run);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "rx18 stand-in: %s\n", e.what());
        return 2;
    }
}
