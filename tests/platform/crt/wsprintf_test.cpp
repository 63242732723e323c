#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "support/device_fixture.h"

namespace {

std::string Narrow(std::u16string_view text) {
  return std::string(text.begin(), text.end());
}

}  // namespace

// wsprintfW is an entry of the system: it formats on a running device.
class Wsprintf : public DeviceTest {};

TEST_F(Wsprintf, FormatsEachConversion) {
  struct Case {
    std::u16string expected;
    std::function<int(WCHAR*)> format;
  };
  const WCHAR* null_text = nullptr;
  const Case cases[] = {
      {u"Brimwell Velloran",
       [](WCHAR* b) { return wsprintfW(b, u"%s %s", u"Brimwell", u"Velloran"); }},
      {u"LT001", [](WCHAR* b) { return wsprintfW(b, u"%sT%d%02d", u"L", 0, 1); }},
      {u"LT0100", [](WCHAR* b) { return wsprintfW(b, u"%sT%d%02d", u"L", 0, 100); }},
      {u"\\Windows\\calc.exe",
       [](WCHAR* b) { return wsprintfW(b, u"%s\\%s", u"\\Windows", u"calc.exe"); }},
      {u"cplmain.cpl,3,0", [](WCHAR* b) { return wsprintfW(b, u"cplmain.cpl,%d,%d", 3, 0); }},
      {u"-42 42 4294967254", [](WCHAR* b) { return wsprintfW(b, u"%d %i %u", -42, 42, -42); }},
      {u"-2147483648", [](WCHAR* b) { return wsprintfW(b, u"%d", INT32_MIN); }},
      {u"ff FF 0xff 0", [](WCHAR* b) { return wsprintfW(b, u"%x %X %#x %#x", 255, 255, 255, 0); }},
      {u"[   7][7   ][0007][-007]",
       [](WCHAR* b) { return wsprintfW(b, u"[%4d][%-4d][%04d][%04d]", 7, 7, 7, -7); }},
      {u"[  007][007]", [](WCHAR* b) { return wsprintfW(b, u"[%5.3d][%.3d]", 7, 7); }},
      {u"[][0]", [](WCHAR* b) { return wsprintfW(b, u"[%.0d][%d]", 0, 0); }},
      {u"[  ab][ab  ][abc]",
       [](WCHAR* b) { return wsprintfW(b, u"[%4.2s][%-4.2s][%.5s]", u"abc", u"abc", u"abc"); }},
      {u"[x][  y][é]", [](WCHAR* b) { return wsprintfW(b, u"[%c][%3c][%c]", u'x', u'y', u'é'); }},
      {u"100%", [](WCHAR* b) { return wsprintfW(b, u"%d%%", 100); }},
      {u"(null)", [&](WCHAR* b) { return wsprintfW(b, u"%s", null_text); }},
      {u"narrow wide", [](WCHAR* b) { return wsprintfW(b, u"%hs %ls", "narrow", u"wide"); }},
      {u"65535 -1 42", [](WCHAR* b) { return wsprintfW(b, u"%hu %hd %ld", 0xFFFFF, 0xFFFF, 42); }},
      {u"q", [](WCHAR* b) { return wsprintfW(b, u"%q"); }},
      {u"end", [](WCHAR* b) { return wsprintfW(b, u"end%"); }},
      {u"Grüße 🙂", [](WCHAR* b) { return wsprintfW(b, u"%s", u"Grüße 🙂"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.expected));
    WCHAR buffer[64];
    int length = c.format(buffer);
    EXPECT_EQ(c.expected, std::u16string(buffer));
    EXPECT_EQ(static_cast<int>(c.expected.size()), length);
  }
}

TEST_F(Wsprintf, WritesAtMost1024UnitsWhateverTheText) {
  std::u16string text(3000, u'a');
  std::vector<WCHAR> buffer(1100, u'#');
  EXPECT_EQ(1023, wsprintfW(buffer.data(), u"%s%s", text.c_str(), u"tail"));
  EXPECT_EQ(std::u16string(1023, u'a'), std::u16string(buffer.data()));
  EXPECT_EQ(u'#', buffer[1024]);

  std::fill(buffer.begin(), buffer.end(), u'#');
  EXPECT_EQ(1023, wsprintfW(buffer.data(), u"%2000d", 5));
  EXPECT_EQ(0, buffer[1023]);
  EXPECT_EQ(u'#', buffer[1024]);
}

TEST(Snwprintf, StaysInsideItsCountAndSaysWhenTheTextWasCut) {
  struct Case {
    size_t count;
    int result;
    std::u16string written;  // the buffer's first count units
  };
  const Case cases[] = {
      {10, 9, std::u16string(u"12. Games\0", 10)},  // fits with its terminator
      {9, 9, u"12. Games"},                         // fits exactly: no terminator, as on a device
      {4, -1, std::u16string(u"12.\0", 4)},         // cut: ends in a terminator all the same
      {1, -1, std::u16string(u"\0", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    WCHAR buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(c.result, _snwprintf(buffer, c.count, u"%d. %s", 12, u"Games"));
    EXPECT_EQ(c.written, std::u16string(buffer, c.count));
    EXPECT_EQ(u'#', buffer[c.count]) << "nothing past count";
  }
  WCHAR untouched = u'#';
  EXPECT_EQ(-1, _snwprintf(&untouched, 0, u"%d", 1));
  EXPECT_EQ(u'#', untouched);
}
