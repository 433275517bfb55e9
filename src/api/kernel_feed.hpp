// Feeding a kernel one bar at a time: the bar goes into the rings of recent
// bars the kernel reads back, then the kernel steps. The streams of the
// indicator table (KernelStream) and the typed streams (TypedStream) both
// feed their kernel through this one definition.
#pragma once

#include "frame/archive.hpp"
#include "frame/kernel.hpp"

namespace movlex {

template <class Kernel>
class KernelFeed {
public:
    explicit KernelFeed(const Kernel& kernel)
        : kernel_(kernel), ring_(kernel.history()), lookback_(kernel.lookback()) {}

    // Feeds bar i (one value per input, i the count of bars fed before it);
    // true with the bar's outputs in out, false while there is no value yet
    // (out untouched).
    bool update(Index i, const double* inputs, double* out) {
        for (int k = 0; k < Kernel::inputs; ++k) ring_.put(k, i, inputs[k]);
        // Past the first output the kernel's warm-up test is known to pass.
        // The outputs go through a local array: written straight to `out`,
        // which might alias the state, they would make the compiler reload
        // the state after the store, putting the output's arithmetic on the
        // state's chain.
        if (i > lookback_) [[likely]] {
            double value[Kernel::outputs];
            kernel_.steady(ring_, i, value);
            for (int k = 0; k < Kernel::outputs; ++k) out[k] = value[k];
            return true;
        }
        // During the warm-up a kernel that reports a value sets every output;
        // cleared first, so that the compiler need not see that.
        double value[Kernel::outputs] = {};
        const bool ready = kernel_.step(ring_, i, value);
        if (ready)
            for (int k = 0; k < Kernel::outputs; ++k) out[k] = value[k];
        return ready;
    }

    const Kernel& kernel() const { return kernel_; }

    // The kernel's fields, then the rings (the saved state's order).
    void write(StateWriter& writer) {
        writer(kernel_);
        writer(ring_);
    }
    // Reads what write() wrote for a feed that has seen `bars` bars; false for
    // a state that fails a check (the feed is then to be discarded).
    bool read(StateReader& reader, Index bars) {
        reader(kernel_);
        reader(ring_);
        lookback_ = kernel_.lookback();
        if constexpr (requires { kernel_.agrees_with(bars); })
            if (!kernel_.agrees_with(bars)) return false;
        return reader.ok();
    }

private:
    Kernel kernel_;
    RingBars<Kernel::inputs> ring_;
    Index lookback_;
};

}  // namespace movlex
