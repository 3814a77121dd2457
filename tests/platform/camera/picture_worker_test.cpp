/*
 * Exercises a worker that runs a callback on pictures handed over by the test thread. A picture is
 * filled in the buffer from Next and handed over by Submit, and one that is still waiting may be
 * replaced by a newer one. The tests therefore check order, wholeness and the last picture rather
 * than a count. WaitIdle or Settle comes before results are read, since the callback writes into
 * locals of the test.
 */
#include "platform/camera/picture_worker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <vector>

namespace purrlens {
namespace {

// Every byte gets the same value, so a callback can recognise a picture by its first byte and a
// mixed one by any byte that differs.
void Fill(PictureWorker& worker, std::uint8_t value, int width = 8, int height = 4) {
    auto& picture = worker.Next(width, height, 4);
    std::fill(picture.bytes.begin(), picture.bytes.end(), value);
    worker.Submit();
}

TEST(PictureWorker, APictureHandedOverWhileBusyReplacesTheOneWaiting) {
    std::promise<void> firstStarted, release;
    auto releasing = release.get_future().share();
    std::mutex mutex;
    std::vector<int> worked;
    PictureWorker worker([&](const PictureWorker::Picture& p) {
        {
            std::lock_guard lock(mutex);
            worked.push_back(p.bytes.front());
        }
        if (p.sequence == 1) {
            // The callback stays inside picture 1 until released, which keeps the worker busy
            // while 2, 3 and 4 are handed over. The lock on worked has already been let go by
            // then.
            firstStarted.set_value();
            releasing.wait();
        }
    });
    Fill(worker, 1);
    // Without this wait, picture 2 could replace picture 1 before the worker had taken it, and 1
    // would be missing from the result.
    firstStarted.get_future().wait();
    for (std::uint8_t v : {2, 3, 4}) Fill(worker, v);
    release.set_value();
    worker.WaitIdle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(worked, (std::vector<int>{1, 4}));
}

// A flood of pictures of changing sizes: each one worked on is whole (the handing thread never
// writes into it), they come in the order handed over, and the last one is never dropped.
TEST(PictureWorker, WorksOnWholePicturesInOrderAndEndsWithTheNewest) {
    std::vector<std::uint64_t> sequences;
    int torn = 0;
    PictureWorker worker([&](const PictureWorker::Picture& p) {
        // Sequence numbers count from 1 along with the loop below, so the low byte is the fill
        // value: picture 257 is filled with 1.
        const auto value = static_cast<std::uint8_t>(p.sequence);
        if (p.bytes.size() != static_cast<std::size_t>(p.width) * p.height * 4 ||
            !std::all_of(p.bytes.begin(), p.bytes.end(), [&](std::uint8_t b) { return b == value; }))
            ++torn;
        sequences.push_back(p.sequence);
    });
    constexpr int kPictures = 300;
    for (int i = 1; i <= kPictures; ++i)
        Fill(worker, static_cast<std::uint8_t>(i), 16 + 2 * (i % 5), 8 + i % 3);
    worker.WaitIdle();
    EXPECT_EQ(torn, 0);
    ASSERT_FALSE(sequences.empty());
    EXPECT_TRUE(std::is_sorted(sequences.begin(), sequences.end()));
    EXPECT_EQ(std::adjacent_find(sequences.begin(), sequences.end()), sequences.end());
    EXPECT_EQ(sequences.back(), static_cast<std::uint64_t>(kPictures));
}

TEST(PictureWorker, SettleLeavesNoWorkRunningOrWaitingAndTheNextPictureIsWorkedOn) {
    std::atomic<bool> inWork{false};
    std::atomic<int> count{0}, last{0};
    PictureWorker worker([&](const PictureWorker::Picture& p) {
        inWork = true;
        ++count;
        last = p.bytes.front();
        inWork = false;
    });
    for (int i = 1; i <= 50; ++i) Fill(worker, static_cast<std::uint8_t>(i));
    worker.Settle();
    EXPECT_FALSE(inWork);
    // How many of the 50 were worked on depends on timing, so the test only asks that the count no
    // longer moves after Settle.
    const int settledCount = count;
    worker.WaitIdle();
    EXPECT_EQ(count, settledCount);
    // 77 lies outside 1 to 50, so it cannot be left over from an earlier picture.
    Fill(worker, 77);
    worker.WaitIdle();
    EXPECT_EQ(last, 77);
}

}  // namespace
}  // namespace purrlens
