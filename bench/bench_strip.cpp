// Redrawing the vehicle strip of a 60-vehicle trainset offscreen.
//
//   bench_strip [--runs N]
//
// Reports the median of N runs, in milliseconds, of: the first drawing (every mini picture read from
// disk), a redraw from the picture cache, a redraw painted into a pixmap, and adding, moving and
// removing a vehicle with the redraw that follows each. The installation is made in a temporary
// folder: ten models with mini pictures, every fifth vehicle standing turned.
#include "core/TData.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"
#include "trainsets/TTrainOperations.h"
#include "ui/editor/TTrainView.h"
#include "ui/editor/TVehicleStrip.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Times body once per run and returns the middle value in milliseconds. The list is sorted and the
// element at size / 2 is taken, so 21 runs give the 11th smallest time and an even count such as 4
// gives the upper of the two middle ones, index 2. runs must be at least 1, because an empty list
// has no element 0; main clamps its option for this.
double medianMs(int runs, const std::function<void()> &body, const std::function<void()> &before = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // The preparation runs before the timer starts, so its cost stays out of the measured
        // time.
        if (before)
            before();
        QElapsedTimer timer;
        timer.start();
        body();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 21;
    // The bound i + 1 < argc means a value always follows the option being tested. atoi gives 0
    // for text that is no number, and max turns that into one run.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("textures/mini"));
    TUtil util(dir.path());
    TData data;
    for (int m = 0; m < 10; ++m) {
        const QString mini = QStringLiteral("model%1").arg(m);
        QImage image(80 + 4 * m, 30, QImage::Format_RGB32);
        image.fill(QColor(20 * m, 120, 200 - 15 * m));
        // The painter is a temporary that ends with this statement, so painting on the image is
        // finished before save reads it.
        QPainter(&image).fillRect(0, 0, image.width() / 2, 30, QColor(200, 40 + 10 * m, 40));
        image.save(QDir(dir.path()).filePath(QStringLiteral("textures/mini/") + mini + QStringLiteral(".bmp")), "BMP");
        auto fiz = std::make_unique<TPhysics>();
        fiz->Mass = 40000;
        fiz->Length = 24;
        fiz->AllowedFlagA = fiz->AllowedFlagB = 3;
        data.Physics.push_back(std::move(fiz));
        auto t = std::make_unique<TTexture>();
        t->ID = int(data.Textures.size());
        t->Typ = m == 0 ? tyELEKTROWOZ : tyA;
        t->Plik = mini;
        // The model keeps a plain pointer to the physics record, which stays owned by
        // data.Physics. The record was pushed just above, so back() is the one made in this pass.
        t->Models.push_back(TModel{mini, mini, QString(), data.Physics.back().get()});
        data.Textures.push_back(std::move(t));
    }
    TScenario scn;
    auto train = std::make_unique<TTrain>();
    train->TrainName = QStringLiteral("bench");
    for (int i = 0; i < 60; ++i) {
        TVehicle v;
        v.Texture = data.Textures[size_t(1 + i % 10)].get();
        v.TypeChk = v.Texture->Models[0].Model;
        v.Name = QStringLiteral("v%1").arg(i);
        // Vehicles 4, 9, 14 and so on up to 59 get -1, which makes 12 turned vehicles out of 60.
        v.Dist = i % 5 == 4 ? -1 : 0;
        v.CabOccupancy = i == 0 ? coHeadDriver : coNobody;
        train->Vehicles.push_back(v);
    }
    scn.Trains.push_back(std::move(train));

    TSettings settings(util);
    QWidget owner;
    auto *view = new TTrainView(settings, &owner);
    auto *layout = new QVBoxLayout(&owner);
    layout->addWidget(view->trainListPanel());
    layout->addWidget(view->strip());
    owner.resize(884, 300);
    owner.show();
    view->FillTrainList(&scn);
    view->lbTrainsClick();
    TTrain *t = view->Train();
    TVehicleStrip *strip = view->vehicleStrip();

    // A separate strip that has drawn nothing yet. It is measured with one run, since a second
    // pass over the same strip would no longer be a first drawing.
    TVehicleStrip cold(util);
    cold.resize(884, 54);
    const double first = medianMs(1, [&] { cold.DrawStrip(*t); });
    const double redraw = medianMs(runs, [&] { view->DrawStrip(t); });
    // The pixmap is made once, outside the timed body, so its allocation is not counted.
    QPixmap target(strip->size());
    const double painted = medianMs(runs, [&] {
        view->DrawStrip(t);
        strip->render(&target);
    });
    TEditorInputs inputs;
    inputs.Texture = data.Textures[3].get();
    // The train is not restored between runs: each added vehicle stays, so a later run works on a
    // longer train than the one before. The moves and removals below start from what this step
    // leaves.
    const double add = medianMs(runs, [&] {
        TTrainOperations ops(util.Context(), data, t, 30, inputs);
        ops.AddVehicle(31, nullptr, true, true);
        view->setSelVehicle(ops.SelVehicle());
        view->DrawStrip(t);
    });
    const double move = medianMs(runs, [&] {
        TTrainOperations ops(util.Context(), data, t, 40, inputs);
        ops.MoveVehicle(40, 5);
        view->setSelVehicle(ops.SelVehicle());
        view->DrawStrip(t);
    });
    // Uses the same number of runs as the adding step, so about as much is taken out as was put
    // in.
    const double remove = medianMs(runs, [&] {
        TTrainOperations ops(util.Context(), data, t, 31, inputs);
        ops.RemoveVehicles(31);
        view->setSelVehicle(ops.SelVehicle());
        view->DrawStrip(t);
    });
    // The 60 is a literal and must be changed together with the loop that builds the train.
    std::printf("vehicle strip, %d vehicles at the start, median of %d runs (ms)\n", 60, runs);
    std::printf("  first drawing (files read)   %8.3f\n", first);
    std::printf("  redraw from the cache        %8.3f\n", redraw);
    std::printf("  redraw and paint             %8.3f\n", painted);
    std::printf("  add a vehicle and redraw     %8.3f\n", add);
    std::printf("  move a vehicle and redraw    %8.3f\n", move);
    std::printf("  remove a vehicle and redraw  %8.3f\n", remove);
    std::printf("  mini files read              %8d\n", strip->cachedFiles());
    return 0;
}
