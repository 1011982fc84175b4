/*
 * Translates one start request into the caption's state and the launcher's choices.
 */
#include "TStartRequest.h"

TStartState TStartRequest::State() const
{
    TStartState state;
    state.ExeSelected = Options.ExeIndex >= 0;
    state.ScenarioSelected = ScenarioSelected && Scenario;
    state.SelList = SelList;
    state.CtrlHeld = CtrlHeld;
    state.TrainSelected = Train != nullptr;
    // Occupancy is read only after this range check.
    state.VehicleSelected = Train && SelVehicle >= 0 && size_t(SelVehicle) < Train->Vehicles.size();
    if (state.VehicleSelected)
        state.Occupancy = Train->Vehicles[size_t(SelVehicle)].CabOccupancy;
    return state;
}

TStartChoices TStartRequest::LaunchChoices() const
{
    TStartChoices choices = Choices;
    // A depot trainset's index does not refer to the scenario's trainsets, so it must not reach
    // the launcher.
    choices.SelTrain = Train && SelList == slSCN ? SelTrain : -1;
    choices.SelVehicle = choices.SelTrain >= 0 ? SelVehicle : -1;
    return choices;
}

TSimulatorLauncher::TResult TStartRequest::Start(TSimulatorLauncher &launcher, bool WithSave) const
{
    // Scenario must not be null here; an enabled caption guarantees that.
    return launcher.Start(*Scenario, LaunchChoices(), Options, WithSave);
}
