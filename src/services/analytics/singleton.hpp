#pragma once

#include "engine/singleton.hpp"

namespace OrvaneAnalytics {

// The package's base for behaviours with one instance across scene loads: a later copy destroys
// its own object. The engine's base already behaves exactly so.
template <typename T>
class Singleton : public purrlens::Singleton<T> {};

}  // namespace OrvaneAnalytics
