#pragma once
// A small publish-and-subscribe bus keyed by event name. One object of the
// scene carries the bus; the operations are static, so callers need no
// reference to it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "wf/core/component.h"
#include "wf/core/event.h"
#include "wf/core/reflect.h"

namespace game {

class EventManager : public wf::Component {
 public:
  WF_COMPONENT_TYPE(EventManager)

  // The bus, or nothing (with an error line) when the scene has none.
  static EventManager* instance();
  static void StartListening(const std::string& eventName, const wf::Callback& listener);
  static void StopListening(const std::string& eventName, const wf::Callback& listener);
  static void TriggerEvent(const std::string& eventName);

  // Number of event names the bus holds (the map never shrinks).
  std::size_t event_count() const { return eventDictionary ? eventDictionary->size() : 0; }

 private:
  void Init();

  std::optional<std::map<std::string, wf::Event, std::less<>>> eventDictionary;
  static wf::Ref<EventManager> eventManager;
};

}  // namespace game
