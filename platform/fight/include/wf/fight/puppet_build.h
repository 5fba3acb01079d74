#pragma once
// An animal fighter's build: the sizes of its parts (canvas units) and the
// pictures they are drawn with, "puppets/<name>/<part>" for the parts head,
// body, upper_arm, fore_arm, thigh, shin and tail. A game lists its builds in
// a function and registers it from a .cpp, as it does its pictures:
//
//   std::vector<wf::fight::PuppetBuild> fighter_puppets();
//   WF_REGISTER_PUPPETS(fighter_puppets);

#include <string>
#include <string_view>
#include <vector>

#include "wf/core/math.h"

namespace wf::fight {

struct PuppetBuild {
  std::string name;  // empty: plain blocks in the fighter's colours
  vec2 head{64, 64};
  vec2 body{56, 96};  // width and height, hip to neck
  float arm_width = 18;
  float upper_arm = 44;
  float fore_arm = 46;
  float leg_width = 20;
  float thigh = 46;
  float shin = 48;
  vec2 tail{0, 0};     // width and length; zero length draws no tail
  bool wings = false;  // arms are wings: spread when airborne and winning

  std::string picture(std::string_view part) const;
};

using PuppetFamily = std::vector<PuppetBuild> (*)();
std::vector<PuppetFamily>& registered_puppet_families();
// The registered build named `name`, else the plain one.
const PuppetBuild& find_puppet_build(std::string_view name);

}  // namespace wf::fight

#define WF_REGISTER_PUPPETS(family)                                        \
  [[maybe_unused]] static const bool wf_registered_puppets_##family = [] { \
    ::wf::fight::registered_puppet_families().push_back(family);           \
    return true;                                                           \
  }()
