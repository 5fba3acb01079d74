/*
 * Steps the enabled animation components once a frame and hands out parsed controller, clip and
 * pose files. Machines run before figures because a figure reads its machine's current state,
 * blend weight and parameters, and would otherwise show the previous frame's. Components enter and
 * leave the lists through add and remove, which may happen in the middle of animate when an event
 * runs game code. Files go through one shared load, with a separate cache for each kind.
 */
#include "wf/animation/animation_system.h"

#include "wf/animation/clip_player.h"
#include "wf/animation/posed_figure.h"
#include "wf/animation/state_machine.h"
#include "wf/core/engine.h"

namespace wf::animation {

WF_REGISTER_SYSTEM(AnimationSystem, system_rank::animation);

void AnimationSystem::animate(float delta) {
  // Index loops over the lists as they stood: what an event enables starts
  // next frame, what it disables is skipped from now on.
  const std::size_t machines = machines_.size();
  for (std::size_t i = 0; i < machines; ++i) {
    if (AnimationStateMachine* m = machines_[i]) m->evaluate(delta);
  }
  const std::size_t players = players_.size();
  for (std::size_t i = 0; i < players; ++i) {
    if (ClipPlayer* p = players_[i]) p->evaluate(delta);
  }
  // Each figure's own memory is asked for a few figures ahead: a crowd of
  // figures outgrows the cache, and its frame would otherwise wait on each.
  constexpr std::size_t kPosesAhead = 2;
  // Must stay larger than kPosesAhead: fetch_poses reads the figure's own members to find its
  // arrays, so those should have arrived first. At i = 0 figure 4's own memory is asked for, at i
  // = 2 its poses, and at i = 4 it is evaluated.
  constexpr std::size_t kOwnAhead = 4;
  const std::size_t figures = figures_.size();
  for (std::size_t i = 0; i < figures; ++i) {
    if (i + kOwnAhead < figures) {
      if (const PosedFigure* later = figures_[i + kOwnAhead]) later->fetch_own();
    }
    if (i + kPosesAhead < figures) {
      if (const PosedFigure* next = figures_[i + kPosesAhead]) next->fetch_poses();
    }
    if (PosedFigure* f = figures_[i]) f->evaluate(delta);
  }
  // Compacting waits until the three loops are done, because shifting entries under a running
  // index could skip or repeat a component.
  machines_.compact();
  players_.compact();
  figures_.compact();
}

void AnimationSystem::add(AnimationStateMachine& machine) {
  machines_.add(machine);
}
void AnimationSystem::remove(AnimationStateMachine& machine) {
  machines_.remove(machine);
}
void AnimationSystem::add(ClipPlayer& player) {
  players_.add(player);
}
void AnimationSystem::remove(ClipPlayer& player) {
  players_.remove(player);
}
void AnimationSystem::add(PosedFigure& figure) {
  figures_.add(figure);
}
void AnimationSystem::remove(PosedFigure& figure) {
  figures_.remove(figure);
}

template <typename T, typename Parse>
std::shared_ptr<const T> AnimationSystem::load(std::map<std::string, Loaded<T>, std::less<>>& cache,
                                               const std::string& file, std::string& problem,
                                               Parse parse) {
  // Failures are cached as well as results, so a broken file is read and parsed once and later
  // callers get the same null and the same problem text.
  auto it = cache.find(file);
  if (it == cache.end()) {
    Loaded<T> loaded;
    std::string why;
    if (const auto text = engine().data().read(file, &why)) {
      loaded.data = parse(*text, why);
    }
    if (loaded.data == nullptr) loaded.problem = file + ": " + why;
    it = cache.emplace(file, std::move(loaded)).first;
  }
  // Assigned on success too, so text left in `problem` by an earlier call does not survive.
  problem = it->second.problem;
  return it->second.data;
}

std::shared_ptr<const Controller> AnimationSystem::controller(const std::string& file,
                                                              std::string& problem) {
  return load(controllers_, file, problem, parse_controller);
}

std::shared_ptr<const ClipLibrary> AnimationSystem::clips(const std::string& file,
                                                          std::string& problem) {
  return load(clip_files_, file, problem, parse_clip_library);
}

std::shared_ptr<const PoseLibrary> AnimationSystem::poses(const std::string& file,
                                                          std::string& problem) {
  return load(pose_files_, file, problem, parse_pose_library);
}

}  // namespace wf::animation
