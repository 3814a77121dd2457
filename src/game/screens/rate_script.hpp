#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// The rate dialog, on its star buttons ("star_1" .. "star_5"), the send button ("btn_send"), the
// close button ("btn_close") and the comment panel's close button ("btn_close_comment"). Any
// answer ends the offer for good.
class RATE_script final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void LateUpdate() override;
    bool OnTap() override;

    void choose_star(int numb);
    void btnSend();
    void btnClose();

    // "main" when the dialog was opened from the main menu, else "selected".
    static std::string ReturnScene();

    std::vector<GameObject*> star;
    AudioSource* click = nullptr;
    AudioSource* send = nullptr;
    GameObject* rate_fase = nullptr;
    int rate_numb = 0;

private:
    void EndOffer();
    void CloseComment();
    void Leave();
};

}  // namespace purrlens
