/*
 * Binds two type names to the progress bar and text field classes, so the registry knows both
 * widgets.
 */
#include "widgets/widget_behaviours.hpp"

#include "engine/behaviour_registry.hpp"
#include "widgets/progress_bar_behaviour.hpp"
#include "widgets/text_field.hpp"

namespace purrlens {

void RegisterWidgetBehaviours(BehaviourRegistry& registry) {
    registry.Register<ProgressBar::ProgressBarBehaviour>("ProgressBarBehaviour");
    registry.Register<TextField>("TextField");
}

}  // namespace purrlens
