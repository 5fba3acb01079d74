// Every figure the generator writes loads as a template, binds every joint
// of its pose file to an object and moves its limbs as it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine_fixture.h"
#include "wf/animation/posed_figure.h"
#include "wf/animation/state_machine.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

class FigureTemplates : public test::EngineFixture,
                        public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The figures' own files, copied into the scratch data folder.
    const fs::path source = WF_SOURCE_DIR;
    for (const char* folder : {"scenes/templates", "assets/animation"}) {
      fs::create_directories(data.root() / folder);
      fs::copy(source / folder, data.root() / folder, fs::copy_options::recursive);
    }
    start_engine();
  }
};

TEST_P(FigureTemplates, LoadsBindsEveryJointAndMoves) {
  const std::string kind = GetParam();
  Scene& scene =
      load("scenes/figures.json",
           R"({"templates": [{"file": "scenes/templates/figure_)" + kind + R"(.json"}]})");
  ASSERT_EQ(scene.templates().size(), 1u);
  Object& figure = engine->instantiate(*scene.templates().front(), vec3(0), quat(1, 0, 0, 0));
  if (auto* machine = figure.get_component<animation::AnimationStateMachine>()) {
    // Whatever the controller, a speed makes its figure walk.
    for (const char* speed : {"Speed", "movingSpeed"}) {
      if (machine->controller_data()->parameter(speed)) machine->set_float(speed, 1);
    }
  }
  frames(6);
  std::vector<quat> before;
  figure.for_each_in_hierarchy(
      [&](Object& o) { before.push_back(o.transform().local_rotation()); });
  frames(12);
  int moved = 0;
  std::size_t i = 0;
  figure.for_each_in_hierarchy([&](Object& o) {
    if (std::abs(glm::dot(before[i++], o.transform().local_rotation())) < 0.9999f) ++moved;
  });
  EXPECT_GT(moved, 0) << "some joint turns over 0.2 s";
  if (const auto* posed = figure.get_component<animation::PosedFigure>()) {
    EXPECT_EQ(posed->bound_joints(), posed->current_pose().size());
  }
  for (const LogLine& line : log.lines())
    EXPECT_EQ(line.text.find("PosedFigure"), std::string::npos) << line.text;
  EXPECT_FALSE(engine->failed()) << engine->failure();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FigureTemplates,
                         ::testing::Values("player", "villager", "worker", "creature", "horse",
                                           "dog", "cow", "crow", "audience"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace wf
