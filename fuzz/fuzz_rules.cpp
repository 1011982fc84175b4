// The randomizer's rules file peronik\reguly.txt: whatever the reader makes of a text is written so
// that reading and writing it again gives the same text, both as read and in the rules editor's
// form (each rule sorted, each name once), which is what "Zapisz" writes.
#include "FuzzSupport.h"

#include "trainsets/TTexRules.h"

namespace {

std::optional<QString> asRead(const QString &text)
{
    return TextFiles::JoinLines(TTexRules::Compose(TTexRules::Parse(text)));
}

std::optional<QString> asEdited(const QString &text)
{
    TTexRulesFile rules = TTexRules::Parse(text);
    for (QStringList &rule : rules.Rules)
        rule = TTexRules::SortedRule(rule);
    return TextFiles::JoinLines(TTexRules::Compose(rules));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    FuzzSupport::ExpectFixedPoint("rules file", text, asRead);
    FuzzSupport::ExpectFixedPoint("rules file as edited", text, asEdited);
    return 0;
}
