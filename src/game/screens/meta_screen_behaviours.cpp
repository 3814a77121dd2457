/*
 * Binds each screen class to the string that scene files refer to it by, then clears the
 * selections and flags these screens share. The strings are independent of the C++ names, so
 * renaming a class must leave its string alone or existing scenes no longer find it.
 */
#include "game/screens/meta_screen_behaviours.hpp"

#include "engine/behaviour_registry.hpp"
#include "game/screens/button_achivements.hpp"
#include "game/screens/button_gallery.hpp"
#include "game/screens/button_rullet.hpp"
#include "game/screens/button_scene.hpp"
#include "game/screens/button_select.hpp"
#include "game/screens/button_select_cat.hpp"
#include "game/screens/buttons_shop.hpp"
#include "game/screens/buy_cat.hpp"
#include "game/screens/click_cat_rullet.hpp"
#include "game/screens/everyday_gift.hpp"
#include "game/screens/start_shop.hpp"

namespace purrlens {

void RegisterMetaScreenBehaviours(BehaviourRegistry& registry) {
    registry.Register<button_select>("button_select");
    registry.Register<button_select_cat>("button_select_cat");
    registry.Register<button_gallery>("button_gallery");
    registry.Register<Click_cat_rullet>("Click_cat_rullet");
    registry.Register<Buy_cat>("Buy_cat");
    registry.Register<button_rullet>("button_rullet");
    registry.Register<button_achivements>("button_achivements");
    registry.Register<buttons_shop>("buttons_shop");
    registry.Register<Start_shop>("Start_shop");
    registry.Register<Everyday_gift>("Everyday_gift");
    registry.Register<button_scene>("button_scene");

    // Shared values like save_cat are static and outlive the objects that use them, so destroying
    // a scene does not clear them.
    button_gallery::ResetPages();
    button_achivements::ResetTakeFlags();
    button_select_cat::cat_info_number = 0;
    Buy_cat::save_cat = 0;
}

}  // namespace purrlens
