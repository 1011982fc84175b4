// Stand-in for the Velmora simulator executable, used by the demo installation and the tests.
//
// Each run appends exactly one line to "standin-record.txt" in the directory that holds this
// executable (not the working directory), then exits 0:
//
//   <working directory> TAB <argument 1> TAB <argument 2> ... LF
//
// The working directory is written as the operating system reports it; arguments follow in order,
// as received (argv[1] onwards; the program name is not written). A run without arguments writes
// the working directory alone. TAB, CR and LF inside a field are written as a blank so that one run
// stays one line. When the record cannot be written the program prints the reason and exits 2.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string field(std::string text)
{
    for (char &c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// Where the executable lives. /proc/self/exe where the system has it, otherwise argv[0]
// (an absolute or working-directory-relative path, as launchers pass it) or a PATH search.
fs::path executableDir(const char *argv0)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty())
        return self.parent_path();

    const fs::path given = argv0 ? fs::path(argv0) : fs::path();
    if (given.has_parent_path())
        return fs::absolute(given, ec).parent_path();

    if (const char *pathEnv = std::getenv("PATH")) {
        const std::string paths = pathEnv;
        const char separator = paths.find(';') != std::string::npos ? ';' : ':';
        size_t start = 0;
        while (start <= paths.size()) {
            size_t end = paths.find(separator, start);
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
        std::string line = field(fs::current_path(ec).string());
        for (int i = 1; i < argc; ++i)
            line += '\t' + field(argv[i]);
        line += '\n';

        const fs::path record = executableDir(argc > 0 ? argv[0] : nullptr) / "standin-record.txt";
        std::ofstream out(record, std::ios::binary | std::ios::app);
        out << line;
        out.flush();
        if (!out) {
            std::fprintf(stderr, "rx18 stand-in: cannot write %s\n", record.string().c_str());
            return 2;
        }
    } catch (const std::exception &e) {
        // A path the narrow character set cannot hold, for example.
        std::fprintf(stderr, "rx18 stand-in: %s\n", e.what());
        return 2;
    }
    return 0;
}
