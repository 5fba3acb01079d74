/*
 * Keeps windows in a registry by id and draws them on each GUI pass in the order they were
 * created. Draw turns a window's anchored rectangle into a screen one and hands it to
 * imgui::window, whose callback, OnCallback, paints frame, title and content, then handles
 * dragging and the pointer test. SetShowWindow can start a Fade, which a coroutine steps to move
 * WindowAlpha and to run the open and close callbacks; Draw reads the state it leaves. The pointer
 * flags are set at the end of DrawAll, from the id OnCallback recorded.
 */
#include "windowkit/ui_window.h"

#include <fmt/format.h>

#include <stdexcept>

#include "wf/core/engine.h"
#include "windowkit/ui_coroutine.h"
#include "windowkit/ui_elements.h"
#include "windowkit/ui_window_coroutines.h"

namespace game {

namespace imgui = wf::imgui;

// Held by pointer, so the reference Create returns stays good until ForgetAll.
std::map<int, std::unique_ptr<UIWindow>> UIWindow::mWindows;
std::vector<int> UIWindow::mOrder;
UIWindow* UIWindow::mCurrent = nullptr;
int UIWindow::MouseOverWindowId = -1;
wf::ObjectRef UIWindow::mCoroutines;

namespace {
// The title band of the frame: where a titled window is dragged, and the
// content's top padding when there is no title.
constexpr imgui::Rect kDragBand{42, 32, 84, 81};  // width is the window's less 84
constexpr float kUntitledTopPadding = 74;
}  // namespace

// One step per frame, in the order the fade is described: the start (once),
// then the opacity while time remains, then the end.
class UIWindow::Fade {
 public:
  Fade(UIWindow& window, FadeMethods method) : w_(window), m_(method) {}

  bool MoveNext() {
    const double t = wf::engine().time().since_start();
    if (!started_) {
      started_ = true;
      // Compares with the visibility before the change; a window already where the fade would take
      // it ends here, with no callback.
      if ((m_ == FadeMethods::In && w_.mShowWindow) || (m_ == FadeMethods::Out && !w_.mShowWindow))
        return false;
      w_.animationCurrentMethod = m_;
      s_ = t;
      const float fd = w_.FadeDuration;
      if (m_ == FadeMethods::In) {
        w_.mShowWindowInternal = true;
        // Opening is reported at the start of the fade, closing at its end.
        if (w_.mOpenCallback) w_.mOpenCallback();
        d_ = fd - fd * w_.WindowAlpha;
      } else {
        d_ = fd * w_.WindowAlpha;
      }
      s_ -= fd - d_;
    }
    const float fd = w_.FadeDuration;
    if (t < s_ + d_) {
      // With a duration of 0.5, a time 0.1 after s_ gives 0.2 fading in and 0.8 fading out.
      w_.WindowAlpha =
          static_cast<float>(m_ == FadeMethods::In ? (t - s_) / fd : (s_ + fd - t) / fd);
      return true;
    }
    if (m_ == FadeMethods::In) {
      w_.WindowAlpha = 1;
    } else {
      w_.WindowAlpha = 0;
      // Cleared only now, so the window is still drawn while it fades out.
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
  double d_ = 0;
};

UIWindow::UIWindow(const imgui::Rect& rect, int windowId, WindowFunction windowCallback)
    : WindowId(windowId),
      mWindowRect(rect),
      callback(std::move(windowCallback)),
      mPointerTooltip(fmt::format("mouseOverWindow:{}", windowId)) {}

UIWindow::~UIWindow() {
  // The fade holds a reference to this window, so it must not outlive it.
  if (mFadeCoroutine) mFadeCoroutine->Stop();
}

UIWindow& UIWindow::Create(const imgui::Rect& rect, int WindowId, WindowFunction callback) {
  if (mWindows.contains(WindowId)) {
    throw std::invalid_argument(fmt::format("a window with id {} already exists", WindowId));
  }
  auto window = std::make_unique<UIWindow>(rect, WindowId, std::move(callback));
  UIWindow& ref = *window;
  mWindows.emplace(WindowId, std::move(window));
  mOrder.push_back(WindowId);
  return ref;
}

UIWindow* UIWindow::Get(int WindowId) {
  const auto found = mWindows.find(WindowId);
  return found != mWindows.end() ? found->second.get() : nullptr;
}

void UIWindow::ForgetAll() {
  // Destroying the windows stops their fades, so this comes before the coroutine host is let go.
  mWindows.clear();
  mOrder.clear();
  mCurrent = nullptr;
  MouseOverWindowId = -1;
  mCoroutines = {};
}

void UIWindow::DrawAll() {
  for (const int id : mOrder) {
    UIWindow& window = *mWindows.at(id);
    if (window.mAutoDraw) window.Draw();
  }
  // A second loop, because any window drawn above may have changed MouseOverWindowId; windows that
  // are not drawn automatically get their flag here too.
  for (const int id : mOrder) {
    UIWindow& window = *mWindows.at(id);
    window.mIsMouseOver = window.WindowId == MouseOverWindowId;
  }
}

UIWindow* UIWindow::Current() {
  return mCurrent;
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
  if (!mCoroutines) {
    wf::Object& host = wf::engine().create_object("_UIWindowCoroutines");
    host.add_component<UIWindowCoroutines>();
    mCoroutines = &host;
  }
  return *mCoroutines->get_component<UIWindowCoroutines>();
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
  mCurrent = this;
  wf::Color tint = imgui::color();
  if (tint.a != WindowAlpha) {
    tint.a = WindowAlpha;
    imgui::set_color(tint);
  }
  const imgui::Rect local{0, 0, mCurrentRect.width, mCurrentRect.height};
  if (mWithBackground) DrawBackground(local, mWithHeader);
  if (mWithHeader) DrawTitle(local, mTitle);
  if (callback) callback(WindowId);
  // With a title, a window 500 wide is dragged by a band of 500 - 84 = 416 starting at 42, which
  // leaves 42 on the right; without one, by all of it.
  if (mDraggable) {
    // After the content, so that controls inside the region keep their events.
    imgui::drag_window(mWithHeader ? imgui::Rect{kDragBand.x, kDragBand.y,
                                                 local.width - kDragBand.width, kDragBand.height}
                                   : local);
  }
  // A box without a look over the whole window, whose tooltip names this window; when that comes
  // back as the current tooltip, the pointer is here.
  imgui::box(local, {"", nullptr, mPointerTooltip}, imgui::empty_style());
  if (imgui::repainting() && imgui::tooltip() == mPointerTooltip) MouseOverWindowId = WindowId;
  mCurrent = nullptr;
}

}  // namespace game
