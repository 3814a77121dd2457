#include "widgets/text_field.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {
namespace {

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

void EraseLast(std::string& utf8) {
    while (!utf8.empty() && Continuation(static_cast<unsigned char>(utf8.back()))) utf8.pop_back();
    if (!utf8.empty()) utf8.pop_back();
}

}  // namespace

int TextField::Length(const std::string& utf8) {
    int n = 0;
    for (const char c : utf8) n += Continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

void TextField::Configure(const SceneFields& fields) {
    Label = fields.Object("Label");
    Placeholder = fields.Object("Placeholder");
    MaxLength = fields.Int("MaxLength", 200);
    if (MaxLength <= 0) {
        Log::Warning("TextField: MaxLength must be above 0; using 200");
        MaxLength = 200;
    }
}

void TextField::Start() {
    Show();
}

void TextField::Update() {
    Input& in = input();
    // Asked for every frame the field is open, so text entry ends with it, however it closes.
    in.WantTextEntry(engine().PixelRectOf(gameObject()));
    for (int i = 0; i < in.Erases(); ++i) EraseLast(_text);
    // Control characters are no text; one code point at a time keeps the limit exact.
    const std::string& typed = in.TypedText();
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t end = i + 1;
        while (end < typed.size() && Continuation(static_cast<unsigned char>(typed[end]))) ++end;
        const bool control = static_cast<unsigned char>(typed[i]) < 0x20 || typed[i] == 0x7F;
        if (!control && Length(_text) < MaxLength) _text.append(typed, i, end - i);
        i = end;
    }
    Show();
}

void TextField::Show() {
    const std::string& composing = input().Composition();
    if (Placeholder) Placeholder->SetActive(_text.empty() && composing.empty());
    if (!Label || !Label->text) return;
    Label->text->text = _text + composing + "|";  // the caret
}

}  // namespace purrlens
