// Something at the registry file's name that the device cannot own (a symbolic link, a folder, a
// FIFO, a file it may not read) is never read, written over, replaced or removed: the registry
// says so and lives in memory only. A stale temporary file is removed when it is a plain file,
// and refused, with a word, when it is anything else.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "registry_fixture.h"

namespace unsafe_file_test {

namespace fs = std::filesystem;

const std::string kOtherRegistry =
    "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Elsewhere]\n\"kept\"=dword:00000001\n";

// What is at a path, told without following a link: its kind, where a link points and what a
// file or a link's target holds.
std::string Describe(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path, ec);
  std::string text = std::to_string(static_cast<int>(status.type())) + " " +
                     std::to_string(static_cast<int>(status.permissions()));
  if (fs::is_symlink(status)) text += " -> " + fs::read_symlink(path, ec).string();
  if (fs::is_regular_file(fs::status(path, ec)) && !fs::is_fifo(status))
    text += " holding " + storage::ReadHostFile(fs::canonical(path, ec)).value_or("(unreadable)");
  return text;
}

class UnsafeFileTest : public RegistryTest {
 protected:
  fs::path image() const { return file().parent_path(); }
  fs::path other() const {
    return image().parent_path() / (image().filename().string() + ".other");
  }
  void TearDown() override {
    fs::remove(other());
    RegistryTest::TearDown();
  }

  // The device boots with the thing made at the registry file's name: it says so in one line,
  // keeps changes in memory, and leaves the thing as it was.
  void ExpectLeftAlone(const std::string& reason) {
    const std::string before = Describe(file());
    testing::internal::CaptureStderr();
    Restart();
    HKEY key = Create(u"Settings");
    EXPECT_EQ(ERROR_SUCCESS, SetDword(key, u"Flags", 7)) << "the registry works in memory";
    EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(key));
    RegCloseKey(key);
    Restart();
    std::string said = testing::internal::GetCapturedStderr();
    std::string line = "registry: " + file().string() + " " + reason + ";";
    EXPECT_EQ(0u, said.find(line)) << said;
    EXPECT_NE(std::string::npos, said.find("no change is saved")) << said;
    EXPECT_EQ(2, std::count(said.begin(), said.end(), '\n')) << "one line at each boot: " << said;
    EXPECT_EQ(before, Describe(file()));
    EXPECT_TRUE(Contents().size() == 4u) << "nothing was read from it";
    EXPECT_EQ(file().string() + " " + reason, reg::UnsafeRegistryFile(image()));
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(image()))
      if (entry.path().filename() != "registry.reg" && entry.path().filename() != "root")
        left.push_back(entry.path());
    EXPECT_TRUE(left.empty()) << "no temporary file, no copy: " << left.front();
  }
};

TEST_F(UnsafeFileTest, ARegistryFileTheDeviceCannotOwnIsLeftAloneAndSaidSo) {
  const struct {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& other)> make;
    const char* reason;
  } kinds[] = {
      {"a link to a registry file elsewhere",
       [](const fs::path& file, const fs::path& other) {
         ASSERT_TRUE(storage::WriteHostFile(other, kOtherRegistry));
         fs::create_symlink(other, file);
       },
       "is a symbolic link"},
      {"a link to nothing",
       [](const fs::path& file, const fs::path& other) { fs::create_symlink(other, file); },
       "is a symbolic link"},
      {"a folder",
       [](const fs::path& file, const fs::path&) {
         fs::create_directory(file);
         ASSERT_TRUE(storage::WriteHostFile(file / "inside", "kept"));
       },
       "is a folder"},
      {"a FIFO",
       [](const fs::path& file, const fs::path&) { ASSERT_EQ(0, mkfifo(file.c_str(), 0644)); },
       "is a FIFO"},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    fs::remove_all(file());
    fs::remove(other());
    kind.make(file(), other());
    ExpectLeftAlone(kind.reason);
  }
  fs::remove_all(file());
}

TEST_F(UnsafeFileTest, AFileTheHostWillNotLetItReadIsLeftAloneAndSaidSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file of any mode";
  ASSERT_TRUE(storage::WriteHostFile(file(), kOtherRegistry));
  fs::permissions(file(), fs::perms::none);
  ExpectLeftAlone("cannot be opened: Permission denied");
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
}

// A plain temporary file left by a crash is removed, not written through: here it is a second
// name of a file elsewhere, which keeps its bytes.
TEST_F(UnsafeFileTest, AStaleTemporaryFileIsRemovedBeforeARewrite) {
  fs::path temp = file().string() + ".tmp";
  ASSERT_TRUE(storage::WriteHostFile(other(), kOtherRegistry));
  fs::create_hard_link(other(), temp);
  HKEY key = Create(u"Settings");
  EXPECT_EQ(ERROR_SUCCESS, SetDword(key, u"Flags", 7));
  RegCloseKey(key);
  Restart();
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(kOtherRegistry, storage::ReadHostFile(other()));
  key = Create(u"Settings");
  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"Flags", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(7u, value);
  RegCloseKey(key);
}

// Anything else at the temporary file's name stops every rewrite: one line says why, the
// changes that needed it fail, and the thing stays as it was.
TEST_F(UnsafeFileTest, ATemporaryFileThatIsNoFileStopsRewritesAndIsSaidOnce) {
  fs::path temp = file().string() + ".tmp";
  const struct {
    const char* name;
    std::function<void()> make;
    const char* reason;
  } kinds[] = {
      {"a folder", [&] { fs::create_directory(temp); }, "is a folder"},
      {"a link to a file elsewhere",
       [&] {
         ASSERT_TRUE(storage::WriteHostFile(other(), kOtherRegistry));
         fs::create_symlink(other(), temp);
       },
       "is a symbolic link"},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    fs::remove(file());  // no file yet: the first change writes it whole
    Restart();
    kind.make();
    const std::string before = Describe(temp);
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_CANTWRITE, RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Settings", 0, nullptr, 0, 0,
                                               nullptr, &key, nullptr));
    EXPECT_EQ(ERROR_CANTWRITE, RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Other", 0, nullptr, 0, 0,
                                               nullptr, &key, nullptr));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
    EXPECT_NE(std::string::npos, said.find(temp.string() + " " + kind.reason)) << said;
    EXPECT_EQ(before, Describe(temp));
    EXPECT_EQ(temp.string() + " " + kind.reason, reg::UnsafeRegistryFile(image()));
    fs::remove(temp);
    fs::remove(other());
  }
}

}  // namespace unsafe_file_test
