// One runner at a time on an image folder: a second session on it is refused before it boots,
// and the folder is free again once the first one ends.
#include <gtest/gtest.h>

#include "kernel/kernel.h"
#include "pocketpc/image_folder.h"
#include "pocketpc/image_lock.h"
#include "pocketpc/script.h"
#include "runner_fixture.h"

namespace {

namespace fs = std::filesystem;

class ImageLockTest : public RunnerTest {
 protected:
  // What a second runner on the folder is told, or "" when it may run.
  std::string SecondRunnerRefusal() {
    try {
      pocketpc::Session second(DeviceOptions());
    } catch (const pocketpc::ImageFolderInUse& refused) {
      return refused.what();
    }
    return "";
  }
};

TEST_F(ImageLockTest, ASecondSessionIsRefusedUntilTheFirstEnds) {
  Start();
  EXPECT_NE(SecondRunnerRefusal().find(image().string() + " is in use by another pocketpc"),
            std::string::npos)
      << SecondRunnerRefusal();
  // --fresh does not wipe a folder a running device uses.
  EXPECT_THROW(pocketpc::PrepareImageFolder(image(), true), pocketpc::ImageFolderInUse);
  EXPECT_TRUE(fs::exists(image() / "registry.reg"));
  EXPECT_TRUE(fs::exists(image() / "root"));

  PullBattery();
  EXPECT_EQ(SecondRunnerRefusal(), "");
}

TEST_F(ImageLockTest, TheSessionKeepsTheFolderAcrossASoftReset) {
  pocketpc::Session& session = Start();
  int boots = session.device().kernel().boots();
  ASSERT_FALSE(Run("button reset"));
  ASSERT_GT(session.device().kernel().boots(), boots);
  EXPECT_NE(SecondRunnerRefusal(), "");
}

TEST_F(ImageLockTest, APreparedFolderIsHeldUntilItsLockGoes) {
  {
    pocketpc::ImageLock lock = pocketpc::PrepareImageFolder(image(), false);
    EXPECT_NE(SecondRunnerRefusal(), "");
    // The session that boots on the prepared folder takes its lock over.
    pocketpc::Session session(DeviceOptions(), std::move(lock));
    EXPECT_NE(SecondRunnerRefusal(), "");
  }
  EXPECT_EQ(SecondRunnerRefusal(), "");
}

TEST_F(ImageLockTest, ALinkAsTheLockFileIsNotFollowed) {
  fs::path elsewhere = folder() / "elsewhere";
  fs::remove(image() / pocketpc::kImageLockFile);  // left by the fixture's preparing
  fs::create_symlink(elsewhere, image() / pocketpc::kImageLockFile);
  EXPECT_THROW(pocketpc::ImageLock lock(image()), pocketpc::ImageFolderInUse);
  EXPECT_FALSE(fs::exists(elsewhere));
}

}  // namespace
