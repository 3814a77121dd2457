#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/interfaces/parameter_value.hpp"

namespace OrvaneAnalytics {

// Parameters of one analytics event, kept in the order they were added.
class ParameterMap final {
public:
    using Entry = std::pair<std::string, ParameterValue>;

    ParameterMap() = default;
    // Later duplicates of a name are dropped, as Add would.
    ParameterMap(std::initializer_list<Entry> entries);

    // Appends the entry; a name already present is not added again (false, map unchanged).
    bool Add(std::string name, ParameterValue value);
    // Replaces the value of a present name in place, or appends it.
    void Set(std::string name, ParameterValue value);
    bool Remove(std::string_view name);

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The value under the name, or null.
    const ParameterValue* Find(std::string_view name) const;

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const ParameterMap& other) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace OrvaneAnalytics
