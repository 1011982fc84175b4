#pragma once

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

// The command line the benchmarks share: an installation folder, --runs N, --help, and options of
// their own that take one value. Returns the exit code to end with, or nothing to go on.
struct TBenchArguments
{
    QString Dir;
    int Runs = 5;
    std::map<QString, QString> Options; // option name -> value; preset the defaults

    std::optional<int> Parse(const QStringList &args, const char *name, const char *usage)
    {
        for (int i = 1; i < args.size(); ++i) {
            const QString &a = args[i];
            if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
                std::fputs(usage, stdout);
                return 0;
            }
            bool ok = true;
            if (a == QLatin1String("--runs") && i + 1 < args.size())
                Runs = std::max(1, args[++i].toInt(&ok));
            else if (Options.count(a) && i + 1 < args.size())
                Options[a] = args[++i];
            else if (!a.startsWith(QLatin1Char('-')) && Dir.isEmpty())
                Dir = a;
            else
                ok = false;
            if (!ok) {
                std::fprintf(stderr, "%s: unexpected argument %s\n%s", name, qPrintable(a), usage);
                return 2;
            }
        }
        if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) {
            std::fprintf(stderr, "%s: needs an installation folder\n%s", name, usage);
            return 2;
        }
        return std::nullopt;
    }
};

// The middle one of some timings (0 for none).
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
