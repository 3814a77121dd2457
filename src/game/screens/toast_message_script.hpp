#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

class Engine;

// Short system toasts. On the phone the text is handed to the UI thread; here the platform layer
// stands in for that bridge and shows (or records) the toast.
class ToastMessageScript final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;

    void showToastOnUiThread(const std::string& text);
    void showToast();

    // Through the first toast behaviour of the current scenes, or straight through the platform
    // when no scene carries one, so the message is never lost.
    static void Show(Engine& engine, const std::string& text);

    std::string toastString;
    std::string input;
};

}  // namespace purrlens
