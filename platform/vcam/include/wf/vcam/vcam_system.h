#pragma once
// The system behind virtual cameras. Once per frame, in the after-update
// slot of the systems:
//   1. it picks the live virtual camera: the enabled one of highest
//      priority, the one enabled last among equals;
//   2. a camera that has just gone live is reset, so it starts from its
//      desired pose; the live camera is solved once;
//   3. every enabled director poses its own object from it.
// With no director nothing is solved.

#include <cstdint>
#include <vector>

#include "wf/core/ref.h"
#include "wf/core/system.h"

namespace wf {
class Engine;
}

namespace wf::vcam {

class VirtualCamera;
class CameraDirector;

class VcamSystem : public System {
 public:
  void after_update(float delta) override;

  // For the components.
  std::uint64_t add(VirtualCamera& camera);
  void remove(VirtualCamera& camera);
  void add(CameraDirector& director);
  void remove(CameraDirector& director);

  // The camera a director would take now, or null.
  VirtualCamera* choose() const;

 private:
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraDirector*> directors_;
  Ref<VirtualCamera> live_;
  std::uint64_t next_order_ = 0;
};

}  // namespace wf::vcam
