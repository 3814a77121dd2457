#include "widgets/widget_behaviours.hpp"

#include "engine/behaviour_registry.hpp"
#include "widgets/progress_bar_behaviour.hpp"

namespace purrlens {

void RegisterWidgetBehaviours(BehaviourRegistry& registry) {
    registry.Register<ProgressBar::ProgressBarBehaviour>("ProgressBarBehaviour");
}

}  // namespace purrlens
