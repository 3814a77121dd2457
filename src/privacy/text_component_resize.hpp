#pragma once

#include <memory>
#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

class TextMeasurer;

// Sizes a scrolling content rectangle to its policy text (and, on the start screen, the check
// panel under it). The content hangs from its parent's centre, which the scroller keeps at the
// viewport's top edge, so a content placed at -height/2 starts at the top.
class TextComponentResize final : public Behaviour {
public:
    TextComponentResize();
    ~TextComponentResize() override;

    void Configure(const SceneFields& fields) override;
    void Construct(Container& container) override;
    void OnEnable() override;
    // Runs again when the text changes (a remote policy replacing the built-in one).
    void LateUpdate() override;

    void CallResize();
    void CallResizeWithoutPanels();

    GameObject* ChecksPanel = nullptr;
    GameObject* TextComponent = nullptr;
    GameObject* Content = nullptr;
    bool isStartscreen = false;
    float coeff = 1;

private:
    void Resize();
    float PreferredHeight();
    void Remember();

    std::unique_ptr<TextMeasurer> _estimate;
    const TextMeasurer* _measurer = nullptr;
    std::string _sizedText;
    float _sizedFont = -1, _sizedWidth = -1;
};

}  // namespace purrlens
