#pragma once

#include <string>

#include "engine/routine.hpp"

namespace purrlens {

class Engine;
class GameObject;
class Initializer;

// Small lookups of the current scene's objects for screen code. Screens raise no errors: an object
// that the layout lacks is logged and the step goes on without it.
GameObject* FindObject(const Engine& engine, const std::string& name);
void ShowImage(const Engine& engine, const std::string& name, bool shown);
void ShowText(const Engine& engine, const std::string& name, bool shown);
void SetText(const Engine& engine, const std::string& name, const std::string& text);
// Sets a label's text on one line: from `size` the font shrinks, down to `minSize`, until the text
// no longer wraps in the label's width (on a back end that measures text; others keep `size`).
void SetTextOnOneLine(const Engine& engine, const std::string& name, const std::string& text, float size,
                      float minSize);
void SetSprite(const Engine& engine, const std::string& name, const std::string& sprite);
void EnableAnimator(const Engine& engine, const std::string& name, bool enabled);
void SetAnimatorBool(const Engine& engine, const std::string& name, const std::string& parameter, bool value);
void SetImageShown(GameObject* object, bool shown);
void SetTextShown(GameObject* object, bool shown);
// The shown object `name` when a tap of this frame lands inside it, else null. A tutorial's
// full-screen tap catcher uses it to pass the tap on to the button its arrow points at.
GameObject* TappedUnder(Engine& engine, const std::string& name);
// True while the object is still part of the tree and not marked for destruction.
bool IsLive(const Engine& engine, const GameObject* object);
// The buttons whose tap, half a second later, pays or charges: a second tap on one of them while
// the first is pending is dropped.
bool PaysOrCharges(const std::string& buttonName);
// The game state, or null with one log line naming the screen that needed it.
Initializer* GameState(const char* who);

}  // namespace purrlens
