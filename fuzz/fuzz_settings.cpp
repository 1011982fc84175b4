// The simulator's settings file rx18.ini: read into the entries and the settings controls, written
// back as a save writes it; reading and writing that gives the same file. Values the controls
// cannot take are written back as they were.
#include "FuzzSupport.h"

namespace {

std::optional<QString> readAndWrite(const QString &text)
{
    FuzzSupport::TSettingsEnv env;
    TSettings &settings = env.Settings;
    settings.SetDefaultSettings();
    settings.ApplySettingsText(text);
    settings.UpdateSettingsControls();
    return TextFiles::JoinLines(settings.SettingsLines());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ExpectFixedPoint("rx18.ini", FuzzSupport::Text(data, size), readAndWrite);
    return 0;
}
