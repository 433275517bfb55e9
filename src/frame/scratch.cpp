#include "frame/scratch.hpp"

#include <cstdint>
#include <cstdlib>
#if defined(_WIN32) && !defined(_WIN64)
#include <malloc.h>
#endif

namespace movlex {

namespace {
thread_local int allocations_attempted = 0;
thread_local int failing_allocation = -1;
}  // namespace

void* scratch_allocate(std::size_t bytes) {
    const int number = allocations_attempted++;
    if (failing_allocation >= 0 && number == failing_allocation) return nullptr;
#if defined(_WIN32) && !defined(_WIN64)
    // 32-bit Windows' malloc aligns to 8 bytes only. _aligned_malloc adds
    // its bookkeeping to the size without checking, so a size near SIZE_MAX
    // would wrap around to a small block.
    if (bytes > SIZE_MAX / 2) return nullptr;
    return _aligned_malloc(bytes, 16);
#else
    return std::malloc(bytes);
#endif
}

void scratch_free(void* storage) noexcept {
#if defined(_WIN32) && !defined(_WIN64)
    _aligned_free(storage);
#else
    std::free(storage);
#endif
}

namespace testing {
void fail_scratch_allocation(int index) { failing_allocation = index < 0 ? -1 : allocations_attempted + index; }
int scratch_allocations_attempted() { return allocations_attempted; }
}  // namespace testing

}  // namespace movlex
