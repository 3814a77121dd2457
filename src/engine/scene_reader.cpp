/*
 * Loads a scene or template file as JSON and turns one object's entry into plain engine data. Only
 * an unreadable file, bad JSON or a root that is not an object fails the load; below that level,
 * small readers replace a bad value with a default so that the rest of the object still loads.
 * Those readers take the place to name in their warnings, which the object reader extends with the
 * object's name once it knows it. Nothing here builds behaviours or children.
 */
#include "engine/scene_reader.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace purrlens {
namespace {

using nlohmann::json;

// A key that is present but null counts as the wrong type and is logged; only a missing key gives
// the default silently. Flag and Text keep the same rule.
float Num(const json& o, const char* key, float def, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (it->is_number()) return it->get<float>();
    Log::Warning(where + ": \"" + key + "\" is not a number; using the default");
    return def;
}

bool Flag(const json& o, const char* key, bool def, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (it->is_boolean()) return it->get<bool>();
    Log::Warning(where + ": \"" + key + "\" is not true or false; using the default");
    return def;
}

std::string Text(const json& o, const char* key, const std::string& def, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (it->is_string()) return it->get<std::string>();
    Log::Warning(where + ": \"" + key + "\" is not a text; using the default");
    return def;
}

// Returns a reference into the caller's JSON, or to one shared empty object that outlives every
// call. Callers can therefore read keys from the result without a null check, and each key then
// takes its default.
const json& Section(const json& o, const char* key, const std::string& where) {
    static const json empty = json::object();
    auto it = o.find(key);
    if (it == o.end()) return empty;
    if (it->is_object()) return *it;
    Log::Warning(where + ": \"" + key + "\" is not an object; ignored");
    return empty;
}

// "#rrggbb" or "#rrggbbaa".
Color ParseColor(const json& o, const char* key, Color def, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (it->is_string()) {
        const auto s = it->get<std::string>();
        // Checking every digit first matters because stoi throws on text with no leading number
        // and would read "1g" as 1.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Two hex digits become 0 to 1: "#ff8000" gives 1, 128/255 (about 0.5) and 0, with
            // alpha 1 as the text has only seven characters.
            auto byte = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
    }
    Log::Warning(where + ": \"" + key + "\" is not a colour like #rrggbb; using the default");
    return def;
}

std::optional<AnimTrack::Property> ParseProperty(const std::string& name) {
    using P = AnimTrack::Property;
    static const std::map<std::string, P> kNames = {
        {"x", P::X},         {"y", P::Y},         {"scaleX", P::ScaleX},     {"scaleY", P::ScaleY},
        {"scale", P::Scale}, {"alpha", P::Alpha}, {"rotation", P::Rotation}, {"fill", P::Fill}};
    auto it = kNames.find(name);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

// Parameters are declared before the clips are read, because the clips look up which ones already
// exist. Entries of the wrong shape among clips, tracks and keys are skipped without a warning;
// only an unknown property is logged.
Animator ParseAnimator(const json& a, const std::string& where) {
    Animator anim;
    anim.enabled = Flag(a, "enabled", true, where);
    // A parameter whose value is not a boolean starts as false, with no warning.
    for (const auto& [name, value] : Section(a, "params", where).items())
        anim.DeclareParameter(name, value.is_boolean() && value.get<bool>());
    auto clips = a.find("clips");
    if (clips != a.end() && clips->is_array()) {
        for (const auto& c : *clips) {
            if (!c.is_object()) continue;
            AnimClip clip;
            clip.parameter = Text(c, "param", "", where);
            clip.loop = Flag(c, "loop", false, where);
            auto tracks = c.find("tracks");
            if (tracks != c.end() && tracks->is_array()) {
                for (const auto& t : *tracks) {
                    if (!t.is_object()) continue;
                    auto prop = ParseProperty(Text(t, "prop", "", where));
                    if (!prop) {
                        Log::Warning(where + ": animator track with an unknown property; ignored");
                        continue;
                    }
                    AnimTrack track;
                    track.property = *prop;
                    auto keys = t.find("keys");
                    if (keys != t.end() && keys->is_array())
                        for (const auto& k : *keys)
                            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                                track.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
                    // The file may list keys in any order; they are put in ascending order here. A
                    // track left without a usable key is dropped, though its clip is still added.
                    std::sort(track.keys.begin(), track.keys.end());
                    if (!track.keys.empty()) clip.tracks.push_back(std::move(track));
                }
            }
            // A clip may name a parameter that "params" leaves out; it then starts as false. The
            // check keeps a start value of true given there from being declared again as false.
            if (!clip.parameter.empty() && !anim.HasParameter(clip.parameter))
                anim.DeclareParameter(clip.parameter, false);
            anim.AddClip(std::move(clip));
        }
    }
    return anim;
}

}  // namespace

std::optional<json> ReadSceneFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The false argument turns exceptions off, so bad input comes back as a discarded value,
    // tested next.
    json data = json::parse(buffer.str(), nullptr, false);
    if (data.is_discarded()) {
        error = file.string() + ": is not valid JSON";
        return std::nullopt;
    }
    if (!data.is_object()) {
        error = file.string() + ": must hold a JSON object";
        return std::nullopt;
    }
    return data;
}

ObjectEntry ReadObjectEntry(const json& data, const std::string& where) {
    ObjectEntry entry;
    entry.name = Text(data, "name", "object", where);
    const std::string at = where + " (" + entry.name + ")";
    ObjectFields& o = entry.fields;
    o.tag = Text(data, "tag", "", at);
    entry.active = Flag(data, "active", true, at);
    o.cameraView = Flag(data, "camera", false, at);
    o.canvasScale = Num(data, "canvasScale", 1, at);
    entry.persistent = Flag(data, "persistent", false, at);

    // The rect is read for every object, so one without this section sits at 0, 0 with size 100 by
    // 100 and scale 1.
    const json& r = Section(data, "rect", at);
    o.rect.position = {Num(r, "x", 0, at), Num(r, "y", 0, at)};
    o.rect.size = {Num(r, "w", 100, at), Num(r, "h", 100, at)};
    o.rect.scale = {Num(r, "sx", 1, at), Num(r, "sy", 1, at)};

    // The key's presence alone decides whether the object gets the component. An "image" that is
    // not an object is logged by Section and still yields an image with default values; the other
    // components below follow the same rule.
    if (data.contains("image")) {
        const json& i = Section(data, "image", at);
        Image img;
        img.sprite = Text(i, "sprite", "", at);
        img.enabled = Flag(i, "enabled", true, at);
        img.color = ParseColor(i, "color", Color{}, at);
        img.radial = Flag(i, "radial", false, at);
        // Out-of-range fills are brought to the nearest end without a warning, so 1.5 becomes 1.
        img.fillAmount = std::clamp(Num(i, "fill", 1, at), 0.0f, 1.0f);
        img.raycastTarget = Flag(i, "raycast", true, at);
        img.preserveAspect = Flag(i, "preserveAspect", false, at);
        o.image = img;
    }
    if (data.contains("text")) {
        const json& t = Section(data, "text", at);
        TextLabel label;
        label.text = Text(t, "text", "", at);
        label.enabled = Flag(t, "enabled", true, at);
        label.fontSize = Num(t, "size", 36, at);
        label.color = ParseColor(t, "color", label.color, at);
        const auto align = Text(t, "align", "center", at);
        // An unknown alignment word is centred without a warning.
        label.align = align == "left"    ? TextAlign::Left
                      : align == "right" ? TextAlign::Right
                                         : TextAlign::Center;
        label.bold = Flag(t, "bold", false, at);
        o.text = label;
    }
    if (data.contains("slider"))
        o.slider = Slider{std::clamp(Num(Section(data, "slider", at), "value", 0, at), 0.0f, 1.0f)};
    if (data.contains("toggle")) o.toggle = Toggle{Flag(Section(data, "toggle", at), "on", false, at)};
    if (data.contains("animator")) o.animator = ParseAnimator(Section(data, "animator", at), at);
    if (data.contains("audio")) {
        const json& a = Section(data, "audio", at);
        AudioSource src;
        src.clip = Text(a, "clip", "", at);
        src.loop = Flag(a, "loop", false, at);
        src.playOnStart = Flag(a, "playOnStart", false, at);
        src.enabled = Flag(a, "enabled", true, at);
        o.audio = src;
    }
    return entry;
}

// An entry that is not an object gives "" silently, while a "type" that is not a text gives ""
// with a warning.
std::string ReadBehaviourType(const json& entry, const std::string& where) {
    return entry.is_object() ? Text(entry, "type", "", where) : "";
}

}  // namespace purrlens
