/*
 * Picks the start button's caption from the window's state by testing the obstacles to a start in
 * a fixed order.
 */
#include "TStartCaption.h"


// The first match wins: the depot page blocks a start even with Ctrl held, while Ctrl skips the
// trainset, vehicle and staff checks.
TStartCaption TStartCaption::Of(const TMessages &messages, const TStartState &state)
{
    const QString start = QStringLiteral("START");
    QString caption;
    if (!state.ExeSelected)
        caption = messages.LabelStr(CAP_START_NO_EXE);
    else if (!state.ScenarioSelected)
        caption = messages.LabelStr(CAP_START_NO_SCN);
    else if (state.SelList == slDEPO)
        caption = messages.LabelStr(CAP_START_GO_SEL_TRAIN);
    else if (state.CtrlHeld)
        caption = start;
    else if (!state.TrainSelected)
        caption = messages.LabelStr(CAP_START_SEL_TRAIN);
    else if (!state.VehicleSelected)
        caption = messages.LabelStr(CAP_START_SEL_VEHICLE);
    else if (state.Occupancy == coNobody)
        caption = messages.LabelStr(CAP_START_NO_STAFF);
    else
        caption = start;
    return {caption, caption == start};
}
