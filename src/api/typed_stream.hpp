// Typed streams: the stream of one kernel type, for C++ code built with
// movlex's sources (the tool, the tests, the benchmarks, a host that adds
// movlex as a subdirectory and links movlex_internal). The kernel and its
// rings live inside the object (a ring longer than 64 bars, and a kernel's
// long windows, still take the heap), and an update is a direct call the
// compiler may inline into the host's loop, instead of the C interface's
// call through a handle and a virtual function.
//
//   std::optional<TypedStream<&rsi_kernel>> rsi;
//   if (TypedStream<&rsi_kernel>::make("rsi", {{14.0}}, rsi) == RC_OK)
//       for (double close : closes)
//           if (double value; rsi->update(&close, &value)) use(value);
//
// The template argument is the factory the indicator's table row names
// (indicators.list). Parameters are checked and resolved as for the C
// stream, each update feeds the kernel exactly as KernelStream does (the
// same KernelFeed), so the outputs are the C stream's bits; a saved state is
// the C stream's format, and restores either way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "api/indicator_table.hpp"
#include "api/kernel_feed.hpp"
#include "api/stream.hpp"

namespace movlex {

template <auto make_kernel>
class TypedStream {
public:
    using Kernel = decltype(make_kernel(static_cast<const double*>(nullptr), UnstablePeriods{}));
    static constexpr int inputs = Kernel::inputs;
    static constexpr int outputs = Kernel::outputs;

    // The stream of the indicator `name`, whose row must make this kernel
    // (RC_UNKNOWN_INDICATOR otherwise), with parameters in the row's order as
    // for make_stream (missing ones take their defaults).
    static RetCode make(std::string_view name, std::span<const double> params, std::optional<TypedStream>& made) {
        const IndicatorInfo* row = find_indicator(name);
        if (row == nullptr || !makes_this_kernel(*row)) return RC_UNKNOWN_INDICATOR;
        StreamSetup setup;
        const RetCode rc = resolve_setup(*row, params.data(), int(params.size()), setup);
        if (rc != RC_OK) return rc;
        return guarded([&] { made.emplace(*row, setup); });
    }

    // A stream from a state saved by a stream of this kernel (typed or not);
    // RC_STATE_MISMATCH for a state of another kernel.
    static RetCode from_state(std::span<const std::uint8_t> bytes, std::optional<TypedStream>& made) {
        StateHeader header;
        StateReader reader{{}};
        const RetCode rc = open_state(bytes, header, reader);
        if (rc != RC_OK) return rc;
        if (!makes_this_kernel(*header.indicator)) return RC_STATE_MISMATCH;
        std::optional<TypedStream> read;
        const RetCode made_rc = guarded([&] { read.emplace(*header.indicator, header.setup); });
        if (made_rc != RC_OK) return made_rc;
        read->bars_ = header.bars;
        if (!read->feed_.read(reader, header.bars) || !reader.at_end()) return RC_STATE_CORRUPT;
        made = std::move(read);
        return RC_OK;
    }

    // Feeds the next bar (one value per input); true with the bar's outputs
    // in out, false while there is no value yet (out untouched).
    bool update(const double* bar, double* out) { return feed_.update(bars_++, bar, out); }

    Index bars() const { return bars_; }
    Index lookback() const { return feed_.kernel().lookback(); }
    const IndicatorInfo& indicator() const { return *indicator_; }

    // The state in the C stream's byte format (docs/streams.md).
    std::vector<std::uint8_t> save() const {
        // Writing reads the fields only.
        return save_state(*indicator_, setup_, bars_,
                          [&](StateWriter& writer) { const_cast<KernelFeed<Kernel>&>(feed_).write(writer); });
    }

    TypedStream(const IndicatorInfo& row, const StreamSetup& setup)
        : feed_(make_kernel(setup.params.data(), setup.unstable)), indicator_(&row), setup_(setup) {}

private:
    static bool makes_this_kernel(const IndicatorInfo& row) { return row.stream == &stream_of<make_kernel>; }

    template <class Make>
    static RetCode guarded(Make make) {
        try {
            make();
            return RC_OK;
        } catch (const std::bad_alloc&) {
            return RC_NO_MEMORY;
        }
    }

    KernelFeed<Kernel> feed_;
    Index bars_ = 0;
    const IndicatorInfo* indicator_;
    StreamSetup setup_;
};

}  // namespace movlex
