// Host files reached below the image's root, both by one openat2 call a path and by the walk of
// one name at a time that stands in where the kernel has no openat2: a link or a special file put
// anywhere below the root leads nowhere and blocks nothing, and the canary file beside the root
// stays as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "storage/host_walk.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

enum class Opening { Beneath, Walk };

class HostWalkTest : public testing::TestWithParam<Opening> {
 protected:
  void SetUp() override {
    folder_ = NewTempFolder("host-walk");
    fs::create_directories(folder_ / "root" / "Temp" / "Sub");
    fs::create_directories(folder_ / "outside");
    Write(folder_ / "outside" / "canary.txt", "canary");
    Write(Inside("Temp/Sub/inside.txt"), "inside");
    root_.emplace(folder_ / "root");
    if (GetParam() == Opening::Walk) root_->WalkOneNameAtATime();
  }
  void TearDown() override { RemoveTempFolder(folder_); }

  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path Inside(const std::string& relative) const { return folder_ / "root" / relative; }
  std::string Canary() const {
    std::ifstream in(folder_ / "outside" / "canary.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
  std::optional<storage::HostRoot> root_;
};

TEST_P(HostWalkTest, PlainFilesAndFoldersBelowTheRootAreReachedForEveryChange) {
  EXPECT_EQ(storage::ReadFileBelow(*root_, Inside("Temp/Sub/inside.txt")), "inside");
  EXPECT_TRUE(storage::MakeFolderBelow(*root_, Inside("Made")));
  EXPECT_TRUE(storage::WriteFileBelow(*root_, Inside("Made/new.txt"), "new"));
  EXPECT_EQ(storage::ReadFileBelow(*root_, Inside("Made/new.txt")), "new");
  EXPECT_TRUE(storage::RemoveFileBelow(*root_, Inside("Made/new.txt")));
  EXPECT_FALSE(fs::exists(Inside("Made/new.txt")));
  EXPECT_TRUE(storage::WriteFileBelow(*root_, Inside("top.txt"), "top"));
  EXPECT_TRUE(storage::RemoveFileBelow(*root_, Inside("top.txt")));
  for (const fs::path& folder : {folder_ / "root", Inside("Temp/Sub")}) {
    int fd = storage::OpenFolderBelow(*root_, folder);
    EXPECT_GE(fd, 0) << folder;
    if (fd >= 0) ::close(fd);
  }
  EXPECT_EQ(root_->opens_beneath(), GetParam() == Opening::Beneath)
      << "this host's kernel refused openat2: only the walk was tested";
}

TEST_P(HostWalkTest, LinksAndSpecialFilesBelowTheRootLeadNowhere) {
  fs::remove_all(Inside("Temp/Sub"));
  fs::create_directory_symlink(folder_ / "outside", Inside("Temp/Sub"));
  fs::create_symlink(folder_ / "outside" / "canary.txt", Inside("Temp/canary.txt"));
  ASSERT_EQ(::mkfifo(Inside("Temp/pipe").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(Inside("Temp/pipe-folder").c_str(), 0644), 0);
  const char* const paths[] = {"Temp/Sub/canary.txt", "Temp/canary.txt", "Temp/pipe",
                               "Temp/pipe-folder/x.txt", "../outside/canary.txt"};
  for (const char* relative : paths) {
    SCOPED_TRACE(relative);
    const fs::path path = Inside(relative);
    EXPECT_FALSE(storage::ReadFileBelow(*root_, path));
    EXPECT_FALSE(storage::WriteFileBelow(*root_, path, "written"));
  }
  // Through a link, never; a link itself may go (the device never lists one to remove).
  EXPECT_FALSE(storage::RemoveFileBelow(*root_, Inside("Temp/Sub/canary.txt")));
  EXPECT_FALSE(storage::MakeFolderBelow(*root_, Inside("Temp/Sub/made")));
  EXPECT_LT(storage::OpenFolderBelow(*root_, Inside("Temp/Sub")), 0);
  EXPECT_LT(storage::OpenFolderBelow(*root_, Inside("Temp/pipe-folder")), 0);
  EXPECT_EQ(Canary(), "canary");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "outside"), fs::directory_iterator()),
            1);
}

// The root may itself be a link, and the host may put another folder in its place: that one is
// used once the kept descriptor is closed (at boot).
TEST_P(HostWalkTest, TheRootIsOpenedAgainAfterItIsClosed) {
  EXPECT_EQ(storage::ReadFileBelow(*root_, Inside("Temp/Sub/inside.txt")), "inside");
  fs::rename(folder_ / "root", folder_ / "old-root");
  fs::create_directories(folder_ / "new-root" / "Temp" / "Sub");
  Write(folder_ / "new-root" / "Temp" / "Sub" / "inside.txt", "new root");
  fs::create_directory_symlink(folder_ / "new-root", folder_ / "root");
  root_->Close();
  EXPECT_EQ(storage::ReadFileBelow(*root_, Inside("Temp/Sub/inside.txt")), "new root");
}

INSTANTIATE_TEST_SUITE_P(Opening, HostWalkTest, testing::Values(Opening::Beneath, Opening::Walk),
                         [](const testing::TestParamInfo<Opening>& info) {
                           return info.param == Opening::Beneath ? "Openat2" : "Walk";
                         });

}  // namespace
