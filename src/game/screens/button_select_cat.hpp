#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// The cat card of the gallery, on the thumbnails "basic_cat_0" ... "basic_cat_47", the upgrade
// button "up_lvl" and the close button "close"; acts by the object's name. One crystal lifts the
// cat to the start of its next rank.
class button_select_cat final : public Behaviour {
public:
    // The cat whose card is open, shared by every instance.
    static inline int cat_info_number = 0;

    // The ring sprite of a cat's rank, by its level.
    static std::string RingOf(int level);

    void Configure(const SceneFields& fields) override;
    bool OnTap() override;

    void Open(int n);
    void Upgrade();
    void Close();

    GameObject* window_cat_info = nullptr;

private:
    static constexpr float kNameMinSize = 24;
    // The card's name size in the scene, before any long name shrank it.
    static inline float _nameSize = 0;
    void Notice(const char* text);
    Routine Foo();
    void WriteLevel(int n);
};

}  // namespace purrlens
