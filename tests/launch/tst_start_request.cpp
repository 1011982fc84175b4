/*
 * Fills one TStartRequest per table row and checks what it derives: State(), which describes the
 * selection, and LaunchChoices(), which carries the trainset and vehicle indexes on to the launch.
 * The request keeps plain pointers to the scenario and the trainset, so both must outlive it.
 * After the row's own checks the same request is changed and asked again, which ends in the
 * caption for a start without an executable.
 */
#include "core/TUtil.h"
#include "launch/TStartRequest.h"

#include <QDir>
#include <QTest>

// The start as both the window and the command-line tool put it together: what the START caption
// sees and which trainset and vehicle reach the generated scenario.
class TestStartRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stateAndLaunchChoices_data();
    void stateAndLaunchChoices();
};

namespace {

// Makes one vehicle per listed occupancy, in order, so a position in the list is also the vehicle
// index.
TTrain trainOf(std::initializer_list<TCabOccupancy> cabs)
{
    TTrain train;
    for (TCabOccupancy cab : cabs) {
        TVehicle v;
        v.CabOccupancy = cab;
        train.Vehicles.push_back(v);
    }
    return train;
}

} // namespace

void TestStartRequest::stateAndLaunchChoices_data()
{
    QTest::addColumn<bool>("withTrain");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("selTrain");
    QTest::addColumn<int>("selVehicle");
    QTest::addColumn<bool>("vehicleSelected");
    QTest::addColumn<int>("occupancy");
    QTest::addColumn<int>("launchTrain");
    QTest::addColumn<int>("launchVehicle");

    // The first four values are the input, the last four the expected result. The trainset under
    // test has vehicle 0 with a driver and vehicle 1 empty.
    QTest::newRow("scenario trainset, driver") << true << int(slSCN) << 2 << 0 << true << int(coHeadDriver) << 2 << 0;
    QTest::newRow("scenario trainset, empty cab") << true << int(slSCN) << 1 << 1 << true << int(coNobody) << 1 << 1;
    // With two vehicles, index 5 selects none and the occupancy is expected as coHeadDriver, yet
    // the launch choices still carry the 5.
    QTest::newRow("vehicle past the end") << true << int(slSCN) << 1 << 5 << false << int(coHeadDriver) << 1 << 5;
    QTest::newRow("no vehicle") << true << int(slSCN) << 0 << -1 << false << int(coHeadDriver) << 0 << -1;
    // A depot trainset is shown but never started: the start is without a trainset.
    QTest::newRow("depot trainset") << true << int(slDEPO) << 0 << 0 << true << int(coHeadDriver) << -1 << -1;
    QTest::newRow("no trainset") << false << int(slSCN) << 3 << 0 << false << int(coHeadDriver) << -1 << -1;
}

void TestStartRequest::stateAndLaunchChoices()
{
    QFETCH(bool, withTrain);
    QFETCH(int, list);
    QFETCH(int, selTrain);
    QFETCH(int, selVehicle);
    QFETCH(bool, vehicleSelected);
    QFETCH(int, occupancy);
    QFETCH(int, launchTrain);
    QFETCH(int, launchVehicle);

    TScenario scn;
    const TTrain train = trainOf({coHeadDriver, coNobody});
    TStartRequest request;
    request.Scenario = &scn;
    request.SelList = TSelectedList(list);
    request.Train = withTrain ? &train : nullptr;
    request.SelTrain = selTrain;
    request.SelVehicle = selVehicle;
    request.Options.ExeIndex = 0;
    request.Choices.Temperature = -7;

    const TStartState state = request.State();
    QVERIFY(state.ExeSelected);
    QVERIFY(state.ScenarioSelected);
    QCOMPARE(state.SelList, TSelectedList(list));
    QCOMPARE(state.TrainSelected, withTrain);
    QCOMPARE(state.VehicleSelected, vehicleSelected);
    QCOMPARE(int(state.Occupancy), occupancy);

    const TStartChoices choices = request.LaunchChoices();
    QCOMPARE(choices.SelTrain, launchTrain);
    QCOMPARE(choices.SelVehicle, launchVehicle);
    QCOMPARE(choices.Temperature, -7); // the page's choices travel unchanged

    request.Options.ExeIndex = -1;
    // The Scenario pointer stays set, so this flag alone has to turn the state off.
    request.ScenarioSelected = false;
    QVERIFY(!request.State().ExeSelected);
    QVERIFY(!request.State().ScenarioSelected);

    // The caption follows the same state: without an executable nothing starts.
    TUtil util(QDir::tempPath());
    // Scenario and executable are both missing by now; the caption is expected to name the
    // executable.
    const TStartCaption caption = request.Caption(util.Messages());
    QVERIFY(!caption.Enabled);
    QCOMPARE(caption.Caption, util.LabelStr(CAP_START_NO_EXE));
}

QTEST_GUILESS_MAIN(TestStartRequest)
#include "tst_start_request.moc"
