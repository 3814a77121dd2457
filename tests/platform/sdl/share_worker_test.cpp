/*
 * Runs ShareWorker against real files in a temporary folder. Jobs are queued with Submit, and the
 * tests then either wait for idle and take the results or let the destructor finish the work.
 * Results are matched to jobs by index, so the order of submission is part of what is checked.
 * Failures are expected as error text in a result, not as exceptions.
 */
#include "platform/sdl/share_worker.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../support/temp_dir.hpp"

namespace purrlens {
namespace {

// A file that cannot be opened reads as an empty string, so a missing copy shows up as a failed
// comparison with the expected text.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShareWorker, CopiesIntoACreatedFolderWithoutOverwriting) {
    test::TempDir dir;
    dir.Write("data/my_cat.png", "first");
    const auto folder = dir.path() / "home" / "Pictures";  // absent until the first share
    ShareWorker worker;
    worker.Submit(dir / "data/my_cat.png", folder);
    // The source is rewritten next; without this wait the first copy could pick up "second".
    worker.WaitIdle();
    dir.Write("data/my_cat.png", "second");
    worker.Submit(dir / "data/my_cat.png", folder);
    worker.WaitIdle();

    const auto results = worker.TakeResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].destination, folder / "my_cat.png");
    // The number goes before the extension, and the first duplicate gets 2.
    EXPECT_EQ(results[1].destination, folder / "my_cat (2).png");
    EXPECT_EQ(Read(folder / "my_cat.png"), "first");
    EXPECT_EQ(Read(folder / "my_cat (2).png"), "second");
    // Taking the results also removes them from the worker.
    EXPECT_TRUE(worker.TakeResults().empty());
}

TEST(ShareWorker, ACopyTakesTheNameAskedForOrAFreeVariantOfIt) {
    test::TempDir dir;
    dir.Write("data/my_face.png", "first");
    const auto folder = dir.path() / "Pictures";
    ShareWorker worker;
    worker.Submit(dir / "data/my_face.png", folder, "my_face 2026-03-01 10.00.05.png");
    worker.WaitIdle();
    dir.Write("data/my_face.png", "second");  // the data folder's file is replaced; the copies stay
    worker.Submit(dir / "data/my_face.png", folder, "my_face 2026-03-01 10.00.05.png");
    // Same source, but this name is still free, so no number is added.
    worker.Submit(dir / "data/my_face.png", folder, "my_face 2026-03-01 10.00.09.png");
    worker.WaitIdle();

    const auto results = worker.TakeResults();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].destination, folder / "my_face 2026-03-01 10.00.05.png");
    EXPECT_EQ(results[1].destination, folder / "my_face 2026-03-01 10.00.05 (2).png");
    EXPECT_EQ(results[2].destination, folder / "my_face 2026-03-01 10.00.09.png");
    EXPECT_EQ(Read(folder / "my_face 2026-03-01 10.00.05.png"), "first");
    EXPECT_EQ(Read(folder / "my_face 2026-03-01 10.00.05 (2).png"), "second");
}

TEST(ShareWorker, FailuresComeBackAsMessages) {
    test::TempDir dir;
    dir.Write("blocker", "a file where the folder should be");
    dir.Write("pic.png", "p");
    ShareWorker worker;
    worker.Submit(dir / "missing.png", dir.path());
    worker.Submit(dir / "pic.png", {});
    // "blocker" is a regular file, so no folder can be made beneath it.
    worker.Submit(dir / "pic.png", dir / "blocker/sub");
    worker.WaitIdle();
    const auto results = worker.TakeResults();
    ASSERT_EQ(results.size(), 3u);
    for (const auto& r : results) EXPECT_TRUE(r.destination.empty());
    EXPECT_NE(results[0].error.find("does not exist"), std::string::npos);
    EXPECT_NE(results[1].error.find("no pictures folder"), std::string::npos);
    EXPECT_NE(results[2].error.find("cannot create"), std::string::npos);
}

TEST(ShareWorker, JobsQueuedAtShutdownAreStillDone) {
    test::TempDir dir;
    for (int i = 0; i < 20; ++i) dir.Write("p" + std::to_string(i) + ".png", "x");
    {
        // No WaitIdle here: the closing brace destroys the worker with jobs possibly still queued,
        // and the count below needs all 20 copied by then.
        ShareWorker worker;
        for (int i = 0; i < 20; ++i) worker.Submit(dir / ("p" + std::to_string(i) + ".png"), dir / "out");
    }
    int copied = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "out")) copied += e.is_regular_file();
    EXPECT_EQ(copied, 20);
}

}  // namespace
}  // namespace purrlens
