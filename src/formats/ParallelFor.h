#pragma once

#include "platform/Platform.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Runs work(i) for every i below count on up to two threads, the start-up readers' share of the
// machine. Items are handed out one at a time in order. The first exception stops the items not yet
// started and is rethrown here once every thread has finished.
template <typename Work>
void ParallelFor(std::size_t count, Work &&work)
{
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto run = [&] {
        try {
            for (std::size_t i; (i = next.fetch_add(1)) < count;)
                work(i);
        } catch (...) {
            next = count;
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    const std::size_t threads = std::min<std::size_t>(std::clamp(Platform::logicalProcessors(), 1, 2), count);
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(run);
    run();
    for (std::thread &helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}
