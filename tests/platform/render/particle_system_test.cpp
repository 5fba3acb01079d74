// Particles: how many the rate emits over time, how they move and fade, and
// that a seeded engine replays them exactly.
#include "wf/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wf/core/engine.h"

namespace wf::render {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
  // Makes a new object on every call, so the caller gets a system with no particles and no
  // fraction of one owed from an earlier case.
  ParticleSystem& add_system() {
    Object& o = engine->create_object("Sparks");
    o.transform().set_position({1, 2, 3});
    return o.add_component<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, RateEmitsItsCountPerSecondAndLifetimeCapsTheLiving) {
  struct Case {
    float rate;
    float lifetime;
    int frames;
    std::size_t alive;
  };
  // Fractions carry over between frames: 40 per second owes 0.67 of a particle after one frame and
  // 1.33 after two, which releases one. With a 0.5 s lifetime, 40 * 0.5 = 20 stay alive.
  const Case cases[] = {
      {40, 10, 60, 40},                       // one second at 40 per second
      {40, 10, 1, 0},                         // two thirds of a particle owed so far
      {40, 10, 2, 1},   {40, 0.5f, 120, 20},  // steady state: rate times lifetime
      {0, 10, 60, 0},   {1000, 10, 60, 100},  // held at the cap
  };
  for (const Case& c : cases) {
    ParticleSystem& system = add_system();
    system.emissionRate = c.rate;
    system.lifetime = c.lifetime;
    system.maxParticles = 100;
    // Steps the system directly instead of running engine frames, so the case's frame count is the
    // exact number of simulated steps.
    for (int i = 0; i < c.frames; ++i) system.simulate(kFrame, engine->random());
    EXPECT_EQ(system.particles().size(), c.alive)
        << c.rate << " per second, " << c.lifetime << " s lifetime, " << c.frames << " frames";
  }
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheUpAxisFallAndFade) {
  ParticleSystem& system = add_system();
  // Turning the emitter takes its up axis away from the world's, so flight along a fixed world up
  // would fail below.
  system.transform().set_euler_degrees({90, 0, 0});  // a turned emitter
  system.spread = 0;
  system.startSpeed = 4;
  system.lifetime = 2;
  system.startColor = {1, 1, 0, 1};
  system.endColor = {1, 0, 0, 0};
  // With no rate, Emit is the sole source of particles and index 0 stays the same particle through
  // the steps that follow.
  system.emissionRate = 0;
  system.Emit(1);
  ASSERT_EQ(system.particles().size(), 1u);
  const vec3 up = system.transform().up();
  EXPECT_EQ(system.particles()[0].position, vec3(1, 2, 3));
  EXPECT_EQ(system.colour_of(system.particles()[0]), system.startColor);

  // Half a second at speed 4 covers 2 units. It is also a quarter of the 2 s lifetime, so green
  // and alpha, fading from 1 to 0, stand at 0.75.
  system.simulate(0.5f, engine->random());
  const Particle& p = system.particles()[0];
  EXPECT_NEAR(glm::distance(p.position, vec3(1, 2, 3) + up * 2.0f), 0, 1e-5f);
  const Color half = system.colour_of(p);
  EXPECT_FLOAT_EQ(half.g, 0.75f);
  EXPECT_FLOAT_EQ(half.a, 0.75f);

  system.gravity = 10;
  // Copied as a float before the next step moves the particle.
  const float y = p.position.y;
  system.simulate(0.5f, engine->random());
  // The flight is level here, so the drop comes from gravity. Updating velocity before position
  // gives 10 * 0.5 * 0.5 = 2.5, past the bound of 2; the exact half g t² would give 1.25 and fail.
  EXPECT_LT(system.particles()[0].position.y, y - 2) << "gravity pulls it down";
  // The ages add up to 0.5 + 0.5 + 1 = 2, so a particle is removed on reaching its lifetime, not
  // first after passing it.
  system.simulate(1.0f, engine->random());
  EXPECT_TRUE(system.particles().empty()) << "gone at the end of its lifetime";
}

TEST_F(ParticleSystemTest, SceneDeclaredSystemRunsEachFrameAndReplaysWithTheSeed) {
  const auto run = [&] {
    restart_engine();
    load("scenes/sparks.json", R"({"name": "Sparks", "objects": [{"name": "Sparks",
      "components": [{"type": "ParticleSystem", "fields": {"emissionRate": 30, "lifetime": 5,
      "spread": 1, "startSpeed": 2}}]}]})");
    frames(30);
    const auto* system = engine->find_component<ParticleSystem>();
    EXPECT_NE(system, nullptr);
    std::vector<vec3> positions;
    // Positions are copied out because the next run restarts the engine that owns the system.
    for (const Particle& p : system->particles()) positions.push_back(p.position);
    return positions;
  };
  const std::vector<vec3> first = run();
  EXPECT_EQ(first.size(), 15u) << "half a second at 30 per second";
  EXPECT_NE(first.front(), first.back()) << "spread sends them different ways";
  // Compares the floats exactly, so a replay must make the same random draws in the same order.
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace wf::render
