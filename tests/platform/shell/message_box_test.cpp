// MessageBoxW: modal for the caller until a button answers it; the owner is disabled
// meanwhile; every box is kept with its answer.
#include "gdi/gdi.h"
#include "shell_fixture.h"

namespace {

using shelltest::Received;
using shelltest::ShellTest;

class MessageBoxTest : public ShellTest {
 protected:
  // Starts a process whose window asks MessageBoxW(owned by it, "Turn off?", "Velloran",
  // type) once and keeps the answer.
  void Ask(UINT type) {
    returned_ = false;
    window_ = StartWindowProcess(&received_, [this, type](HWND window) {
      answer_ = MessageBoxW(window, u"Turn off?", u"Velloran", type);
      owner_enabled_after_ = IsWindowEnabledNow(window);
      returned_ = true;
    });
  }
  static bool IsWindowEnabledNow(HWND window) {
    return device::Device::Current().wm().Get(window)->enabled;
  }
  shell::OpenBox* Box() {
    return shell().open_boxes().empty() ? nullptr : shell().open_boxes().back();
  }

  Received received_;
  HWND window_ = nullptr;
  int answer_ = -1;
  bool returned_ = false;
  bool owner_enabled_after_ = false;
};

TEST_F(MessageBoxTest, EachTypeShowsItsButtonsAndReturnsTheOneTapped) {
  const struct {
    UINT type;
    std::vector<int> buttons;
  } cases[] = {
      {MB_OK, {IDOK}},
      {MB_OKCANCEL, {IDOK, IDCANCEL}},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}},
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, {IDRETRY, IDCANCEL}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Ask(c.type);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->buttons, c.buttons);
    EXPECT_FALSE(returned_);
    // Tap the last button where the box draws it.
    RECT r = Box()->button_rects.back();
    input().Tap(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    kernel().Settle();
    EXPECT_TRUE(returned_);
    EXPECT_EQ(answer_, c.buttons.back());
  }
}

TEST_F(MessageBoxTest, TheOwnerIsDisabledWhileItIsOpen) {
  Ask(MB_YESNO);
  EXPECT_FALSE(IsWindowEnabledNow(window_));
  EXPECT_TRUE(input().AnswerMessageBox(IDNO));
  kernel().Settle();
  EXPECT_EQ(answer_, IDNO);
  EXPECT_TRUE(owner_enabled_after_);
}

TEST_F(MessageBoxTest, OnlyItsOwnButtonsAnswerIt) {
  Ask(MB_OKCANCEL);
  EXPECT_FALSE(input().AnswerMessageBox(IDYES));
  // A tap elsewhere is swallowed: the box stays and nothing behind it hears of the tap.
  input().Tap(POINT{5, 280});  // the owner's corner, below the box
  kernel().Settle();
  EXPECT_FALSE(returned_);
  EXPECT_TRUE(received_.Of(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(input().AnswerMessageBox(IDCANCEL));
  kernel().Settle();
  EXPECT_EQ(answer_, IDCANCEL);
  EXPECT_FALSE(input().AnswerMessageBox(IDOK));  // no box open
}

TEST_F(MessageBoxTest, EveryBoxIsKeptWithTextCaptionStyleAndAnswer) {
  Ask(MB_YESNO | MB_ICONQUESTION);
  nlohmann::json boxes = shell().DumpMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "Turn off?");
  EXPECT_EQ(boxes[0]["caption"], "Velloran");
  EXPECT_EQ(boxes[0]["style"], MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(boxes[0]["answer"].is_null());
  input().AnswerMessageBox(IDYES);
  kernel().Settle();
  EXPECT_EQ(shell().DumpMessageBoxes()[0]["answer"], IDYES);
}

TEST_F(MessageBoxTest, TheBoxIsATopmostWindowInTheMiddleThatGoesWhenAnswered) {
  Ask(MB_OK | MB_ICONINFORMATION);
  HWND window = Box()->window;
  wm::Window* w = wm().Get(window);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->ex_style & WS_EX_TOPMOST);
  EXPECT_TRUE(w->visible());
  EXPECT_EQ(w->rect.left + w->rect.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_NE(Box()->icon, nullptr);
  size_t icons = device().gdi().LiveIcons();
  input().AnswerMessageBox(IDOK);
  kernel().Settle();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(device().gdi().LiveIcons(), icons - 1);  // its symbol went with it
}

TEST_F(MessageBoxTest, BadRequestsFailAndTheDriverCannotAnswer) {
  EXPECT_EQ(MessageBoxW(nullptr, u"x", u"y", 9), 0);  // no such type
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(uintptr_t{0x1000}), u"x", u"y", MB_OK), 0);
  EXPECT_TRUE(shell().DumpMessageBoxes().empty());
  // On the driver's thread nobody can tap a button: the box closes unanswered.
  EXPECT_EQ(MessageBoxW(nullptr, u"Driver", nullptr, MB_OK), 0);
  nlohmann::json boxes = shell().DumpMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["caption"], "Error");  // the caption a box without one gets
  EXPECT_EQ(boxes[0]["answer"], 0);
  EXPECT_TRUE(shell().open_boxes().empty());
}

}  // namespace
