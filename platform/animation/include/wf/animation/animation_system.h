#pragma once
// The engine system behind the animation components: it evaluates every
// enabled state machine, then every clip player, then every posed figure
// once per frame in the animation slot, each kind in the order they were
// enabled, and reads each animation file of the data folder once.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "wf/animation/clip_library.h"
#include "wf/animation/controller.h"
#include "wf/animation/pose.h"
#include "wf/core/slot_list.h"
#include "wf/core/system.h"

namespace wf {
class Engine;
}

namespace wf::animation {

class AnimationStateMachine;
class ClipPlayer;
class PosedFigure;

class AnimationSystem : public System {
 public:
  void animate(float delta) override;

  void add(AnimationStateMachine& machine);
  void remove(AnimationStateMachine& machine);
  void add(ClipPlayer& player);
  void remove(ClipPlayer& player);
  void add(PosedFigure& figure);
  void remove(PosedFigure& figure);

  // The parsed file, or null with `problem` naming the file and the key.
  std::shared_ptr<const Controller> controller(const std::string& file, std::string& problem);
  std::shared_ptr<const ClipLibrary> clips(const std::string& file, std::string& problem);
  std::shared_ptr<const PoseLibrary> poses(const std::string& file, std::string& problem);

 private:
  template <typename T>
  struct Loaded {
    std::shared_ptr<const T> data;
    std::string problem;
  };
  template <typename T, typename Parse>
  std::shared_ptr<const T> load(std::map<std::string, Loaded<T>, std::less<>>& cache,
                                const std::string& file, std::string& problem, Parse parse);
  struct SystemPlace {
    template <typename T>
    std::uint32_t& operator()(T& item) const {
      return item.system_slot_;
    }
  };

  SlotList<AnimationStateMachine, SystemPlace> machines_;
  SlotList<ClipPlayer, SystemPlace> players_;
  SlotList<PosedFigure, SystemPlace> figures_;
  std::map<std::string, Loaded<Controller>, std::less<>> controllers_;
  std::map<std::string, Loaded<ClipLibrary>, std::less<>> clip_files_;
  std::map<std::string, Loaded<PoseLibrary>, std::less<>> pose_files_;
};

}  // namespace wf::animation
