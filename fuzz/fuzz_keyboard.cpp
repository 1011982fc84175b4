// The keyboard file rx18_input-keyboard.ini: parsing and composing it again gives the same text the
// second time.
#include "FuzzSupport.h"

#include "settings/TKeyboardBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString first = TKeyboardBindings::Parse(FuzzSupport::Text(data, size)).Compose();
    FuzzSupport::ExpectSame("keyboard file", first, TKeyboardBindings::Parse(first).Compose());
    return 0;
}
