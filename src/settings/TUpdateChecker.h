#pragma once

// What reading the launcher's settings calls when the update interval has passed. The updater
// implements it; without one installed the check is recorded but does nothing.
class TUpdateChecker
{
public:
    virtual ~TUpdateChecker() = default;
    // Beta: ask the test channel. ReturnInfo: also report when the program is up to date.
    virtual void UpdateProgram(bool Beta, bool ReturnInfo) = 0;
};
