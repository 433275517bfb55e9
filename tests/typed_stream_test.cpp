// Typed streams against the C stream and the batch entry, bit for bit, at
// every bar: indicators of one and several inputs and outputs, random
// parameters, price-like series and series with NaN and infinities. Half way
// the two streams trade saved states (the same bytes, restored either way)
// and go on.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "api/typed_stream.hpp"
#include "averages/bar_prices.hpp"
#include "averages/ichimoku.hpp"
#include "averages/mesa.hpp"
#include "averages/simple.hpp"
#include "directional/sar.hpp"
#include "directional/trend_strength.hpp"
#include "directional/true_range.hpp"
#include "movlex_stream.h"
#include "oscillators/balance_of_power.hpp"
#include "oscillators/commodity_channel.hpp"
#include "oscillators/momentum.hpp"
#include "oscillators/price_oscillators.hpp"
#include "oscillators/stochastic.hpp"
#include "statistics/bollinger.hpp"
#include "stream_support.hpp"
#include "volume/money_flow.hpp"

namespace movlex::test {
namespace {

// The first call passes no buffer only to learn the needed size; its return code is ignored. The
// second call writes the state bytes.
std::vector<std::uint8_t> saved(const MovlexStream* stream) {
    std::size_t size = 0;
    movlex_stream_save(stream, nullptr, 0, &size);
    std::vector<std::uint8_t> bytes(size);
    EXPECT_EQ(movlex_stream_save(stream, bytes.data(), bytes.size(), &size), RC_OK);
    return bytes;
}

// Feeds the typed stream and the C stream the same bars, checking both
// against the batch result at every bar.
template <auto make_kernel>
void check_typed(const char* name) {
    using Typed = TypedStream<make_kernel>;
    // The table entry and the C indicator number are both looked up by the same name, so typed, C
    // and batch runs describe one indicator.
    const IndicatorInfo& info = *find_indicator(name);
    const std::int32_t number = movlex_indicator_find(name);
    ASSERT_EQ(Typed::inputs, info.input_count());
    ASSERT_EQ(Typed::outputs, info.output_count());
    for (const SeriesKind kind : {SeriesKind::prices, SeriesKind::gaps}) {
        for (const auto& params : parameter_sets(info, 7)) {
            SCOPED_TRACE(describe(info, params) + " over " + kind_name(kind));
            const std::size_t count = 300;
            const auto inputs = make_inputs(info, count, kind, 11);
            const BatchResult batch = run_batch(info, inputs, params);
            const std::span<const double> given(params.data(), std::size_t(info.param_count()));
            std::optional<Typed> typed;
            // make must refuse exactly the parameters the batch entry refuses, with the same code;
            // refused sets compare no streams.
            ASSERT_EQ(Typed::make(name, given, typed), batch.code);
            if (batch.code != RC_OK) continue;
            MovlexStream* c_stream = nullptr;
            ASSERT_EQ(movlex_stream_create(number, given.data(), std::int32_t(given.size()), &c_stream), RC_OK);
            for (std::size_t t = 0; t < count; ++t) {
                if (t == count / 2) {
                    // The two saved states must be byte-identical. Each stream is then rebuilt
                    // from the other's bytes, so the rest of the run checks restoring in both
                    // directions.
                    const std::vector<std::uint8_t> from_typed = typed->save(), from_c = saved(c_stream);
                    ASSERT_EQ(from_typed, from_c);
                    ASSERT_EQ(Typed::from_state(from_c, typed), RC_OK);
                    // The old C stream is destroyed before from_state writes a new handle into
                    // c_stream.
                    movlex_stream_destroy(c_stream);
                    ASSERT_EQ(movlex_stream_from_state(from_typed.data(), from_typed.size(), &c_stream), RC_OK);
                }
                double bar[MAX_INPUTS];
                for (std::size_t k = 0; k < inputs.size(); ++k) bar[k] = inputs[k][t];
                // The outputs are zeroed so unused slots compare equal between the two streams.
                double out[MAX_OUTPUTS] = {}, c_out[MAX_OUTPUTS] = {};
                std::int32_t c_has_value = 0;
                const bool has_value = typed->update(bar, out);
                ASSERT_EQ(movlex_stream_update(c_stream, bar, c_out, &c_has_value), RC_OK);
                ASSERT_EQ(has_value, c_has_value != 0) << "bar " << t;
                // A value must appear exactly from the batch's begin bar onward, and never if the
                // batch produced nothing.
                ASSERT_EQ(has_value, batch.count > 0 && std::int64_t(t) >= batch.begin) << "bar " << t;
                if (!has_value) continue;
                for (int k = 0; k < Typed::outputs; ++k) {
                    // Batch outputs are indexed from their begin bar, so bar t maps to t - begin.
                    const double want = batch.outputs[k][t - std::size_t(batch.begin)];
                    ASSERT_TRUE(same_result(want, out[k])) << "bar " << t << " output " << k << ": " << out[k];
                    ASSERT_TRUE(same_result(c_out[k], out[k])) << "bar " << t << " output " << k;
                }
            }
            // The bar count survives the restore halfway, so the total is every bar fed.
            EXPECT_EQ(typed->bars(), std::int64_t(count));
            movlex_stream_destroy(c_stream);
        }
    }
}

struct Case {
    const char* name;
    void (*check)(const char*);
};

// Each entry pairs the indicator name with check_typed instantiated for that kernel. typical_price
// goes through the bar_price_kernel template.
const Case cases[] = {
    {"sma", check_typed<&sma_kernel>},          {"mom", check_typed<&mom_kernel>},
    {"macd", check_typed<&macd_kernel>},        {"mama", check_typed<&mama_kernel>},
    {"bbands", check_typed<&bbands_kernel>},    {"cci", check_typed<&cci_kernel>},
    {"stoch", check_typed<&stoch_kernel>},      {"stochrsi", check_typed<&stochrsi_kernel>},
    {"adx", check_typed<&adx_kernel>},          {"sar", check_typed<&sar_kernel>},
    {"trange", check_typed<&trange_kernel>},    {"bop", check_typed<&bop_kernel>},
    {"mfi", check_typed<&mfi_kernel>},          {"ichimoku", check_typed<&ichimoku_kernel>},
    {"typical_price", check_typed<&bar_price_kernel<TypicalPriceKernel>>},
};

TEST(TypedStream, SameBitsAsTheCStreamAndTheBatchEntry) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(c.name);
    }
}

TEST(TypedStream, RefusesAnotherKernelsRowAndState) {
    std::optional<TypedStream<&sma_kernel>> sma;
    const double period = 5;
    // A known name that belongs to another kernel is refused just like an unknown name, and sma
    // stays empty.
    EXPECT_EQ(TypedStream<&sma_kernel>::make("ema", {&period, 1}, sma), RC_UNKNOWN_INDICATOR);
    EXPECT_EQ(TypedStream<&sma_kernel>::make("no such", {}, sma), RC_UNKNOWN_INDICATOR);
    EXPECT_FALSE(sma.has_value());

    std::optional<TypedStream<&mom_kernel>> mom;
    ASSERT_EQ(TypedStream<&mom_kernel>::make("mom", {&period, 1}, mom), RC_OK);
    std::vector<std::uint8_t> state = mom->save();
    // State saved by a mom stream is refused by the sma type.
    EXPECT_EQ(TypedStream<&sma_kernel>::from_state(state, sma), RC_STATE_MISMATCH);
    // Flipping one bit in the middle of the state makes the restore fail as corrupt.
    state[state.size() / 2] ^= 1;
    EXPECT_EQ(TypedStream<&mom_kernel>::from_state(state, mom), RC_STATE_CORRUPT);
    // The failed restore leaves mom holding its stream, still at zero bars.
    EXPECT_EQ(mom->bars(), 0);
}

}  // namespace
}  // namespace movlex::test
