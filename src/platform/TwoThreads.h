#pragma once

#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <utility>

namespace keldrin {

// A second thread running `work`, where `count` pieces of work reach `minimumForTwo` and the machine has a
// second core; else, or where no thread can be had, an empty one: the caller then does all itself.
template <typename Work>
std::jthread SecondThreadFor(std::size_t count, std::size_t minimumForTwo, Work&& work) {
    if (count < minimumForTwo || std::thread::hardware_concurrency() < 2)
        return {};
    try {
        return std::jthread(std::forward<Work>(work));
    } catch (const std::system_error&) {
        return {};
    }
}

// The lowest index in [0, count) for which `test` holds, or `count` when none does. Indices are handed
// out in order, one at a time, to this thread and, from `minimumForTwo` indices on where the machine has
// a second core, to a second one: work that waits on the system (opening and reading a file per index)
// then takes half the time. Once an index passes, later ones are no longer handed out; every earlier one
// is still tested. `test` runs on both threads at once and must not throw.
template <typename Test>
std::size_t FindFirstOnTwoThreads(std::size_t count, std::size_t minimumForTwo, Test test) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> first{count};
    auto work = [&] {
        for (;;) {
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            // `first` only falls, so an index skipped here lies beyond the answer.
            if (i >= first.load(std::memory_order_acquire))
                return;
            if (test(i)) {
                std::size_t seen = first.load(std::memory_order_acquire);
                while (i < seen && !first.compare_exchange_weak(seen, i, std::memory_order_acq_rel)) {
                }
            }
        }
    };
    {
        const std::jthread helper = SecondThreadFor(count, minimumForTwo, work);
        work();
    }
    return first.load();
}

} // namespace keldrin
