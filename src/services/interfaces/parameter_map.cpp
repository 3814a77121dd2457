#include "services/interfaces/parameter_map.hpp"

#include <algorithm>

namespace OrvaneAnalytics {

ParameterMap::ParameterMap(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) Add(name, value);
}

bool ParameterMap::Add(std::string name, ParameterValue value) {
    if (Contains(name)) return false;
    _entries.emplace_back(std::move(name), std::move(value));
    return true;
}

void ParameterMap::Set(std::string name, ParameterValue value) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == name; });
    if (it != _entries.end()) {
        it->second = std::move(value);
    } else {
        _entries.emplace_back(std::move(name), std::move(value));
    }
}

bool ParameterMap::Remove(std::string_view name) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == name; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

const ParameterValue* ParameterMap::Find(std::string_view name) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == name; });
    return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace OrvaneAnalytics
