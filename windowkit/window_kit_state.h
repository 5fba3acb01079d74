#pragma once
// Everything the window toolkit keeps between GUI passes, for one engine:
// the registered windows, the window being drawn, the table being written
// and every table's saved rows and columns, and the object that runs the
// fades. A system of the engine holds it, so it goes with its engine and
// nothing of one engine (or test) reaches the next.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wf/core/ref.h"
#include "wf/core/system.h"
#include "windowkit/table_data.h"

namespace game {

class UIWindow;

class WindowKitState : public wf::System {
 public:
  WindowKitState();
  ~WindowKitState() override;

  std::map<int, std::unique_ptr<UIWindow>> windows;
  std::vector<int> order;  // ids in registration order
  UIWindow* current = nullptr;
  wf::ObjectRef coroutines;  // the hidden host of the fade routines
  int current_table = 0;
  std::map<int, TableData> tables;
  std::string shadow_text;  // a shadow's text without its colour tags, kept to spare the heap
};

// The current engine's.
WindowKitState& window_kit();

}  // namespace game
