// An indicator's arithmetic is written once, as a kernel: a small state that
// consumes bars one at a time, in order, from the first bar it is fed, and
// after its warm-up produces one set of outputs per bar. The batch entries run
// a kernel over the caller's arrays; a stream runs the same kernel over a ring
// of the most recent bars. Both perform the same operations in the same order,
// so they give the same bits.
//
// A kernel K provides:
//
//   static constexpr int inputs, outputs;
//                              (most kernels take them from SeriesCounts)
//   Index history() const;     bars of each input it reads, the current one
//                              included (1 when it reads only the current bar)
//   Index lookback() const;    bars consumed before the first output
//   template <class Bars> bool step(const Bars& bars, Index i, double* out);
//                              consumes bar i (bars(k, i) is input k at bar i;
//                              bars(k, j) for i - history() < j <= i may be
//                              read); writes out[0 .. outputs - 1] and returns
//                              true once the warm-up is over, else false
//   template <class Bars> void steady(const Bars& bars, Index i, double* out);
//                              the same step once the warm-up is over
//   template <class Archive> void visit(Archive& archive);
//                              lists every field of the state (see archive.hpp)
//
// and may provide, for the batch run only (frame/bar_block.hpp):
//
//   template <class Bars> Index steady_block(const Bars& bars, Index i,
//                                            Index available, double* const* out);
//                              the steady steps of bars i .. i + n - 1 for an n
//                              in 1 .. available of its choosing, giving their
//                              bits; the outputs of bar i + j go to out[k][j],
//                              each stored after every bar of the block is read;
//                              returns n
//
// Bar indices are absolute: a batch call feeds the kernel from its seed index
// on, a stream from 0.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/contract.hpp"
#include "frame/kernel_capture.hpp"
#include "frame/lanes.hpp"
#include "frame/local_buffer.hpp"
#include "frame/scratch.hpp"

namespace movlex {

// The counts of a kernel's input and output series, as a base:
//
//   class AdKernel : public SeriesCounts<AdKernel, 4, 1> { ... };
//
// The kernel names itself so that the empty base of a kernel never shares a
// type with the base of a kernel it holds, which would cost it padding.
template <class Kernel, int input_count, int output_count>
struct SeriesCounts {
    static constexpr int inputs = input_count;
    static constexpr int outputs = output_count;
};

// The caller's input arrays, read in place.
template <int N>
struct PointerBars {
    std::array<const double*, std::size_t(N)> arrays;
    double operator()(int k, Index i) const { return arrays[k][i]; }
};

// One value, the current bar of a series that is not kept (a stage that reads
// only the current output of the stage before it).
template <class V>
struct ValueBarsOf {
    V value;
    V operator()(int, Index) const { return value; }
};
using ValueBars = ValueBarsOf<double>;

// The most recent bars of N series, in rings whose length is a power of two
// at least as long as the history a kernel reads. A short ring lives inside
// the object; a longer one is scratch storage (making it may throw
// std::bad_alloc), or a slice of the block given, which has heap_bytes(history)
// for it. Over lanes (V = Lanes<W>, frame/lanes.hpp) the rings hold one value
// of every lane per bar.
template <int N, class V = double>
class RingBars {
public:
    RingBars() = default;
    explicit RingBars(Index history, SharedBlock* block = nullptr) {
        const std::size_t length = ring_length(history);
        for (auto& ring : rings_) ring.assign(length * LANES, 0.0, block);
        mask_ = Index(length) - 1;
    }

    static std::size_t heap_bytes(Index history) {
        return std::size_t(N) * Ring::heap_bytes(ring_length(history) * LANES);
    }

    // A double is stored as a double: a copy of bytes may alias anything, so
    // that the compiler would reload the ring's mask and storage (and a
    // stream's count of bars) after every store.
    void put(int k, Index i, V value) {
        if constexpr (std::is_same_v<V, double>)
            rings_[k][slot(i)] = value;
        else
            std::memcpy(&rings_[k][slot(i)], &value, sizeof(V));
    }
    V operator()(int k, Index i) const {
        if constexpr (std::is_same_v<V, double>) return rings_[k][slot(i)];
        V value;
        std::memcpy(&value, &rings_[k][slot(i)], sizeof(V));
        return value;
    }

    template <class Archive>
    void visit(Archive& archive) {
        for (auto& ring : rings_) archive(ring);
    }

private:
    // The lanes of a bar lie side by side, copied in and out as bytes: the
    // rings make no promise of the alignment of a vector of lanes.
    static constexpr std::size_t LANES = std::size_t(lane_count<V>);
    std::size_t slot(Index i) const { return std::size_t(i & mask_) * LANES; }
    static std::size_t ring_length(Index history) {
        std::size_t length = 1;
        while (Index(length) < history) length *= 2;
        return length;
    }

    // Up to 64 bars of one series kept inside the object: the averages of
    // the composite indicators at their usual periods take no heap.
    static constexpr std::size_t LOCAL_VALUES = 64;
    using Ring = LocalVector<double, LOCAL_VALUES>;
    std::array<Ring, N> rings_{};
    Index mask_ = 0;
};

// A series derived inside a kernel (one stage's output read by the next) and
// kept for the next stage's history: push the value of bar i, then read it.
template <class V>
class DerivedSeriesOf {
public:
    DerivedSeriesOf() = default;
    explicit DerivedSeriesOf(Index history, SharedBlock* block = nullptr) : ring_(history, block) {}
    static std::size_t heap_bytes(Index history) { return RingBars<1, V>::heap_bytes(history); }
    const RingBars<1, V>& push(Index i, V value) {
        ring_.put(0, i, value);
        return ring_;
    }
    template <class Archive>
    void visit(Archive& archive) {
        ring_.visit(archive);
    }

private:
    RingBars<1, V> ring_;
};

using DerivedSeries = DerivedSeriesOf<double>;

// Runs a kernel over input bars seed .. end and writes the outputs of bars
// first .. end (first = seed + kernel.lookback()) to outs[k][0 ..]. Each
// output is stored after the step has read its bars, so an output array may be
// an input array whenever the kernel's history does not reach back past its
// lookback.
//
// The bars are run through a restrict-qualified pointer to the kernel, in a
// routine of its own that is neither inlined nor cloned (a clone would drop
// the qualifier): the kernel's state is then known to be reached through that
// pointer alone, so no store to an output array can change it, and its
// running sums and extremes stay in registers from bar to bar. A kernel whose
// address is taken (a ring pointing into its own bytes, a table handed to a
// routine kept out of line) would otherwise go back to memory at every bar.
// Stores through a ring's own pointer are still taken to reach the kernel.
// (clang, which builds the WebAssembly module, has no noclone attribute.)
#if defined(__clang__)
#define MOVLEX_RUN_BARS_ATTRIBUTES gnu::noinline
#else
#define MOVLEX_RUN_BARS_ATTRIBUTES gnu::noinline, gnu::noclone
#endif
template <class Kernel, std::size_t N>
[[MOVLEX_RUN_BARS_ATTRIBUTES]] void run_bars(Kernel* __restrict kernel, const std::array<const double*, N>& inputs,
                                              Index seed, Index end,
                                              const std::array<double*, Kernel::outputs>& outs) {
    const PointerBars<int(N)> bars{inputs};
    const Index first = seed + kernel->lookback();
    double value[Kernel::outputs] = {};
    for (Index i = seed; i < first; ++i) kernel->step(bars, i, value);
    kernel->step(bars, first, value);
    for (int k = 0; k < Kernel::outputs; ++k) outs[k][0] = value[k];
    if constexpr (requires(double* const* at) { kernel->steady_block(bars, first, Index{1}, at); }) {
        for (Index i = first + 1; i <= end;) {
            double* at[Kernel::outputs];
            for (int k = 0; k < Kernel::outputs; ++k) at[k] = outs[k] + (i - first);
            i += kernel->steady_block(bars, i, end - i + 1, at);
        }
    } else {
        for (Index i = first + 1; i <= end; ++i) {
            kernel->steady(bars, i, value);
            for (int k = 0; k < Kernel::outputs; ++k) outs[k][i - first] = value[k];
        }
    }
}

#if defined(MOVLEX_KERNEL_CAPTURE)
// Steps bars from .. to - 1 of a captured kernel (frame/kernel_capture.hpp)
// as run_bars steps them.
template <class Kernel, std::size_t N>
[[gnu::noinline]] void run_slice(Kernel* __restrict kernel, const PointerBars<int(N)>& bars, Index from, Index to,
                                 double* const* outputs) {
    const Index first = kernel->lookback();
    double value[Kernel::outputs] = {};
    Index i = from;
    for (; i < to && i < first; ++i) {
        kernel->step(bars, i, value);
        for (int k = 0; k < Kernel::outputs; ++k) outputs[k][i] = std::numeric_limits<double>::quiet_NaN();
    }
    if (i == first && i < to) {
        kernel->step(bars, i, value);
        for (int k = 0; k < Kernel::outputs; ++k) outputs[k][i] = value[k];
        ++i;
    }
    if constexpr (requires(double* const* at) { kernel->steady_block(bars, i, Index{1}, at); }) {
        while (i < to) {
            double* at[Kernel::outputs];
            for (int k = 0; k < Kernel::outputs; ++k) at[k] = outputs[k] + i;
            i += kernel->steady_block(bars, i, to - i, at);
        }
    } else {
        for (; i < to; ++i) {
            kernel->steady(bars, i, value);
            for (int k = 0; k < Kernel::outputs; ++k) outputs[k][i] = value[k];
        }
    }
}

template <class Kernel, std::size_t N>
class CapturedKernelOf final : public CapturedKernel {
public:
    explicit CapturedKernelOf(Kernel&& kernel) : kernel_(std::move(kernel)) {}
    Index reach() const override { return kernel_.history() + 1; }
    void run(Index from, Index to, const double* const* inputs, double* const* outputs) override {
        PointerBars<int(N)> bars;
        for (std::size_t k = 0; k < N; ++k) bars.arrays[k] = inputs[k];
        run_slice<Kernel, N>(&kernel_, bars, from, to, outputs);
    }

private:
    Kernel kernel_;
};

// True when the kernel went into the open capture instead of running.
template <class Kernel, std::size_t N>
bool captured(Kernel& kernel, Index seed) {
    if (open_capture == nullptr) return false;
    if (++open_capture->kernels_run > 1 || seed != 0) {
        open_capture->kernel.reset();
        return false;
    }
    open_capture->kernel = std::make_unique<CapturedKernelOf<Kernel, N>>(std::move(kernel));
    return true;
}
#endif

// The kernel runs as a local object: one passed by value may live in the
// caller's memory, which any call made on the way might change.
template <class Kernel, std::size_t N>
void run_kernel(Kernel given, const std::array<const double*, N>& inputs, Index seed, Index end,
                const std::array<double*, Kernel::outputs>& outs) {
    Kernel kernel = std::move(given);
#if defined(MOVLEX_KERNEL_CAPTURE)
    if (captured<Kernel, N>(kernel, seed)) return;
#endif
    run_bars(&kernel, inputs, seed, end, outs);
}

// Runs body() (which makes and runs a kernel) and returns its code; when the
// storage a kernel keeps (rings, window blocks) cannot be had, returns
// RC_NO_MEMORY instead, so that no exception leaves an entry. The first form
// leaves out_begin and out_count as they are, the second sets both to 0.
template <class Body>
RetCode guard_allocation(Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return RC_NO_MEMORY;
    }
}

template <class Body>
RetCode guard_allocation(std::int32_t* out_begin, std::int32_t* out_count, Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        *out_begin = 0;
        *out_count = 0;
        return RC_NO_MEMORY;
    }
}

// Counts the bars a kernel has consumed and says when its warm-up ends:
// `warming()` is true for the first `lookback` bars.
class WarmUp {
public:
    WarmUp() = default;
    explicit WarmUp(Index lookback) : remaining_(lookback) {}
    // Consumes one bar; true while the warm-up lasts (this bar gives no output).
    bool consume() {
        if (remaining_ == 0) return false;
        --remaining_;
        return true;
    }
    Index remaining() const { return remaining_; }
    template <class Archive>
    void visit(Archive& archive) {
        archive.bounded(remaining_, 0, INT32_MAX);
    }

private:
    Index remaining_ = 0;
};

}  // namespace movlex
