#pragma once
// The versus set-up shared by the main menu and the versus menu: versus
// mode, its reward, and three rounds of a minute.

namespace game {

void set_up_versus();

}  // namespace game
