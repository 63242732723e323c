// The runner does not start a device whose registry could only live in memory: the image's
// registry file, or the temporary file of its rewrites, is there but is no regular file the
// device can read. It says why and leaves the thing as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "runner_fixture.h"

namespace unsafe_registry_test {

namespace fs = std::filesystem;

class UnsafeRegistryTest : public RunnerTest {
 protected:
  fs::path File() const { return image() / "registry.reg"; }
  fs::path Elsewhere() const { return folder() / "elsewhere.reg"; }

  // The message the session refused to start with, or "" when it started.
  std::string StartRefusal() {
    try {
      Start();
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(UnsafeRegistryTest, TheSessionDoesNotStartAndSaysWhy) {
  const struct {
    const char* name;
    std::function<void(const fs::path& image, const fs::path& elsewhere)> make;
    std::string what;  // the path and reason the refusal names
  } kinds[] = {
      {"the file is a link to a file elsewhere",
       [](const fs::path& image, const fs::path& elsewhere) {
         std::ofstream(elsewhere) << "REGEDIT4\n";
         fs::create_symlink(elsewhere, image / "registry.reg");
       },
       "registry.reg is a symbolic link"},
      {"the file is a folder",
       [](const fs::path& image, const fs::path&) { fs::create_directory(image / "registry.reg"); },
       "registry.reg is a folder"},
      {"the file is a FIFO",
       [](const fs::path& image, const fs::path&) {
         ASSERT_EQ(0, mkfifo((image / "registry.reg").c_str(), 0644));
       },
       "registry.reg is a FIFO"},
      {"the temporary file is a folder",
       [](const fs::path& image, const fs::path&) {
         fs::create_directory(image / "registry.reg.tmp");
       },
       "registry.reg.tmp is a folder"},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    kind.make(image(), Elsewhere());
    std::string refusal = StartRefusal();
    EXPECT_NE(std::string::npos, refusal.find(image().string() + "/" + kind.what)) << refusal;
    EXPECT_FALSE(fs::exists(image() / "root")) << "nothing ran, not even the first boot";
    fs::remove_all(File());
    fs::remove_all(image() / "registry.reg.tmp");
  }
  EXPECT_EQ("", StartRefusal()) << "with the thing gone, the device starts";
}

// The built runner exits with 1 and one line; a FIFO no longer holds it up before any output.
TEST_F(UnsafeRegistryTest, TheRunnerExitsWithOneAndTheReason) {
  fs::path runner = fs::read_symlink("/proc/self/exe").parent_path() / "pocketpc";
  ASSERT_TRUE(fs::exists(runner)) << "build the pocketpc target first";
  ASSERT_EQ(0, mkfifo(File().c_str(), 0644));
  fs::path err = folder() / "stderr.txt";
  std::string command = "timeout 60 '" + runner.string() + "' --headless --image '" +
                        image().string() + "' 2>'" + err.string() + "' >/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(1, WEXITSTATUS(status));
  std::string said = ReadText(err);
  EXPECT_EQ(0u, said.find("pocketpc: " + File().string() + " is a FIFO")) << said;
  EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
  struct stat info;
  EXPECT_TRUE(lstat(File().c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
}

}  // namespace unsafe_registry_test
