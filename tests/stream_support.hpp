// What the stream tests share: random inputs for an indicator's series,
// random valid parameters, the batch entry's result to compare with, and the
// comparison itself.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "api/indicator_table.hpp"
#include "api/stream.hpp"
#include "test_support.hpp"

namespace movlex::test {

enum class SeriesKind { prices, ties, gaps };

inline const char* kind_name(SeriesKind kind) {
    switch (kind) {
        case SeriesKind::prices: return "prices";
        case SeriesKind::ties: return "ties";
        default: return "gaps";
    }
}

// One array per input of the indicator: random-walk bars, or bars rounded to
// a coarse tick so that values repeat and runs stay flat, or prices with NaN
// and infinities scattered in.
inline std::vector<std::vector<double>> make_inputs(const IndicatorInfo& info, std::size_t count, SeriesKind kind,
                                             std::uint64_t seed) {
    Bars bars = make_bars(count, seed);
    std::mt19937_64 random(seed);
    for (auto* series : {&bars.open, &bars.high, &bars.low, &bars.close, &bars.volume}) {
        for (std::size_t i = 0; i < count; ++i) {
            double& value = (*series)[i];
            if (kind == SeriesKind::ties) {
                value = std::round(value / 2.0) * 2.0;
                if (i > 0 && random() % 4 == 0) value = (*series)[i - 1];
            } else if (kind == SeriesKind::gaps && random() % 97 == 0) {
                const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(), 0.0, -0.0};
                value = specials[random() % 5];
            }
        }
    }
    std::vector<std::vector<double>> inputs;
    for (int k = 0; k < info.input_count(); ++k) {
        const std::string name = info.inputs[k];
        inputs.push_back(name == "open"     ? bars.open
                         : name == "high"   ? bars.high
                         : name == "low"    ? bars.low
                         : name == "volume" ? bars.volume
                                            : bars.close);
    }
    return inputs;
}

// Parameter sets: the defaults, then random values kept small enough that a
// few hundred bars reach the first output.
inline std::vector<std::array<double, MAX_PARAMS>> parameter_sets(const IndicatorInfo& info, std::uint64_t seed) {
    std::vector<std::array<double, MAX_PARAMS>> sets;
    std::array<double, MAX_PARAMS> defaults{};
    for (int p = 0; p < info.param_count(); ++p) defaults[p] = info.params[p].default_value;
    sets.push_back(defaults);
    std::mt19937_64 random(seed);
    for (int s = 0; s < 4; ++s) {
        std::array<double, MAX_PARAMS> values = defaults;
        for (int p = 0; p < info.param_count(); ++p) {
            const ParamInfo& param = info.params[p];
            switch (param.kind) {
                case ParamKind::ma_type: values[p] = double(random() % MA_TYPE_COUNT); break;
                case ParamKind::integer: {
                    const std::int64_t low = std::int64_t(param.min);
                    const std::int64_t high = std::min<std::int64_t>(std::int64_t(param.max), low + 40);
                    values[p] = double(s == 0 ? low : low + std::int64_t(random() % std::uint64_t(high - low + 1)));
                    break;
                }
                case ParamKind::real: {
                    const double low = std::max(param.min, -3.0);
                    const double high = std::min(param.max, 3.0);
                    values[p] = s == 0 ? low : low + (high - low) * double(random() % 1000) / 999.0;
                    break;
                }
            }
        }
        sets.push_back(values);
    }
    return sets;
}

struct BatchResult {
    RetCode code;
    std::int32_t begin = 0, count = 0;
    std::vector<std::vector<double>> outputs;
};

inline BatchResult run_batch(const IndicatorInfo& info, const std::vector<std::vector<double>>& inputs,
                      const std::array<double, MAX_PARAMS>& params) {
    BatchResult result;
    const auto size = inputs[0].size();
    Request request;
    request.first_index = 0;
    request.last_index = std::int32_t(size) - 1;
    for (int k = 0; k < info.input_count(); ++k) request.inputs[k] = inputs[k].data();
    request.params = params;
    request.out_begin = &result.begin;
    request.out_count = &result.count;
    result.outputs.assign(std::size_t(info.output_count()), std::vector<double>(size));
    for (int k = 0; k < info.output_count(); ++k) request.outputs[k] = result.outputs[k].data();
    result.code = info.invoke(request);
    return result;
}

inline std::string describe(const IndicatorInfo& info, const std::array<double, MAX_PARAMS>& params) {
    std::string text = info.name;
    for (int p = 0; p < info.param_count(); ++p) {
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about " " + a string.
        text += ' ';
        text += info.params[p].name;
        text += '=';
        text += std::to_string(params[p]);
    }
    return text;
}

// The same bits, or NaN on both sides. Which NaN an operation on two NaNs
// gives depends on the order the compiler puts the operands in, and machines
// differ in the NaN an invalid operation makes: the sign and payload of a NaN
// result are not promised, the NaN is.
inline bool same_result(double expected, double actual) {
    return same_bits(expected, actual) || (std::isnan(expected) && std::isnan(actual));
}

// A saved state's body (without its checksum) with byte `at` set to `byte`,
// and the checksum of what it then is: a state that only the reader's own
// checks can refuse.
inline std::vector<std::uint8_t> altered_state(std::vector<std::uint8_t> body, std::size_t at, std::uint8_t byte) {
    body[at] = byte;
    const std::uint32_t checksum = state_checksum(body);
    for (int b = 0; b < 4; ++b) body.push_back(std::uint8_t(checksum >> (8 * b)));
    return body;
}

}  // namespace movlex::test
