/*
 * Checks the true range entry and its two Wilder averages, ATR and NATR, against hand-worked
 * numbers and against reference_average, which recomputes them step by step from
 * reference_true_range. Tests run under LibraryStateGuard in the loaded state (false) or the
 * initialised state (true). As the expected begins show, the loaded state gives the averages no
 * unstable period and the initialised state gives them 150 extra bars of lookback. AVERAGES lets
 * one test body drive both averages, which differ only in whether outputs are taken in percent of
 * the bar's close. The scratch allocation counter and FailingAllocation check that the averages
 * run without scratch memory.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core_lookbacks.hpp"  // generated
#include "directional/true_range.hpp"
#include "frame/library_state.hpp"
#include "frame/scratch.hpp"
#include "test_support.hpp"

namespace movlex::test {
namespace {

// begin is the bar of the first output and values hold one output per bar from there on; when no
// bar can be output, values stays empty and begin stays 0.
struct Series {
    int begin = 0;
    std::vector<double> values;
};

// Takes the largest of high - low, |high - previous close| and |low - previous close|, so i must
// be at least 1. The strict > comparisons make a NaN candidate lose, so a NaN previous close
// leaves high - low. For high 9, low 10 and previous close 9.5, m starts at -1 and both gaps are
// 0.5, so the result is 0.5.
double reference_true_range(const Bars& bars, int i) {
    const double h = bars.high[i], l = bars.low[i], pc = bars.close[i - 1];
    double m = h - l;
    if (std::fabs(h - pc) > m) m = std::fabs(h - pc);
    if (std::fabs(l - pc) > m) m = std::fabs(l - pc);
    return m;
}

// Only closes strictly inside (-1e-8, 1e-8) give 0. A close of exactly ±1e-8 is divided, so a
// range of 2 becomes 2e10.
double percent_of_close(double value, double close) {
    if (-1e-8 < close && close < 1e-8) return 0.0;
    return (value / close) * 100.0;
}

// ATR (and NATR) step by step as documented: the true ranges from
// start - lookback + 1, their first period averaged, Wilder steps through the
// unstable stretch and the request.
Series reference_average(const Bars& bars, int first, int last, int period, int unstable, bool normalised) {
    // Bar start must be preceded by lookback - 1 true ranges, and bar 0 has none, so lookback bars
    // are needed. For period 14 with no unstable period and first 0, start is 14 and the ranges
    // run from bar 1.
    const int lookback = period + unstable;
    const int start = std::max(first, lookback);
    Series result;
    if (start > last) return result;
    result.begin = start;
    auto emit = [&](double value, int bar) {
        result.values.push_back(normalised ? percent_of_close(value, bars.close[bar]) : value);
    };
    // With period 1 the seed is a single range and each Wilder step ((0 * atr) + r) / 1 returns r,
    // so the output is the true range itself from start on.
    if (period == 1) {
        for (int i = start; i <= last; ++i) emit(reference_true_range(bars, i), i);
        return result;
    }
    std::vector<double> ranges;
    // ranges[k] belongs to bar start - lookback + 1 + k, so ranges[lookback - 1] is bar start.
    for (int i = start - lookback + 1; i <= last; ++i) ranges.push_back(reference_true_range(bars, i));
    double atr = 0.0;
    for (int k = 0; k < period; ++k) atr = atr + ranges[k];
    atr = atr / double(period);
    // k carries on after the seed: the unstable steps use ranges[period .. lookback - 1], which
    // ends at bar start. The later loop then takes one range per output bar.
    std::size_t k = std::size_t(period);
    // The order of operations, (period - 1) * atr + range and then / period, is kept so the
    // comparison can be bit for bit.
    for (; k < std::size_t(period + unstable); ++k) atr = ((period - 1) * atr + ranges[k]) / period;
    emit(atr, start);
    for (int i = start + 1; i <= last; ++i, ++k) {
        atr = ((period - 1) * atr + ranges[k]) / period;
        emit(atr, i);
    }
    return result;
}

using Entry = RetCode(MOVLEX_CALL*)(std::int32_t, std::int32_t, const double*, const double*, const double*,
                                    std::int32_t, std::int32_t*, std::int32_t*, double*);

// slot names the unstable-period entry of library_state that this average's lookback reads.
struct Average {
    const char* name;
    Entry entry;
    bool normalised;
    UnstableSlot slot;
};

const Average AVERAGES[] = {
    {"ATR", MOVLEX_ATR, false, UNSTABLE_ATR},
    {"NATR", MOVLEX_NATR, true, UNSTABLE_NATR},
};

// Arms a scratch-allocation failure at the given index. The destructor passes -1 to disarm it,
// even when an assertion leaves the scope early, so later tests allocate normally.
struct FailingAllocation {
    explicit FailingAllocation(int index) { movlex::testing::fail_scratch_allocation(index); }
    ~FailingAllocation() { movlex::testing::fail_scratch_allocation(-1); }
};

// True ranges of bars 1..4 are 1.5, 1.5, 2.5 and 1.5. Bar 3 uses the gap from the previous close:
// |12 - 9.5| = 2.5 beats 12 - 10.5.
Bars five_bars() {
    Bars bars;
    bars.high = {10, 11, 10.5, 12, 11};
    bars.low = {9, 9.5, 9, 10.5, 10};
    bars.close = {9.5, 10.5, 9.5, 11.5, 10};
    return bars;
}

TEST(TrueRange, FiveBarExample) {
    LibraryStateGuard loaded(false);
    const Bars bars = five_bars();
    std::vector<double> out(5, -1.0);
    std::int32_t begin = -1, count = -1;
    // Bar 0 has no previous close, so output begins at bar 1 and fills four values.
    ASSERT_EQ(MOVLEX_TRANGE(0, 4, bars.high.data(), bars.low.data(), bars.close.data(), &begin, &count, out.data()),
              RC_OK);
    EXPECT_EQ(begin, 1);
    ASSERT_EQ(count, 4);
    EXPECT_TRUE(same_values({1.5, 1.5, 2.5, 1.5}, out.data(), 4));

    struct Worked {
        const char* name;
        Entry entry;
        double third, fourth;  // the outputs of bars 3 and 4, to four places
    };
    for (const Worked& worked :
         {Worked{"ATR", MOVLEX_ATR, 1.8333, 1.7222}, Worked{"NATR", MOVLEX_NATR, 15.9420, 17.2222}}) {
        SCOPED_TRACE(worked.name);
        // Period 3 with no unstable period starts at bar 3. The seed is (1.5 + 1.5 + 2.5) / 3 =
        // 1.8333, and bar 4 is (2 * 1.8333 + 1.5) / 3 = 1.7222. NATR divides these by the closes
        // 11.5 and 10, giving 15.9420 and 17.2222.
        ASSERT_EQ(worked.entry(0, 4, bars.high.data(), bars.low.data(), bars.close.data(), 3, &begin, &count,
                               out.data()),
                  RC_OK);
        EXPECT_EQ(begin, 3);
        ASSERT_EQ(count, 2);
        EXPECT_NEAR(out[0], worked.third, 5e-5);
        EXPECT_NEAR(out[1], worked.fourth, 5e-5);
    }
}

TEST(TrueRange, BarZeroHasNoTrueRange) {
    LibraryStateGuard initialised(true);  // the true range has no unstable period
    const Bars bars = five_bars();
    double out[1] = {-1.0};
    std::int32_t begin = -1, count = -1;
    // Requesting only bar 0 yields no output: count is 0, begin is 0 and out keeps its -1 marker.
    ASSERT_EQ(MOVLEX_TRANGE(0, 0, bars.high.data(), bars.low.data(), bars.close.data(), &begin, &count, out), RC_OK);
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out[0], -1.0);
    EXPECT_EQ(trange_lookback(), 1);
}

TEST(TrueRange, LargestCandidateWins) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double previous_close, high, low, expected;
    };
    for (const Case& c : {Case{"all equal", 5, 5, 5, 0}, Case{"inside", 10, 11, 9, 2}, Case{"gap up", 10, 13, 12, 3},
                          Case{"gap down", 10, 8, 7, 3}, Case{"high below low", 9.5, 9, 10, 0.5},
                          Case{"previous close NaN", nan, 12, 11, 1}}) {
        // Bar 0 carries only the previous close and bar 1 carries the high and low, so the single
        // requested bar 1 isolates one true range.
        const std::vector<double> high = {0, c.high}, low = {0, c.low}, close = {c.previous_close, 0};
        double out[1];
        std::int32_t begin = -1, count = -1;
        ASSERT_EQ(MOVLEX_TRANGE(1, 1, high.data(), low.data(), close.data(), &begin, &count, out), RC_OK);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(out[0], c.expected) << c.name;
    }
}

TEST(TrueRange, AveragesAgreeBitForBitWithTheDocumentedSteps) {
    const Bars bars = make_bars(1500, 13);
    // Each window is {first, last, period}. {900, 900, 30} asks for one bar. With the initialised
    // 150, period 1349 makes the lookback exactly 1499, so only the last bar is output.
    in_both_states(
        {{0, 1499, 14}, {0, 1499, 1}, {0, 1499, 2}, {500, 1499, 14}, {900, 900, 30}, {700, 1200, 1}, {0, 1499, 1349}},
        [&](const PeriodWindow& w, int unstable) {
            for (const Average& average : AVERAGES) {
                const Series expected =
                    reference_average(bars, w.first, w.last, w.period, unstable, average.normalised);
                std::vector<double> out(std::size_t(w.last - w.first + 1));
                std::int32_t begin = -1, count = -1;
                ASSERT_EQ(average.entry(w.first, w.last, bars.high.data(), bars.low.data(), bars.close.data(),
                                        w.period, &begin, &count, out.data()),
                          RC_OK);
                EXPECT_EQ(begin, expected.begin);
                EXPECT_TRUE(same_values(expected.values, out.data(), std::size_t(count)))
                    << average.name << " " << w.first << ".." << w.last << " period " << w.period;
            }
        });
}

TEST(TrueRange, InitialisedDefaultCarriesTheSeedThroughOneHundredFiftySteps) {
    LibraryStateGuard initialised(true);
    const Bars bars = make_bars(165, 3);
    double sum = 0.0;
    // The seed averages bars 1..14, then 150 Wilder steps run over bars 15..164, so the first
    // output lands on bar 14 + 150 = 164.
    for (int i = 1; i <= 14; ++i) sum += reference_true_range(bars, i);
    double expected = sum / 14;
    for (int i = 15; i <= 164; ++i) expected = (13 * expected + reference_true_range(bars, i)) / 14;

    std::vector<double> out(165, -1.0);
    std::int32_t begin = -1, count = -1;
    ASSERT_EQ(MOVLEX_ATR(0, 163, bars.high.data(), bars.low.data(), bars.close.data(), DEFAULT_INT, &begin, &count,
                         out.data()),
              RC_OK);
    // Ending one bar short of the lookback gives no output at all.
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(MOVLEX_ATR(0, 164, bars.high.data(), bars.low.data(), bars.close.data(), DEFAULT_INT, &begin, &count,
                         out.data()),
              RC_OK);
    EXPECT_EQ(begin, 164);
    ASSERT_EQ(count, 1);
    // Exact equality holds because the expected value follows the same operation order as the
    // entry.
    EXPECT_EQ(out[0], expected);
}

TEST(TrueRange, PeriodOneIsTheTrueRangeFromOnePlusTheUnstablePeriod) {
    const Bars bars = make_bars(400, 17);
    std::vector<double> ranges(400), atr(400), natr(400);
    for (bool initialised : {false, true}) {
        LibraryStateGuard state(initialised);
        // With period 1 the lookback is 1 plus the unstable period: 1 in the loaded state and 151
        // in the initialised one.
        const int first_output = initialised ? 151 : 1;
        std::int32_t begin = -1, count = -1, atr_begin = -1, atr_count = -1, natr_begin = -1, natr_count = -1;
        ASSERT_EQ(MOVLEX_TRANGE(0, 399, bars.high.data(), bars.low.data(), bars.close.data(), &begin, &count,
                                ranges.data()),
                  RC_OK);
        const int before = movlex::testing::scratch_allocations_attempted();
        ASSERT_EQ(MOVLEX_ATR(0, 399, bars.high.data(), bars.low.data(), bars.close.data(), 1, &atr_begin, &atr_count,
                             atr.data()),
                  RC_OK);
        ASSERT_EQ(MOVLEX_NATR(0, 399, bars.high.data(), bars.low.data(), bars.close.data(), 1, &natr_begin,
                              &natr_count, natr.data()),
                  RC_OK);
        // Period 1 takes neither average through a scratch allocation.
        EXPECT_EQ(movlex::testing::scratch_allocations_attempted(), before);
        EXPECT_EQ(atr_begin, first_output);
        EXPECT_EQ(natr_begin, first_output);
        ASSERT_EQ(atr_count, 400 - first_output);
        ASSERT_EQ(natr_count, 400 - first_output);
        // The true range output starts at its own begin (bar 1), so this offset lines it up with
        // the averages' first bar.
        const double* shifted = ranges.data() + (first_output - begin);
        EXPECT_TRUE(same_values(shifted, atr.data(), std::size_t(atr_count)));
        for (int k = 0; k < natr_count; ++k)
            ASSERT_EQ(natr[k], (shifted[k] / bars.close[first_output + k]) * 100.0) << k;
    }
}

// NATR is the ATR of the same bars in percent of each output's own close,
// with closes strictly within 1e-8 of zero giving 0.
TEST(TrueRange, NormalisedByTheCloseOfEachOutputsBar) {
    LibraryStateGuard loaded(false);
    // The closes include exact zero, -0.0, values strictly inside ±1e-8 (which give 0) and exactly
    // ±1e-8 (which are divided). The 12 closes repeat five times over the 60 bars.
    const std::vector<double> closes = {5, 0, 0.5e-8, -0.5e-8, 1e-8, -1e-8, 3, -0.0, 7, 2, 1e-8, 4};
    Bars bars;
    for (std::size_t i = 0; i < 60; ++i) {
        const double close = closes[i % closes.size()];
        bars.close.push_back(close);
        // High - low is 2 + i % 3, so every true range, and every ATR, is at least 2.
        bars.high.push_back(close + 1.0 + double(i % 3));
        bars.low.push_back(close - 1.0);
    }
    for (int period : {1, 2, 3, 14}) {
        std::vector<double> atr(60), natr(60);
        std::int32_t atr_begin = -1, atr_count = -1, natr_begin = -1, natr_count = -1;
        ASSERT_EQ(MOVLEX_ATR(0, 59, bars.high.data(), bars.low.data(), bars.close.data(), period, &atr_begin,
                             &atr_count, atr.data()),
                  RC_OK);
        ASSERT_EQ(MOVLEX_NATR(0, 59, bars.high.data(), bars.low.data(), bars.close.data(), period, &natr_begin,
                              &natr_count, natr.data()),
                  RC_OK);
        ASSERT_EQ(natr_begin, atr_begin);
        ASSERT_EQ(natr_count, atr_count);
        for (int k = 0; k < natr_count; ++k) {
            const double close = bars.close[natr_begin + k];
            // The strict < matches percent_of_close's open bounds.
            const double expected = std::fabs(close) < 1e-8 ? 0.0 : (atr[k] / close) * 100.0;
            ASSERT_EQ(natr[k], expected) << "period " << period << " bar " << natr_begin + k;
            if (std::fabs(close) == 1e-8) {
                // At a close of exactly ±1e-8 an ATR of at least 2 gives at least 2e10 percent.
                ASSERT_GT(std::fabs(natr[k]), 1e8) << "bar " << natr_begin + k;
            }
        }
    }
}

// High, low and close are equal and constant, so every true range is 0, and so are ATR and NATR (0
// / 50).
TEST(TrueRange, ConstantPricesHaveNoRange) {
    LibraryStateGuard loaded(false);
    const std::vector<double> constant(100, 50.0);
    for (const Average& average : AVERAGES) {
        for (int period : {1, 5, 14}) {
            std::vector<double> out(100, -1.0);
            std::int32_t begin = -1, count = -1;
            ASSERT_EQ(average.entry(0, 99, constant.data(), constant.data(), constant.data(), period, &begin, &count,
                                    out.data()),
                      RC_OK);
            ASSERT_GT(count, 0);
            for (int k = 0; k < count; ++k) ASSERT_EQ(out[k], 0.0) << average.name << " period " << period;
        }
    }
}

TEST(TrueRange, EachAverageReadsItsOwnSlot) {
    LibraryStateGuard initialised(true);
    const Bars bars = make_bars(400, 19);
    std::vector<double> out(400);
    for (const Average& average : AVERAGES) {
        // Both slots are reset to 150 on each pass, then only the tested average's slot gets 4.
        // Its lookback becomes 14 + 4 = 18 while the other stays 14 + 150 = 164.
        library_state->unstable_periods[UNSTABLE_ATR] = 150;
        library_state->unstable_periods[UNSTABLE_NATR] = 150;
        library_state->unstable_periods[average.slot] = 4;
        EXPECT_EQ(atr_lookback(14), average.slot == UNSTABLE_ATR ? 18 : 164);
        EXPECT_EQ(natr_lookback(14), average.slot == UNSTABLE_NATR ? 18 : 164);
        std::int32_t begin = -1, count = -1;
        ASSERT_EQ(average.entry(0, 399, bars.high.data(), bars.low.data(), bars.close.data(), 14, &begin, &count,
                                out.data()),
                  RC_OK);
        // Begin 18 shows the entry read its own slot rather than the other average's 150.
        EXPECT_EQ(begin, 18) << average.name;
        EXPECT_TRUE(same_values(reference_average(bars, 0, 399, 14, 4, average.normalised).values, out.data(),
                                std::size_t(count)));
    }
}

// The averages carry their state from bar to bar and take no scratch array:
// with the next allocation set to fail, they allocate nothing and give what
// they give otherwise.
TEST(TrueRange, AveragesSucceedUnderAFailingAllocator) {
    const Bars bars = make_bars(100, 23);
    for (bool initialised : {false, true}) {
        LibraryStateGuard state(initialised);
        for (const Average& average : AVERAGES) {
            for (std::int32_t period : {1, 14}) {
                std::vector<double> expected(100), out(100, -1.0);
                std::int32_t expected_begin = -1, expected_count = -1, begin = -1, count = -1;
                // A run without the failing allocator gives the baseline output.
                ASSERT_EQ(average.entry(0, 99, bars.high.data(), bars.low.data(), bars.close.data(), period,
                                        &expected_begin, &expected_count, expected.data()),
                          RC_OK);
                const int before = movlex::testing::scratch_allocations_attempted();
                {
                    // The inner scope makes the destructor disarm the failure before the counter
                    // and outputs are checked.
                    FailingAllocation failing(0);
                    EXPECT_EQ(average.entry(0, 99, bars.high.data(), bars.low.data(), bars.close.data(), period,
                                            &begin, &count, out.data()),
                              RC_OK)
                        << average.name << " period " << period;
                }
                EXPECT_EQ(movlex::testing::scratch_allocations_attempted(), before) << average.name;
                EXPECT_EQ(begin, expected_begin);
                ASSERT_EQ(count, expected_count);
                EXPECT_TRUE(same_values(expected.data(), out.data(), std::size_t(count))) << average.name;
            }
        }
    }
}

}  // namespace
}  // namespace movlex::test
