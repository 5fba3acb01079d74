#pragma once
// The engine system behind the animation components: it evaluates every
// enabled state machine, then every clip player, then every posed figure
// once per frame in the animation slot, each kind in the order they were
// enabled, and reads each animation file of the data folder once.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wf/animation/clip_library.h"
#include "wf/animation/controller.h"
#include "wf/animation/pose.h"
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
  template <typename T>
  static void list(std::vector<T*>& items, T& item);
  template <typename T>
  static bool unlist(std::vector<T*>& items, T& item);
  template <typename T>
  static void squeeze(std::vector<T*>& items);
  void compact();

  std::vector<AnimationStateMachine*> machines_;
  std::vector<ClipPlayer*> players_;
  std::vector<PosedFigure*> figures_;
  std::size_t vacant_figures_ = 0;
  std::size_t vacant_machines_ = 0;
  std::size_t vacant_players_ = 0;
  std::map<std::string, Loaded<Controller>, std::less<>> controllers_;
  std::map<std::string, Loaded<ClipLibrary>, std::less<>> clip_files_;
  std::map<std::string, Loaded<PoseLibrary>, std::less<>> pose_files_;
};

}  // namespace wf::animation
