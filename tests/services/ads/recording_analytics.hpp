/*
 * Stands in for the analytics service in tests by keeping sent events in memory, to be compared as
 * names or as lines of text. Both forms of sending end in the same method, so nothing sent is
 * missed. The remaining interface methods do nothing or answer false.
 */
#pragma once

#include <string>
#include <vector>

#include "services/interfaces/i_analytics.hpp"

namespace purrlens::test {

// An IAnalytics that keeps every event it is sent, map and all.
class RecordingAnalytics final : public OrvaneAnalytics::IAnalytics {
public:
    struct Event {
        std::string name;
        OrvaneAnalytics::ParameterMap parameters;
    };

    void Initialize() override {}
    void Send(const std::string& s, OrvaneAnalytics::ParameterMap& parameters,
              bool withoutBaseParameters) override {
        // The map is copied, so later changes by the caller do not alter the record. The flag goes
        // to the same index in the second list.
        events.push_back({s, parameters});
        withoutBase.push_back(withoutBaseParameters);
    }
    void Send(const std::string& s, bool withoutBaseParameters) override {
        // The other overload takes a non-const reference, so it needs a named map rather than a
        // temporary.
        OrvaneAnalytics::ParameterMap empty;
        Send(s, empty, withoutBaseParameters);
    }
    bool ShouldSendSessionStart() override { return false; }
    bool IsFirstLaunch() override { return false; }
    void SetIsFirstLaunch(bool) override {}
    // Delegates are dropped and never called, so code waiting for initialization gets no signal
    // from this class.
    void AddOnInitialize(const purrlens::Delegate<>&) override {}
    void RemoveOnInitialize(const purrlens::Delegate<>&) override {}

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    // "name a=1 b=x" for every event, in order: one readable line per event to compare.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& e : events) {
            std::string line = e.name;
            for (const auto& [key, value] : e.parameters) line += " " + key + "=" + value.ToText();
            lines.push_back(line);
        }
        return lines;
    }
    // Both lists are emptied together so that their indices keep matching.
    void Clear() {
        events.clear();
        withoutBase.clear();
    }

    std::vector<Event> events;
    std::vector<bool> withoutBase;
};

}  // namespace purrlens::test
