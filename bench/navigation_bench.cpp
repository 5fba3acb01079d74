// Navigation: a frame of agents through the engine (agent components, the
// navigation system, its crowd, the objects they move) against a raw
// DetourCrowd update of as many agents on the very same mesh; and building
// the mesh of a 200 m x 200 m world with obstacles.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "wf/core/engine.h"
#include "wf/navigation/nav_agent.h"
#include "wf/navigation/navigation_system.h"
#include "wf/physics/collider.h"

namespace {

// Both crowd benchmarks construct a Yard, which fills an engine with a floor and pillars, builds
// the mesh and draws legs from a fixed seed, so the two sides face the same obstacles and trips.
// The engine side then creates agent objects from those legs and times whole engine frames, while
// the baseline borrows the yard's finished mesh for a crowd of its own and times only that crowd's
// update and its retargeting. In both, an agent's index is also the index of its leg. The build
// benchmark uses no Yard and hands its own triangle lists directly to the mesh builder.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerLeg = 120;  // destinations swap every two seconds, so agents keep walking

wf::EngineConfig quiet_config() {
  wf::EngineConfig c;
  c.data_folder = ".";
  return c;
}

// A 100 x 100 walkable yard with a grid of pillars, its mesh built, and for
// each agent a start and a goal across the yard.
class Yard {
 public:
  explicit Yard(int agents) : engine_(quiet_config()) {
    engine_.time().set_fixed_delta(1000.0f);  // no physics steps in these frames
    wf::Object& floor = engine_.create_object("floor");
    // The one-metre-thick floor is centred at -0.5, which puts its top at y = 0, the height of the
    // starts and goals.
    floor.transform().set_position({0, -0.5f, 0});
    floor.transform().set_local_scale({100, 1, 100});
    floor.add_component<wf::physics::BoxCollider>().navigation =
        wf::physics::NavigationRole::walkable;
    for (int x = -4; x <= 4; ++x) {
      for (int z = -4; z <= 4; ++z) {
        wf::Object& pillar = engine_.create_object("pillar");
        // The 81 pillars stand at -35, -25 and so on up to 45 on both axes. Centred at 1.5 and 3
        // high, they rest on the floor.
        pillar.transform().set_position({10.0f * x + 5.0f, 1.5f, 10.0f * z + 5.0f});
        pillar.transform().set_local_scale({2, 3, 2});
        pillar.add_component<wf::physics::BoxCollider>().navigation =
            wf::physics::NavigationRole::obstacle;
      }
    }
    navigation().set_cache_folder({});
    // The colliders went live before their navigation roles were set.
    navigation().rebuild();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-45.0f, 45.0f);
    for (int i = 0; i < agents; ++i) {
      const wf::vec3 start{across(random), 0, across(random)};
      // The goal is the start mirrored through the yard's centre: a start at (30, 0, -12) walks to
      // (-30, 0, 12). Starts stay within 45 of the centre, so both ends lie on the 100-wide floor.
      legs_.push_back({start, {-start.x, 0, -start.z}});
    }
  }

  wf::Engine& engine() { return engine_; }
  wf::navigation::NavigationSystem& navigation() {
    return engine_.system<wf::navigation::NavigationSystem>();
  }
  struct Leg {
    wf::vec3 start;
    wf::vec3 goal;
  };
  const std::vector<Leg>& legs() const { return legs_; }

 private:
  wf::Engine engine_;
  std::vector<Leg> legs_;
};

template <int count>
void BM_crowd_engine(benchmark::State& state) {
  Yard yard(count);
  std::vector<wf::navigation::NavAgent*> agents;
  for (const Yard::Leg& leg : yard.legs()) {
    wf::Object& o = yard.engine().create_object("agent");
    o.transform().set_position(leg.start);
    agents.push_back(&o.add_component<wf::navigation::NavAgent>());
  }
  int frame = 0;
  for (auto _ : state) {
    // The first pass sets destinations before any frame runs, and later passes do so every 120
    // frames. The cost of retargeting is inside the timed loop here and in the baseline alike.
    if (frame++ % kFramesPerLeg == 0) {
      // The counter has already been incremented: at 1 the quotient is 0, so agents head for their
      // goals; at 121 it is 1 and they turn back; at 241 they go out again.
      const bool outward = (frame / kFramesPerLeg) % 2 == 0;
      for (int i = 0; i < count; ++i) {
        const Yard::Leg& leg = yard.legs()[static_cast<std::size_t>(i)];
        agents[static_cast<std::size_t>(i)]->set_destination(outward ? leg.goal : leg.start);
      }
    }
    yard.engine().frame(kFrame);
  }
  // The inverted rate reads as seconds per agent per frame: 1000 agents in a 2 ms frame give 2
  // microseconds.
  state.counters["per_agent"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_crowd_engine<100>)->Name("crowd_100_agents/engine");
BENCHMARK(BM_crowd_engine<1000>)->Name("crowd_1000_agents/engine");

// The same agents, settings and destinations, straight on DetourCrowd.
template <int count>
void BM_crowd_baseline(benchmark::State& state) {
  Yard yard(count);
  // Declared after the yard so that it is destroyed first, since the crowd works on a mesh the
  // yard's engine owns.
  const std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  crowd->init(count, 2.0f,
              &const_cast<wf::navigation::NavMesh*>(yard.navigation().mesh())->detour_mesh());
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  // Both ranges are multiples of the 0.5 radius, giving 6 m for neighbours and 15 m for path
  // shortcuts; change them along with the radius.
  params.collisionQueryRange = 0.5f * 12.0f;
  params.pathOptimizationRange = 0.5f * 30.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.separationWeight = 2.0f;
  // Detour gives a new agent the first free slot, so in this empty crowd agent i belongs to leg i,
  // which the move requests below rely on.
  for (const Yard::Leg& leg : yard.legs()) crowd->addAgent(&leg.start.x, &params);
  const float extents[3] = {25.0f, 25.0f, 25.0f};
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerLeg == 0) {
      const bool outward = (frame / kFramesPerLeg) % 2 == 0;
      for (int i = 0; i < count; ++i) {
        const Yard::Leg& leg = yard.legs()[static_cast<std::size_t>(i)];
        const wf::vec3 target = outward ? leg.goal : leg.start;
        dtPolyRef polygon = 0;
        float point[3];
        // A move request needs a polygon as well as a point, so the target is snapped to the
        // nearest one. The extents are half sizes, reaching 25 m each way, which also covers a
        // target that falls inside a pillar.
        crowd->getNavMeshQuery()->findNearestPoly(&target.x, extents, crowd->getFilter(0), &polygon,
                                                  point);
        crowd->requestMoveTarget(i, polygon, point);
      }
    }
    crowd->update(kFrame, nullptr);
    benchmark::ClobberMemory();
  }
  state.counters["per_agent"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_crowd_baseline<100>)->Name("crowd_100_agents/baseline");
BENCHMARK(BM_crowd_baseline<1000>)->Name("crowd_1000_agents/baseline");

// A 200 x 200 ground with 400 boxes of assorted sizes and heights, some low
// enough to climb, some taller than an agent.
void BM_navmesh_build(benchmark::State& state) {
  wf::navigation::NavGeometry g;
  g.vertices = {{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}};
  g.indices = {0, 1, 2, 0, 2, 3};
  // One area per triangle, not per vertex or index.
  g.areas = {0, 0};
  const auto add_obstacle = [&](wf::vec3 center, wf::vec3 half) {
    // Both offsets must be read before anything is appended. The first box gets triangle 2 and
    // vertex 4, after the ground's two triangles and four vertices; the next gets 14 and 12.
    const auto first = static_cast<std::uint32_t>(g.indices.size() / 3);
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose the corner's side on x, y and z: corner 5 is +x, -y, +z. The face
      // table below depends on this numbering.
      g.vertices.push_back(center + wf::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                             (i & 4) ? half.z : -half.z));
    }
    const std::uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                                       {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
    for (const auto& f : faces) {
      // Splits the four-cornered face into two triangles along its first diagonal, hence the two
      // areas added after it.
      g.indices.insert(g.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0],
                                         base + f[2], base + f[3]});
      g.areas.insert(g.areas.end(),
                     {wf::navigation::nav_not_walkable, wf::navigation::nav_not_walkable});
    }
    // Records the box as a run of 12 triangles, two for each of its six faces.
    g.solids.push_back({first, 12});
  };
  std::mt19937 random(5);
  std::uniform_real_distribution<float> spot(-95.0f, 95.0f);
  std::uniform_real_distribution<float> width(0.5f, 4.0f);
  std::uniform_real_distribution<float> height(0.2f, 4.0f);
  for (int i = 0; i < 400; ++i) {
    const float h = height(random);
    // Using half the height as both centre and half extent sets the box on the ground with its top
    // at h. The widths are half extents too, so boxes measure 1 to 8 m across.
    add_obstacle({spot(random), h / 2.0f, spot(random)}, {width(random), h / 2.0f, width(random)});
  }
  for (auto _ : state) {
    // The geometry is prepared once outside the loop; the timing covers building the mesh and
    // destroying it at the end of each pass.
    wf::navigation::NavMesh mesh =
        wf::navigation::NavMesh::build(g, wf::navigation::NavBuildSettings{});
    benchmark::DoNotOptimize(mesh);
  }
}
// With no slash in its name, this benchmark forms no pair and gets no ratio line.
BENCHMARK(BM_navmesh_build)
    ->Name("navmesh_build_200m_400_obstacles")
    ->Unit(benchmark::kMillisecond);

}  // namespace
