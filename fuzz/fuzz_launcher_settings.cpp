// The launcher's own file peronik\peronik.ini: what is read without an error is written so that
// reading and writing it again gives the same file.
#include "FuzzSupport.h"

#include "core/TError.h"

namespace {

std::optional<QString> readAndWrite(const QString &text)
{
    FuzzSupport::TSettingsEnv env;
    TSettings &settings = env.Settings;
    try {
        settings.ApplyOwnText(text, false);
    } catch (const TError &) {
        return std::nullopt; // a value that does not convert ends the reading, as reported
    }
    return TextFiles::JoinLines(settings.OwnLines());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ExpectFixedPoint("peronik.ini", FuzzSupport::Text(data, size), readAndWrite);
    return 0;
}
