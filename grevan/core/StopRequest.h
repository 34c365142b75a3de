#pragma once
// A request from another thread that a long computation give up: the
// computations that take one throw TStopped where they find it set.

#include <atomic>
#include <stdexcept>

// What a computation throws when it found its stop request set.
struct TStopped : std::runtime_error {
    TStopped() : std::runtime_error("stopped on request") {}
};

// The stop request nobody sets, for a computation that runs to its end.
inline const std::atomic<bool> NeverStop{false};

// Throws TStopped when stop is set.
inline void ThrowIfStopped(const std::atomic<bool>& stop)
{
    if (stop.load(std::memory_order_relaxed))
        throw TStopped();
}
