#pragma once

// The one way this program runs work on a second thread: joined before what it uses goes, stopped
// when its caller gives up, and its failure carried back to the caller as if the caller had met it.
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace keldrin {

// Work on one file failed (out of memory, say): the error names the file, whichever thread met it.
class EFileWorkFailed : public std::runtime_error {
public:
    EFileWorkFailed(std::string file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), FFile(std::move(file)) {}
    const std::string& File() const { return FFile; }

private:
    std::string FFile;
};

// Runs `work` for `file`: any exception comes out as EFileWorkFailed naming the file (one that names a
// file already passes as it is).
template <typename Work> decltype(auto) ForFile(const std::string& file, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const EFileWorkFailed&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw EFileWorkFailed(file, "out of memory");
    } catch (const std::exception& e) {
        throw EFileWorkFailed(file, e.what());
    }
}

// A helper thread. Join() waits for it and throws what the work threw; going out of scope without
// Join() (an error of the caller passes) asks it to stop, waits, and drops its error, since the
// caller's own error is already on its way.
class THelperThread {
public:
    THelperThread() = default;
    THelperThread(THelperThread&&) noexcept = default;
    THelperThread& operator=(THelperThread&& other) noexcept {
        if (this != &other) {
            Abandon();
            FThread = std::move(other.FThread);
            FError = std::move(other.FError);
        }
        return *this;
    }
    ~THelperThread() { Abandon(); }

    // Runs work(stop_token) or work() on a new thread; an empty helper (Running() false) where no thread
    // can be had: the caller then does the work itself.
    template <typename Work> static THelperThread Start(Work&& work) {
        THelperThread helper;
        try {
            helper.FError = std::make_unique<std::exception_ptr>();
            helper.FThread = std::jthread(
                [error = helper.FError.get(), work = std::forward<Work>(work)](std::stop_token stop) mutable {
                    try {
                        if constexpr (std::is_invocable_v<Work&, std::stop_token>)
                            work(stop);
                        else
                            work();
                    } catch (...) {
                        *error = std::current_exception();
                    }
                });
        } catch (const std::system_error&) {
            return {};
        } catch (const std::bad_alloc&) {
            return {};
        }
        return helper;
    }

    // The same where `count` pieces of work reach `minimumForTwo` and the machine has a second core.
    template <typename Work>
    static THelperThread StartFor(std::size_t count, std::size_t minimumForTwo, Work&& work) {
        if (count < minimumForTwo || std::thread::hardware_concurrency() < 2)
            return {};
        return Start(std::forward<Work>(work));
    }

    bool Running() const { return FThread.joinable(); }
    void RequestStop() { FThread.request_stop(); }
    // Waits for the work to end; throws what it threw.
    void Join() {
        if (FThread.joinable())
            FThread.join();
        if (FError && *FError) {
            const std::exception_ptr error = std::exchange(*FError, nullptr);
            std::rethrow_exception(error);
        }
    }

private:
    void Abandon() noexcept {
        if (FThread.joinable()) {
            FThread.request_stop();
            FThread.join();
        }
    }

    std::jthread FThread;
    // Where the thread leaves its exception: on the heap, so that it stays put when the helper moves.
    std::unique_ptr<std::exception_ptr> FError;
};

// The lowest index in [0, count) for which `test` holds, or `count` when none does. Indices are handed
// out in order, one at a time, to this thread and, from `minimumForTwo` indices on where the machine has
// a second core, to a second one: work that waits on the system (opening and reading a file per index)
// then takes half the time. Once an index passes, later ones are no longer handed out; every earlier one
// is still tested. `test` runs on both threads at once; what it throws on either thread comes out here,
// and no index is handed out after it.
template <typename Test>
std::size_t FindFirstOnTwoThreads(std::size_t count, std::size_t minimumForTwo, Test test) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> first{count};
    auto work = [&] {
        try {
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
        } catch (...) {
            next.store(count, std::memory_order_relaxed); // the other thread stops at its next index
            throw;
        }
    };
    THelperThread helper = THelperThread::StartFor(count, minimumForTwo, work);
    work();
    helper.Join();
    return first.load();
}

} // namespace keldrin
