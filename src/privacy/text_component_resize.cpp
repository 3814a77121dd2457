#include "privacy/text_component_resize.hpp"

#include "engine/container.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"
#include "privacy/estimated_text_measurer.hpp"

namespace purrlens {

TextComponentResize::TextComponentResize() : _estimate(std::make_unique<EstimatedTextMeasurer>()) {
    _measurer = _estimate.get();
}

TextComponentResize::~TextComponentResize() = default;

void TextComponentResize::Configure(const SceneFields& fields) {
    ChecksPanel = fields.Object("ChecksPanel");
    TextComponent = fields.Object("TextComponent");
    Content = fields.Object("Content");
    isStartscreen = fields.Bool("isStartscreen");
    coeff = fields.Float("coeff", 1);
    if (TextComponent && !TextComponent->text) {
        Log::Error("TextComponentResize: " + TextComponent->Path() +
                   " has no text label; nothing is resized");
        TextComponent = nullptr;
    }
}

void TextComponentResize::Construct(Container& container) {
    if (container.IsBound<TextMeasurer>()) _measurer = &container.Resolve<TextMeasurer>();
}

void TextComponentResize::OnEnable() {
    Resize();
}

void TextComponentResize::LateUpdate() {
    if (!TextComponent) return;
    const TextLabel& label = *TextComponent->text;
    if (label.text != _sizedText || label.fontSize != _sizedFont || TextComponent->rect.size.x != _sizedWidth)
        Resize();
}

void TextComponentResize::Resize() {
    if (isStartscreen)
        CallResize();
    else
        CallResizeWithoutPanels();
}

float TextComponentResize::PreferredHeight() {
    const TextLabel& label = *TextComponent->text;
    const float width = TextComponent->rect.size.x;
    // Unless a measurer is bound, the fonts the text is drawn in tell its height: the estimate errs
    // tall, and its spare height shows as blank space around the text. It serves where nothing is
    // drawn.
    if (_measurer == _estimate.get())
        if (const auto drawn = platform().TextHeight(label, width)) return *drawn;
    return _measurer->PreferredHeight(label, width);
}

void TextComponentResize::Remember() {
    _sizedText = TextComponent->text->text;
    _sizedFont = TextComponent->text->fontSize;
    _sizedWidth = TextComponent->rect.size.x;
}

void TextComponentResize::CallResize() {
    if (!TextComponent || !ChecksPanel || !Content) return;
    const float h = PreferredHeight();
    const float p = ChecksPanel->rect.size.y;
    Content->rect.size.y = h + p;
    Content->rect.position.y = -(h + p) * 0.5f;
    TextComponent->rect.position.y = p * 0.5f;
    // Our labels do not size themselves, and the panel has no anchor to keep it under the text.
    TextComponent->rect.size.y = h;
    ChecksPanel->rect.position.y = -h * 0.5f;
    Remember();
}

void TextComponentResize::CallResizeWithoutPanels() {
    if (!TextComponent || !Content) return;
    const float h = PreferredHeight();
    Content->rect.size.y = h;
    Content->rect.position.y = -h * 0.5f;
    TextComponent->rect.position.y = 0;
    TextComponent->rect.size.y = h;
    Remember();
}

}  // namespace purrlens
