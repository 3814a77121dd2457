/*
 * Fills the registry that ties type names to behaviour classes, one call per class, then hands the
 * same registry on for the collection and meta-game screens. A new behaviour of the screens listed
 * here needs its header included above and its own line in the function.
 */
#include "game/screens/screen_behaviours.hpp"

#include "game/screens/ad_offer_buttons.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/ads_mono_executor.hpp"
#include "game/screens/ads_mono_executor_paid.hpp"
#include "game/screens/buttons_end.hpp"
#include "game/screens/buttons_game.hpp"
#include "game/screens/buttons_main.hpp"
#include "game/screens/camera_preview.hpp"
#include "game/screens/coins_double.hpp"
#include "game/screens/face_reticle.hpp"
#include "game/screens/fon_sound.hpp"
#include "game/screens/load_scene_asinc.hpp"
#include "game/screens/meta_screen_behaviours.hpp"
#include "game/screens/option_camera.hpp"
#include "game/screens/quit_window.hpp"
#include "game/screens/rate_script.hpp"
#include "game/screens/request_user_permission.hpp"
#include "game/screens/screenshot.hpp"
#include "game/screens/toast_message_script.hpp"
#include "game/screens/tutorial_dim.hpp"

namespace purrlens {

void RegisterScreenBehaviours(BehaviourRegistry& registry) {
    // The string is the key that scene files use and the compiler does not check it against the
    // class, so renaming a class must leave its string alone unless the scene files change with
    // it.
    registry.Register<buttons_main>("buttons_main");
    registry.Register<fon_sound>("fon_sound");
    registry.Register<option_camera>("option_camera");
    registry.Register<quit_window>("quit_window");
    registry.Register<buttons_game>("buttons_game");
    registry.Register<RequestUserPermission>("RequestUserPermission");
    registry.Register<CameraPreview>("CameraPreview");
    registry.Register<FaceReticle>("FaceReticle");
    registry.Register<buttons_end>("buttons_end");
    registry.Register<Ads>("Ads");
    registry.Register<LoadSceneAsinc>("LoadSceneAsinc");
    registry.Register<CoinsDouble>("CoinsDouble");
    registry.Register<AdOfferButtons>("AdOfferButtons");
    registry.Register<AdsMonoExecutor>("AdsMonoExecutor");
    registry.Register<AdsMonoExecutorPaid>("AdsMonoExecutorPaid");
    registry.Register<RATE_script>("RATE_script");
    registry.Register<ToastMessageScript>("ToastMessageScript");
    registry.Register<Screenshot>("Screenshot");
    registry.Register<TutorialDim>("TutorialDim");
    // This call also starts the run-long shared state of those screens over, so registration
    // belongs at the start of a run and not in the middle of one.
    RegisterMetaScreenBehaviours(registry);
}

}  // namespace purrlens
