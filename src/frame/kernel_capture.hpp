// Taking an entry's kernel instead of running it, for the WebAssembly module
// (built with MOVLEX_KERNEL_CAPTURE): JavaScript's arrays lie outside the
// module's memory, so a whole-series call copies its inputs in and its
// outputs out. Run over whole series, the copies and the kernel would stream
// every series through memory three times; run a slice of bars at a time,
// through buffers that stay in the processor's cache, they stream it once,
// as the native call does.
//
// While a capture is open, the first kernel an entry runs from its first bar
// is moved into it instead of being run; the module then steps it slice by
// slice as the batch run would (its block steps cut at a slice's end, which
// gives the same bits). An entry that runs a second kernel, or runs none,
// spoils the capture, and is run as it is.
#pragma once

#include <memory>

#include "frame/contract.hpp"

namespace movlex {

class CapturedKernel {
public:
    virtual ~CapturedKernel() = default;
    // Bars a step reads, the current one included: the kernel's history, and
    // one more, since the block steps of the batch run may read the bar
    // before their block's first (its change, its true range) where the
    // kernel keeps that bar's values itself.
    virtual Index reach() const = 0;
    // Steps bars from .. to - 1, every bar before `from` stepped already:
    // inputs[k] + i and outputs[o] + i are the addresses of bar i, read for
    // from - reach() < i < to, written (NaN while there is no value yet) for
    // from <= i < to.
    virtual void run(Index from, Index to, const double* const* inputs, double* const* outputs) = 0;
};

struct KernelCapture {
    std::unique_ptr<CapturedKernel> kernel;
    int kernels_run = 0;  // by the entry while the capture was open
};

// The open capture, if any (the module runs one call at a time).
inline KernelCapture* open_capture = nullptr;

}  // namespace movlex
