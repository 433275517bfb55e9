// The typed stream of every row, made from the generated list of the rows'
// kernel factories.
#include "typed_stream_runs.hpp"

#include <optional>

#include "api/typed_stream.hpp"
#include "indicator_kernels.inc"  // generated: the kernel header of every row

namespace movlex_bench {
namespace {

using namespace movlex;

template <auto make_kernel>
bool run(std::string_view name, std::span<const double> params, std::span<const double* const> inputs,
         std::size_t count, double* kept) {
    using Typed = TypedStream<make_kernel>;
    std::optional<Typed> stream;
    if (Typed::make(name, params, stream) != RC_OK) return false;
    double bar[Typed::inputs], out[Typed::outputs];
    for (std::size_t t = 0; t < count; ++t) {
        for (int k = 0; k < Typed::inputs; ++k) bar[k] = inputs[std::size_t(k)][t];
        if (stream->update(bar, out)) kept[t] = out[0];
    }
    return true;
}

struct Row {
    std::string_view name;
    TypedStreamRun run;
};

#define MOVLEX_STREAM_FACTORY(name, ...) Row{name, &run<&__VA_ARGS__>},
constexpr Row rows[] = {
#include "indicator_factories.inc"  // generated
};
#undef MOVLEX_STREAM_FACTORY

}  // namespace

TypedStreamRun typed_stream_run(std::string_view name) {
    for (const Row& row : rows)
        if (row.name == name) return row.run;
    return nullptr;
}

}  // namespace movlex_bench
