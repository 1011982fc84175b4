/*
 * Turns a run into one tab-separated line and appends it to the record beside the executable.
 */
#include "Record.h"

#include <cstdio>
#include <fstream>

namespace {

std::string field(std::string text)
{
    for (char &c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

int RecordRun(const TStartedRun &run)
{
    std::string line = field(run.WorkingDirectory);
    for (const std::string &argument : run.Arguments)
        line += '\t' + field(argument);
    line += '\n';

    const std::filesystem::path record = run.ExecutableDir / "standin-record.txt";
    std::ofstream out(record, std::ios::binary | std::ios::app);
    out << line;
    out.flush();
    // Catches a failed open as well as a failed write, since the flush has already pushed the line
    // out.
    if (!out) {
        std::fprintf(stderr, "rx18 stand-in: cannot write standin-record.txt in its own folder\n");
        return 2;
    }
    return 0;
}
