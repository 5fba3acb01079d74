/*
 * Passes play, stop and volume requests for the sound channels on to the audio output, first
 * entering each in a record that is kept even when there is no output.
 */
#include "wf/fight/audio.h"

#include "audio_output.h"
#include "wf/core/engine.h"

namespace wf::fight {

WF_REGISTER_SYSTEM(SoundChannels, system_rank::sound_channels);

SoundChannels::SoundChannels(Engine& engine)
    : output_(make_audio_module_output(engine)),
      record_(kRecordLength, [](AudioRequest& r) { r.clip.reserve(kNameRoom); }) {
  noted_.clip.reserve(kNameRoom);
}

void SoundChannels::play(Channel channel, const std::string& clip, float volume, bool loop) {
  // Stays set when a clip ends by itself; here only a stop on the music channel clears it.
  if (channel == Channel::music) music_ = clip;
  note(AudioRequest::Kind::play, channel, clip, volume);
  if (output_) output_->play(channel, clip, volume, loop);
}

void SoundChannels::stop(Channel channel) {
  if (channel == Channel::music) music_.clear();
  note(AudioRequest::Kind::stop, channel, {}, 0);
  if (output_) output_->stop(channel);
}

void SoundChannels::set_volume(Channel channel, float volume) {
  note(AudioRequest::Kind::volume, channel, {}, volume);
  if (output_) output_->set_volume(channel, volume);
}

void SoundChannels::note(AudioRequest::Kind kind, Channel channel, const std::string& clip,
                         float volume) {
  // The one entry is reused, so every field is overwritten; a name within the reserved kNameRoom
  // is copied into it without allocating.
  noted_.kind = kind;
  noted_.channel = channel;
  noted_.clip = clip;
  noted_.volume = volume;
  record_.push_back(noted_);
}

}  // namespace wf::fight
