#pragma once
// The six fighters' heads, facing the viewer and centred near (96, 96) of a
// 192-pixel square on a clear ground, and their fur colours: drawn for the
// portraits and for the puppets the fights show.

#include "wf/render/pixmap.h"

namespace game {

inline constexpr int kHeadSide = 192;

inline constexpr wf::Color kWolfFur{0.56f, 0.58f, 0.64f, 1};
inline constexpr wf::Color kBoarFur{0.48f, 0.32f, 0.23f, 1};
inline constexpr wf::Color kLynxFur{0.86f, 0.66f, 0.42f, 1};
inline constexpr wf::Color kBearFur{0.38f, 0.23f, 0.14f, 1};
inline constexpr wf::Color kEagleFur{0.36f, 0.22f, 0.12f, 1};
inline constexpr wf::Color kTigerFur{0.97f, 0.56f, 0.14f, 1};

void wolf_head(wf::render::Pixmap& p);
void boar_head(wf::render::Pixmap& p);
void lynx_head(wf::render::Pixmap& p);
void bear_head(wf::render::Pixmap& p);
void eagle_head(wf::render::Pixmap& p);
void tiger_head(wf::render::Pixmap& p);

}  // namespace game
