// The SDL2 device backend: SDL's audio thread calls fill(), which mixes the
// voices; the main thread changes them under the device lock.
#include "wf/audio/device_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "wf/audio/audio_system.h"
#include "wf/core/log.h"

namespace wf::audio {

namespace {

// Turns the audio system's voice events into sound on the card. use_device_output() asks
// open_device_backend() for a backend and hands it to the audio system, or logs the reason and
// leaves the system as it was. The backend must have opened before it is handed out, since its
// methods lock the device without checking that there is one. At 44100 Hz, 1024 frames are about
// 23 ms of sound per callback.
constexpr Uint16 kFramesPerCallback = 1024;

// Sends the process's stderr to /dev/null while it lives: the sound library
// under SDL prints its own lines of errors when there is no sound device,
// which the one warning below says better.
class QuietStderr {
 public:
  QuietStderr() {
    // Flushed first, so that text already buffered still reaches the real stderr.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  ~QuietStderr() {
    // A failed dup left stderr untouched, so there is nothing to restore.
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
};

class DeviceBackend : public AudioBackend {
 public:
  DeviceBackend() = default;
  DeviceBackend(const DeviceBackend&) = delete;
  DeviceBackend& operator=(const DeviceBackend&) = delete;
  ~DeviceBackend() override {
    // Closing the device ends the callbacks before mixer_ is destroyed. Both checks let a backend
    // that opened only partway clean up just what it got.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open(const std::string& driver, std::string& problem) {
    // Lasts until open() returns, so stderr is back before the caller logs the problem.
    const QuietStderr quiet;
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // SDL reads the hint during initialisation; resetting it keeps this choice from affecting a
    // later one.
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
      problem = SDL_GetError();
      return false;
    }
    // Set before the device is opened, so that the destructor also quits the subsystem when that
    // fails.
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kFramesPerCallback;
    wanted.callback = &DeviceBackend::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts our format to the card's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
      problem = SDL_GetError();
      return false;
    }
    // SDL opens a device paused; the callbacks begin here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void play(const VoiceEvent& event, std::shared_ptr<const SoundClip> clip) override {
    SDL_LockAudioDevice(device_);
    mixer_.start(event.voice, std::move(clip), event.bus, event.volume, event.loop, event.ears);
    SDL_UnlockAudioDevice(device_);
  }

  void stop(const VoiceEvent& event) override {
    SDL_LockAudioDevice(device_);
    mixer_.stop(event.voice);
    SDL_UnlockAudioDevice(device_);
  }

  void set_ears(std::span<const VoiceEars> changes) override {
    SDL_LockAudioDevice(device_);
    // One lock covers the whole batch, so no mix falls between two changes of the same frame.
    for (const VoiceEars& change : changes) mixer_.set_ears(change.voice, change.ears);
    SDL_UnlockAudioDevice(device_);
  }

  void set_bus_gain(Bus bus, float gain) override {
    SDL_LockAudioDevice(device_);
    mixer_.set_bus_gain(bus, gain);
    SDL_UnlockAudioDevice(device_);
  }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
    // A stereo frame is two 4-byte floats, so 8192 bytes make 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    static_cast<DeviceBackend*>(self)->mixer_.mix(reinterpret_cast<float*>(stream), frames);
  }

  Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> open_device_backend(std::string& problem, const std::string& driver) {
  auto backend = std::make_unique<DeviceBackend>();
  if (!backend->open(driver, problem)) return nullptr;
  return backend;
}

bool use_device_output(AudioSystem& audio, const std::string& driver) {
  std::string problem;
  std::unique_ptr<AudioBackend> device = open_device_backend(problem, driver);
  if (device == nullptr) {
    log::warning("no sound device, so the game is quiet ({})", problem);
    return false;
  }
  audio.set_backend(std::move(device));
  return true;
}

}  // namespace wf::audio
