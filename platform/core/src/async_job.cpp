#include "async_job.h"

#include <fstream>

#include "json_text.h"

namespace wf::detail {

AsyncSceneJob::AsyncSceneJob(std::shared_ptr<SceneLoad> handle, std::filesystem::path file,
                             std::string name)
    : handle_(std::move(handle)), file_(std::move(file)), name_(std::move(name)) {
  worker_ = std::thread([this] { run(); });
}

AsyncSceneJob::~AsyncSceneJob() {
  join();
}

void AsyncSceneJob::join() {
  if (!worker_.joinable()) return;
  if (!handed_over_) prepare({});
  worker_.join();
}

void AsyncSceneJob::prepare(std::vector<std::function<void()>> work) {
  {
    const std::lock_guard lock(mutex_);
    preparation_ = std::move(work);
    handed_over_ = true;
  }
  handed_.notify_all();
}

void AsyncSceneJob::finish_step() {
  {
    const std::lock_guard lock(mutex_);
    steps_done_.fetch_add(1);
  }
  progressed_.notify_all();
}

void AsyncSceneJob::wait_for(int steps) {
  std::unique_lock lock(mutex_);
  progressed_.wait(lock, [&] { return steps_done_.load() >= steps; });
}

void AsyncSceneJob::run() {
  std::string text;
  std::ifstream in(file_, std::ios::binary);
  if (!in) error_ = name_ + ": cannot open the scene file";
  std::streamoff size = 0;
  if (in) {
    in.seekg(0, std::ios::end);
    size = in.tellg();
    in.seekg(0, std::ios::beg);
    text.resize(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
  }
  for (int slice = 0; slice < kReadSlices; ++slice) {
    if (error_.empty() && size > 0) {
      const std::streamoff begin = size * slice / kReadSlices;
      const std::streamoff end = size * (slice + 1) / kReadSlices;
      in.read(text.data() + begin, end - begin);
      if (!in) error_ = name_ + ": read error";
    }
    finish_step();
  }
  if (error_.empty()) {
    std::string problem;
    if (std::optional<nlohmann::json> doc = parse_json_text(text, problem)) {
      document_ = std::move(*doc);
    } else {
      error_ = name_ + ": " + problem;
    }
  }
  finish_step();
  {
    std::unique_lock lock(mutex_);
    handed_.wait(lock, [this] { return handed_over_; });
  }
  // The main thread built the scene from the document before handing over;
  // freeing it here keeps its thousands of nodes off the main thread.
  document_ = nlohmann::json();
  for (const std::function<void()>& work : preparation_) {
    work();
    finish_step();
  }
}

}  // namespace wf::detail
