#include "windowkit/ui_window.h"

#include <fmt/format.h>

#include <stdexcept>

#include "wf/core/engine.h"
#include "windowkit/ui_coroutine.h"
#include "windowkit/ui_elements.h"
#include "windowkit/ui_window_coroutines.h"
#include "windowkit/window_kit_state.h"

namespace game {

namespace imgui = wf::imgui;

namespace {
// The title band of the frame: where a titled window is dragged, and the
// content's top padding when there is no title.
constexpr imgui::Rect kDragBand{42, 32, 84, 81};  // width is the window's less 84
constexpr float kUntitledTopPadding = 74;
}  // namespace

// One step per frame: the start (once), then the opacity while time
// remains, then the end. A fade turned back part of the way starts from the
// opacity reached and runs at the same rate, so it takes the time that
// opacity is from its target.
class UIWindow::Fade {
 public:
  Fade(UIWindow& window, FadeMethods method) : w_(window), m_(method) {}

  bool MoveNext() {
    const double t = wf::engine().time().since_start();
    if (!started_) {
      started_ = true;
      if ((m_ == FadeMethods::In && w_.mShowWindow) || (m_ == FadeMethods::Out && !w_.mShowWindow))
        return false;
      w_.animationCurrentMethod = m_;
      s_ = t;
      const float fd = w_.FadeDuration;
      double d = 0;  // the time left to the target
      if (m_ == FadeMethods::In) {
        w_.mShowWindowInternal = true;
        if (w_.mOpenCallback) w_.mOpenCallback();
        d = fd - fd * w_.WindowAlpha;
      } else {
        d = fd * w_.WindowAlpha;
      }
      s_ -= fd - d;
    }
    const float fd = w_.FadeDuration;
    // The start was moved back by what was already faded: the fade ends a
    // whole duration after it.
    if (t < s_ + fd) {
      w_.WindowAlpha =
          static_cast<float>(m_ == FadeMethods::In ? (t - s_) / fd : (s_ + fd - t) / fd);
      return true;
    }
    if (m_ == FadeMethods::In) {
      w_.WindowAlpha = 1;
    } else {
      w_.WindowAlpha = 0;
      w_.mShowWindowInternal = false;
      if (w_.mCloseCallback) w_.mCloseCallback();
    }
    w_.animationCurrentMethod = FadeMethods::None;
    return false;
  }

 private:
  UIWindow& w_;
  FadeMethods m_;
  bool started_ = false;
  double s_ = 0;
};

UIWindow::UIWindow(const imgui::Rect& rect, int windowId, WindowFunction windowCallback)
    : WindowId(windowId), mWindowRect(rect), callback(std::move(windowCallback)) {}

UIWindow::~UIWindow() {
  // The fade holds a reference to this window, so it must not outlive it.
  if (mFadeCoroutine) mFadeCoroutine->Stop();
}

UIWindow& UIWindow::Create(const imgui::Rect& rect, int WindowId, WindowFunction callback) {
  WindowKitState& kit = window_kit();
  if (kit.windows.contains(WindowId)) {
    throw std::invalid_argument(fmt::format("a window with id {} already exists", WindowId));
  }
  auto window = std::make_unique<UIWindow>(rect, WindowId, std::move(callback));
  UIWindow& ref = *window;
  kit.windows.emplace(WindowId, std::move(window));
  kit.order.push_back(WindowId);
  return ref;
}

UIWindow* UIWindow::Get(int WindowId) {
  const WindowKitState& kit = window_kit();
  const auto found = kit.windows.find(WindowId);
  return found != kit.windows.end() ? found->second.get() : nullptr;
}

void UIWindow::ForgetAll() {
  WindowKitState& kit = window_kit();
  kit.windows.clear();
  kit.order.clear();
  kit.current = nullptr;
}

void UIWindow::DrawAll() {
  const WindowKitState& kit = window_kit();
  for (const int id : kit.order) {
    UIWindow& window = *kit.windows.at(id);
    if (window.mAutoDraw) window.Draw();
  }
  // Asked of the GUI in every pass: when the pointer leaves, no window has it.
  const int under = imgui::pointer_window();
  for (const int id : kit.order) {
    UIWindow& window = *kit.windows.at(id);
    window.mIsMouseOver = window.WindowId == under;
  }
}

int UIWindow::MouseOverWindowId() {
  for (const auto& [id, window] : window_kit().windows) {
    if (window->mIsMouseOver) return id;
  }
  return -1;
}

UIWindow* UIWindow::Current() {
  return window_kit().current;
}

glm::vec2 UIWindow::GetAnchorPosition(Anchor anchor) {
  // Inside the screen's safe area, clear of notches and rounded corners.
  const imgui::Rect safe = imgui::safe_area();
  // A safe area at 40, 0 of 800 by 400 puts Middle at 440, 200.
  const glm::vec2 o = safe.position();
  const float w = safe.width, h = safe.height;
  switch (anchor) {
    case Anchor::TopLeft:
      return o;
    case Anchor::TopMiddle:
      return o + glm::vec2(w / 2, 0);
    case Anchor::TopRight:
      return o + glm::vec2(w, 0);
    case Anchor::Left:
      return o + glm::vec2(0, h / 2);
    case Anchor::Middle:
      return o + glm::vec2(w / 2, h / 2);
    case Anchor::Right:
      return o + glm::vec2(w, h / 2);
    case Anchor::BottomLeft:
      return o + glm::vec2(0, h);
    case Anchor::BottomMiddle:
      return o + glm::vec2(w / 2, h);
    case Anchor::BottomRight:
      return o + glm::vec2(w, h);
  }
  return o;
}

UIWindowCoroutines& UIWindow::GetCoroutinesObject() {
  wf::ObjectRef& host = window_kit().coroutines;
  if (!host) {
    wf::Object& made = wf::engine().create_object("_UIWindowCoroutines");
    made.add_component<UIWindowCoroutines>();
    host = &made;
  }
  return *host->get_component<UIWindowCoroutines>();
}

void UIWindow::SetPosition(glm::vec2 pos) {
  mWindowRect.x = pos.x;
  mWindowRect.y = pos.y;
}

void UIWindow::SetSize(glm::vec2 size) {
  mWindowRect.width = size.x;
  mWindowRect.height = size.y;
}

void UIWindow::SetAnchor(Anchor anch) {
  mAnchor = anch;
  mAnchored = true;
}

void UIWindow::SetTitle(std::string text) {
  mTitle = std::move(text);
  mWithHeader = !mTitle.empty();
}

// With fading on, a fade already heading the same way is left running, and one heading the other
// way is stopped first. With it off only the flag changes and neither callback runs.
void UIWindow::SetShowWindow(bool value) {
  if (mUseFadeAnimation) {
    const FadeMethods target = value ? FadeMethods::In : FadeMethods::Out;
    if (animationCurrentMethod != target) {
      if (mFadeCoroutine) mFadeCoroutine->Stop();
      // The fade's first step runs here, before the new visibility is stored.
      auto fade = std::make_shared<Fade>(*this, target);
      mFadeCoroutine =
          std::make_shared<UICoroutine>(GetCoroutinesObject(), [fade] { return fade->MoveNext(); });
    }
  }
  mShowWindow = value;
}

void UIWindow::SetUseFadeAnimation(bool value) {
  // Turning fades on for a hidden window starts it at 0, ready to fade in; turning them off makes
  // it opaque.
  WindowAlpha = !value || mShowWindow ? 1.0f : 0.0f;
  mUseFadeAnimation = value;
}

void UIWindow::Draw() {
  mCurrentRect = mWindowRect;
  const glm::vec2 anchor = mAnchored ? GetAnchorPosition(mAnchor) : glm::vec2(0, 0);
  mCurrentRect.x += anchor.x;
  mCurrentRect.y += anchor.y;

  wf::Color tint = imgui::color();
  if (tint.a != WindowAlpha) {
    mOriginalAlpha = tint.a;
    tint.a = WindowAlpha;
    imgui::set_color(tint);
  }

  imgui::Style style = skin_style("window");
  if (!mWithBackground) {
    style.padding = {};
    style.normal.background = nullptr;
  } else if (!mWithHeader) {
    style.padding.top = kUntitledTopPadding;
  }

  // During a fade mShowWindowInternal decides, since mShowWindow already holds the target.
  const bool visible = (animationCurrentMethod == FadeMethods::None && mShowWindow) ||
                       (animationCurrentMethod != FadeMethods::None && mShowWindowInternal);
  if (visible) {
    mCurrentRect = imgui::window(
        WindowId, mCurrentRect, [this](int id) { OnCallback(id); }, "", style);
  }

  tint = imgui::color();
  if (tint.a != mOriginalAlpha) {
    tint.a = mOriginalAlpha;
    imgui::set_color(tint);
  }

  // Back to anchor-relative: 10 at an anchor of 440 is drawn at 450, and a drag to 460 stores 20.
  // Only the position is kept, so a size that imgui::window changes does not reach mWindowRect.
  mCurrentRect.x -= anchor.x;
  mCurrentRect.y -= anchor.y;
  mWindowRect.x = mCurrentRect.x;
  mWindowRect.y = mCurrentRect.y;
}

void UIWindow::OnCallback(int) {
  WindowKitState& kit = window_kit();
  kit.current = this;
  wf::Color tint = imgui::color();
  if (tint.a != WindowAlpha) {
    tint.a = WindowAlpha;
    imgui::set_color(tint);
  }
  const imgui::Rect local{0, 0, mCurrentRect.width, mCurrentRect.height};
  if (mWithBackground) DrawBackground(local, mWithHeader);
  if (mWithHeader) DrawTitle(local, mTitle);
  if (callback) callback(WindowId);
  if (mDraggable) {
    // After the content, so that controls inside the region keep their events.
    imgui::drag_window(mWithHeader ? imgui::Rect{kDragBand.x, kDragBand.y,
                                                 local.width - kDragBand.width, kDragBand.height}
                                   : local);
  }
  kit.current = nullptr;
}

}  // namespace game
