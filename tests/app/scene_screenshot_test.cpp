// The 3D pass in the executable's screenshots: a small outdoor scene drawn
// offscreen, checked against where its camera puts things.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "canvas_output.h"
#include "game_process.h"
#include "gles_profile.h"
#include "scratch_data.h"
#include "wf/core/engine.h"
#include "wf/render/scene_batch.h"

namespace wf::host {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr int kWorldScene = 1;  // in tests/app/data's build list

using test::Png;
using test::read_png;
using test::run_game;

glm::ivec3 bytes(vec3 colour) {
  return glm::ivec3(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
}

void expect_near(glm::ivec3 seen, glm::ivec3 expected, int tolerance, const std::string& what) {
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(seen[c], expected[c], tolerance) << what << ", channel " << c;
}

TEST(SceneScreenshotTest, TheWorldIsLitFoggedAndWhereTheCameraPutsIt) {
  const test::ScratchData data;
  const std::string shot = (data.root() / "world.png").string();
  const std::string data_folder = std::string(WF_SOURCE_DIR) + "/tests/app/data";
  const std::vector<std::string> args{"--headless",
                                      "--data",
                                      data_folder,
                                      "--scene",
                                      std::to_string(kWorldScene),
                                      "--frames",
                                      "40",
                                      "--prefs",
                                      (data.root() / "prefs.json").string(),
                                      "--screenshot-at",
                                      "0.5:" + shot};
  ASSERT_EQ(run_game(args), 0);
  test::expect_same_pictures_on_gles(args);
  const Png picture = read_png(shot).value_or(Png{});
  ASSERT_EQ(glm::ivec2(picture.width, picture.height), kScreen);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    colours.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
  }
  EXPECT_GT(colours.size(), 200u) << "shaded shapes, fogged ground and sparks, not a blank screen";

  // The same scene in this process, to know where its camera puts things.
  EngineConfig config;
  config.data_folder = data_folder;
  Engine engine(config);
  ASSERT_TRUE(engine.load_build_list() && engine.load_scene_now(kWorldScene)) << engine.failure();
  const auto batch = render::build_scene_batch(engine, 1280.0f / 720.0f, {});
  ASSERT_TRUE(batch);
  ASSERT_TRUE(batch->fog.on);
  const auto on_screen = [&](vec3 world) {
    const glm::vec4 clip = batch->camera.projection * batch->camera.view * glm::vec4(world, 1);
    const vec2 ndc = vec2(clip) / clip.w;
    return glm::ivec2((ndc * 0.5f + 0.5f) * vec2(kScreen));
  };

  // Where nothing stands (straight up from the camera), only the fog colour.
  const Color fog = batch->fog.colour;
  const glm::ivec3 sky = bytes({fog.r, fog.g, fog.b});
  for (const glm::ivec2 p : {glm::ivec2(640, 710), glm::ivec2(20, 700), glm::ivec2(1260, 690)}) {
    expect_near(picture.at(p), sky, 2,
                "sky at " + std::to_string(p.x) + ", " + std::to_string(p.y));
  }

  // The red box's face toward the camera, lit by the sun and the ambient
  // light; the scene sets no reflections, and the box is well inside the fog start.
  const Object* box = engine.find("/RedBox");
  ASSERT_NE(box, nullptr);
  const Color red = box->get_component<render::MeshRenderer>()->color;
  const vec3 face_normal = -box->transform().forward();
  const vec3 face_centre =
      box->transform().position() + face_normal * box->transform().lossy_scale().z * 0.5f;
  ASSERT_LT(glm::distance(face_centre, batch->camera.position), batch->fog.start);
  const float diffuse = std::max(glm::dot(face_normal, batch->to_light), 0.0f);
  ASSERT_GT(diffuse, 0.2f) << "the scene lights the face the camera sees";
  const vec3 lit = vec3(red.r, red.g, red.b) * (batch->ambient + batch->light * diffuse);
  expect_near(picture.at(on_screen(face_centre)), bytes(lit), 3, "the red box's lit face");

  // The sparks: warm dots around their emitter, over the green ground.
  const Object* sparks = engine.find("/Sparks");
  ASSERT_NE(sparks, nullptr);
  const glm::ivec2 emitter = on_screen(sparks->transform().position());
  int warm = 0;
  for (int y = std::max(emitter.y - 20, 0); y < std::min(emitter.y + 120, kScreen.y); ++y) {
    for (int x = std::max(emitter.x - 80, 0); x < std::min(emitter.x + 80, kScreen.x); ++x) {
      const glm::ivec3 p = picture.at({x, y});
      if (p.r > 200 && p.g > 100 && p.b < 110) ++warm;
    }
  }
  EXPECT_GT(warm, 100) << "sparks near " << emitter.x << ", " << emitter.y;

  // Ground farther than the fog's end shows the fog colour too.
  const auto* ground = engine.find_component<render::GroundRenderer>();
  ASSERT_NE(ground, nullptr);
  vec3 far_ground{-36, 0, 56};
  ASSERT_TRUE(ground->height_at(far_ground.x, far_ground.z, far_ground.y));
  ASSERT_GT(glm::distance(far_ground, batch->camera.position), batch->fog.end);
  const glm::ivec2 far_pixel = on_screen(far_ground);
  ASSERT_TRUE(far_pixel.x >= 0 && far_pixel.y >= 0 && far_pixel.x < kScreen.x &&
              far_pixel.y < kScreen.y);
  expect_near(picture.at(far_pixel), sky, 3, "ground past the fog's end");
}

// The test data's world loaded, with an offscreen output to draw it.
class DrawnWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig config;
    config.data_folder = std::string(WF_SOURCE_DIR) + "/tests/app/data";
    engine = std::make_unique<Engine>(config);
    ASSERT_TRUE(engine->load_build_list() && engine->load_scene_now(kWorldScene))
        << engine->failure();
    std::string problem;
    output = CanvasOutput::open({"Wildfight", kScreen, true, false}, config.data_folder, problem);
    ASSERT_NE(output, nullptr) << problem;
  }

  const test::ScratchData data;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<CanvasOutput> output;
};

// The quality level reaches the picture: blob shadows come and go, and the
// lower resolution and the multisampling change the edges but not the
// colour inside a shape.
TEST_F(DrawnWorld, QualityLevelsChangeThePicture) {
  Engine& engine = *this->engine;
  const auto draw_at = [&](int level) {
    engine.quality().set_level(level, true);
    output->draw(engine, nullptr);
    const std::string file = (data.root() / ("level" + std::to_string(level) + ".png")).string();
    EXPECT_TRUE(output->save({{0, file}}));
    return read_png(file).value_or(Png{});
  };
  const Png ultra = draw_at(5);
  const Png high = draw_at(3);
  const Png medium = draw_at(2);
  const Png lowest = draw_at(0);

  const auto batch = render::build_scene_batch(engine, 1280.0f / 720.0f, {});
  ASSERT_TRUE(batch);
  const auto on_screen = [&](vec3 world) {
    const glm::vec4 clip = batch->camera.projection * batch->camera.view * glm::vec4(world, 1);
    return glm::ivec2((vec2(clip) / clip.w * 0.5f + 0.5f) * vec2(kScreen));
  };
  const glm::ivec2 box = on_screen(engine.find("/RedBox")->transform().position());
  for (const Png* other : {&high, &medium, &lowest}) {
    expect_near(other->at(box), ultra.at(box), 1, "the box's face at every level");
    EXPECT_NE(other->rgb, ultra.rgb);
  }

  // Beside the ball, on the ground: shaded only where shadows are on.
  const Transform& ball = engine.find("/Ball")->transform();
  vec3 shade = ball.position() + ball.right() * (ball.lossy_scale().x * 0.53f);
  ASSERT_TRUE(
      engine.find_component<render::GroundRenderer>()->height_at(shade.x, shade.z, shade.y));
  const glm::ivec3 shaded = high.at(on_screen(shade));
  const glm::ivec3 plain = medium.at(on_screen(shade));
  EXPECT_LT(shaded.g, plain.g * 0.85f) << "a blob shadow at the high level only";
}

// The ground is uploaded once and kept: a change to its heights or its
// colour shows in the next frame, and undoing it gives the picture back.
TEST_F(DrawnWorld, AChangedGroundIsDrawnAsItIsNow) {
  Engine& engine = *this->engine;
  engine.quality().set_level(2, true);  // no blob shadows, which follow the heights anyway
  int shots = 0;
  const auto picture = [&] {
    output->draw(engine, nullptr);
    output->present();
    const std::string file = (data.root() / ("frame" + std::to_string(++shots) + ".png")).string();
    output->draw(engine, nullptr);
    EXPECT_TRUE(output->save({{0, file}}));
    return read_png(file).value_or(Png{}).rgb;
  };
  auto& ground = *engine.find_component<render::GroundRenderer>();
  const std::vector<std::uint8_t> first = picture();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(picture() == first);
  const std::vector<float> heights = ground.heights;
  for (float& h : ground.heights) h -= 0.5f;
  EXPECT_TRUE(picture() != first) << "a lower ground";
  ground.heights = heights;
  EXPECT_TRUE(picture() == first);
  const Color colour = ground.color;
  ground.color = {0.9f, 0.1f, 0.1f, 1};
  EXPECT_TRUE(picture() != first) << "a red ground";
  ground.color = colour;
  EXPECT_TRUE(picture() == first);
}

}  // namespace
}  // namespace wf::host
