// The 45 core entries of two builds of movlex-ta-dll side by side: each
// library is loaded with dlopen (RTLD_LOCAL, so the two never share a symbol)
// and every entry runs at its default parameters over the same price-like bars
// (bench/price_walk.hpp) through one library and then the other, in the order
// A B B A each round, so both see the same machine load. A loaded machine
// still adds noise: the median over the rounds is what the table shows.
//
//   movlex_core_before_after BEFORE.so AFTER.so [rounds] [bars] [NAME...]
//
// or with MOVLEX_BEFORE_LIBRARY and MOVLEX_AFTER_LIBRARY in the environment
// instead of the two paths. rounds defaults to 15, bars to 1,000,000; names
// (SMA, MACD, ...) pick rows, by default all 45. Prints one line per entry:
// ns per output value before and after (medians) and after / before, by the
// wall clock and by the process's processor time (which leaves out the time
// spent waiting for a core on a loaded machine), and stops with an error if
// the two libraries' outputs differ in a single bit.
//
// The entries' signatures come from include/movlex.h; nothing is linked
// against either library.
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "movlex.h"
#include "price_walk.hpp"

namespace {

using Bars = movlex_bench::PriceSeries;

struct Outputs {
    std::vector<double> a, b, c;
    int32_t begin = 0, count = 0;
};

// One entry called at its defaults over bars [0, n); the symbol is the
// library's MOVLEX_<name>.
using Call = RetCode (*)(void* symbol, const Bars& bars, Outputs& out);

struct Row {
    const char* name;
    Call call;
};

constexpr int32_t I = DEFAULT_INT;
constexpr double R = DEFAULT_REAL;

int32_t last(const Bars& bars) { return int32_t(bars.close.size()) - 1; }

#define MOVLEX_ROW(NAME, ...)                                                        \
    Row {                                                                            \
        #NAME, [](void* symbol, const Bars& b, Outputs& o) -> RetCode {              \
            auto entry = reinterpret_cast<decltype(&MOVLEX_##NAME)>(symbol);         \
            [[maybe_unused]] const double *open = b.open.data(), *high = b.high.data(), \
                                          *low = b.low.data(), *close = b.close.data(), \
                                          *volume = b.volume.data();                \
            return entry(0, last(b), __VA_ARGS__);                                   \
        }                                                                            \
    }

#define ONE &o.begin, &o.count, o.a.data()
#define TWO &o.begin, &o.count, o.a.data(), o.b.data()
#define THREE &o.begin, &o.count, o.a.data(), o.b.data(), o.c.data()

const Row rows[] = {
    MOVLEX_ROW(SMA, close, I, ONE),
    MOVLEX_ROW(WMA, close, I, ONE),
    MOVLEX_ROW(EMA, close, I, ONE),
    MOVLEX_ROW(DEMA, close, I, ONE),
    MOVLEX_ROW(TEMA, close, I, ONE),
    MOVLEX_ROW(TRIMA, close, I, ONE),
    MOVLEX_ROW(KAMA, close, I, ONE),
    MOVLEX_ROW(MAMA, close, R, R, TWO),
    MOVLEX_ROW(T3, close, I, R, ONE),
    MOVLEX_ROW(APO, close, I, I, I, ONE),
    MOVLEX_ROW(PPO, close, I, I, I, ONE),
    MOVLEX_ROW(MACD, close, I, I, I, I, I, I, THREE),
    MOVLEX_ROW(MAC2, close, I, I, I, I, ONE),
    MOVLEX_ROW(MOM, close, I, ONE),
    MOVLEX_ROW(ROC, close, I, ONE),
    MOVLEX_ROW(RSI, close, I, ONE),
    MOVLEX_ROW(CMO, close, I, ONE),
    MOVLEX_ROW(STOCH, high, low, close, I, I, I, I, I, TWO),
    MOVLEX_ROW(STOCHF, high, low, close, I, I, I, TWO),
    MOVLEX_ROW(STOCHRSI, close, I, I, I, I, TWO),
    MOVLEX_ROW(WILLR, high, low, close, I, ONE),
    MOVLEX_ROW(AROON, high, low, I, TWO),
    MOVLEX_ROW(ULTOSC, high, low, close, I, I, I, ONE),
    MOVLEX_ROW(CCI, high, low, close, I, ONE),
    MOVLEX_ROW(BOP, open, high, low, close, ONE),
    MOVLEX_ROW(PLUS_DM, high, low, I, ONE),
    MOVLEX_ROW(MINUS_DM, high, low, I, ONE),
    MOVLEX_ROW(PLUS_DI, high, low, close, I, ONE),
    MOVLEX_ROW(MINUS_DI, high, low, close, I, ONE),
    MOVLEX_ROW(DX, high, low, close, I, ONE),
    MOVLEX_ROW(ADX, high, low, close, I, ONE),
    MOVLEX_ROW(ADXR, high, low, close, I, ONE),
    MOVLEX_ROW(TRANGE, high, low, close, ONE),
    MOVLEX_ROW(ATR, high, low, close, I, ONE),
    MOVLEX_ROW(NATR, high, low, close, I, ONE),
    MOVLEX_ROW(SAR, high, low, R, R, ONE),
    MOVLEX_ROW(MAX, close, I, ONE),
    MOVLEX_ROW(MIN, close, I, ONE),
    MOVLEX_ROW(VAR, close, I, R, ONE),
    MOVLEX_ROW(STDDEV, close, I, R, ONE),
    MOVLEX_ROW(BBANDS, close, I, R, R, I, THREE),
    MOVLEX_ROW(AD, high, low, close, volume, ONE),
    MOVLEX_ROW(ADOSC, high, low, close, volume, I, I, ONE),
    MOVLEX_ROW(OBV, close, volume, ONE),
    MOVLEX_ROW(MFI, high, low, close, volume, I, ONE),
};

struct Library {
    std::string path;
    void* handle = nullptr;
    std::vector<void*> symbols;  // one per row
};

Library load(const std::string& path) {
    Library library;
    library.path = path;
    library.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), dlerror());
        std::exit(2);
    }
    for (const Row& row : rows) {
        const std::string name = std::string("MOVLEX_") + row.name;
        void* symbol = dlsym(library.handle, name.c_str());
        if (symbol == nullptr) {
            std::fprintf(stderr, "%s has no %s\n", path.c_str(), name.c_str());
            std::exit(2);
        }
        library.symbols.push_back(symbol);
    }
    return library;
}

// The process's processor time: on a machine shared with other work it
// leaves out the time the process waited for a core, which the wall clock
// counts.
double processor_ns() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

struct Sample {
    double wall, processor;  // ns per output value
};

Sample time_call(const Row& row, void* symbol, const Bars& bars, Outputs& out) {
    const double processor_start = processor_ns();
    const auto start = std::chrono::steady_clock::now();
    const RetCode code = row.call(symbol, bars, out);
    const auto stop = std::chrono::steady_clock::now();
    const double processor_stop = processor_ns();
    if (code != RC_OK || out.count <= 0) {
        std::fprintf(stderr, "%s: code %d, %d values\n", row.name, int(code), int(out.count));
        std::exit(2);
    }
    return {std::chrono::duration<double, std::nano>(stop - start).count() / out.count,
            (processor_stop - processor_start) / out.count};
}

bool same_bits(const Outputs& x, const Outputs& y) {
    if (x.begin != y.begin || x.count != y.count) return false;
    const std::size_t bytes = std::size_t(x.count) * sizeof(double);
    return std::memcmp(x.a.data(), y.a.data(), bytes) == 0 && std::memcmp(x.b.data(), y.b.data(), bytes) == 0 &&
           std::memcmp(x.c.data(), y.c.data(), bytes) == 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

const char* argument_or_environment(int argc, char** argv, int index, const char* variable) {
    if (argc > index) return argv[index];
    const char* value = std::getenv(variable);
    if (value == nullptr) {
        std::fprintf(stderr,
                     "usage: %s BEFORE.so AFTER.so [rounds] [bars] [NAME...]\n"
                     "   or MOVLEX_BEFORE_LIBRARY and MOVLEX_AFTER_LIBRARY set\n",
                     argv[0]);
        std::exit(2);
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    const Library before = load(argument_or_environment(argc, argv, 1, "MOVLEX_BEFORE_LIBRARY"));
    const Library after = load(argument_or_environment(argc, argv, 2, "MOVLEX_AFTER_LIBRARY"));
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 15;
    const std::size_t count = argc > 4 ? std::size_t(std::atoll(argv[4])) : 1000000;

    std::vector<std::size_t> picked;
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        bool wanted = argc <= 5;
        for (int k = 5; k < argc; ++k) wanted = wanted || std::strcmp(argv[k], rows[r].name) == 0;
        if (wanted) picked.push_back(r);
    }

    const Bars bars = movlex_bench::price_series(count, movlex_bench::PriceWalk(42));
    Outputs out_before{std::vector<double>(count), std::vector<double>(count), std::vector<double>(count)};
    Outputs out_after = out_before;

    std::vector<std::vector<Sample>> ns_before(std::size(rows)), ns_after(std::size(rows));
    for (int round = 0; round < rounds; ++round) {
        for (const std::size_t r : picked) {
            const Row& row = rows[r];
            // A B B A: a drift of the load within the pair falls on both sides.
            ns_before[r].push_back(time_call(row, before.symbols[r], bars, out_before));
            ns_after[r].push_back(time_call(row, after.symbols[r], bars, out_after));
            ns_after[r].push_back(time_call(row, after.symbols[r], bars, out_after));
            ns_before[r].push_back(time_call(row, before.symbols[r], bars, out_before));
            if (round == 0 && !same_bits(out_before, out_after)) {
                std::fprintf(stderr, "%s: the two libraries' outputs differ\n", row.name);
                return 1;
            }
        }
    }

    std::printf("%-10s %10s %10s %7s %10s %10s %7s\n", "entry", "before_ns", "after_ns", "ratio", "before_cpu",
                "after_cpu", "ratio");
    auto medians = [](const std::vector<Sample>& samples) {
        std::vector<double> wall, processor;
        for (const Sample& sample : samples) {
            wall.push_back(sample.wall);
            processor.push_back(sample.processor);
        }
        return Sample{median(wall), median(processor)};
    };
    for (const std::size_t r : picked) {
        const Sample b = medians(ns_before[r]), a = medians(ns_after[r]);
        std::printf("%-10s %10.3f %10.3f %7.3f %10.3f %10.3f %7.3f\n", rows[r].name, b.wall, a.wall, a.wall / b.wall,
                    b.processor, a.processor, a.processor / b.processor);
    }
    return 0;
}
