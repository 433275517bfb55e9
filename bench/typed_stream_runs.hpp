// Runs of every table row's typed stream (api/typed_stream.hpp), for the
// indicator benchmark's "stream_typed/" rows.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace movlex_bench {

// Makes the typed stream of row `name` with `params` and feeds it bars
// 0 .. count - 1 (input k of bar t at inputs[k][t]), keeping the first output
// of each bar with a value in kept[t]. False when the stream cannot be made.
using TypedStreamRun = bool (*)(std::string_view name, std::span<const double> params,
                                std::span<const double* const> inputs, std::size_t count, double* kept);

// The run of row `name`, or nullptr.
TypedStreamRun typed_stream_run(std::string_view name);

}  // namespace movlex_bench
