/*
 * Turns one behaviour's JSON fields into typed values. A typed read first looks the field up: an
 * absent one gives the default or an empty result silently, while one of the wrong type also logs
 * a warning that starts with the stored location. Object references are built on the text reads,
 * so a name goes from JSON to string to the resolver. The view keeps only a pointer to the JSON,
 * and a null one makes every field absent.
 */
#include "engine/scene_fields.hpp"

#include <nlohmann/json.hpp>

#include "engine/game_object.hpp"
#include "engine/log.hpp"

namespace purrlens {

SceneFields::SceneFields(const nlohmann::json& fields, std::string where, Resolver resolver)
    : _fields(fields.is_object() ? &fields : nullptr),
      _where(std::move(where)),
      _resolver(std::move(resolver)) {}

// The result points into the caller's JSON. A field written as null is still found, so Has is true
// for it while the typed reads report it.
const nlohmann::json* SceneFields::Field(const std::string& name) const {
    if (!_fields) return nullptr;
    auto it = _fields->find(name);
    return it == _fields->end() ? nullptr : &*it;
}

void SceneFields::Mistyped(const std::string& name, const char* expected) const {
    Log::Warning(_where + ": field \"" + name + "\" is not " + expected + "; using the default");
}

bool SceneFields::Has(const std::string& name) const {
    return Field(name) != nullptr;
}

int SceneFields::Int(const std::string& name, int defaultValue) const {
    const auto* f = Field(name);
    if (!f) return defaultValue;
    // 3.0 is refused, as the parser keeps it as a floating number. The wide read below lets
    // 3000000000 be turned down instead of cut to an int.
    if (f->is_number_integer()) {
        const auto v = f->get<long long>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    }
    Mistyped(name, "a whole number");
    return defaultValue;
}

float SceneFields::Float(const std::string& name, float defaultValue) const {
    const auto* f = Field(name);
    if (!f) return defaultValue;
    if (f->is_number()) return f->get<float>();
    Mistyped(name, "a number");
    return defaultValue;
}

bool SceneFields::Bool(const std::string& name, bool defaultValue) const {
    const auto* f = Field(name);
    if (!f) return defaultValue;
    if (f->is_boolean()) return f->get<bool>();
    Mistyped(name, "true or false");
    return defaultValue;
}

std::string SceneFields::String(const std::string& name, const std::string& defaultValue) const {
    const auto* f = Field(name);
    if (!f) return defaultValue;
    if (f->is_string()) return f->get<std::string>();
    Mistyped(name, "a text");
    return defaultValue;
}

std::vector<std::string> SceneFields::Strings(const std::string& name) const {
    std::vector<std::string> out;
    const auto* f = Field(name);
    if (!f) return out;
    if (!f->is_array()) {
        Mistyped(name, "a list of texts");
        return out;
    }
    for (const auto& v : *f) {
        if (v.is_string()) {
            out.push_back(v.get<std::string>());
        } else {
            Mistyped(name, "a list of texts");
            // An empty text holds the place, so later entries keep their index: a list of "a", 5,
            // "b" gives "a", "", "b".
            out.emplace_back();
        }
    }
    return out;
}

GameObject* SceneFields::Object(const std::string& name) const {
    const auto ref = String(name);
    // Absent, empty and mistyped references all end here without a second warning.
    if (ref.empty()) return nullptr;
    GameObject* found = _resolver ? _resolver(ref) : nullptr;
    if (!found) Log::Warning(_where + ": field \"" + name + "\" names no object \"" + ref + "\"");
    return found;
}

std::vector<GameObject*> SceneFields::Objects(const std::string& name) const {
    std::vector<GameObject*> out;
    for (const auto& ref : Strings(name)) {
        GameObject* found = _resolver && !ref.empty() ? _resolver(ref) : nullptr;
        if (!found) Log::Warning(_where + ": field \"" + name + "\" names no object \"" + ref + "\"");
        // Unresolved entries stay in the list as null to keep indexes in step with the file, so
        // callers must check each one.
        out.push_back(found);
    }
    return out;
}

AudioSource* SceneFields::Audio(const std::string& name) const {
    GameObject* o = Object(name);
    if (!o) return nullptr;
    if (!o->audio) {
        Log::Warning(_where + ": field \"" + name + "\" names an object without an audio source");
        return nullptr;
    }
    // Points into the object's own audio member, so it must not outlive that component.
    return &*o->audio;
}

}  // namespace purrlens
