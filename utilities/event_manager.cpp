/*
 * Routes named events to their listeners through one bus component, found on first use and cached
 * in a static reference. Each static operation goes through instance(), which also makes sure the
 * dictionary exists before it is used.
 */
#include "utilities/event_manager.h"

#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace game {

wf::Ref<EventManager> EventManager::eventManager;

void EventManager::describe(wf::TypeBuilder<EventManager>&) {}
WF_REGISTER_COMPONENT(EventManager);

// A cached bus that has gone reads as null and leads to a new search. A failed search is not
// remembered, so the next call searches and logs again.
EventManager* EventManager::instance() {
  if (EventManager* cached = eventManager.get()) return cached;
  EventManager* found = wf::engine().find_component<EventManager>();
  eventManager = found;
  if (found == nullptr) {
    wf::log::error("One active EventManager component is needed on an object of the scene.");
    return nullptr;
  }
  found->Init();
  return found;
}

void EventManager::Init() {
  if (!eventDictionary) eventDictionary.emplace();
}

void EventManager::StartListening(const std::string& eventName, const wf::Callback& listener) {
  EventManager* bus = instance();
  if (bus == nullptr) return;
  (*bus->eventDictionary)[eventName].add(listener);
}

void EventManager::StopListening(const std::string& eventName, const wf::Callback& listener) {
  // No search while a scene is being torn down: only a live cached bus counts.
  if (!eventManager) return;
  EventManager* bus = instance();
  if (bus == nullptr) return;
  // Looks the name up with find, since indexing would add an empty entry for a name nobody listens
  // to.
  const auto it = bus->eventDictionary->find(eventName);
  if (it != bus->eventDictionary->end()) it->second.remove(listener);
}

void EventManager::TriggerEvent(const std::string& eventName) {
  EventManager* bus = instance();
  if (bus == nullptr) return;
  const auto it = bus->eventDictionary->find(eventName);
  if (it != bus->eventDictionary->end()) it->second.invoke();
}

}  // namespace game
