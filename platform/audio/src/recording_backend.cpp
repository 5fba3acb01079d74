/*
 * Keeps a record of requests instead of playing them: play and stop append to one event list,
 * while gains and ear changes hold just the latest values.
 */
#include "wf/audio/backend.h"

namespace wf::audio {

RecordingBackend::RecordingBackend()
    : events_(kKept, [](VoiceEvent& e) {
        e.clip.reserve(kNameRoom);
        e.source.reserve(kNameRoom);
      }) {}

void RecordingBackend::play(const VoiceEvent& event, std::shared_ptr<const SoundClip>) {
  keep(event);
}

void RecordingBackend::stop(const VoiceEvent& event) {
  keep(event);
}

void RecordingBackend::set_bus_gain(Bus bus, float gain) {
  gains_[static_cast<int>(bus)] = gain;
}

void RecordingBackend::set_ears(std::span<const VoiceEars> changes) {
  // Replaces the previous batch; nothing is merged.
  last_ears_.assign(changes.begin(), changes.end());
}

void RecordingBackend::keep(const VoiceEvent& event) {
  events_.push_back(event);
}

}  // namespace wf::audio
