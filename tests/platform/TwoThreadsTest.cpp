// Work shared with a second thread: portable, and run by both builds.
#include "platform/TwoThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <memory>
#include <set>
#include <thread>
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
