// Plays every campaign level many times with bots of three skills and
// prints the share of fights each wins, as a Markdown table:
//
//   fight_bots [--scene FILE] [--seeds N] [--fighter I] [--computer R,A,B,H,P]
//
// --computer plays every level against that one computer (reaction,
// aggression, blocking, heavy share, punish), for trying settings out.
// The levels, fighters and stages come from the campaign scene (default:
// the game's scenes/campaign.json); the player's fighter is the first one
// (the one a new player owns) unless --fighter names another.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bots.h"
#include "wf/fight/computer_player.h"
#include "wf/fight/match.h"

namespace {

using nlohmann::json;
using wf::fight::ComputerProfile;
using wf::fight::FighterStats;

constexpr float kStep = 1.0f / 60.0f;

struct Fighter {
  std::string name;
  FighterStats stats;
};
struct Stage {
  std::string name;
  float width = 1800;
};
// The opponent and stage are positions in the campaign's fighter and stage lists, not ids; 0 is
// the first entry.
struct Level {
  int id = 0;
  int opponent = 0;
  int stage = 0;
  float time = 60;
  ComputerProfile computer;
};
struct Campaign {
  std::vector<Fighter> fighters;
  std::vector<Stage> stages;
  std::vector<Level> levels;
};

// T follows from the fallback unless it is named, so the fallback's type decides how the value is
// converted. A missing key gives the fallback, while a present value of an unsuitable JSON type
// makes get throw.
template <typename T>
T field(const json& fields, const char* name, T fallback) {
  const auto it = fields.find(name);
  return it != fields.end() ? it->get<T>() : fallback;
}

// Adds an object's own entries before descending into its children. This order fixes the positions
// by which levels name fighters and stages, so changing the walk would change who fights whom.
void collect(const json& object, Campaign& out) {
  for (const json& component : object.value("components", json::array())) {
    const std::string type = component.value("type", "");
    const json fields = component.value("fields", json::object());
    if (type == "FighterInfo") {
      const FighterStats fallback;
      out.fighters.push_back(
          {field<std::string>(fields, "fighterName", "Fighter"),
           {field(fields, "speed", fallback.speed), field(fields, "reach", fallback.reach),
            field(fields, "damage", fallback.damage)}});
    } else if (type == "StageInfo") {
      out.stages.push_back(
          {field<std::string>(fields, "stageName", "Stage"), field(fields, "width", 1800.0f)});
    } else if (type == "Level") {
      const ComputerProfile fallback;
      // The braces fill Level in its declared order, and the first three members are all ints, so
      // a swap would still compile. The time is read as a whole number: 59.5 becomes 59.
      out.levels.push_back({field(fields, "LeveLId", 0),
                            field(fields, "CharacterId", 0),
                            field(fields, "StageId", 0),
                            static_cast<float>(field(fields, "levelTime", 60)),
                            {field(fields, "computerReaction", fallback.reaction),
                             field(fields, "computerAggression", fallback.aggression),
                             field(fields, "computerBlocking", fallback.block_chance),
                             field(fields, "computerHeavyShare", fallback.heavy_share),
                             field(fields, "computerPunish", fallback.punish)}});
    }
  }
  for (const json& child : object.value("children", json::array())) collect(child, out);
}

bool read_campaign(const std::string& file, Campaign& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  // With exceptions turned off, a syntax error yields a discarded value, which the next test
  // catches.
  const json scene = json::parse(in, nullptr, false);
  if (scene.is_discarded()) {
    error = file + " is not JSON";
    return false;
  }
  // Entries under objects are numbered before those under templates, in one running count for each
  // list.
  for (const char* list : {"objects", "templates"}) {
    for (const json& object : scene.value(list, json::array())) collect(object, out);
  }
  // Runs after everything is collected, because a level may come before its fighter in the scene.
  // With three fighters, opponents 0 to 2 pass. Later code indexes both lists without checking and
  // relies on this.
  for (const Level& level : out.levels) {
    if (level.opponent < 0 || level.opponent >= static_cast<int>(out.fighters.size()) ||
        level.stage < 0 || level.stage >= static_cast<int>(out.stages.size())) {
      error = fmt::format("{}: level {} names a fighter or stage the scene does not have", file,
                          level.id);
      return false;
    }
  }
  if (out.levels.empty()) error = file + " has no level cards";
  return !out.levels.empty();
}

// 1 when the bot (player 1) wins, else 0. Paced as the fight screen runs a
// fight: after each blow both fighters and the clock stand still for the
// blow's freeze, while the player goes on watching and pressing; presses
// made then act on the first step after it.
int play(const Campaign& campaign, const Level& level, const FighterStats& player,
         game::bots::Skill skill, std::uint64_t seed) {
  wf::fight::MatchSettings settings;
  settings.rounds = 1;
  settings.round_time = level.time;
  settings.stage_width = campaign.stages[static_cast<std::size_t>(level.stage)].width;
  settings.fighters = {player, campaign.fighters[static_cast<std::size_t>(level.opponent)].stats};
  wf::fight::Match match(settings);
  // Sides count from 0: the bot is side 0, and the computer is side 1.
  wf::fight::ComputerPlayer computer(1, level.computer);
  const auto bot = game::bots::make_bot(skill);
  // The bot and the computer share this generator, and the bot draws first on each step. An extra
  // draw by either one shifts the whole rest of the fight.
  wf::Random random(seed);
  float freeze = 0;
  wf::fight::Command pressed;  // presses kept through a freeze
  // Outside the fighting phase the match is still stepped, with empty commands, so that it can
  // move on to the next phase.
  while (match.phase() != wf::fight::MatchPhase::over) {
    std::array<wf::fight::Command, 2> commands{};
    if (match.phase() == wf::fight::MatchPhase::fighting) {
      wf::fight::Command mine = bot->think(match.duel(), kStep, random);
      // Merges the presses saved during a freeze into this step's. Block and walk are left out, so
      // they follow what the bot wants right now.
      mine.light = mine.light || pressed.light;
      mine.heavy = mine.heavy || pressed.heavy;
      mine.special = mine.special || pressed.special;
      mine.jump = mine.jump || pressed.jump;
      // A frozen step skips both the match and the computer's thinking, but the bot has already
      // thought, so its timers and delayed sight keep running. A freeze of 0.04 s skips three
      // steps: 0.04, 0.023 and 0.007 are above zero, and the next value is not.
      if (freeze > 0) {
        freeze -= kStep;
        pressed = mine;
        continue;
      }
      // Cleared once handed over, so a saved press acts on one step only.
      pressed = {};
      commands[0] = mine;
      commands[1] = computer.think(match.duel(), kStep, random);
    }
    match.step(commands, kStep);
    // Several blows in one step give the longest of their freezes, not the sum. The hits are read
    // only after a real step, so a frozen step cannot count them again.
    for (const wf::fight::HitEvent& hit : match.duel().hits())
      freeze = std::max(freeze, wf::fight::freeze_after(hit));
  }
  // The winner is numbered from 1, unlike the sides, so 1 means side 0. Any other result counts as
  // no win.
  return match.winner() == 1 ? 1 : 0;
}

}  // namespace

// Exits with 2 for bad options or an unknown fighter, with 1 when the campaign cannot be used, and
// with 0 once the table is printed.
int main(int argc, char** argv) {
  std::string scene = std::string(WF_SOURCE_DIR) + "/scenes/campaign.json";
  int seeds = 100;
  int fighter = 0;
  std::optional<ComputerProfile> computer;
  // Options come as name and value pairs; the bound keeps argv[i + 1] a real argument.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--scene") {
      scene = argv[i + 1];
    } else if (option == "--seeds") {
      // Text that is not a number reads as 0 and is raised to 1, which also keeps the percentage
      // below from dividing by zero.
      seeds = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--fighter") {
      fighter = std::atoi(argv[i + 1]);
    } else if (option == "--computer") {
      ComputerProfile p;
      // The result counts the numbers converted, so "0.2,0.5" gives 2 and is refused.
      if (std::sscanf(argv[i + 1], "%f,%f,%f,%f,%f", &p.reaction, &p.aggression, &p.block_chance,
                      &p.heavy_share, &p.punish) != 5) {
        fmt::print(stderr, "fight_bots: --computer takes five numbers joined by commas\n");
        return 2;
      }
      computer = p;
    } else {
      fmt::print(stderr,
                 "usage: fight_bots [--scene FILE] [--seeds N] [--fighter I] [--computer "
                 "R,A,B,H,P]\n");
      return 2;
    }
  }
  Campaign campaign;
  std::string error;
  if (!read_campaign(scene, campaign, error)) {
    fmt::print(stderr, "fight_bots: {}\n", error);
    return 1;
  }
  // Can be checked only now, since the number of fighters comes from the scene.
  if (fighter < 0 || fighter >= static_cast<int>(campaign.fighters.size())) {
    fmt::print(stderr, "fight_bots: no fighter {}\n", fighter);
    return 2;
  }
  if (computer) {
    for (Level& level : campaign.levels) level.computer = *computer;
  }
  const Fighter& player = campaign.fighters[static_cast<std::size_t>(fighter)];
  fmt::print("Wins of {} fights per cell, the player fighting as the {}.\n\n", seeds, player.name);
  fmt::print(
      "| Level | Opponent | Stage | Masher | Plain | Good |\n| --- | --- | --- | --- | --- | --- "
      "|\n");
  for (const Level& level : campaign.levels) {
    fmt::print("| {} | {} | {} |", level.id,
               campaign.fighters[static_cast<std::size_t>(level.opponent)].name,
               campaign.stages[static_cast<std::size_t>(level.stage)].name);
    for (const game::bots::Skill skill : game::bots::kSkills) {
      int wins = 0;
      // Every cell uses the same seeds, 1 to N, so a rerun with the same inputs repeats the table.
      for (int seed = 1; seed <= seeds; ++seed) {
        wins += play(campaign, level, player.stats, skill, static_cast<std::uint64_t>(seed));
      }
      // Whole-number division rounds down: 2 wins of 3 print as 66%.
      fmt::print(" {}% |", 100 * wins / seeds);
    }
    fmt::print("\n");
  }
  return 0;
}
