#pragma once

namespace purrlens {

class BehaviourRegistry;

// Registers the widget behaviours by the type names scene files use.
void RegisterWidgetBehaviours(BehaviourRegistry& registry);

}  // namespace purrlens
