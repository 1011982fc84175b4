// The launcher's own file peronik\peronik.ini: what is read without an error is written so that
// reading and writing it again gives the same file.
#include "FuzzSupport.h"

#include "core/TError.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"

namespace {

std::optional<QString> readAndWrite(const QString &text)
{
    FuzzSupport::TSilentDesktop desktop;
    TUtil util(FuzzSupport::NoInstallation());
    util.SetDesktop(&desktop);
    TSettings settings(util);
    settings.SetUpdateChecker(nullptr);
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
