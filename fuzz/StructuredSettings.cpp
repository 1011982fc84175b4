// Feeds the settings target's entry with rx18.ini texts put together line by line: names of the key
// table and others, values the keys take and values they refuse, blanks and control characters where
// the reader splits a line, comments, and every kind of line break. A broken round trip that byte
// mutations reached after millions of runs (a network address with a blank before its "//") is
// found by such texts within the first hundred thousand.
//
//   fuzz_structured_settings [RUNS] [SEED] [FILE]
//
// RUNS texts (default 100000) drawn with SEED (default 1). A text whose round trip breaks aborts with
// both writes on stderr, as under the fuzzer, and is written to FILE first (default
// structured-settings-failed.ini in the working directory), to be kept under fuzz/regressions/settings.
#include "settings/TSettingsKeys.h"

#include <QByteArray>
#include <QList>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

std::string g_current;           // the text being tried
const char *g_failedFile = nullptr; // where it goes when the round trip aborts

void keepFailedInput(int)
{
    if (std::FILE *out = std::fopen(g_failedFile, "wb")) {
        std::fwrite(g_current.data(), 1, g_current.size(), out);
        std::fclose(out);
    }
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

class TTextMaker
{
public:
    explicit TTextMaker(uint64_t seed) : m_random(seed)
    {
        for (const TSettingsKey &key : TSettingsKeys::Table())
            m_names.emplace_back(key.Key);
    }

    std::string text()
    {
        std::string s;
        const int lines = 1 + pick(12);
        for (int l = 0; l < lines; ++l) {
            s += blanks();
            if (pick(10) == 0) {
                s += "//" + junk() + "c" + blanks();
            } else {
                const int name = pick(8);
                s += name > 1 ? m_names[size_t(pick(int(m_names.size())))]
                   : name == 1 ? kOtherNames[pick(int(std::size(kOtherNames)))]
                               : junk() + "k";
                if (pick(6) == 0)
                    s += junk();
                s += pick(8) ? " " + blanks() : blanks();
                std::string value = kValues[pick(int(std::size(kValues)))];
                if (pick(5) == 0 && !value.empty())
                    value.insert(size_t(pick(int(value.size()) + 1)), junk());
                s += value;
                if (pick(3) == 0)
                    s += blanks() + "//" + junk() + "d" + blanks();
                else
                    s += blanks();
            }
            s += kBreaks[pick(int(std::size(kBreaks)))];
        }
        if (pick(10) == 0)
            s.pop_back(); // the last line without its break, or with half of it
        return s;
    }

private:
    static constexpr const char *kBlanks[] = {"", " ", "\t", "\x14", "\x0b", "  ", " \t", "\x01", "\x1f"};
    static constexpr const char *kJunk[] = {"\x7f", "/", "//", "\xa0", "\x85", "x", "=", "-",
                                            ".", "\x14", "\t", " ", "1", "\xb9", ":", "\0"};
    // Names the key table does not hold, some of which the reader treats in a way of its own.
    static constexpr const char *kOtherNames[] = {"zmq.address", "net.zmq.address.2", "uart", "nieznany", "LANG"};
    static constexpr const char *kBreaks[] = {"\r\n", "\r", "\n", "\n\r", "\r\r\n"};
    static constexpr const char *kValues[] = {
        "yes", "no", "1", "0", "-1", "2", "3", "5", "7", "8", "15", "30", "100", "0.5", "0.25", "1.5 0.5",
        "-3.2 -0.5", "2048 250 400 300", "4096 x", "4096", "1024 250 25 300", "full", "legacy", "simple",
        "experimental", "vulkan", "opengl", "pl", "en", "PL", "1024", "16384", "8192", "normal", "idle", "abc",
        "", "1e3", "1.", ".5", "+3", "800", "600", "1920", "1080", "tcp://a:1", "2 3", "10", "60", "25"};

    int pick(int n) { return int(m_random() % uint64_t(n)); }

    std::string blanks()
    {
        std::string s;
        for (int n = pick(3); n > 0; --n)
            s += kBlanks[pick(int(std::size(kBlanks)))];
        return s;
    }

    std::string junk()
    {
        std::string s;
        for (int n = pick(3); n > 0; --n) {
            const char *piece = kJunk[pick(int(std::size(kJunk)))];
            s += *piece ? std::string(piece) : std::string(1, '\0');
        }
        return s;
    }

    std::mt19937_64 m_random;
    std::vector<std::string> m_names;
};

} // namespace

int main(int argc, char **argv)
{
    const long runs = argc > 1 ? std::atol(argv[1]) : 100000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    g_failedFile = argc > 3 ? argv[3] : "structured-settings-failed.ini";
    std::signal(SIGABRT, keepFailedInput);

    TTextMaker maker(seed);
    for (long r = 0; r < runs; ++r) {
        g_current = maker.text();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(g_current.data()), g_current.size());
        if (r > 0 && r % 100000 == 0)
            std::fprintf(stderr, "%ld texts\n", r);
    }
    std::printf("%ld texts, seed %llu: every one written the same the second time\n", runs,
                static_cast<unsigned long long>(seed));
    return 0;
}
