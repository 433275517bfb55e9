// Storage for data that is usually small, kept in the object's own bytes so
// that short windows, rings and block states cost no heap traffic (and so no
// allocation that could fail); larger ones come from the heap through
// scratch_allocate, so that tests can make them fail.
//
// LocalBuffer: scratch of one call, up to Capacity doubles in the routine's
// own frame. Check it with operator bool before using it.
// LocalVector: a kernel's own array (a ring, a table), up to Capacity
// elements inside the kernel, copied with it; a larger one is taken from the
// heap, which throws std::bad_alloc when it cannot be had, or from a slice of
// a SharedBlock the kernel holds.
// SharedBlock: one heap block for several LocalVectors of a kernel, so that
// a kernel whose arrays all outgrow their own bytes still allocates once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "frame/contract.hpp"
#include "frame/scratch.hpp"

namespace movlex {

template <std::size_t Capacity>
class LocalBuffer {
public:
    explicit LocalBuffer(Index count) {
        if (count > static_cast<Index>(Capacity)) heap_.emplace(count);
    }
    LocalBuffer(const LocalBuffer&) = delete;
    LocalBuffer& operator=(const LocalBuffer&) = delete;

    double* data() { return heap_ ? heap_->data() : frame_; }
    explicit operator bool() const { return !heap_ || static_cast<bool>(*heap_); }

private:
    double frame_[Capacity];
    std::optional<ScratchArray> heap_;
};

// The kernel adds up the bytes its arrays take from the heap (slice_bytes of
// each), makes the block (which throws std::bad_alloc when it cannot be had)
// and hands it to the arrays as they are made; each array keeps its own data
// pointer into the block, so reading it costs what reading an array of its own
// does. The kernel holds the block as long as the arrays: moved with them, it
// stays where it is. A copy of the kernel gets no block, its arrays copying
// themselves into storage of their own.
class SharedBlock {
public:
    // The bytes a slice of `bytes` takes from the block.
    static constexpr std::size_t slice_bytes(std::size_t bytes) {
        constexpr std::size_t align = alignof(std::max_align_t);
        return (bytes + align - 1) / align * align;
    }

    SharedBlock() = default;
    explicit SharedBlock(std::size_t bytes) {
        if (bytes == 0) return;
        storage_ = static_cast<unsigned char*>(scratch_allocate(bytes));
        if (storage_ == nullptr) throw std::bad_alloc();
        free_ = bytes;
    }
    SharedBlock(SharedBlock&& other) noexcept
        : storage_(std::exchange(other.storage_, nullptr)),
          used_(std::exchange(other.used_, 0)),
          free_(std::exchange(other.free_, 0)) {}
    SharedBlock(const SharedBlock&) noexcept {}
    SharedBlock& operator=(SharedBlock other) noexcept {
        std::swap(storage_, other.storage_);
        std::swap(used_, other.used_);
        std::swap(free_, other.free_);
        return *this;
    }
    ~SharedBlock() { scratch_free(storage_); }

    // The next slice of `bytes`, or null when the block has no room left for
    // it (the array then takes storage of its own).
    void* take(std::size_t bytes) {
        const std::size_t slice = slice_bytes(bytes);
        if (slice > free_) return nullptr;
        void* start = storage_ + used_;
        used_ += slice;
        free_ -= slice;
        return start;
    }

private:
    unsigned char* storage_ = nullptr;
    std::size_t used_ = 0;
    std::size_t free_ = 0;
};

template <class T, std::size_t Capacity>
class LocalVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    LocalVector() = default;
    LocalVector(std::size_t count, const T& value) { assign(count, value); }
    LocalVector(const LocalVector& other) { copy_from(other); }
    LocalVector(LocalVector&& other) noexcept {
        if (other.data_ != other.local_) {
            data_ = std::exchange(other.data_, other.local_);
            size_ = std::exchange(other.size_, 0);
            borrowed_ = std::exchange(other.borrowed_, false);
        } else {
            copy_from(other);  // within the local bytes: cannot fail
        }
    }
    LocalVector& operator=(LocalVector other) noexcept {
        release();
        new (this) LocalVector(std::move(other));
        return *this;
    }
    ~LocalVector() { release(); }

    // `count` copies of `value` (may throw std::bad_alloc); beyond Capacity
    // in a slice of `block` when one is given and has room.
    void assign(std::size_t count, const T& value, SharedBlock* block = nullptr) {
        reserve_exactly(count, block);
        std::fill(data_, data_ + count, value);
    }

    // The bytes an array of `count` elements takes from a SharedBlock.
    static constexpr std::size_t heap_bytes(std::size_t count) {
        return count <= Capacity ? 0 : SharedBlock::slice_bytes(count * sizeof(T));
    }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t k) { return data_[k]; }
    const T& operator[](std::size_t k) const { return data_[k]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }

    // Saved as a vector of the same length is (its length, then its
    // elements); restoring keeps the length its parameters gave it.
    template <class Archive>
    void visit(Archive& archive) {
        std::int32_t count = std::int32_t(size_);
        archive.bounded(count, count, count);
        for (T& element : *this) archive(element);
    }

private:
    void reserve_exactly(std::size_t count, SharedBlock* block = nullptr) {
        release();
        if (count > Capacity) {
            if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
            if (void* slice = block != nullptr ? block->take(count * sizeof(T)) : nullptr) {
                data_ = static_cast<T*>(slice);
                borrowed_ = true;
                size_ = count;
                return;
            }
            void* storage = scratch_allocate(count * sizeof(T));
            if (storage == nullptr) throw std::bad_alloc();
            data_ = static_cast<T*>(storage);
        }
        size_ = count;
    }
    void copy_from(const LocalVector& other) {
        reserve_exactly(other.size_);
        if (other.size_ > 0) std::memcpy(data_, other.data_, other.size_ * sizeof(T));
    }
    void release() noexcept {
        if (data_ != local_ && !borrowed_) scratch_free(data_);
        data_ = local_;
        size_ = 0;
        borrowed_ = false;
    }

    T* data_ = local_;
    std::size_t size_ = 0;
    bool borrowed_ = false;  // data_ is a slice of a SharedBlock
    T local_[Capacity];
};

}  // namespace movlex
