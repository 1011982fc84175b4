// Launch to first paint of the main window: the time from starting the peronik process until the
// main window has painted itself for the first time, offscreen, on a given installation.
//
//   bench_startup DIR [--runs N] [--program PATH]
//
// Runs `peronik --dir DIR --quit-after-first-paint` N times (default 9; QT_QPA_PLATFORM=offscreen)
// and reports the median, the fastest and the slowest run. The program reports its first paint on
// stdout and ends at once, so nothing of the installation is saved.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "BenchArguments.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from the start until "first paint" is read; negative when the run failed.
double oneRun(const QString &program, const QString &dir)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {QStringLiteral("--dir"), dir, QStringLiteral("--quit-after-first-paint")});
    if (!process.waitForStarted(10000))
        return -1;
    QByteArray output;
    while (!output.contains("first paint\n") && clock.elapsed() < 60000) {
        if (!process.waitForReadyRead(60000))
            break;
        output += process.readAllStandardOutput();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!process.waitForFinished(10000))
        process.kill();
    return output.contains("first paint\n") ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const char *const usage = "usage: bench_startup DIR [--runs N] [--program PATH]\n"
                              "  DIR             an installation (the demo one, or one made by peronik-biginstall)\n"
                              "  --runs N        launches; the median is reported (default 9)\n"
                              "  --program PATH  the peronik executable (default: the one of this build)\n";
    TBenchArguments parsed;
    parsed.Runs = 9;
    parsed.Options[QStringLiteral("--program")] = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/peronik");
    if (const std::optional<int> exitCode = parsed.Parse(args, "bench_startup", usage))
        return *exitCode;
    const QString dir = parsed.Dir;
    const QString program = parsed.Options[QStringLiteral("--program")];
    const int runs = parsed.Runs;
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "bench_startup: no program %s\n%s", qPrintable(program), usage);
        return 2;
    }

    oneRun(program, dir); // warms the file cache
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = oneRun(program, dir);
        if (ms < 0) {
            std::fprintf(stderr, "bench_startup: run %d did not reach the first paint\n", i + 1);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("installation: %s\n", qPrintable(dir));
    std::printf("launch to first paint of the main window (offscreen, %d runs): median %.0f ms, "
                "fastest %.0f ms, slowest %.0f ms\n",
                runs, times[times.size() / 2], times.front(), times.back());
    return 0;
}
