// Trainset entry text as pasted from the clipboard, and the clipboard text written from it: what the
// reader takes whole is written so that reading and writing it again gives the same text.
#include "FuzzSupport.h"

#include "formats/TEntryReader.h"
#include "trainsets/TTrainOperations.h"

namespace {

// The text written for what was read, or nothing when the reader did not take the text whole.
std::optional<QString> readAndWrite(const QString &text)
{
    FuzzSupport::TEnv env;
    std::unique_ptr<TTrain> train = TEntryReader::ParseTrainFromClipBoard(env.Context, env.Data, text);
    if (!train || FuzzSupport::HasFaults(env.Log.Lines()))
        return std::nullopt;
    return TTrainOperations::TrainText(*train);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ExpectFixedPoint("entry text", FuzzSupport::Text(data, size), readAndWrite);
    return 0;
}
