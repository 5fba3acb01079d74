#pragma once
// The event the test scripts trade over the event bus.

namespace game {

inline constexpr const char* kTestEvent = "Test";

}  // namespace game
