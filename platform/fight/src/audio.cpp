#include "wf/fight/audio.h"

#include "audio_output.h"
#include "wf/core/engine.h"

namespace wf::fight {

void SoundChannels::play(Channel channel, const std::string& clip, float volume, bool loop) {
  if (channel == Channel::music) music_ = clip;
  note({AudioRequest::Kind::play, channel, clip, volume});
  if (output_) output_->play(channel, clip, volume, loop);
}

void SoundChannels::stop(Channel channel) {
  if (channel == Channel::music) music_.clear();
  note({AudioRequest::Kind::stop, channel, {}, 0});
  if (output_) output_->stop(channel);
}

void SoundChannels::set_volume(Channel channel, float volume) {
  note({AudioRequest::Kind::volume, channel, {}, volume});
  if (output_) output_->set_volume(channel, volume);
}

void SoundChannels::note(AudioRequest request) {
  if (record_.size() == kRecordLength) record_.pop_front();
  record_.push_back(std::move(request));
}

SoundChannels& sound_channels(Engine& engine) {
  if (SoundChannels* existing = engine.system<SoundChannels>()) return *existing;
  SoundChannels& channels = engine.add_system<SoundChannels>();
  channels.set_output(make_audio_module_output(engine));
  return channels;
}

}  // namespace wf::fight
