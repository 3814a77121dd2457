#pragma once

#include <string>

#include "engine/behaviour.hpp"
#include "engine/components.hpp"

namespace purrlens {

class AudioSource;
class Initializer;

// The gallery, on each of its tappable objects; acts by the object's name. A two-position switch
// toggles between the basic collection (three pages of 16) and the roulette collection (two pages
// of 9); every instance watches the switch each frame.
class button_gallery final : public Behaviour {
public:
    static constexpr int kBasicPerPage = 16;
    static constexpr int kBasicPages = 3;
    static constexpr int kRulletPerPage = 9;
    static constexpr int kRulletPages = 2;

    // Which collection and which pages are shown; kept for the run of the app, not stored.
    static inline int page_first = 1;
    static inline int page_first_next_previous = 1;
    static inline int page_second_next_previous = 1;
    // A new run of the app opens on the basic collection, page 1.
    static void ResetPages();

    // Where the page indicator "check_page" stands for each page.
    static Vec2 BasicPagePosition(int page);
    static Vec2 RulletPagePosition(int page);

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    bool OnTap() override;

    void PlayClick();
    void onBack();

    AudioSource* click = nullptr;
    std::string ring_bronze = "cats/bronze_rank";
    std::string ring_silver = "cats/silver_ran";
    std::string ring_gold = "cats/gold_rank";
    std::string ring_platinum = "cats/diamond_rank";
    int info_value = 0;
    int fase_tut = 1;

private:
    // Closes the window open on top of the gallery, as its own close control does; false when
    // none is open.
    bool CloseTopWindow();
    void ShowBasicPage(Initializer& state, int page, bool opening);
    void ShowRulletPage(const Initializer& state, int page);
    void HideAll();
    void HideBasic();
    void HideRullet();
    void ToRullet(const Initializer& state);
    void ToBasic(Initializer& state);
    void ShowPagingButtons(bool basic);
    // Puts the page dot on `page` of `pages` and writes the page number beside it ("1/3").
    void MoveIndicator(int page, int pages);
    void RecordRank(Initializer& state, int i);
    void TutorialTap();
    void Click();

    GameObject* _switch = nullptr;  // looked up once; watched every frame
};

}  // namespace purrlens
