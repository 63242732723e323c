// Where a script's screenshot or state dump goes: a regular file or nothing is written over
// (through a part file renamed over it); anything else there, or at the part file, is refused
// and left as it was, and so is whatever a link names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "runner_fixture.h"

namespace {

namespace fs = std::filesystem;

class OutputFilesTest : public RunnerTest {
 public:  // for the table's preparations
  fs::path Out() const { return folder() / "out"; }
  fs::path Part() const { return folder() / "out.part"; }
  fs::path Victim() const { return folder() / "victim.txt"; }
  void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  // A pipe at out with a reader, so that a writer that opens it is not kept waiting.
  void MakePipe() {
    ASSERT_EQ(mkfifo(Out().c_str(), 0600), 0);
    pipe_reader_ = open(Out().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(pipe_reader_, 0);
  }
  void ClosePipe() {
    if (pipe_reader_ >= 0) close(pipe_reader_);
    pipe_reader_ = -1;
  }
  void TearDown() override {
    ClosePipe();
    RunnerTest::TearDown();
  }

 private:
  int pipe_reader_ = -1;
};

TEST_F(OutputFilesTest, ScreenshotAndStateWriteOnlyOverARegularFileOrANewOne) {
  const struct {
    const char* what;
    std::function<void(OutputFilesTest&)> prepare;
    std::string refusal;  // empty: written
    fs::file_type left;   // what lies at out afterwards
  } cases[] = {
      {"nothing", [](OutputFilesTest&) {}, "", fs::file_type::regular},
      {"a regular file", [](OutputFilesTest& t) { t.Write(t.Out(), "old"); }, "",
       fs::file_type::regular},
      {"a stale regular part file", [](OutputFilesTest& t) { t.Write(t.Part(), "old"); }, "",
       fs::file_type::regular},
      {"a link to a regular file",
       [](OutputFilesTest& t) { fs::create_symlink(t.Victim(), t.Out()); }, "not a regular file",
       fs::file_type::symlink},
      {"a dangling link", [](OutputFilesTest& t) { fs::create_symlink("gone", t.Out()); },
       "not a regular file", fs::file_type::symlink},
      {"a folder", [](OutputFilesTest& t) { fs::create_directory(t.Out()); }, "not a regular file",
       fs::file_type::directory},
      {"a pipe", [](OutputFilesTest& t) { t.MakePipe(); }, "not a regular file",
       fs::file_type::fifo},
      {"a part file linking to a regular file",
       [](OutputFilesTest& t) { fs::create_symlink(t.Victim(), t.Part()); },
       "out.part: not a regular file", fs::file_type::not_found},
  };
  Start();
  for (const char* command : {"screenshot", "state"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(command) + " over " + c.what);
      fs::remove_all(Out());
      fs::remove_all(Part());
      Write(Victim(), "victim");
      c.prepare(*this);
      std::optional<pocketpc::ScriptError> error =
          Run(std::string(command) + " \"" + Out().string() + "\"");
      if (c.refusal.empty()) {
        EXPECT_FALSE(error) << error->reason;
        EXPECT_GT(fs::file_size(Out()), 8u);
        EXPECT_FALSE(fs::exists(fs::symlink_status(Part())));
      } else {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->reason, "cannot write " + Out().string() + ": " + c.refusal);
      }
      EXPECT_EQ(fs::symlink_status(Out()).type(), c.left);
      EXPECT_EQ(ReadText(Victim()), "victim");
      ClosePipe();
    }
  }
}

}  // namespace
