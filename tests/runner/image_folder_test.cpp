#include <gtest/gtest.h>

#include <fstream>

#include "pocketpc/image_folder.h"
#include "support/temp_folder.h"

namespace pocketpc {
namespace {

namespace fs = std::filesystem;

TEST(ImageFolder, DefaultFollowsTheDataHomeConvention) {
  EXPECT_EQ(DefaultImageFolder("/data", "/home/u"), fs::path("/data/velloran/image"));
  // Unset, empty or relative XDG_DATA_HOME falls back to the home folder.
  EXPECT_EQ(DefaultImageFolder(nullptr, "/home/u"),
            fs::path("/home/u/.local/share/velloran/image"));
  EXPECT_EQ(DefaultImageFolder("", "/home/u"), fs::path("/home/u/.local/share/velloran/image"));
  EXPECT_EQ(DefaultImageFolder("rel", "/home/u"), fs::path("/home/u/.local/share/velloran/image"));
  EXPECT_THROW(DefaultImageFolder(nullptr, nullptr), std::runtime_error);
  EXPECT_THROW(DefaultImageFolder(nullptr, "relative"), std::runtime_error);
}

class ImageFolderFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = NewTempFolder("image-test"); }
  void TearDown() override { RemoveTempFolder(folder_); }
  void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
  fs::path folder_;
};

TEST_F(ImageFolderFiles, IsMadeWhenMissingAndKeptOtherwise) {
  PrepareImageFolder(folder_ / "a" / "b", false);
  EXPECT_TRUE(fs::is_directory(folder_ / "a" / "b"));
  Touch(folder_ / "root" / "Windows" / "x.exe");
  Touch(folder_ / "registry.reg");
  PrepareImageFolder(folder_, false);
  EXPECT_TRUE(fs::exists(folder_ / "root" / "Windows" / "x.exe"));
  EXPECT_TRUE(fs::exists(folder_ / "registry.reg"));
}

TEST_F(ImageFolderFiles, FreshRemovesTheDeviceButNothingElse) {
  Touch(folder_ / "root" / "Windows" / "x.exe");
  Touch(folder_ / "registry.reg");
  Touch(folder_ / "registry.reg.tmp");
  Touch(folder_ / "notes.txt");
  PrepareImageFolder(folder_, true);
  EXPECT_FALSE(fs::exists(folder_ / "root"));
  EXPECT_FALSE(fs::exists(folder_ / "registry.reg"));
  EXPECT_FALSE(fs::exists(folder_ / "registry.reg.tmp"));
  EXPECT_TRUE(fs::exists(folder_ / "notes.txt"));
}

}  // namespace
}  // namespace pocketpc
