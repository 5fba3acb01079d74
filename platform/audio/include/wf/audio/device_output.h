#pragma once
// Playing through the sound card (SDL2): a device opened with a callback that
// mixes the playing voices on SDL's audio thread.

#include <memory>
#include <string>

#include "wf/audio/backend.h"

namespace wf::audio {

class AudioSystem;

// The device's backend, or null with `problem` set when no audio device can
// be opened (no driver, no card, as on a build server). `driver` names an
// SDL audio driver; empty lets SDL choose.
std::unique_ptr<AudioBackend> open_device_backend(std::string& problem,
                                                  const std::string& driver = {});

// For the window host: plays `audio` through the device when one opens;
// otherwise logs why and keeps the current (recording) backend. True when the
// device plays.
bool use_device_output(AudioSystem& audio, const std::string& driver = {});

}  // namespace wf::audio
