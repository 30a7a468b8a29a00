// Work shared with a second thread: portable, and run by both builds.
#include "platform/TwoThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <memory>
#include <set>
#include <thread>
#include <stdexcept>
#include <vector>

using namespace keldrin;

TEST(TwoThreads, FindsTheLowestPassingIndexHavingTestedEveryEarlierOneOnce) {
    struct TCase {
        std::size_t Count;
        std::set<std::size_t> Passing;
    };
    std::set<std::size_t> fromThreeHundred;
    for (std::size_t i = 300; i < 1000; ++i)
        fromThreeHundred.insert(i);
    const TCase cases[] = {{0, {}},
                           {1, {}},
                           {1, {0}},
                           {15, {14}},
                           {16, {}},
                           {1000, {}},
                           {1000, {0}},
                           {1000, {999}},
                           {1000, {700, 500}},
                           {1000, {500, 501}},
                           {1000, fromThreeHundred}};
    for (const TCase& c : cases) {
        const auto tested = std::make_unique<std::atomic<int>[]>(c.Count);
        // Where two indices pass, the second one, tested on the other thread at the same time, ends after
        // the lowest: it must not take its place.
        const std::size_t lowest = c.Passing.empty() ? c.Count : *c.Passing.begin();
        const std::size_t slow = c.Passing.size() > 1 ? *std::next(c.Passing.begin()) : c.Count;
        const std::size_t first = FindFirstOnTwoThreads(c.Count, 16, [&](std::size_t i) {
            tested[i].fetch_add(1);
            if (i == lowest && slow < c.Count)
                for (int wait = 0; wait < 1000 && tested[slow].load() == 0; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (i == slow)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return c.Passing.contains(i);
        });
        EXPECT_EQ(first, lowest) << c.Count << " indices";
        for (std::size_t i = 0; i < c.Count; ++i) {
            EXPECT_LE(tested[i].load(), 1) << i;
            if (i <= lowest) {
                EXPECT_EQ(tested[i].load(), 1) << i << " of " << c.Count;
            }
        }
    }
}

TEST(TwoThreads, AHelpersFailureComesBackToItsCallerNamingTheFile) {
    // Out of memory on the helper: the caller's Join throws it, with the file the helper was at.
    THelperThread helper =
        THelperThread::Start([] { ForFile("Map0017.lmu", [] { throw std::bad_alloc(); }); });
    ASSERT_TRUE(helper.Running());
    try {
        helper.Join();
        ADD_FAILURE() << "no error came back";
    } catch (const EFileWorkFailed& e) {
        EXPECT_EQ(e.File(), "Map0017.lmu");
        EXPECT_EQ(std::string(e.what()), "Map0017.lmu: out of memory");
    }
    // A search on two threads: whichever thread meets the error, the caller gets it, and no index is
    // handed out after it.
    for (const std::size_t failing : {std::size_t{0}, std::size_t{1}, std::size_t{999}}) {
        SCOPED_TRACE(failing);
        std::atomic<std::size_t> after{0};
        std::atomic<bool> failed{false};
        EXPECT_THROW(FindFirstOnTwoThreads(1000, 16,
                                           [&](std::size_t i) {
                                               if (failed)
                                                   ++after;
                                               if (i == failing) {
                                                   failed = true;
                                                   return ForFile("user.reg", []() -> bool {
                                                       throw std::runtime_error("broken");
                                                   });
                                               }
                                               std::this_thread::sleep_for(std::chrono::microseconds(50));
                                               return false;
                                           }),
                     EFileWorkFailed);
        EXPECT_LE(after.load(), 2u); // at most the index each thread had in hand
    }
}

TEST(TwoThreads, AHelperLeftBehindIsToldToStopAndWaitedFor) {
    std::atomic<bool> stopped{false};
    {
        THelperThread helper = THelperThread::Start([&](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
        });
        ASSERT_TRUE(helper.Running());
    }
    EXPECT_TRUE(stopped);
    // One that is not needed is not started.
    EXPECT_FALSE(THelperThread::StartFor(15, 16, [] {}).Running());
}
