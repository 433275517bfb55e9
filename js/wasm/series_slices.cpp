// A row over a whole series one slice of bars at a time, for the JavaScript
// functions (frame/kernel_capture.hpp): the row's entry is called once with a
// capture open, over as many bars as its lookback needs, and the kernel it
// would have run is taken; JavaScript then copies a slice's inputs into the
// module's heap, the kernel steps over it, and JavaScript copies the slice's
// outputs out.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <new>
#include <vector>

#include "api/indicator_table.hpp"
#include "frame/kernel.hpp"

using namespace movlex;

extern "C" {

// The kernel of table row `number` for its parameters (one per table
// parameter), with *code RC_OK; or null with the entry's code in *code, or
// -1 for an entry that ran no kernel from its first bar, or several.
EMSCRIPTEN_KEEPALIVE CapturedKernel* movlex_js_series_open(std::int32_t number, const double* params,
                                                            std::int32_t* code) {
    const auto table = indicator_table();
    if (number < 0 || std::size_t(number) >= table.size()) {
        *code = RC_BAD_ARGUMENT;
        return nullptr;
    }
    const IndicatorInfo& row = table[std::size_t(number)];
    const Index lookback = row.lookback(params);
    if (lookback < 0) {
        *code = RC_BAD_ARGUMENT;
        return nullptr;
    }
    KernelCapture capture;
    try {
        // Bars 0 .. lookback: the entry's first output is due, so it makes and
        // runs its kernel (which the capture takes, unread).
        const std::size_t bars = std::size_t(lookback) + 1;
        std::vector<double> values(std::size_t(row.input_count() + row.output_count()) * bars);
        Request request;
        request.first_index = 0;
        request.last_index = std::int32_t(lookback);
        for (int i = 0; i < row.input_count(); ++i) request.inputs[i] = values.data() + std::size_t(i) * bars;
        for (int p = 0; p < row.param_count(); ++p) request.params[p] = params[p];
        for (int o = 0; o < row.output_count(); ++o)
            request.outputs[o] = values.data() + std::size_t(row.input_count() + o) * bars;
        std::int32_t begin = 0, count = 0;
        request.out_begin = &begin;
        request.out_count = &count;
        open_capture = &capture;
        *code = row.invoke(request);
        open_capture = nullptr;
    } catch (const std::bad_alloc&) {
        open_capture = nullptr;
        *code = RC_NO_MEMORY;
    }
    if (*code != RC_OK) return nullptr;
    if (capture.kernel == nullptr) *code = -1;
    return capture.kernel.release();
}

EMSCRIPTEN_KEEPALIVE std::int32_t movlex_js_series_reach(const CapturedKernel* kernel) {
    return std::int32_t(kernel->reach());
}

// Steps bars from .. to - 1 (CapturedKernel::run); inputs and outputs are
// arrays of the addresses of bar 0 of each input and output.
EMSCRIPTEN_KEEPALIVE void movlex_js_series_run(CapturedKernel* kernel, std::int32_t from, std::int32_t to,
                                               const double* const* inputs, double* const* outputs) {
    kernel->run(from, to, inputs, outputs);
}

EMSCRIPTEN_KEEPALIVE void movlex_js_series_close(CapturedKernel* kernel) { delete kernel; }

}  // extern "C"
