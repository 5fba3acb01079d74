/*
 * Supplies the three scripted players and the factory that builds them by skill. Once per fixed
 * step a caller passes the duel to a bot's think, which fills a fresh Command for side 0, so
 * whatever must last longer than a step lives in the bot's own fields. One of the bots reads its
 * opponent through DelayedSight, which replays past states to imitate reaction time. Random draws
 * are taken in a fixed order within think, so adding or moving one changes every later result for
 * the same seed.
 */
#include "bots.h"

namespace game::bots {

using wf::fight::Attack;
using wf::fight::AttackPhase;
using wf::fight::Command;
using wf::fight::Duel;
using wf::fight::FighterState;
using wf::fight::Stance;

namespace {

constexpr int kSide = 0;

bool winding_up_or_striking(const FighterState& f) {
  return f.stance == Stance::attacking && f.phase != AttackPhase::recovery;
}
bool recovering(const FighterState& f) {
  return f.stance == Stance::attacking && f.phase == AttackPhase::recovery;
}

class Masher : public Bot {
 public:
  Command think(const Duel&, float, wf::Random& random) override {
    // About eight taps a second, half of them heavy.
    constexpr float kTapChance = 0.13f;
    Command c;
    if (random.value() < kTapChance) (random.value() < 0.5f ? c.light : c.heavy) = true;
    return c;
  }
};

class Plain : public Bot {
 public:
  Command think(const Duel& duel, float dt, wf::Random& random) override {
    constexpr float kThinkEvery = 0.25f;
    constexpr float kAttackChance = 0.7f;
    constexpr float kBlockChance = 0.2f;
    constexpr float kHeavyShare = 0.25f;
    constexpr float kBlockHold = 0.3f;
    Command c;
    block_left_ -= dt;
    until_thought_ -= dt;
    // The timer starts at 0, so the first step already decides; after that a decision falls every
    // 0.25 s, about 15 steps at 60 a second.
    if (until_thought_ <= 0) {
      until_thought_ = kThinkEvery;
      walking_ = false;
      if (duel.distance() > duel.reach(kSide, Attack::light)) {
        walking_ = true;
      } else {
        const float roll = random.value();
        // One roll splits three ways: below 0.7 attacks, from 0.7 up to 0.9 blocks, and the rest
        // idles until the next thought.
        if (roll < kAttackChance) {
          (random.value() < kHeavyShare ? c.heavy : c.light) = true;
        } else if (roll < kAttackChance + kBlockChance) {
          block_left_ = kBlockHold;
        }
      }
    }
    // The 0.3 s hold outlasts the 0.25 s between thoughts, so a block may still be up when the
    // next decision is made. Walking gives way to it.
    c.block = block_left_ > 0;
    c.walk = walking_ && !c.block ? 1 : 0;
    return c;
  }

 private:
  float until_thought_ = 0;
  float block_left_ = 0;
  bool walking_ = false;
};

class Good : public Bot {
 public:
  Command think(const Duel& duel, float dt, wf::Random& random) override {
    constexpr float kPressureChance = 0.35f;  // per step in reach with nothing seen coming
    const FighterState& me = duel.fighter(kSide);
    // Must run on every step, whichever branch follows, or the history falls behind. Only the
    // foe's state is late; distance and reach are current.
    const FighterState& foe = sight_.look(duel.fighter(1 - kSide), dt);
    const float distance = duel.distance();
    const bool in_reach = distance <= duel.reach(kSide, Attack::light);
    Command c;
    if (winding_up_or_striking(foe) && duel.within_reach(1 - kSide, foe.attack, 1.2f)) {
      c.block = true;
    } else if (recovering(foe)) {
      if (in_reach) {
        c.light = true;
      } else {
        c.walk = 1;
      }
    } else if (!in_reach) {
      c.walk = 1;
    } else if (me.gauge >= wf::fight::kMaxGauge) {
      c.special = true;
    } else if (random.value() < kPressureChance) {
      c.light = true;
    } else {
      c.block = true;
    }
    return c;
  }

 private:
  DelayedSight sight_{0.15f};
};

}  // namespace

std::string_view skill_name(Skill skill) {
  switch (skill) {
    case Skill::masher:
      return "masher";
    case Skill::plain:
      return "plain";
    case Skill::good:
      return "good";
  }
  return "?";
}

// Queues the current state and returns the oldest one kept. With 0.15 s and steps of 1/60 s, steps
// is 9, so ten states stay and the front is nine steps old. Until the queue fills, the first state
// seen is returned. The reference points into the queue, so use it before the next call.
const FighterState& DelayedSight::look(const FighterState& now, float dt) {
  seen_.push_back(now);
  const auto steps = static_cast<std::size_t>(reaction_ / dt);
  while (seen_.size() > steps + 1) seen_.pop_front();
  return seen_.front();
}

std::unique_ptr<Bot> make_bot(Skill skill) {
  switch (skill) {
    case Skill::masher:
      return std::make_unique<Masher>();
    case Skill::plain:
      return std::make_unique<Plain>();
    case Skill::good:
      return std::make_unique<Good>();
  }
  return nullptr;
}

}  // namespace game::bots
