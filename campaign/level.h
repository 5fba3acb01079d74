#pragma once
// One level card on the campaign panel: a button showing the level's number,
// name, reward, time limit and best stars, locked until earlier levels are won.

#include <string>
#include <vector>

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/fight/computer_player.h"
#include "wf/ui/canvas.h"

namespace game {

class Level : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Level)

  int LeveLId = 0;
  wf::ObjectRef xLock;
  bool Locked = true;
  int CharacterId = 0;
  int StageId = 0;
  std::string levelName = "Level Name";
  int levelReward = 500;
  int levelTime = 60;
  wf::Ref<wf::ui::Label> LevelText;
  wf::Ref<wf::ui::Label> LevelNameText;
  wf::Ref<wf::ui::Label> LevelRewardText;
  wf::Ref<wf::ui::Label> LevelTimeText;
  std::vector<wf::ObjectRef> Stars;
  // How the computer opponent of this level plays (see ComputerProfile).
  float computerReaction = 0.28f;
  float computerAggression = 0.6f;
  float computerBlocking = 0.35f;
  float computerHeavyShare = 0.2f;
  float computerPunish = 0;

  wf::fight::ComputerProfile computer_profile() const {
    return {computerReaction, computerAggression, computerBlocking, computerHeavyShare,
            computerPunish};
  }

  void on_start() override;
};

// "mm : ss" for a time limit in seconds: minutes padded to two digits below
// 600 s, seconds to two digits below 10 (60 gives "01 : 00", 3600 "60 : 00").
std::string format_level_time(int seconds);

}  // namespace game
