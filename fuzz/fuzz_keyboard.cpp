// The keyboard file rx18_input-keyboard.ini: parsing and composing it again gives the same text the
// second time.
#include "FuzzSupport.h"

#include "settings/TKeyboardBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ExpectFixedPoint("keyboard file", FuzzSupport::Text(data, size),
                                  [](const QString &text) -> std::optional<QString> {
                                      return TKeyboardBindings::Parse(text).Compose();
                                  });
    return 0;
}
