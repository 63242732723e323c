// A native program's file icons come from its compiled resources: the first icon group in the
// order a program file's resource directory lists them, at the size asked for.
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "kernel/program.h"
#include "kernel/text.h"
#include "platform/resource_loader/res_builder.h"
#include "shell_fixture.h"
#include "storage/filesystem.h"

namespace {

using restest::ResBuilder;
using shelltest::ShellTest;

// Builds native programs' resource blobs with ResBuilder, registers each with the kernel, and
// writes a program file that only names it; the icons that SHGetFileInfo and ExtractIconExW give
// for those files or a shortcut are then compared pixel by pixel with what LoadIconW and
// LoadImageW give for the same bytes. The constants are the resource type numbers the blobs use.
// The tests cover the ordering of icon groups, programs that have no usable icon, and a program
// file rewritten to name another program. LiveIcons before and after each step shows that no icon
// object is leaked.
constexpr uint16_t kIconType = 3, kGroupIconType = 14, kBitmapType = 2;
constexpr uint16_t kAppIcon = 110;  // IDI_APP, the first icon group of Velloran's resources

// A size x size icon image of one opaque colour: a 32-bit DIB of doubled height, then a clear
// AND mask.
std::vector<uint8_t> SolidIconImage(int size, uint32_t rgb) {
  std::vector<uint8_t> out;
  // 40 is the size of a BITMAPINFOHEADER, and the height is doubled because an icon DIB stacks the
  // colour image and the AND mask.
  ResBuilder::Put32(out, 40);
  ResBuilder::Put32(out, static_cast<uint32_t>(size));
  ResBuilder::Put32(out, static_cast<uint32_t>(2 * size));
  ResBuilder::Put16(out, 1);
  ResBuilder::Put16(out, 32);
  // Six zero fields: compression, image size, both resolutions, colours used and colours
  // important.
  for (int i = 0; i < 6; ++i) ResBuilder::Put32(out, 0);
  // Alpha is forced to 0xFF, so a pixel later reads back as 0xFF000000 | rgb, which is what the
  // tests compare against.
  for (int i = 0; i < size * size; ++i) ResBuilder::Put32(out, 0xFF000000u | rgb);
  // The AND mask is one bit per pixel with rows padded to 4 bytes, all zero; for size 32 that is
  // (32+31)/32*4 = 4 bytes times 32 rows = 128 bytes, for 4264 bytes in all.
  out.resize(out.size() + static_cast<size_t>(size) * ((size + 31) / 32 * 4), 0);
  return out;
}

// A group directory of one image of that size.
std::vector<uint8_t> OneImageGroup(int size, uint16_t icon_id) {
  std::vector<uint8_t> out;
  // The three 16-bit header words of an icon group directory.
  for (uint32_t v : {0u, 1u, 1u}) ResBuilder::Put16(out, v);  // reserved, icon type, count
  out.push_back(static_cast<uint8_t>(size));
  out.push_back(static_cast<uint8_t>(size));
  out.push_back(0);  // colour count
  // The entry's reserved byte.
  out.push_back(0);
  ResBuilder::Put16(out, 1);   // planes
  ResBuilder::Put16(out, 32);  // bits
  // The entry's byte count must match the image AddSolidIcon stores; the colour does not change
  // the size, so a throwaway image of colour 0 gives the right count.
  ResBuilder::Put32(out, static_cast<uint32_t>(SolidIconImage(size, 0).size()));
  // This id links the entry to an RT_ICON resource; broken_group below points it at 9, which no
  // image has.
  ResBuilder::Put16(out, icon_id);
  return out;
}

// An icon group named `name` holding one 32 x 32 image of colour rgb in RT_ICON `icon_id`.
void AddSolidIcon(ResBuilder& res, const restest::Id& name, uint16_t icon_id, uint32_t rgb) {
  res.Add(kIconType, icon_id, SolidIconImage(32, rgb));
  res.Add(kGroupIconType, name, OneImageGroup(32, icon_id));
}

class ProgramIconsTest : public ShellTest {
 protected:
  // The shortcut's target quotes the program path and adds an argument, so the tests that read
  // icons through Own.lnk also need the shell to separate the path from the rest.
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(CreateDirectoryW(u"\\Program Files\\Own", nullptr));
    InstallNative("own", velloran_, u"\\Program Files\\Own\\own.exe");
    WCHAR shortcut[] = u"\\Windows\\Own.lnk";
    WCHAR target[] = u"\"\\Program Files\\Own\\own.exe\" -quiet";
    ASSERT_TRUE(SHCreateShortcut(shortcut, target));
  }

  // Registers a native program with those resources and writes a program file naming it.
  void InstallNative(const std::string& name, const std::vector<uint8_t>& resources,
                     const std::u16string& path) {
    // An empty list registers a null resource pointer rather than a pointer to zero bytes; the
    // "no_resources" case depends on this.
    kernel().RegisterNativeProgram({.name = name,
                                    .entry = nullptr,
                                    .resources = resources.empty() ? nullptr : resources.data(),
                                    .resources_size = resources.size()});
    WriteNativeFile(name, path);
  }

  // The ASSERT stops only this helper on failure, not the test that called it.
  void WriteNativeFile(const std::string& name, const std::u16string& path) {
    kernel::ProgramDescription program;
    program.kind = kernel::ProgramDescription::Kind::Native;
    program.native = name;
    ASSERT_TRUE(device().files().WriteFile(path, kernel::FormatProgramDescription(program)));
  }

  // The module points at the fixture's own bytes, without copying them, so LoadIconW reads exactly
  // the resources the shell reads for own.exe; velloran_ lives as long as the fixture.
  HMODULE VelloranModule() {
    auto module = std::make_unique<kernel::Module>();
    module->name = u"\\Windows\\velloran-resources.dll";
    module->resources = velloran_.data();
    module->resources_size = velloran_.size();
    return kernel::FromValue<HMODULE>(kernel().handles().Add(std::move(module)));
  }

  const gdi::Icon* IconOf(HICON icon) {
    return kernel().handles().Get<gdi::Icon>(kernel::ToValue(icon));
  }

  // The icon's pixels, or an empty list for no icon.
  std::vector<uint32_t> PixelsOf(HICON icon) {
    const gdi::Icon* object = IconOf(icon);
    // A handle that is no live icon, null included, yields an empty list, so a comparison fails
    // without crashing.
    return object ? object->pixels() : std::vector<uint32_t>();
  }

  // SHGetFileInfo's return value is ignored; because info starts zeroed, hIcon stays null when no
  // icon is given.
  HICON FileInfoIcon(const char16_t* path, UINT size_flag) {
    SHFILEINFO info{};
    SHGetFileInfo(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info), SHGFI_ICON | size_flag);
    return info.hIcon;
  }

  size_t LiveIcons() { return device().gdi().LiveIcons(); }

  const std::vector<uint8_t> velloran_ = restest::VelloranRes();
};

// The expected pixels come from loading the same group directly, at the large and small system
// sizes.
TEST_F(ProgramIconsTest, NativeProgramAndItsShortcutShowItsFirstIconAtBothSizes) {
  HMODULE module = VelloranModule();
  const int large_size = GetSystemMetrics(SM_CXICON), small_size = GetSystemMetrics(SM_CXSMICON);
  HICON loaded_large = LoadIconW(module, MAKEINTRESOURCE(kAppIcon));
  HICON loaded_small = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCE(kAppIcon), IMAGE_ICON,
                                                     small_size, small_size, LR_DEFAULTCOLOR));
  const std::vector<uint32_t> want_large = PixelsOf(loaded_large);
  const std::vector<uint32_t> want_small = PixelsOf(loaded_small);
  // The sizes prove that the loader scaled each icon to the system metric asked for.
  ASSERT_EQ(want_large.size(), static_cast<size_t>(large_size * large_size));
  ASSERT_EQ(want_small.size(), static_cast<size_t>(small_size * small_size));
  DestroyIcon(loaded_large);
  DestroyIcon(loaded_small);
  // Taken after the reference icons are destroyed, so only the shell's handles are counted from
  // here on.
  const size_t before = LiveIcons();

  for (const char16_t* path : {u"\\Program Files\\Own\\own.exe", u"\\Windows\\Own.lnk"}) {
    SCOPED_TRACE(kernel::Utf8(path));
    // Twice each: the second comes from what the shell kept, as a handle of its own.
    for (int round = 0; round < 2; ++round) {
      HICON large = FileInfoIcon(path, SHGFI_LARGEICON);
      HICON small = FileInfoIcon(path, SHGFI_SMALLICON);
      EXPECT_EQ(PixelsOf(large), want_large);
      EXPECT_EQ(PixelsOf(small), want_small);
      // Both rounds end at before + 2: whatever the shell keeps between calls is not counted here,
      // and only the two returned handles are.
      EXPECT_EQ(LiveIcons(), before + 2);
      DestroyIcon(large);
      DestroyIcon(small);
    }
  }

  HICON large = nullptr, small = nullptr;
  // Index 0 with a count of 1 returns how many icons were extracted into each array, here one
  // pair.
  ASSERT_EQ(ExtractIconExW(u"\\Program Files\\Own\\own.exe", 0, &large, &small, 1), 1u);
  EXPECT_EQ(PixelsOf(large), want_large);
  EXPECT_EQ(PixelsOf(small), want_small);
  DestroyIcon(large);
  DestroyIcon(small);
  // Back to the baseline, so neither the shell's reuse nor extraction leaked an icon.
  EXPECT_EQ(LiveIcons(), before);
}

// Traced example: for "numbers rise", groups 7 and 3 are written in that order, but index 0 is
// group 3 (green); for the third case, "alpha" sorts before "ZETA" when case is ignored, both come
// before the number 3, which gives blue, red, green.
TEST_F(ProgramIconsTest, FirstIconIsTheFirstGroupInDirectoryOrder) {
  constexpr uint32_t kRed = 0xC03030, kGreen = 0x30C030, kBlue = 0x3030C0;
  const struct {
    const char* what;
    std::vector<std::pair<restest::Id, uint32_t>> groups;  // in the order the file holds them
    std::vector<uint32_t> colours;                         // by icon index
  } cases[] = {
      {"one group", {{uint16_t{5}, kRed}}, {kRed}},
      {"numbers rise", {{uint16_t{7}, kRed}, {uint16_t{3}, kGreen}}, {kGreen, kRed}},
      {"names before numbers, without case",
       {{uint16_t{3}, kGreen}, {u"ZETA", kRed}, {u"alpha", kBlue}},
       {kBlue, kRed, kGreen}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResBuilder res;
    // Image ids start at 100 and are kept apart from the group names under test.
    uint16_t icon_id = 100;
    for (const auto& [name, colour] : c.groups) AddSolidIcon(res, name, icon_id++, colour);
    const std::vector<uint8_t>& bytes = res.bytes();
    // n gives each case its own file and program name, so the registrations of earlier cases do
    // not collide.
    const std::u16string path = u"\\Windows\\ordered" + kernel::Utf16(std::to_string(n)) + u".exe";
    InstallNative("ordered" + std::to_string(n++), bytes, path);

    // Index -1 with null outputs asks only for the number of groups.
    EXPECT_EQ(ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), c.colours.size());
    for (size_t i = 0; i < c.colours.size(); ++i) {
      SCOPED_TRACE(i);
      HICON large = nullptr;
      ASSERT_EQ(ExtractIconExW(path.c_str(), static_cast<int>(i), &large, nullptr, 1), 1u);
      EXPECT_EQ(PixelsOf(large).at(0), 0xFF000000u | c.colours[i]);
      DestroyIcon(large);
    }
    HICON shown = FileInfoIcon(path.c_str(), SHGFI_SMALLICON);
    EXPECT_EQ(PixelsOf(shown).at(0), 0xFF000000u | c.colours[0]);
    DestroyIcon(shown);
    HICON beyond = nullptr;
    // One past the last index extracts nothing and leaves the output null.
    EXPECT_EQ(ExtractIconExW(path.c_str(), static_cast<int>(c.colours.size()), &beyond, nullptr, 1),
              0u);
    EXPECT_EQ(beyond, nullptr);
  }
}

// A program counts as having no icon in five ways: only a bitmap resource, no resources, bytes
// that are no resource file, a group whose image is missing, and a file naming a program that was
// never registered.
TEST_F(ProgramIconsTest, ProgramsWithoutAnIconResourceGiveNone) {
  ResBuilder bitmap_only;
  bitmap_only.Add(kBitmapType, uint16_t{1}, {0, 0, 0, 0});
  ResBuilder broken_group;  // the group names an image the file does not hold
  broken_group.Add(kGroupIconType, uint16_t{1}, OneImageGroup(32, 9));
  const std::vector<uint8_t> not_a_res_file = {1, 2, 3};
  InstallNative("bitmap_only", bitmap_only.bytes(), u"\\Windows\\bitmaps.exe");
  InstallNative("no_resources", {}, u"\\Windows\\bare.exe");
  InstallNative("garbage", not_a_res_file, u"\\Windows\\garbage.exe");
  InstallNative("broken", broken_group.bytes(), u"\\Windows\\broken.exe");
  WriteNativeFile("never_registered", u"\\Windows\\ghost.exe");
  const size_t before = LiveIcons();

  for (const char16_t* path :
       {u"\\Windows\\bitmaps.exe", u"\\Windows\\bare.exe", u"\\Windows\\garbage.exe",
        u"\\Windows\\ghost.exe", u"\\Windows\\broken.exe"}) {
    SCOPED_TRACE(kernel::Utf8(path));
    EXPECT_EQ(FileInfoIcon(path, SHGFI_LARGEICON), nullptr);
    EXPECT_EQ(FileInfoIcon(path, SHGFI_SMALLICON), nullptr);
    HICON large = nullptr, small = nullptr;
    ExtractIconExW(path, 0, &large, &small, 1);
    EXPECT_EQ(large, nullptr);
    EXPECT_EQ(small, nullptr);
  }
  // The count, too, is zero when there is no icon group.
  EXPECT_EQ(ExtractIconExW(u"\\Windows\\bitmaps.exe", -1, nullptr, nullptr, 0), 0u);
  // A failure of this kind must not leave any icon object behind.
  EXPECT_EQ(LiveIcons(), before);
}

TEST_F(ProgramIconsTest, RewrittenProgramFileShowsItsNewProgramsIcon) {
  ResBuilder green;
  AddSolidIcon(green, uint16_t{1}, 1, 0x30C030);
  InstallNative("green", green.bytes(), u"\\Windows\\green.exe");
  const int size = GetSystemMetrics(SM_CXICON);
  // The centre pixel's index; if size were 32, this gives 16*32 + 16 = 528.
  const size_t centre = static_cast<size_t>(size / 2 * size + size / 2);
  HICON before = FileInfoIcon(u"\\Windows\\Own.lnk", SHGFI_LARGEICON);
  // The old icon must not already be green there, or the check after the rewrite would prove
  // nothing.
  ASSERT_NE(PixelsOf(before).at(centre), 0xFF30C030u);
  DestroyIcon(before);

  // The shortcut is untouched; only the program file it points at now names "green", and the shell
  // has to see the change.
  WriteNativeFile("green", u"\\Program Files\\Own\\own.exe");
  HICON after = FileInfoIcon(u"\\Windows\\Own.lnk", SHGFI_LARGEICON);
  EXPECT_EQ(PixelsOf(after).at(centre), 0xFF30C030u);
  DestroyIcon(after);
}

}  // namespace
