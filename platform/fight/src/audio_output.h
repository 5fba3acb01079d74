#pragma once
// Plays the framework's channels through the engine's audio module.

#include <memory>

#include "wf/fight/audio.h"

namespace wf::fight {

std::unique_ptr<SoundOutput> make_audio_module_output(Engine& engine);

}  // namespace wf::fight
