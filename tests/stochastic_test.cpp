/*
 * Tests the fast and slow stochastic and the stochastic RSI entries against hand-worked values and
 * against separate moving-average calls. The stochf and stoch helpers size both output buffers to
 * the requested range, call the entry, and gather the return code, begin, count and the %K and %D
 * series into a KD. The tests check default lookbacks in both library states, a raw %K traced by
 * hand including flat bars, and slow %K and %D for every average type and pair of types. They also
 * check that an output aliased onto an input changes neither the values nor the scratch
 * allocations.
 */
#include <string>
#include <vector>

#include "averages/selector.hpp"
#include "core_lookbacks.hpp"  // generated
#include "frame/scratch.hpp"
#include "oscillators/stochastic.hpp"
#include "test_support.hpp"

namespace movlex::test {
namespace {

// The two series come back in one value so each test can read both and the code after a single
// call.
struct KD {
    RetCode rc;
    // Begin and count start at -1, so an entry that never writes them cannot pass for a real begin
    // of 0.
    std::int32_t begin = -1, count = -1;
    std::vector<double> k, d;
};

KD stochf(const Bars& bars, std::int32_t first, std::int32_t last, std::int32_t fast_k, std::int32_t fast_d,
          std::int32_t type) {
    KD result;
    // Each output gets one slot per bar of [first, last], the most the entry can write;
    // stochf(bars, 3, 3, …) gets one slot.
    result.k.assign(std::size_t(last - first + 1), 0.0);
    result.d.assign(std::size_t(last - first + 1), 0.0);
    result.rc = MOVLEX_STOCHF(first, last, bars.high.data(), bars.low.data(), bars.close.data(), fast_k, fast_d, type,
                              &result.begin, &result.count, result.k.data(), result.d.data());
    return result;
}

KD stoch(const Bars& bars, std::int32_t first, std::int32_t last, std::int32_t fast_k, std::int32_t slow_k,
         std::int32_t slow_k_type, std::int32_t slow_d, std::int32_t slow_d_type) {
    KD result;
    result.k.assign(std::size_t(last - first + 1), 0.0);
    result.d.assign(std::size_t(last - first + 1), 0.0);
    result.rc = MOVLEX_STOCH(first, last, bars.high.data(), bars.low.data(), bars.close.data(), fast_k, slow_k,
                             slow_k_type, slow_d, slow_d_type, &result.begin, &result.count, result.k.data(),
                             result.d.data());
    return result;
}

TEST(Stochastics, DefaultLookbacks) {
    EXPECT_EQ(stochf_lookback(DEFAULT_INT, DEFAULT_INT, DEFAULT_INT), 6);
    EXPECT_EQ(stoch_lookback(DEFAULT_INT, DEFAULT_INT, DEFAULT_INT, DEFAULT_INT, DEFAULT_INT), 8);
    EXPECT_EQ(stochrsi_lookback(DEFAULT_INT, DEFAULT_INT, DEFAULT_INT, DEFAULT_INT), 20);
    // Only the stochastic RSI lookback is checked after the state changes: under this guard it
    // rises from 20 to 170.
    LibraryStateGuard initialised(true);
    EXPECT_EQ(stochrsi_lookback(DEFAULT_INT, DEFAULT_INT, DEFAULT_INT, DEFAULT_INT), 170);
}

TEST(Stochastics, RawKOfOneBarAndTheFlatGuard) {
    Bars bars;
    bars.high = {10, 12, 11, 11};
    bars.low = {8, 9, 11, 11};
    bars.close = {9, 11, 11, 11};
    const KD one_bar = stochf(bars, 0, 3, 1, 1, MA_SMA);
    ASSERT_EQ(one_bar.rc, RC_OK);
    EXPECT_EQ(one_bar.begin, 0);
    ASSERT_EQ(one_bar.count, 4);
    // Raw %K divides by range/100 rather than multiplying by 100, so the exact comparison matches
    // bit for bit: bar 0 gives 1 / (2/100) = 50 and bar 1 gives 2 / (3/100).
    EXPECT_EQ(one_bar.k[0], (9.0 - 8.0) / ((10.0 - 8.0) / 100.0));
    EXPECT_EQ(one_bar.k[1], (11.0 - 9.0) / ((12.0 - 9.0) / 100.0));
    // Bar 2 has high and low both 11, so the range is zero; the guard returns 0 instead of
    // dividing by zero.
    EXPECT_EQ(one_bar.k[2], 0.0);  // high equals low
    // With a %D period of 1, the average of a single value is that value, so %D equals %K at every
    // bar.
    EXPECT_TRUE(same_values(one_bar.k, one_bar.d.data(), 4));

    // With a period of 2 ending at bar 3, the window spans bars 2 and 3, where the highest high
    // and lowest low are both 11, so the flat guard applies again.
    const KD window = stochf(bars, 3, 3, 2, 1, MA_SMA);  // bars 2 and 3: flat
    EXPECT_EQ(window.k[0], 0.0);
}

// Slow %K is the selected average of the raw %K series, whatever the type.
TEST(Stochastics, SlowKIsTheAverageOfRawKForEveryType) {
    const Bars bars = make_bars(300, 12);
    for (std::int32_t type = 0; type <= 8; ++type) {
        const KD raw = stochf(bars, 0, 299, 5, 1, MA_SMA);
        ASSERT_EQ(raw.rc, RC_OK);
        ASSERT_EQ(raw.begin, 4);
        std::vector<double> expected(std::size_t(raw.count));
        std::int32_t begin = -1, count = -1;
        ASSERT_EQ(ma_compute(0, raw.count - 1, raw.k.data(), 7, type, &begin, &count, expected.data()), RC_OK);
        expected.resize(std::size_t(count));

        // Slow %K first exists after the raw lookback of 4 plus the average's own lookback.
        // Starting the call there makes slow output index 0 line up with expected[0].
        const std::int32_t lookback = 4 + ma_lookback(7, type);
        // A %D period of 1 with SMA makes %D a copy of slow %K, so both are checked against the
        // same expected series.
        const KD slow = stoch(bars, lookback, 299, 5, 7, type, 1, MA_SMA);
        ASSERT_EQ(slow.rc, RC_OK) << "type " << type;
        EXPECT_EQ(slow.begin, lookback);
        EXPECT_TRUE(same_values(expected, slow.k.data(), std::size_t(slow.count))) << "type " << type;
        EXPECT_TRUE(same_values(expected, slow.d.data(), std::size_t(slow.count))) << "type " << type;

        const KD fast = stochf(bars, 0, 299, 5, 4, type);
        ASSERT_EQ(fast.rc, RC_OK) << "type " << type;
        EXPECT_EQ(fast.begin, 4 + ma_lookback(4, type));
    }
}

// Both averages reading back further than a ring kept in the kernel (their
// rings then share one heap block, each in its own slice): slow %K is still
// the average of raw %K and %D the average of slow %K, for every pair of
// types. The periods differ, so rings that overlapped or swapped would show.
TEST(Stochastics, LongSlowAveragesOfEveryPairOfTypes) {
    const Bars bars = make_bars(1500, 14);
    const KD raw = stochf(bars, 0, 1499, 5, 1, MA_SMA);
    ASSERT_EQ(raw.rc, RC_OK);
    for (std::int32_t k_type = 0; k_type <= 8; ++k_type) {
        std::vector<double> slow_k(std::size_t(raw.count));
        std::int32_t begin = -1, slow_k_count = -1;
        ASSERT_EQ(ma_compute(0, raw.count - 1, raw.k.data(), 100, k_type, &begin, &slow_k_count, slow_k.data()),
                  RC_OK);
        for (std::int32_t d_type = 0; d_type <= 8; ++d_type) {
            std::vector<double> d(static_cast<std::size_t>(slow_k_count));
            std::int32_t d_count = -1;
            ASSERT_EQ(ma_compute(0, slow_k_count - 1, slow_k.data(), 70, d_type, &begin, &d_count, d.data()), RC_OK);
            const std::int32_t d_lookback = ma_lookback(70, d_type);
            const KD slow = stoch(bars, 0, 1499, 5, 100, k_type, 70, d_type);
            const std::string label = "types " + std::to_string(k_type) + ", " + std::to_string(d_type);
            ASSERT_EQ(slow.rc, RC_OK) << label;
            ASSERT_EQ(slow.count, d_count) << label;
            // The entry's outputs begin where %D begins, so slow %K is compared from d_lookback
            // onward; for example, an SMA of 70 gives an offset of 69.
            EXPECT_TRUE(same_values(slow_k.data() + d_lookback, slow.k.data(), std::size_t(d_count))) << label;
            EXPECT_TRUE(same_values(d.data(), slow.d.data(), std::size_t(d_count))) << label;
        }
    }
}

// An output that is an input gives the same values and costs no memory
// beyond what the call with separate arrays takes (the averages' rings).
TEST(Stochastics, AnOutputThatIsAnInputTakesNoExtraMemory) {
    const Bars bars = make_bars(200, 13);
    const int separate_before = testing::scratch_allocations_attempted();
    const KD separate = stoch(bars, 0, 199, 5, 3, MA_SMA, 3, MA_SMA);
    const int separate_allocations = testing::scratch_allocations_attempted() - separate_before;
    // Close is overwritten by %K, so a copy is used and the bars that produced the separate result
    // stay intact.
    Bars aliased = bars;
    std::vector<double> d(200);
    std::int32_t begin = -1, count = -1;
    const int allocations_before = testing::scratch_allocations_attempted();
    ASSERT_EQ(MOVLEX_STOCH(0, 199, aliased.high.data(), aliased.low.data(), aliased.close.data(), 5, 3, MA_SMA, 3,
                           MA_SMA, &begin, &count, aliased.close.data(), d.data()),
              RC_OK);
    // Counts are taken as differences around each call, so allocations made earlier do not affect
    // the comparison.
    EXPECT_EQ(testing::scratch_allocations_attempted() - allocations_before, separate_allocations);
    ASSERT_EQ(count, separate.count);
    EXPECT_TRUE(same_values(separate.k.data(), aliased.close.data(), std::size_t(count)));
    EXPECT_TRUE(same_values(separate.d.data(), d.data(), std::size_t(count)));
}

TEST(Stochastics, StochRsiOfAFlatRsiIsZero) {
    std::vector<double> rising(80);
    // Each step up is the same, so RSI is flat and every stochastic window over it has zero range.
    for (std::size_t i = 0; i < rising.size(); ++i) rising[i] = double(i);  // RSI 100 throughout
    std::vector<double> k(80), d(80);
    std::int32_t begin = -1, count = -1;
    ASSERT_EQ(MOVLEX_STOCHRSI(0, 79, rising.data(), 14, 5, 3, MA_SMA, &begin, &count, k.data(), d.data()), RC_OK);
    EXPECT_EQ(begin, 20);
    for (int j = 0; j < count; ++j) {
        EXPECT_EQ(k[j], 0.0);
        EXPECT_EQ(d[j], 0.0);
    }
}

}  // namespace
}  // namespace movlex::test
