// The game's sounds, each a short recipe for the synthesiser. Variants of a
// sound differ in pitch, filtering and noise seed, so that repeats do not
// sound identical.
//
//   sounds/footstep_ground1 .. 4   footsteps on ground
//   sounds/footstep_water1 .. 3    footsteps in shallow water
//   sounds/landing                 landing after a vault
//   sounds/hammer1 .. 3            hammer blows on an anvil
//   sounds/grinding                a grinding stone (loops)
//   sounds/bark1 .. 3              a dog
//   sounds/moo1 .. 3               grazing cattle
//   sounds/caw1 .. 3               crows
//   sounds/neigh1 .. 3             the horse
//   sounds/cheer1 .. 3             a crowd cheering and clapping
//   sounds/roar1, sounds/roar2     a creature's roar
//   sounds/hit1 .. 3               blows landing on a body
//   sounds/windup_light, _heavy, _special   a fighter gathering for a blow
//   sounds/whoosh_light, _heavy, _special   the blow cutting the air
//   sounds/punch_light, _heavy, _special    the blow landing
//   sounds/block_light, _heavy, _special    the blow caught on a guard
//   sounds/jump, sounds/land       a fighter leaving the ground and coming down
//   sounds/fight_step              a fighter's foot set down
//   sounds/guard                   a fighter raising its guard
//   sounds/thud                    a fighter falling knocked out
//   sounds/get_up                  a fighter getting back on its feet
//   sounds/wolf_howl, boar_squeal, lynx_yowl, bear_growl, eagle_screech, tiger_roar
//                                  each fighter's own cry
//   sounds/round_bell, sounds/knock_out, sounds/time_up   the fight's calls
//   sounds/feeding                 a creature feeding
//   sounds/coin                    a coin chime
//   sounds/menu_click, sounds/menu_confirm, sounds/menu_back
//   sounds/menu_music, sounds/fight_music   (both loop)
//   sounds/fight_win, sounds/fight_lose
//
// Sections (search for "--- <name>"):
//   World       footsteps, landing, the anvil, the grinding stone
//   Animals     the dog, cattle, crows, the horse
//   Crowd       a crowd's cheer
//   Creatures   a creature's roar, blows landing on a body, feeding
//   Fight       wind-ups, whooshes, punches, blocks, jumps, falls and the calls
//   Cries       the six fighters' own voices
//   Interface   the coin and the menu sounds
//   Music       notes, jingles, the menu and fight loops
//   The list    every sound by name, registered with the engine
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wf/audio/sound_recipe.h"
#include "wf/audio/synth.h"

namespace game {

namespace {

using namespace wf::audio;

// --- World ------------------------------------------------------------------

std::vector<float> footstep_ground(int v) {
  Synth s(0.16f, 100 + v);
  s.add(Noise{.seconds = 0.14f,
              .gain = 0.9f,
              .brightness = 0.08f + 0.03f * v,
              .envelope = {0.003f, 0.03f}});
  s.add(Noise{.start = 0.03f,
              .seconds = 0.08f,
              .gain = 0.2f,
              .brightness = 0.4f,
              .envelope = {0.002f, 0.02f}});
  s.add(Tone{.seconds = 0.08f,
             .from_hz = 110.0f - 8.0f * v,
             .to_hz = 60,
             .gain = 0.5f,
             .envelope = {0.002f, 0.025f}});
  return s.finish(0.7f);
}

std::vector<float> footstep_water(int v) {
  Synth s(0.35f, 200 + v);
  s.add(Noise{.seconds = 0.3f, .gain = 0.7f, .brightness = 0.5f, .envelope = {0.01f, 0.08f}});
  s.add(Tone{.start = 0.02f,
             .seconds = 0.08f,
             .from_hz = 500.0f + 60.0f * v,
             .to_hz = 1100.0f + 80.0f * v,
             .gain = 0.25f,
             .envelope = {0.005f, 0.03f}});
  s.add(Tone{.start = 0.09f,
             .seconds = 0.07f,
             .from_hz = 700,
             .to_hz = 1400,
             .gain = 0.18f,
             .envelope = {0.005f, 0.025f}});
  return s.finish(0.6f);
}

std::vector<float> landing() {
  Synth s(0.45f, 7);
  s.add(
      Tone{.seconds = 0.4f, .from_hz = 90, .to_hz = 38, .gain = 0.9f, .envelope = {0.002f, 0.12f}});
  s.add(Noise{.seconds = 0.25f, .gain = 0.6f, .brightness = 0.1f, .envelope = {0.002f, 0.05f}});
  s.add(Noise{.start = 0.01f,
              .seconds = 0.15f,
              .gain = 0.3f,
              .brightness = 0.5f,
              .envelope = {0.002f, 0.03f}});
  return s.finish(0.8f);
}

std::vector<float> hammer(int v) {
  Synth s(0.9f, 300 + v);
  // An anvil rings with inharmonic partials that die away fast, the high ones first.
  const float base = 620.0f + 45.0f * v;
  constexpr std::array<float, 4> kRatio{1.0f, 2.76f, 5.40f, 8.93f};
  constexpr std::array<float, 4> kGain{0.5f, 0.35f, 0.2f, 0.12f};
  constexpr std::array<float, 4> kDecay{0.35f, 0.2f, 0.12f, 0.07f};
  for (std::size_t i = 0; i < kRatio.size(); ++i) {
    s.add(Tone{.seconds = 0.9f,
               .from_hz = base * kRatio[i],
               .to_hz = base * kRatio[i],
               .gain = kGain[i],
               .envelope = {0.0005f, kDecay[i]}});
  }
  s.add(Noise{.seconds = 0.03f, .gain = 0.8f, .brightness = 0.9f, .envelope = {0.0005f, 0.008f}});
  return s.finish(0.8f);
}

std::vector<float> grinding() {
  Synth s(2.3f, 11);
  s.add(Noise{.seconds = 2.3f,
              .gain = 0.8f,
              .brightness = 0.55f,
              .envelope = {0, 0},
              .tremolo_hz = 7,
              .tremolo_depth = 0.5f});
  s.add(Noise{.seconds = 2.3f,
              .gain = 0.4f,
              .brightness = 0.08f,
              .envelope = {0, 0},
              .tremolo_hz = 3.5f,
              .tremolo_depth = 0.3f});
  s.add(Tone{.seconds = 2.3f,
             .from_hz = 180,
             .to_hz = 180,
             .gain = 0.08f,
             .wave = Wave::saw,
             .envelope = {0, 0}});
  return s.finish_loop(0.3f, 0.6f);
}

// --- Animals ----------------------------------------------------------------

std::vector<float> bark(int v) {
  Synth s(0.5f, 400 + v);
  for (int k = 0; k < 2; ++k) {
    const float at = 0.2f * static_cast<float>(k);
    s.add(Tone{.start = at,
               .seconds = 0.14f,
               .from_hz = 520.0f + 40.0f * v,
               .to_hz = 300,
               .gain = 0.6f,
               .wave = Wave::square,
               .envelope = {0.005f, 0.05f}});
    s.add(Tone{.start = at,
               .seconds = 0.14f,
               .from_hz = 1040,
               .to_hz = 600,
               .gain = 0.2f,
               .wave = Wave::saw,
               .envelope = {0.005f, 0.05f}});
    s.add(Noise{.start = at,
                .seconds = 0.12f,
                .gain = 0.35f,
                .brightness = 0.35f,
                .envelope = {0.003f, 0.04f}});
  }
  return s.finish(0.75f);
}

std::vector<float> moo(int v) {
  Synth s(1.4f, 500 + v);
  s.add(Tone{.seconds = 1.3f,
             .from_hz = 120.0f - 6.0f * v,
             .to_hz = 95.0f - 4.0f * v,
             .gain = 0.6f,
             .wave = Wave::saw,
             .envelope = {0.15f, 0.9f},
             .vibrato_hz = 5,
             .vibrato_depth = 0.015f});
  s.add(Tone{.seconds = 1.3f,
             .from_hz = 240,
             .to_hz = 190,
             .gain = 0.2f,
             .wave = Wave::triangle,
             .envelope = {0.15f, 0.8f}});
  s.add(Noise{.seconds = 1.2f, .gain = 0.08f, .brightness = 0.2f, .envelope = {0.2f, 0.6f}});
  return s.finish(0.7f);
}

std::vector<float> caw(int v) {
  Synth s(0.45f, 600 + v);
  s.add(Tone{.seconds = 0.32f,
             .from_hz = 900.0f + 50.0f * v,
             .to_hz = 700,
             .gain = 0.5f,
             .wave = Wave::saw,
             .envelope = {0.01f, 0.15f},
             .vibrato_hz = 30,
             .vibrato_depth = 0.05f});
  s.add(Noise{.seconds = 0.3f, .gain = 0.35f, .brightness = 0.6f, .envelope = {0.01f, 0.12f}});
  return s.finish(0.7f);
}

// A whinny: a bright voice that trembles fast as it falls, after a snort.
std::vector<float> neigh(int v) {
  Synth s(1.3f, 620 + v);
  s.add(Noise{.seconds = 0.14f, .gain = 0.5f, .brightness = 0.35f, .envelope = {0.005f, 0.05f}});
  const float top = 820.0f + 70.0f * static_cast<float>(v);
  s.add(Tone{.start = 0.1f,
             .seconds = 1.1f,
             .from_hz = top,
             .to_hz = top * 0.55f,
             .gain = 0.5f,
             .wave = Wave::saw,
             .envelope = {0.04f, 0.6f, 0.3f},
             .vibrato_hz = 11.0f + static_cast<float>(v),
             .vibrato_depth = 0.07f});
  s.add(Tone{.start = 0.1f,
             .seconds = 1.1f,
             .from_hz = top * 2,
             .to_hz = top * 1.1f,
             .gain = 0.12f,
             .wave = Wave::triangle,
             .envelope = {0.04f, 0.4f, 0.3f},
             .vibrato_hz = 11.0f + static_cast<float>(v),
             .vibrato_depth = 0.07f});
  s.add(Noise{
      .start = 0.1f, .seconds = 1.0f, .gain = 0.1f, .brightness = 0.5f, .envelope = {0.05f, 0.4f}});
  return s.finish(0.7f);
}

// --- Crowd ------------------------------------------------------------------

// A swell of voices over a murmur, with scattered claps: each voice a
// rising "woo" of its own pitch and start, the claps at uneven times.
std::vector<float> cheer(int v) {
  Synth s(2.2f, 650 + v);
  s.add(Noise{.seconds = 2.1f,
              .gain = 0.5f,
              .brightness = 0.3f,
              .envelope = {0.3f, 1.1f},
              .tremolo_hz = 6.0f + static_cast<float>(v),
              .tremolo_depth = 0.3f});
  constexpr int kVoices = 7;
  for (int k = 0; k < kVoices; ++k) {
    const float pitch = 230.0f + 45.0f * static_cast<float>((k * 3 + v) % kVoices);
    s.add(Tone{.start = 0.04f * static_cast<float>((k * 5 + v * 2) % kVoices),
               .seconds = 1.1f + 0.08f * static_cast<float>(k % 4),
               .from_hz = pitch,
               .to_hz = pitch * 1.45f,
               .gain = 0.18f,
               .wave = k % 2 == 0 ? Wave::saw : Wave::triangle,
               .envelope = {0.12f, 0.6f},
               .vibrato_hz = 5.0f + 0.4f * static_cast<float>(k),
               .vibrato_depth = 0.02f});
  }
  for (int k = 0; k < 14; ++k) {
    const float at = 0.1f + 0.13f * static_cast<float>(k) +
                     0.05f * static_cast<float>((k * 7 + v * 3) % 5) / 5.0f;
    s.add(Noise{.start = at,
                .seconds = 0.04f,
                .gain = 0.5f - 0.025f * static_cast<float>(k),
                .brightness = 0.85f,
                .envelope = {0.001f, 0.012f}});
  }
  return s.finish(0.7f);
}

// --- Creatures --------------------------------------------------------------

std::vector<float> roar(int v) {
  Synth s(1.6f, 700 + v);
  s.add(Tone{.seconds = 1.5f,
             .from_hz = 75.0f + 10.0f * v,
             .to_hz = 55,
             .gain = 0.6f,
             .wave = Wave::saw,
             .envelope = {0.12f, 0.8f},
             .vibrato_hz = 6,
             .vibrato_depth = 0.04f});
  s.add(Tone{.seconds = 1.5f,
             .from_hz = 150,
             .to_hz = 110,
             .gain = 0.25f,
             .wave = Wave::square,
             .envelope = {0.12f, 0.6f}});
  s.add(Noise{.seconds = 1.5f,
              .gain = 0.7f,
              .brightness = 0.15f,
              .envelope = {0.1f, 0.7f},
              .tremolo_hz = 11,
              .tremolo_depth = 0.5f});
  return s.finish(0.85f);
}

std::vector<float> hit(int v) {
  Synth s(0.3f, 800 + v);
  s.add(Tone{.seconds = 0.25f,
             .from_hz = 160.0f + 20.0f * v,
             .to_hz = 55,
             .gain = 0.8f,
             .envelope = {0.001f, 0.06f}});
  s.add(Noise{
      .seconds = 0.12f, .gain = 0.7f, .brightness = 0.3f + 0.1f * v, .envelope = {0.001f, 0.025f}});
  return s.finish(0.85f);
}

std::vector<float> feeding() {
  Synth s(1.2f, 21);
  for (int k = 0; k < 8; ++k) {
    const float at = 0.02f + 0.145f * static_cast<float>(k);
    s.add(Noise{.start = at,
                .seconds = 0.09f,
                .gain = 0.6f + 0.05f * static_cast<float>(k % 3),
                .brightness = 0.25f + 0.08f * static_cast<float>(k % 4),
                .envelope = {0.002f, 0.025f}});
    s.add(Tone{.start = at,
               .seconds = 0.06f,
               .from_hz = 300,
               .to_hz = 180,
               .gain = 0.15f,
               .envelope = {0.002f, 0.02f}});
  }
  return s.finish(0.7f);
}

// --- Fight ------------------------------------------------------------------

// The blows' sounds take v = 0 for the light attack, 1 for the heavy and 2
// for the special: bigger blows are longer, lower and fuller.

// Gathering for a blow: a short breath for a jab, a grunt for a heavy blow,
// a rising charge for the special.
std::vector<float> windup(int v) {
  const float size = static_cast<float>(v);
  Synth s(0.12f + 0.12f * size, 900 + v);
  s.add(Noise{.seconds = 0.08f + 0.06f * size,
              .gain = 0.6f,
              .brightness = 0.2f,
              .envelope = {0.02f, 0.03f + 0.02f * size}});
  if (v >= 1) {
    s.add(Tone{.seconds = 0.16f,
               .from_hz = 130,
               .to_hz = 170,
               .gain = 0.45f,
               .wave = Wave::saw,
               .envelope = {0.02f, 0.07f},
               .vibrato_hz = 18,
               .vibrato_depth = 0.04f});
  }
  if (v == 2) {
    s.add(Tone{.seconds = 0.34f,
               .from_hz = 300,
               .to_hz = 1200,
               .gain = 0.4f,
               .wave = Wave::triangle,
               .envelope = {0.2f, 0},
               .vibrato_hz = 24,
               .vibrato_depth = 0.03f});
  }
  return s.finish(0.7f);
}

// A limb cutting the air: noise that grows brighter as it passes, longer
// and deeper for bigger blows.
std::vector<float> whoosh(int v) {
  const float size = static_cast<float>(v);
  const float seconds = 0.12f + 0.09f * size;
  Synth s(seconds + 0.05f, 1000 + v);
  constexpr std::array<float, 3> kBrightness{0.12f, 0.3f, 0.55f};
  for (std::size_t i = 0; i < kBrightness.size(); ++i) {
    const float at = seconds * 0.25f * static_cast<float>(i);
    s.add(Noise{.start = at,
                .seconds = seconds - at,
                .gain = 0.5f - 0.08f * size * static_cast<float>(i),
                .brightness = kBrightness[i] - 0.05f * size,
                .envelope = {seconds * 0.3f, seconds * 0.25f}});
  }
  if (v == 2) {
    s.add(Tone{.seconds = seconds,
               .from_hz = 900,
               .to_hz = 300,
               .gain = 0.2f,
               .wave = Wave::saw,
               .envelope = {seconds * 0.3f, seconds * 0.3f}});
  }
  return s.finish(0.6f + 0.05f * size);
}

// A blow landing: a slap for a jab, a deep thump for a heavy blow, a crack
// and a boom for the special.
std::vector<float> punch(int v) {
  const float size = static_cast<float>(v);
  Synth s(0.2f + 0.2f * size, 1100 + v);
  s.add(Noise{.seconds = 0.05f + 0.03f * size,
              .gain = 0.8f,
              .brightness = 0.75f - 0.15f * size,
              .envelope = {0.0005f, 0.012f + 0.01f * size}});
  s.add(Tone{.seconds = 0.12f + 0.15f * size,
             .from_hz = 240.0f - 60.0f * size,
             .to_hz = 70.0f - 15.0f * size,
             .gain = 0.6f + 0.15f * size,
             .envelope = {0.001f, 0.03f + 0.04f * size}});
  if (v == 2) {
    s.add(Noise{.start = 0.01f,
                .seconds = 0.35f,
                .gain = 0.5f,
                .brightness = 0.12f,
                .envelope = {0.002f, 0.12f},
                .tremolo_hz = 30,
                .tremolo_depth = 0.4f});
  }
  return s.finish(0.8f + 0.04f * size);
}

// A blow caught on a guard: a hollow knock with little hiss, so that it
// never sounds like a landed one.
std::vector<float> guard(int v) {
  const float size = static_cast<float>(v);
  Synth s(0.18f + 0.08f * size, 1200 + v);
  const float base = 520.0f - 90.0f * size;
  s.add(Tone{.seconds = 0.15f + 0.06f * size,
             .from_hz = base,
             .to_hz = base * 0.85f,
             .gain = 0.6f,
             .wave = Wave::triangle,
             .envelope = {0.0005f, 0.035f + 0.01f * size}});
  s.add(Tone{.seconds = 0.1f,
             .from_hz = base * 2.4f,
             .to_hz = base * 2.3f,
             .gain = 0.2f,
             .envelope = {0.0005f, 0.02f}});
  s.add(Noise{.seconds = 0.03f,
              .gain = 0.35f + 0.1f * size,
              .brightness = 0.45f,
              .envelope = {0.0005f, 0.008f}});
  return s.finish(0.7f + 0.05f * size);
}

std::vector<float> jump() {
  Synth s(0.2f, 1301);
  s.add(Noise{.seconds = 0.16f, .gain = 0.5f, .brightness = 0.25f, .envelope = {0.03f, 0.05f}});
  s.add(Noise{.start = 0.05f,
              .seconds = 0.12f,
              .gain = 0.3f,
              .brightness = 0.5f,
              .envelope = {0.03f, 0.04f}});
  s.add(Tone{.seconds = 0.12f,
             .from_hz = 180,
             .to_hz = 360,
             .gain = 0.2f,
             .wave = Wave::triangle,
             .envelope = {0.01f, 0.05f}});
  return s.finish(0.55f);
}

// A fighter's foot set down: a short dull scuff, soft beside the blows.
std::vector<float> fight_step() {
  Synth s(0.08f, 1307);
  s.add(Noise{.seconds = 0.06f, .gain = 0.6f, .brightness = 0.1f, .envelope = {0.002f, 0.015f}});
  s.add(Tone{
      .seconds = 0.05f, .from_hz = 140, .to_hz = 90, .gain = 0.3f, .envelope = {0.002f, 0.012f}});
  return s.finish(0.55f);
}

// Arms brought up to guard: a short rustle that rises.
std::vector<float> guard_up() {
  Synth s(0.12f, 1308);
  s.add(Noise{.seconds = 0.1f, .gain = 0.5f, .brightness = 0.35f, .envelope = {0.03f, 0.025f}});
  s.add(Tone{.seconds = 0.08f,
             .from_hz = 220,
             .to_hz = 330,
             .gain = 0.15f,
             .wave = Wave::triangle,
             .envelope = {0.02f, 0.02f}});
  return s.finish(0.55f);
}

// Coming down on both feet, lighter than a vault's landing.
std::vector<float> land() {
  Synth s(0.2f, 1302);
  s.add(Tone{
      .seconds = 0.16f, .from_hz = 120, .to_hz = 55, .gain = 0.7f, .envelope = {0.001f, 0.04f}});
  s.add(Noise{.seconds = 0.1f, .gain = 0.5f, .brightness = 0.15f, .envelope = {0.001f, 0.03f}});
  return s.finish(0.65f);
}

// A body hitting the ground, and a smaller bounce after it.
std::vector<float> thud() {
  Synth s(0.8f, 1303);
  for (int k = 0; k < 2; ++k) {
    const float at = 0.18f * static_cast<float>(k);
    const float gain = k == 0 ? 1.0f : 0.45f;
    s.add(Tone{.start = at,
               .seconds = 0.5f,
               .from_hz = 85,
               .to_hz = 32,
               .gain = 0.9f * gain,
               .envelope = {0.001f, 0.14f}});
    s.add(Noise{.start = at,
                .seconds = 0.3f,
                .gain = 0.7f * gain,
                .brightness = 0.08f,
                .envelope = {0.001f, 0.07f}});
  }
  return s.finish(0.85f);
}

// Back on its feet: a breath drawn, an effortful "hup" and a foot set down.
std::vector<float> get_up() {
  Synth s(0.6f, 1309);
  s.add(Noise{.seconds = 0.22f, .gain = 0.4f, .brightness = 0.2f, .envelope = {0.12f, 0.05f}});
  s.add(Tone{.start = 0.16f,
             .seconds = 0.18f,
             .from_hz = 150,
             .to_hz = 210,
             .gain = 0.5f,
             .wave = Wave::saw,
             .envelope = {0.02f, 0.07f},
             .vibrato_hz = 20,
             .vibrato_depth = 0.03f});
  s.add(Noise{.start = 0.42f,
              .seconds = 0.12f,
              .gain = 0.6f,
              .brightness = 0.12f,
              .envelope = {0.002f, 0.03f}});
  s.add(Tone{.start = 0.42f,
             .seconds = 0.1f,
             .from_hz = 130,
             .to_hz = 80,
             .gain = 0.35f,
             .envelope = {0.002f, 0.025f}});
  return s.finish(0.65f);
}

// A ring bell struck `strikes` times, `gap` seconds apart: the fight's "Fight!" and "Time".
std::vector<float> bell(int strikes, float gap, std::uint32_t seed) {
  const float seconds = gap * static_cast<float>(strikes - 1) + 1.0f;
  Synth s(seconds, seed);
  constexpr std::array<float, 4> kRatio{1.0f, 2.0f, 2.76f, 4.1f};
  constexpr std::array<float, 4> kGain{0.5f, 0.25f, 0.2f, 0.1f};
  for (int k = 0; k < strikes; ++k) {
    const float at = gap * static_cast<float>(k);
    for (std::size_t i = 0; i < kRatio.size(); ++i) {
      s.add(Tone{.start = at,
                 .seconds = 1.0f,
                 .from_hz = 1250 * kRatio[i],
                 .to_hz = 1250 * kRatio[i],
                 .gain = kGain[i],
                 .envelope = {0.001f, 0.35f / (1.0f + static_cast<float>(i))}});
    }
    s.add(Noise{.start = at,
                .seconds = 0.02f,
                .gain = 0.3f,
                .brightness = 0.9f,
                .envelope = {0.0005f, 0.005f}});
  }
  return s.finish(0.7f);
}

// A deep gong and a boom under the "K.O." call.
std::vector<float> knock_out() {
  Synth s(2.0f, 1304);
  constexpr std::array<float, 5> kRatio{1.0f, 1.52f, 2.31f, 3.07f, 4.2f};
  for (std::size_t i = 0; i < kRatio.size(); ++i) {
    s.add(Tone{.seconds = 2.0f,
               .from_hz = 110 * kRatio[i],
               .to_hz = 108 * kRatio[i],
               .gain = 0.45f / (1.0f + 0.5f * static_cast<float>(i)),
               .envelope = {0.002f, 0.9f / (1.0f + 0.6f * static_cast<float>(i))},
               .vibrato_hz = 4,
               .vibrato_depth = 0.004f});
  }
  s.add(
      Tone{.seconds = 0.6f, .from_hz = 90, .to_hz = 30, .gain = 0.8f, .envelope = {0.001f, 0.2f}});
  s.add(Noise{.seconds = 0.3f, .gain = 0.5f, .brightness = 0.2f, .envelope = {0.001f, 0.08f}});
  return s.finish(0.85f);
}

// --- Cries ------------------------------------------------------------------

// Heard when a fighter is chosen and when it takes its win pose: each its
// own animal's voice, none a copy of another's with the pitch changed.

// `voice`, and the same an octave up in `wave` at `gain`, following its
// every slide and sweep.
void add_with_octave(Synth& s, const Tone& voice, Wave wave, float gain) {
  s.add(voice);
  Tone octave = voice;
  octave.from_hz *= 2;
  octave.to_hz *= 2;
  octave.wave = wave;
  octave.gain = gain;
  s.add(octave);
}

// The wolf's howl: a clear voice that climbs, holds and sinks away. One
// slow sweep of the vibrato carries the pitch up and down again without a
// seam; the overtone follows it exactly.
std::vector<float> wolf_howl() {
  Synth s(1.8f, 1401);
  add_with_octave(s,
                  Tone{.seconds = 1.75f,
                       .from_hz = 320,
                       .to_hz = 330,
                       .gain = 0.5f,
                       .wave = Wave::triangle,
                       .envelope = {0.25f, 0, 0.55f},
                       .vibrato_hz = 0.28f,
                       .vibrato_depth = 0.6f},
                  Wave::sine, 0.08f);
  s.add(Noise{.seconds = 1.7f, .gain = 0.04f, .brightness = 0.4f, .envelope = {0.3f, 0, 0.6f}});
  return s.finish(0.75f);
}

// The boar: two snorting grunts, then a shrill squeal.
std::vector<float> boar_squeal() {
  Synth s(1.1f, 1402);
  for (int k = 0; k < 2; ++k) {
    const float at = 0.17f * static_cast<float>(k);
    s.add(Tone{.start = at,
               .seconds = 0.13f,
               .from_hz = 110,
               .to_hz = 80,
               .gain = 0.6f,
               .wave = Wave::saw,
               .envelope = {0.01f, 0.05f}});
    s.add(Noise{.start = at,
                .seconds = 0.13f,
                .gain = 0.5f,
                .brightness = 0.15f,
                .envelope = {0.01f, 0.05f},
                .tremolo_hz = 40,
                .tremolo_depth = 0.7f});
  }
  s.add(Tone{.start = 0.38f,
             .seconds = 0.65f,
             .from_hz = 1100,
             .to_hz = 1500,
             .gain = 0.4f,
             .wave = Wave::square,
             .envelope = {0.03f, 0.3f},
             .vibrato_hz = 16,
             .vibrato_depth = 0.04f});
  s.add(Noise{.start = 0.38f,
              .seconds = 0.6f,
              .gain = 0.15f,
              .brightness = 0.7f,
              .envelope = {0.03f, 0.25f}});
  return s.finish(0.75f);
}

// The lynx: a long hiss through the teeth, then a wavering yowl.
std::vector<float> lynx_yowl() {
  Synth s(1.4f, 1403);
  s.add(Noise{.seconds = 0.5f, .gain = 0.5f, .brightness = 0.8f, .envelope = {0.04f, 0.3f}});
  s.add(Tone{.start = 0.45f,
             .seconds = 0.9f,
             .from_hz = 520,
             .to_hz = 760,
             .gain = 0.5f,
             .wave = Wave::saw,
             .envelope = {0.12f, 0.5f, 0.25f},
             .vibrato_hz = 7,
             .vibrato_depth = 0.06f});
  s.add(Noise{
      .start = 0.45f, .seconds = 0.8f, .gain = 0.1f, .brightness = 0.6f, .envelope = {0.1f, 0.4f}});
  return s.finish(0.75f);
}

// The bear: a deep throaty growl in two breaths, a short one and a long one
// that swells, rattling in the throat; lower and rougher than the valley's
// creatures' roar.
std::vector<float> bear_growl() {
  Synth s(1.55f, 1404);
  struct Breath {
    float start, seconds, attack;
  };
  constexpr std::array<Breath, 2> kBreaths{{{0, 0.42f, 0.08f}, {0.5f, 1.0f, 0.35f}}};
  for (const Breath& b : kBreaths) {
    s.add(Tone{.start = b.start,
               .seconds = b.seconds,
               .from_hz = 58,
               .to_hz = 50,
               .gain = 0.6f,
               .wave = Wave::saw,
               .envelope = {b.attack, 0, b.seconds * 0.4f},
               .vibrato_hz = 3,
               .vibrato_depth = 0.03f});
    s.add(Noise{.start = b.start,
                .seconds = b.seconds,
                .gain = 0.8f,
                .brightness = 0.06f,
                .envelope = {b.attack, 0, b.seconds * 0.4f},
                .tremolo_hz = 26,
                .tremolo_depth = 0.9f});
  }
  return s.finish(0.8f);
}

// The eagle: two piercing screeches, the second higher and longer.
std::vector<float> eagle_screech() {
  Synth s(1.0f, 1405);
  for (int k = 0; k < 2; ++k) {
    const float at = 0.32f * static_cast<float>(k);
    const float top = k == 0 ? 2300.0f : 2600.0f;
    const float seconds = k == 0 ? 0.25f : 0.6f;
    s.add(Tone{.start = at,
               .seconds = seconds,
               .from_hz = top,
               .to_hz = top * 0.7f,
               .gain = 0.45f,
               .wave = Wave::saw,
               .envelope = {0.01f, seconds * 0.6f},
               .vibrato_hz = 28,
               .vibrato_depth = 0.03f});
    s.add(Noise{.start = at,
                .seconds = seconds,
                .gain = 0.25f,
                .brightness = 0.9f,
                .envelope = {0.01f, seconds * 0.5f}});
  }
  return s.finish(0.7f);
}

// The tiger: a full roar that swells up from the chest and breaks off low,
// its pitch humped by one slow sweep and its breath rough.
std::vector<float> tiger_roar() {
  Synth s(1.6f, 1406);
  add_with_octave(s,
                  Tone{.seconds = 1.55f,
                       .from_hz = 150,
                       .to_hz = 80,
                       .gain = 0.55f,
                       .wave = Wave::saw,
                       .envelope = {0.12f, 0.9f, 0.45f},
                       .vibrato_hz = 0.3f,
                       .vibrato_depth = 0.35f},
                  Wave::square, 0.2f);
  s.add(Noise{.seconds = 1.5f,
              .gain = 0.6f,
              .brightness = 0.3f,
              .envelope = {0.2f, 0.7f, 0.45f},
              .tremolo_hz = 9,
              .tremolo_depth = 0.4f});
  return s.finish(0.85f);
}

// --- Interface --------------------------------------------------------------

std::vector<float> coin() {
  Synth s(0.7f, 3);
  s.add(Tone{.seconds = 0.12f,
             .from_hz = note_hz(83),
             .to_hz = note_hz(83),
             .gain = 0.5f,
             .envelope = {0.002f, 0.08f}});
  s.add(Tone{.start = 0.08f,
             .seconds = 0.6f,
             .from_hz = note_hz(88),
             .to_hz = note_hz(88),
             .gain = 0.6f,
             .envelope = {0.002f, 0.2f}});
  s.add(Tone{.start = 0.08f,
             .seconds = 0.6f,
             .from_hz = 2 * note_hz(88),
             .to_hz = 2 * note_hz(88),
             .gain = 0.15f,
             .envelope = {0.002f, 0.1f}});
  return s.finish(0.7f);
}

std::vector<float> menu_click() {
  Synth s(0.06f, 5);
  s.add(Tone{.seconds = 0.05f,
             .from_hz = 1800,
             .to_hz = 1200,
             .gain = 0.5f,
             .wave = Wave::triangle,
             .envelope = {0.001f, 0.012f}});
  s.add(Noise{.seconds = 0.02f, .gain = 0.3f, .brightness = 0.8f, .envelope = {0.0005f, 0.005f}});
  return s.finish(0.6f);
}

// Two notes one after the other: rising for yes, falling for back.
std::vector<float> two_notes(int first, int second) {
  Synth s(0.3f, 9);
  s.add(Tone{.seconds = 0.1f,
             .from_hz = note_hz(first),
             .to_hz = note_hz(first),
             .gain = 0.5f,
             .wave = Wave::triangle,
             .envelope = {0.003f, 0.06f}});
  s.add(Tone{.start = 0.08f,
             .seconds = 0.2f,
             .from_hz = note_hz(second),
             .to_hz = note_hz(second),
             .gain = 0.5f,
             .wave = Wave::triangle,
             .envelope = {0.003f, 0.08f}});
  return s.finish(0.6f);
}

// --- Music ------------------------------------------------------------------

struct Note {
  float beat;
  float beats;
  int midi;
};

void play_notes(Synth& s, const std::vector<Note>& notes, float beat_seconds, float gain, Wave wave,
                Envelope envelope) {
  for (const Note& n : notes) {
    s.add(Tone{.start = n.beat * beat_seconds,
               .seconds = n.beats * beat_seconds,
               .from_hz = note_hz(n.midi),
               .to_hz = note_hz(n.midi),
               .gain = gain,
               .wave = wave,
               .envelope = envelope});
  }
}

std::vector<float> jingle(const std::vector<int>& notes, float step, float last, Wave wave,
                          float vibrato) {
  const float seconds = step * static_cast<float>(notes.size() - 1) + last;
  Synth s(seconds, 13);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool final_note = i + 1 == notes.size();
    const float hz = note_hz(notes[i]);
    s.add(Tone{.start = step * static_cast<float>(i),
               .seconds = final_note ? last : step * 1.2f,
               .from_hz = hz,
               .to_hz = hz,
               .gain = 0.5f,
               .wave = wave,
               .envelope = {0.005f, final_note ? last * 0.5f : step},
               .vibrato_hz = 5.5f,
               .vibrato_depth = final_note ? vibrato : 0.0f});
  }
  return s.finish(0.7f);
}

// Four bars of I-vi-IV-V in C at 120 beats a minute: bass, a soft pad and an
// arpeggio. Every note ends by the last bar line, so the loop is seamless.
std::vector<float> menu_music() {
  constexpr float kBeat = 0.5f;
  constexpr std::array<std::array<int, 3>, 4> kChords{
      {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  Synth s(16 * kBeat, 31);
  std::vector<Note> bass;
  std::vector<Note> pad;
  std::vector<Note> arpeggio;
  for (int bar = 0; bar < 4; ++bar) {
    const auto& chord = kChords[static_cast<std::size_t>(bar)];
    const float at = 4.0f * static_cast<float>(bar);
    bass.push_back({at, 1.8f, chord[0] - 12});
    bass.push_back({at + 2, 1.8f, chord[0] - 12});
    for (const int n : chord) pad.push_back({at, 4, n});
    for (int step = 0; step < 8; ++step) {
      arpeggio.push_back({at + 0.5f * static_cast<float>(step), 0.5f,
                          chord[static_cast<std::size_t>(step % 3)] + 12});
    }
  }
  play_notes(s, bass, kBeat, 0.45f, Wave::triangle, {0.01f, 0.6f});
  play_notes(s, pad, kBeat, 0.12f, Wave::saw, {0.25f, 2.0f});
  play_notes(s, arpeggio, kBeat, 0.18f, Wave::sine, {0.005f, 0.12f});
  return s.finish(0.6f);
}

// Four bars in A minor at 140 beats a minute: kick, snare, hats, a pulsing
// bass and a short lead riff.
std::vector<float> fight_music() {
  constexpr float kBeat = 60.0f / 140.0f;
  constexpr std::array<int, 4> kRoots{45, 41, 43, 40};  // A F G E
  Synth s(16 * kBeat, 37);
  std::vector<Note> bass;
  for (int bar = 0; bar < 4; ++bar) {
    const float at = 4.0f * static_cast<float>(bar);
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int octave = eighth % 2 == 1 ? 12 : 0;
      bass.push_back({at + 0.5f * static_cast<float>(eighth), 0.45f,
                      kRoots[static_cast<std::size_t>(bar)] + octave});
    }
    for (int beat = 0; beat < 4; ++beat) {
      const float t = (at + static_cast<float>(beat)) * kBeat;
      if (beat % 2 == 0) {
        s.add(Tone{.start = t,
                   .seconds = 0.2f,
                   .from_hz = 120,
                   .to_hz = 45,
                   .gain = 0.8f,
                   .envelope = {0.001f, 0.08f}});
      } else {
        s.add(Noise{.start = t,
                    .seconds = 0.18f,
                    .gain = 0.45f,
                    .brightness = 0.6f,
                    .envelope = {0.001f, 0.06f}});
      }
      for (int half = 0; half < 2; ++half) {
        s.add(Noise{.start = t + 0.5f * kBeat * static_cast<float>(half),
                    .seconds = 0.05f,
                    .gain = 0.12f,
                    .brightness = 1.0f,
                    .envelope = {0.0005f, 0.015f}});
      }
    }
  }
  const std::vector<Note> riff{{0, 1, 69}, {1, 0.5f, 72}, {1.5f, 0.5f, 71}, {2, 2, 69},
                               {8, 1, 67}, {9, 0.5f, 69}, {9.5f, 0.5f, 71}, {10, 2, 64}};
  play_notes(s, bass, kBeat, 0.35f, Wave::saw, {0.005f, 0.15f});
  play_notes(s, riff, kBeat, 0.2f, Wave::square, {0.01f, 0.4f});
  return s.finish(0.65f);
}

// --- The list ---------------------------------------------------------------

std::vector<SoundRecipe> game_sounds() {
  std::vector<SoundRecipe> out;
  const auto variants = [&out](const char* stem, int count, std::vector<float> (*make)(int)) {
    for (int v = 0; v < count; ++v) {
      out.push_back(
          {std::string("sounds/") + stem + std::to_string(v + 1), [make, v] { return make(v); }});
    }
  };
  variants("footstep_ground", 4, footstep_ground);
  variants("footstep_water", 3, footstep_water);
  variants("hammer", 3, hammer);
  variants("bark", 3, bark);
  variants("moo", 3, moo);
  variants("caw", 3, caw);
  variants("neigh", 3, neigh);
  variants("cheer", 3, cheer);
  variants("roar", 2, roar);
  variants("hit", 3, hit);
  // The fight's blows, one of each for the light, heavy and special attack.
  const auto blows = [&out](const char* stem, std::vector<float> (*make)(int)) {
    constexpr std::array<const char*, 3> kBlow{"light", "heavy", "special"};
    for (int v = 0; v < 3; ++v) {
      out.push_back({std::string("sounds/") + stem + "_" + kBlow[static_cast<std::size_t>(v)],
                     [make, v] { return make(v); }});
    }
  };
  blows("windup", windup);
  blows("whoosh", whoosh);
  blows("punch", punch);
  blows("block", guard);
  out.push_back({"sounds/jump", jump});
  out.push_back({"sounds/land", land});
  out.push_back({"sounds/fight_step", fight_step});
  out.push_back({"sounds/guard", guard_up});
  out.push_back({"sounds/thud", thud});
  out.push_back({"sounds/get_up", get_up});
  out.push_back({"sounds/wolf_howl", wolf_howl});
  out.push_back({"sounds/boar_squeal", boar_squeal});
  out.push_back({"sounds/lynx_yowl", lynx_yowl});
  out.push_back({"sounds/bear_growl", bear_growl});
  out.push_back({"sounds/eagle_screech", eagle_screech});
  out.push_back({"sounds/tiger_roar", tiger_roar});
  out.push_back({"sounds/round_bell", [] { return bell(1, 0, 1305); }});
  out.push_back({"sounds/time_up", [] { return bell(3, 0.22f, 1306); }});
  out.push_back({"sounds/knock_out", knock_out});
  out.push_back({"sounds/landing", landing});
  out.push_back({"sounds/grinding", grinding});
  out.push_back({"sounds/feeding", feeding});
  out.push_back({"sounds/coin", coin});
  out.push_back({"sounds/menu_click", menu_click});
  out.push_back({"sounds/menu_confirm", [] { return two_notes(72, 79); }});
  out.push_back({"sounds/menu_back", [] { return two_notes(79, 72); }});
  out.push_back({"sounds/menu_music", menu_music});
  out.push_back({"sounds/fight_music", fight_music});
  out.push_back({"sounds/fight_win", [] {
                   return jingle({72, 76, 79, 84}, 0.12f, 0.7f, Wave::triangle, 0.01f);
                 }});
  out.push_back({"sounds/fight_lose", [] {
                   return jingle({67, 63, 60, 55}, 0.3f, 1.0f, Wave::saw, 0.03f);
                 }});
  return out;
}

WF_REGISTER_SOUNDS(game_sounds);

}  // namespace

}  // namespace game
