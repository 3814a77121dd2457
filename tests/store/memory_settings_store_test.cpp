/*
 * Pins the in-memory settings store: each key holds one typed value, and a read as another type
 * gives the caller's default, just as for a missing key.
 */
#include "store/memory_settings_store.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace purrlens {
namespace {

TEST(MemorySettingsStoreTest, ValuesKeepTheirTypeAndWrongTypeReadsGiveTheDefault) {
    MemorySettingsStore store;
    store.SetInt("i", -7);
    store.SetFloat("f", -0.0f);
    store.SetString("s", "");

    EXPECT_EQ(store.GetInt("i", 1), -7);
    // Compared by bits because -0.0f == 0.0f is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("f", 1.0f)), std::bit_cast<std::uint32_t>(-0.0f));
    // A stored empty string is a value, so the default must not replace it.
    EXPECT_EQ(store.GetString("s", "default"), "");

    // Every other type reads as absent, whatever the value would convert to.
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("i", "x"), "x");
    EXPECT_EQ(store.GetInt("f", 3), 3);
    EXPECT_EQ(store.GetString("f", "y"), "y");
    EXPECT_EQ(store.GetInt("s", 4), 4);
    EXPECT_EQ(store.GetFloat("s", 5.0f), 5.0f);
    EXPECT_EQ(store.GetInt("absent", 6), 6);
}

TEST(MemorySettingsStoreTest, OverwriteReplacesTheTypeAndDeleteRemovesTheKey) {
    MemorySettingsStore store;
    store.SetInt("k", 1);
    store.SetString("k", "now text");
    // Writing the text dropped the integer, so the old 1 must not resurface.
    EXPECT_EQ(store.GetInt("k", 9), 9);
    EXPECT_EQ(store.GetString("k"), "now text");

    EXPECT_TRUE(store.HasKey("k"));
    store.DeleteKey("k");
    // Deleting a key that was never set does nothing.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetString("k", "gone"), "gone");

    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.Commit();
    // NaN compares unequal to itself, so an equality check would fail even on a correct read.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
}

}  // namespace
}  // namespace purrlens
