/*
 * Runs the four start-up readers in order and hands a reader's text to its tokenizer.
 */
#include "TLexParser.h"

#include "core/TUtil.h"

void TLexParser::SetText(QString text)
{
    m_text = std::move(text);
    Lexer.SetOrigin(m_text);
}

void TLexParser::LoadData(const TProgress &progress)
{
    TUtil &util = TUtil::get();
    auto stage = [&](TLabels caption) {
        if (progress)
            progress(util.LabelStr(caption));
    };
    stage(CAP_LOADING_DEPOT);
    // Must precede ReadPhysics, which only fills records the catalogue has created.
    ReadCatalogue();
    stage(CAP_LOADING_PHYSICS);
    ReadPhysics();
    stage(CAP_LOADING_SCN);
    ReadScenarioList();
    stage(CAP_LOADING_WEIGHTS);
    ReadLoadWeights();
}
