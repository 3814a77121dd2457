/*
 * Plays the purchase of a cat on the gallery's second page, from tapping a silhouette to paying,
 * being refused or closing the window. The tests set money and price through Enter, tap objects by
 * name, and then compare the state in memory, the stored keys and what is drawn. Those three must
 * agree after a purchase, while a refusal has to leave money, price and unlocks as they were. The
 * price is part of the saved state, so it grows from one purchase to the next and outlives a
 * restart.
 */
#include "game/screens/buy_cat.hpp"

#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class BuyCat : public MetaScreenTest {
protected:
    // Money and price go into the state in memory and not into the store, so a stored money key
    // can only come from a purchase. The count of 5 is the base for the later "6/48".
    void Enter(int money, int price = 100) {
        Open("gallery", [&](Initializer& s) {
            s.Page = "second";
            s.money = money;
            s.CoinsForBuyCat = price;
            s.cat_in_collection = 5;
        });
    }
    // False also when the window is active but its text is hidden, as during the refusal notice.
    // The check that the window has really closed therefore asks for window_buy alone.
    bool WindowOpen() { return Active("window_buy") && TextShown("Text_buy"); }
    bool ContentShown() { return ImageShown("buy_panel") && ImageShown("buy") && TextShown("buy_text"); }
};

struct PriceCase {
    const char* name;
    int money, price;
    bool bought;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const PriceCase& c, std::ostream* out) {
    *out << c.name;
}

class BuyPrice : public BuyCat, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(BuyPrice, ThePriceShownBuys) {
    const PriceCase& c = GetParam();
    Enter(c.money, c.price);
    Tap("no_cat_7");
    ASSERT_TRUE(WindowOpen());
    // The tapped silhouette's number is kept in a static member, which ties the later tap on the
    // shared "buy" button to cat 7.
    EXPECT_EQ(Buy_cat::save_cat, 7);
    EXPECT_EQ(Text("Text_buy"), "Buy this kitty for coins (" + std::to_string(c.price) + ")");
    Tap("buy");
    Initializer& s = State();
    if (c.bought) {
        EXPECT_EQ(s.money, c.money - c.price);
        EXPECT_EQ(s.CoinsForBuyCat, c.price + 50);
        EXPECT_EQ(s.CatUnlocked[7], 1);
        EXPECT_EQ(s.CatLevels[7], 1);
        EXPECT_EQ(s.CatNewGallery[7], 0) << "a bought cat is not new";
        EXPECT_EQ(s.cat_in_collection, 6);
        EXPECT_EQ(Stored(keys::kMoney), c.money - c.price);
        EXPECT_EQ(Stored(keys::kCoinsForBuyCat), c.price + 50);
        EXPECT_EQ(Stored(keys::kCatInCollection), 6);
        EXPECT_EQ(Stored(Key(keys::kCatUnlocked, 7)), 1);
        EXPECT_EQ(Stored(Key(keys::kCatLvls, 7)), 1);
        EXPECT_EQ(Text("Text_cats"), "6/48");
        EXPECT_EQ(Text("Text_money"), std::to_string(c.money - c.price));
        EXPECT_TRUE(ImageShown("basic_cat_7"));
        EXPECT_TRUE(ImageShown("status7"));
        EXPECT_FALSE(ImageShown("no_cat_7"));
        EXPECT_FALSE(WindowOpen());
        // The label must already carry the next price although the window is closed: after paying
        // 100 it reads 150.
        EXPECT_EQ(Text("Text_buy"), "Buy this kitty for coins (" + std::to_string(c.price + 50) + ")");
    } else {
        EXPECT_TRUE(ImageShown("No_money"));
        EXPECT_TRUE(TextShown("Text_no_money"));
        // Light text on the dark message panel, as the other screens' messages.
        const Color ink = Obj("Text_no_money")->text->color;
        // Weighs the channels by how bright they look. White gives 1.0, while pure green gives
        // about 0.72 and fails, so only a really light colour passes.
        EXPECT_GT(0.2126f * ink.r + 0.7152f * ink.g + 0.0722f * ink.b, 0.8f);
        EXPECT_FALSE(TextShown("Text_buy"));
        EXPECT_FALSE(ContentShown()) << "the notice takes the window's place";
        Run(1.55);
        EXPECT_FALSE(ImageShown("No_money"));
        EXPECT_FALSE(TextShown("Text_no_money"));
        EXPECT_FALSE(Active("window_buy"));
        EXPECT_EQ(s.money, c.money);
        EXPECT_EQ(s.CoinsForBuyCat, c.price);
        EXPECT_EQ(s.CatUnlocked[7], 0);
        // Checks the store as well as the state, since a refusal must not write anything that a
        // later start would load.
        EXPECT_FALSE(store.HasKey(keys::kMoney));
        EXPECT_FALSE(store.HasKey(Key(keys::kCatUnlocked, 7)));
        Tap("no_cat_7");
        EXPECT_TRUE(ContentShown()) << "the window's content is back for the next offer";
    }
}

// Money just above, equal to and just below the price pins the comparison: 100 buys at 100, 99
// does not. The 250 cases repeat this with a raised price, so a fixed 100 would not pass.
INSTANTIATE_TEST_SUITE_P(Cases, BuyPrice,
                         ::testing::Values(PriceCase{"OneCoinOver", 101, 100, true},
                                           PriceCase{"ExactlyThePrice", 100, 100, true},
                                           PriceCase{"OneCoinShort", 99, 100, false},
                                           PriceCase{"Short", 40, 100, false},
                                           PriceCase{"ExactlyALaterPrice", 250, 250, true},
                                           PriceCase{"OneCoinShortOfALaterPrice", 249, 250, false},
                                           PriceCase{"Plenty", 5000, 250, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyCat, ThePriceRisesByFiftyWithEveryCat) {
    Enter(10000);
    int spent = 0;
    // The cat's number doubles as the count of purchases: cat 3 costs 100 + 50 * 2 = 200. The
    // three cost 450 together, which leaves 9550.
    for (int cat : {1, 2, 3}) {
        const int price = State().CoinsForBuyCat;
        EXPECT_EQ(price, 100 + 50 * (cat - 1));
        Tap("no_cat_" + std::to_string(cat));
        Tap("buy");
        spent += price;
    }
    EXPECT_EQ(State().CoinsForBuyCat, 250);
    EXPECT_EQ(State().money, 10000 - spent);
    EXPECT_EQ(Stored(keys::kCoinsForBuyCat), 250);

    Restart();
    // Uses Open and not Enter, which would overwrite the price with 100. The 250 can then only
    // come from the store.
    Open("gallery", [](Initializer& s) { s.Page = "second"; });
    EXPECT_EQ(State().CoinsForBuyCat, 250) << "the price is kept across runs";
    EXPECT_EQ(Text("Text_buy"), "Buy this kitty for coins (250)");
}

TEST_F(BuyCat, ACollectedCatsSilhouetteOpensNothingAndNoBuyCloses) {
    // Must come before Enter, because the state is loaded from the store when the menu opens.
    store.SetInt(Key(keys::kCatUnlocked, 4), 1);
    Enter(500);
    Tap("no_cat_4");
    EXPECT_FALSE(WindowOpen());
    Tap("no_cat_5");
    ASSERT_TRUE(WindowOpen());
    Tap("no_buy");
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(State().money, 500);
    EXPECT_EQ(State().CatUnlocked[5], 0);
}

TEST_F(BuyCat, ABoughtCatOpensItsCard) {
    Enter(500);
    Tap("no_cat_9");
    Tap("buy");
    Tap("basic_cat_9");
    EXPECT_TRUE(Active("fon_cat_info"));
    EXPECT_EQ(Text("cat_lvl"), "Level 1");
}

}  // namespace
}  // namespace purrlens::test
