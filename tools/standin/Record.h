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
// Fields are written in UTF-8 on Windows, whose command line is UTF-16 and might not fit the ANSI
// code page; elsewhere they are the bytes the system passes.
//
// How a run is taken from the system differs (EntryPosix.cpp, EntryWin.cpp); writing it down does not.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TStartedRun
{
    std::string WorkingDirectory;
    std::vector<std::string> Arguments;
    std::filesystem::path ExecutableDir;
};

// Appends the run's line to the record; the exit code of the program.
int RecordRun(const TStartedRun &run);
