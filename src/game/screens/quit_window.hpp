#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

// On the buttons of the "Quit?" dialog that the main menu opens on a desktop window: "quit_yes"
// quits the app, "quit_no" closes the dialog.
class quit_window final : public Behaviour {
public:
    bool OnTap() override;
};

}  // namespace purrlens
