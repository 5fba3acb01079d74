// The render thread: it holds the context while it lives, runs the jobs in
// the order handed, one at a time, and gives the context back.
#include "render_thread.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gl_surface.h"

namespace wf::host {
namespace {

TEST(RenderThread, RunsJobsInOrderWithTheContextAndGivesItBack) {
  std::string problem;
  const auto surface = GlSurface::open({"render thread", {64, 64}, true, false}, problem);
  ASSERT_NE(surface, nullptr) << problem;
  const SDL_GLContext context = SDL_GL_GetCurrentContext();
  ASSERT_NE(context, nullptr);
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  bool context_there = true;
  {
    RenderThread render(*surface);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "the caller no longer holds it";
    for (int i = 0; i < 50; ++i) {
      render.post([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
        context_there = context_there && SDL_GL_GetCurrentContext() == context;
      });
    }
    render.wait();
    ASSERT_EQ(ran.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(context_there);
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    EXPECT_EQ(threads.front(), threads.back());
    render.post([&] { ran.push_back(50); });  // left running when it ends
  }
  EXPECT_EQ(ran.size(), 51u);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
}

}  // namespace
}  // namespace wf::host
