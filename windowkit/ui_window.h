#pragma once
// Windows that live between GUI passes: an id, a rectangle relative to an
// anchor point of the screen, a skinned frame and title, optional dragging,
// a fade in and out with open and close notifications, and knowledge of
// which window the pointer is over (widgets of the others ignore it).
//
// A host creates its windows once, then in each GUI pass sets the skin and
// calls DrawAll (or Draw for a window it draws itself). The windows are the
// engine's (window_kit_state.h); ids are unique among them, and a host that
// goes before its engine forgets the windows it made.

#include <functional>
#include <memory>
#include <string>

#include "wf/imgui/gui.h"

namespace game {

class UICoroutine;
class UIWindowCoroutines;

enum class Anchor {
  TopLeft,
  TopMiddle,
  TopRight,
  Left,
  Middle,
  Right,
  BottomLeft,
  BottomMiddle,
  BottomRight
};
enum class FadeMethods { None, In, Out };

using OnWindowOpen = std::function<void()>;
using OnWindowClose = std::function<void()>;
using WindowFunction = std::function<void(int)>;  // draws a window's content; gets its id

class UIWindow {
 public:
  // --- the registry ---

  // Registered at once. Throws std::invalid_argument for an id in use, and
  // registers nothing.
  static UIWindow& Create(const wf::imgui::Rect& rect, int WindowId, WindowFunction callback);
  static UIWindow* Get(int WindowId);  // null when not registered
  // Draws the automatic windows in registration order, then refreshes every
  // window's pointer flag.
  static void DrawAll();
  static UIWindow* Current();  // the window whose content is being drawn
  static glm::vec2 GetAnchorPosition(Anchor anchor);
  // The component that runs the fades, on an object made on first use (and
  // again after a scene change destroyed it).
  static UIWindowCoroutines& GetCoroutinesObject();
  // Forgets every window, stopping their fades.
  static void ForgetAll();
  // The id of the window under the pointer as the GUI last found it; -1
  // when the pointer is over none.
  static int MouseOverWindowId();

  // --- frame drawing, on any rectangle ---

  static void DrawBackground(const wf::imgui::Rect& rect, bool withHeader);
  static void DrawTitle(const wf::imgui::Rect& rect, std::string_view text);

  // --- one window ---

  UIWindow(const wf::imgui::Rect& rect, int windowId, WindowFunction windowCallback);
  ~UIWindow();
  UIWindow(const UIWindow&) = delete;
  UIWindow& operator=(const UIWindow&) = delete;

  void Draw();
  void OnCallback(int windowId);

  bool ShowWindow() const { return mShowWindow; }
  void SetShowWindow(bool value);
  bool IsShown() const { return mShowWindow; }
  void Show() { SetShowWindow(true); }
  void Hide() { SetShowWindow(false); }
  bool AutoDraw() const { return mAutoDraw; }
  void SetAutoDraw(bool value) { mAutoDraw = value; }
  const wf::imgui::Rect& WindowRect() const { return mWindowRect; }
  void SetWindowRect(const wf::imgui::Rect& rect) { mWindowRect = rect; }
  void SetPosition(glm::vec2 pos);
  void SetSize(glm::vec2 size);
  // Makes the window anchored for good.
  void SetAnchor(Anchor anch);
  bool Anchored() const { return mAnchored; }
  Anchor GetAnchor() const { return mAnchor; }
  const std::string& Title() const { return mTitle; }
  void SetTitle(std::string text);  // a title bar exactly when the text is not empty
  bool Background() const { return mWithBackground; }
  void SetBackground(bool value) { mWithBackground = value; }
  bool Draggable() const { return mDraggable; }
  void SetDraggable(bool value) { mDraggable = value; }
  bool IsMouseOver() const { return mIsMouseOver; }
  bool UseFadeAnimation() const { return mUseFadeAnimation; }
  void SetUseFadeAnimation(bool value);
  void SetFadeDuration(float v) { FadeDuration = v; }
  const OnWindowOpen& OnOpen() const { return mOpenCallback; }
  void SetOnOpen(OnWindowOpen callback) { mOpenCallback = std::move(callback); }
  const OnWindowClose& OnClose() const { return mCloseCallback; }
  void SetOnClose(OnWindowClose callback) { mCloseCallback = std::move(callback); }

  float WindowAlpha = 0;
  bool mIsMouseOver = false;
  int WindowId;
  float FadeDuration = 0.5f;
  FadeMethods animationCurrentMethod = FadeMethods::None;
  const wf::imgui::Rect& CurrentRect() const { return mCurrentRect; }

 private:
  // One fade: a step per frame, as the routine host runs it.
  class Fade;

  bool mShowWindow = false;
  bool mShowWindowInternal = false;
  OnWindowOpen mOpenCallback;
  OnWindowClose mCloseCallback;
  bool mAutoDraw = true;
  wf::imgui::Rect mCurrentRect;
  wf::imgui::Rect mWindowRect;
  bool mAnchored = false;
  Anchor mAnchor = Anchor::TopLeft;
  WindowFunction callback;
  std::string mTitle;
  bool mWithHeader = false;
  bool mWithBackground = true;
  bool mDraggable = false;
  float mOriginalAlpha = 1;
  bool mUseFadeAnimation = true;
  std::shared_ptr<UICoroutine> mFadeCoroutine;
};

}  // namespace game
