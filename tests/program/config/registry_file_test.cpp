// A registry file the device did not write itself: the desktop registry editor's UTF-16 export
// of a user's key is read and kept, and a file the device cannot read is kept aside before
// Velloran's first start writes the registry anew.
#include <random>

#include "platform/registry/editor_export.h"
#include "program/program_fixture.h"
#include "registry/registry_file.h"
#include "storage/host_file.h"

namespace program_test {
namespace {

const std::vector<std::u16string> kOwnerKey = {u"SOFTWARE", u"Owner"};

std::string RandomBytes(uint32_t seed, size_t count) {
  std::mt19937 generator(seed);  // a fixed seed: the same bytes on every run
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(generator() & 0xFF);
  return bytes;
}

class RegistryFileTest : public ProgramTest {
 protected:
  // The device stays off until a test has put its registry file in the image.
  void SetUp() override {
    AppKeyTest::SetUp();
    pocketpc::InstallPrograms(device());
  }

  std::filesystem::path RegistryFile() const { return image() / "registry.reg"; }
  std::filesystem::path Copy(int n) const {
    return RegistryFile().string() + ".unread-" + std::to_string(n);
  }
  static std::optional<std::string> Read(const std::filesystem::path& path) {
    return storage::ReadHostFile(path);
  }

  // Boots on this registry file, and starts Velloran and ends it through its own Exit; returns
  // what went to stderr on the way.
  std::string BootAndRunVelloran(const std::string& registry_file) {
    EXPECT_TRUE(storage::WriteHostFile(RegistryFile(), registry_file));
    testing::internal::CaptureStderr();
    Boot();
    RunVelloranOnce();
    return testing::internal::GetCapturedStderr();
  }
  void RunVelloranOnce() {
    DWORD pid = StartVelloran();
    EXPECT_TRUE(Running(pid));
    EXPECT_NE(MainWindow(), nullptr);
    PostClose(1);
    EXPECT_FALSE(Running(pid));
  }

  std::optional<Stored> OwnerValue(std::u16string_view name) {
    reg::KeyTree& tree = device().registry().tree();
    reg::Key* key = tree.Find(*tree.Root(HKEY_LOCAL_MACHINE), kOwnerKey);
    const reg::Value* value = key ? key->FindValue(name) : nullptr;
    if (!value) return std::nullopt;
    return Stored{value->type, value->data};
  }

  std::string KeptAsideLine(int lines_skipped, int copy) const {
    return "registry: " + std::to_string(lines_skipped) + " lines of " + RegistryFile().string() +
           " could not be read; the file as it was is kept in " + Copy(copy).string() + "\n";
  }
};

int LinesSkipped(const std::string& bytes) {
  reg::KeyTree tree;
  return reg::ParseRegistryFile(bytes, tree).lines_skipped;
}

TEST_F(RegistryFileTest, UsersKeyFromTheDesktopEditorOutlivesVelloransFirstStart) {
  std::string exported = Utf16File(
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Owner]\r\n"
      "\"Name\"=\"Jürgen Dörr\"\r\n"
      "\"Since\"=dword:000007e6\r\n\r\n");
  EXPECT_EQ("", BootAndRunVelloran(exported)) << "a file read in full is not kept aside";

  device().registry().Load();
  EXPECT_EQ(OwnerValue(u"Name"), (Stored{REG_SZ, TextBytes(u"Jürgen Dörr")}));
  EXPECT_EQ(OwnerValue(u"Since"), (Stored{REG_DWORD, DwordBytes(2022)}));
  EXPECT_TRUE(StoredValue(u"Settings")) << "Velloran's own values are there too";
  EXPECT_FALSE(std::filesystem::exists(Copy(1)));
}

TEST_F(RegistryFileTest, RandomBytesAreKeptAsideOnceAndNeverOverAnEarlierCopy) {
  const std::string random = RandomBytes(7, 2048);
  std::string said = BootAndRunVelloran(random);
  EXPECT_EQ(KeptAsideLine(LinesSkipped(random), 1), said);
  EXPECT_EQ(Read(Copy(1)), random);
  EXPECT_TRUE(StoredValue(u"Settings"));

  // The registry wrote the file anew: loading it again and writing copies nothing.
  device().registry().Load();
  RunVelloranOnce();
  testing::internal::CaptureStderr();
  PlantText(u"Marker", u"after the second load");
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_FALSE(std::filesystem::exists(Copy(2)));

  // A second unreadable file goes to a copy of its own.
  const std::string other = RandomBytes(8, 1024);
  ASSERT_TRUE(storage::WriteHostFile(RegistryFile(), other));
  device().registry().Load();
  testing::internal::CaptureStderr();
  PlantText(u"Marker", u"after the second unreadable file");
  EXPECT_EQ(KeptAsideLine(LinesSkipped(other), 2), testing::internal::GetCapturedStderr());
  EXPECT_EQ(Read(Copy(1)), random);
  EXPECT_EQ(Read(Copy(2)), other);
}

TEST_F(RegistryFileTest, EmptyFileIsKeptAsideAndTheDeviceBoots) {
  std::string said = BootAndRunVelloran("");
  EXPECT_EQ("registry: " + RegistryFile().string() + " is empty; the file as it was is kept in " +
                Copy(1).string() + "\n",
            said);
  EXPECT_EQ(Read(Copy(1)), "");
  EXPECT_TRUE(StoredValue(u"Settings"));
}

}  // namespace
}  // namespace program_test
