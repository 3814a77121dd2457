#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace purrlens {

class GameObject;
class AudioSource;

// The scene-set fields of one behaviour, as written in its scene or template file. Object
// references are names or paths, resolved within the loaded tree first, then the whole scene.
// A field of the wrong type gives the default and one log line naming the file. The fields are
// read where they are, so they must outlive this view (it lives for one Configure call).
class SceneFields final {
public:
    using Resolver = std::function<GameObject*(const std::string&)>;

    SceneFields(const nlohmann::json& fields, std::string where, Resolver resolver);
    SceneFields(nlohmann::json&& fields, std::string where, Resolver resolver) = delete;

    bool Has(const std::string& name) const;
    int Int(const std::string& name, int defaultValue = 0) const;
    float Float(const std::string& name, float defaultValue = 0) const;
    bool Bool(const std::string& name, bool defaultValue = false) const;
    std::string String(const std::string& name, const std::string& defaultValue = {}) const;
    std::vector<std::string> Strings(const std::string& name) const;
    GameObject* Object(const std::string& name) const;
    std::vector<GameObject*> Objects(const std::string& name) const;
    // The audio source of the referenced object.
    AudioSource* Audio(const std::string& name) const;

private:
    const nlohmann::json* Field(const std::string& name) const;
    void Mistyped(const std::string& name, const char* expected) const;

    const nlohmann::json* _fields;  // null: the file gave no object
    std::string _where;
    Resolver _resolver;
};

}  // namespace purrlens
