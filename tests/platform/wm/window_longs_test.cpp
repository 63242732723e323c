// A window's extra bytes as GetWindowLongW and GetWindowLongPtrW see them: byte offsets into the
// class's cbWndExtra bytes, a value that does not lie wholly inside them refused.
#include <gtest/gtest.h>

#include "plain_windows_fixture.h"
#include "support/refusal_table.h"

namespace {

class WindowLongsTest : public PlainWindowsTest {
 protected:
  void SetUp() override {
    PlainWindowsTest::SetUp();
    wm::WindowClass roomy;
    roomy.name = u"Roomy";
    roomy.proc = DefWindowProcW;
    roomy.window_extra = 12;
    wm().RegisterClass(roomy, 0);
  }

  // A window of the class with 12 extra bytes.
  HWND MakeRoomy() {
    wm::CreateParams params;
    params.class_name = u"Roomy";
    params.width = params.height = 100;
    return wm().Create(params, 1);
  }
};

TEST_F(WindowLongsTest, ExtraBytesAreAddressedByByteOffset) {
  HWND window = MakeRoomy();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(window, 4), 0) << "they start cleared";
  EXPECT_EQ(SetWindowLongPtrW(window, 0, 0x1122334455667788), 0);
  // The pointer-sized value is two LONGs, its low half first; a LONG may lie at any offset.
  EXPECT_EQ(GetWindowLongW(window, 0), 0x55667788);
  EXPECT_EQ(GetWindowLongW(window, 4), 0x11223344);
  EXPECT_EQ(GetWindowLongW(window, 2), 0x33445566);
  EXPECT_EQ(SetWindowLongW(window, 8, -5), 0);
  EXPECT_EQ(SetWindowLongW(window, 8, -6), -5) << "the old value comes back";
  EXPECT_EQ(GetWindowLongPtrW(window, 4), static_cast<LONG_PTR>(0xFFFFFFFA11223344));
}

TEST_F(WindowLongsTest, AValueThatDoesNotFitTheExtraBytesIsRefused) {
  HWND roomy = MakeRoomy();
  HWND plain = Make(1);
  ASSERT_NE(roomy, nullptr);
  ASSERT_NE(plain, nullptr);
  ExpectRefusals({
      {REFUSED(GetWindowLongPtrW(roomy, 5)), 0, ERROR_INVALID_INDEX},  // bytes 5 to 12 of 12
      {REFUSED(GetWindowLongW(roomy, 9)), 0, ERROR_INVALID_INDEX},
      {REFUSED(GetWindowLongW(roomy, 12)), 0, ERROR_INVALID_INDEX},
      {REFUSED(SetWindowLongPtrW(roomy, 8, -1)), 0, ERROR_INVALID_INDEX},
      {REFUSED(SetWindowLongW(roomy, 10, -1)), 0, ERROR_INVALID_INDEX},
      {REFUSED(GetWindowLongW(plain, 0)), 0, ERROR_INVALID_INDEX},         // a class without any
      {REFUSED(SetWindowLongPtrW(plain, -7, 1)), 0, ERROR_INVALID_INDEX},  // names no value
  });
  EXPECT_EQ(GetWindowLongW(roomy, 8), 0) << "a refused write changes no byte";
}

}  // namespace
