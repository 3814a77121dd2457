#pragma once

#include <vector>

#include "engine/behaviour.hpp"

namespace purrlens {

// Buying a missing basic cat for coins, on the gallery's silhouettes "no_cat_0" ... "no_cat_47"
// and the purchase window's buttons "buy" and "no_buy"; acts by the object's name. The price
// starts at 100 coins and rises by 50 with every cat bought; it takes more coins than the price.
class Buy_cat final : public Behaviour {
public:
    static constexpr int kPriceStep = 50;

    // The cat offered in the open window, shared by every instance.
    static inline int save_cat = 0;

    void Configure(const SceneFields& fields) override;
    void Start() override;
    bool OnTap() override;

    void Offer(int n);
    void Buy();
    void Cancel();

    GameObject* window_for_buy = nullptr;
    std::vector<GameObject*> fase1;  // images tagged "fon_cat"
    std::vector<GameObject*> fase2;  // texts tagged "fon_cat_text"

private:
    void WriteOffer();
    void CloseWindow();
    Routine Foo();
};

}  // namespace purrlens
