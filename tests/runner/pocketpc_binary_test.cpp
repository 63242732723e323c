// The built pocketpc program, run as a person runs it: exit codes, messages, output files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "pocketpc/image_lock.h"
#include "runner_fixture.h"

namespace {

namespace fs = std::filesystem;

// The runner is built next to the test programs.
fs::path PocketPc() {
  // /proc/self/exe links to this test program's own file, so the runner binary is looked for in
  // that file's folder; this needs a system that provides /proc.
  return fs::read_symlink("/proc/self/exe").parent_path() / "pocketpc";
}

// Wraps the path in single quotes so that the shell started by std::system keeps a path with
// spaces as one word.
std::string Quote(const fs::path& path) {
  std::string quoted = "'";
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

// Each test gets RunnerTest's fresh temporary folder with a prepared image. It runs the built
// binary on that image through the shell and captures the binary's two output streams into files
// in the folder.
class PocketPcBinary : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    // If the binary is absent, the test stops here with this message and never starts a shell
    // command that would fail in a less clear way.
    ASSERT_TRUE(fs::exists(PocketPc())) << "build the pocketpc target first";
  }

  // Runs pocketpc with the arguments (already quoted) and an environment prefix; returns its
  // exit code and keeps what it wrote to stderr in err() and to stdout in out(). A run that
  // hangs is ended after kHungSeconds and gives the exit code 124.
  int RunPocketPc(const std::string& args, const std::string& environment = "") {
    // The environment prefix comes right after timeout, so `env -u ...` runs under timeout and the
    // runner runs under env. Each run overwrites stderr.txt and stdout.txt, so err() and out()
    // only show the latest run.
    std::string command = "timeout " + std::to_string(kHungSeconds) + " " + environment + " " +
                          Quote(PocketPc()) + " " + args + " 2>" + Quote(folder() / "stderr.txt") +
                          " >" + Quote(folder() / "stdout.txt");
    int status = std::system(command.c_str());
    // std::system returns a wait status, which WEXITSTATUS decodes. A run ended by a signal gives
    // -1. A run that timeout stops gives 124, because timeout itself exits normally with that
    // code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string err() { return ReadText(folder() / "stderr.txt"); }
  std::string out() { return ReadText(folder() / "stdout.txt"); }
  static constexpr int kHungSeconds = 20;

  // Every call replaces the same script.txt, so a test that writes a second script runs it from
  // the same path.
  fs::path WriteScript(const std::string& text) {
    fs::path script = folder() / "script.txt";
    std::ofstream(script) << text;
    return script;
  }

  // The usual headless arguments: the state dump and the screenshot go to state.json and
  // screen.png in the test folder, next to the image.
  std::string Headless(const fs::path& script) {
    return "--headless --image " + Quote(image()) + " --script " + Quote(script) + " --state " +
           Quote(folder() / "state.json") + " --screenshot " + Quote(folder() / "screen.png");
  }
};

// A two-second script must leave a dump whose clock reads exactly 2000, the main window with its
// class, the tray icon, LED 0 off and a PNG screenshot.
TEST_F(PocketPcBinary, HeadlessScriptWritesStateAndScreenshot) {
  fs::path script = WriteScript("# LED 0 goes off 2000 ms after the start\nwait 2000\n");
  ASSERT_EQ(RunPocketPc(Headless(script)), 0) << err();
  nlohmann::json state = ReadJson(folder() / "state.json");
  EXPECT_EQ(state.at("time_ms"), 2000);
  const nlohmann::json* main = FindWindow(state, "Velloran");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->at("class"), "Brimwell Velloran");
  bool own_icon = false;
  // Checks every tray icon, so the test passes whatever order the icons come in.
  for (const nlohmann::json& icon : state.at("tray")) own_icon |= icon.at("id") == 5000;
  EXPECT_TRUE(own_icon) << state.at("tray");
  EXPECT_EQ(state.at("leds").at(0).at("state"), "off");
  // Bytes 1 to 3 of a PNG file's signature are the letters PNG.
  EXPECT_EQ(ReadText(folder() / "screen.png").substr(1, 3), "PNG");
}

TEST_F(PocketPcBinary, WithoutAScriptThreeSecondsPass) {
  ASSERT_EQ(RunPocketPc("--headless --image " + Quote(image()) + " --state " +
                        Quote(folder() / "state.json")),
            0)
      << err();
  // With no --script the runner waits three seconds by itself, so the dump's clock reads 3000.
  EXPECT_EQ(ReadJson(folder() / "state.json").at("time_ms"), 3000);
}

TEST_F(PocketPcBinary, ABadScriptLineExitsWithTwoAndItsNumber) {
  // A line that cannot be read: the device never boots, nothing is written.
  fs::path script = WriteScript("wait 10\n\nfly away\n");
  EXPECT_EQ(RunPocketPc(Headless(script)), 2);
  EXPECT_EQ(err(), "script line 3: unknown command 'fly'\n");
  EXPECT_FALSE(fs::exists(folder() / "state.json"));

  // A line that cannot be applied: the run stops there and the state shows where.
  script = WriteScript("wait 10\nclose Nowhere\nwait 10\n");
  EXPECT_EQ(RunPocketPc(Headless(script)), 2);
  EXPECT_EQ(err(), "script line 2: no window titled 'Nowhere'\n");
  // The first wait ran, and the failing close took no time, so the dump written at the stop reads
  // 10.
  EXPECT_EQ(ReadJson(folder() / "state.json").at("time_ms"), 10);
}

TEST_F(PocketPcBinary, BadOptionsAndNoDisplayExitWithOne) {
  // 9 is one past the allowed range 1 to 8. The message is followed by the usage text.
  EXPECT_EQ(RunPocketPc("--scale 9"), 1);
  EXPECT_NE(err().find("--scale wants a whole number from 1 to 8"), std::string::npos) << err();
  EXPECT_NE(err().find("usage: pocketpc"), std::string::npos);

  // A script path that does not exist is also an exit-1 problem, reported before any line is read.
  EXPECT_EQ(RunPocketPc("--headless --image " + Quote(image()) + " --script " +
                        Quote(folder() / "missing.txt")),
            1);
  EXPECT_NE(err().find("cannot read the script"), std::string::npos) << err();

  // With both display variables unset and no --headless, no window can be opened.
  EXPECT_EQ(RunPocketPc("--image " + Quote(image()), "env -u DISPLAY -u WAYLAND_DISPLAY"), 1);
  EXPECT_EQ(err(), "No display: run with --headless (see README.md)\n");
}

TEST_F(PocketPcBinary, AFolderAsScriptAndSpecialFilesAsOutputsExitWithOne) {
  EXPECT_EQ(RunPocketPc("--headless --image " + Quote(image()) + " --script " + Quote(folder())),
            1);
  // The part after the colon is the system's reason for failing to read a directory as a file.
  EXPECT_EQ(err(), "pocketpc: cannot read the script " + folder().string() + ": Is a directory\n");

  // Links where the outputs go stay links, and the files they name keep their text.
  fs::path screen = folder() / "screen.png";
  fs::path state = folder() / "state.json";
  // Each output path becomes a symbolic link to a file that holds known text.
  for (const fs::path& link : {screen, state}) {
    std::ofstream(link.string() + ".victim") << "victim";
    fs::create_symlink(link.string() + ".victim", link);
  }
  // Both outputs are refused, the screenshot first, and the run exits 1 after it reports both.
  EXPECT_EQ(RunPocketPc(Headless(WriteScript("wait 10\n"))), 1);
  EXPECT_EQ(err(), "pocketpc: cannot write the screenshot to " + screen.string() +
                       ": not a regular file\npocketpc: cannot write the state dump to " +
                       state.string() + ": not a regular file\n");
  // The runner must not write through the links: they stay links, and the files they point to keep
  // their text.
  for (const fs::path& link : {screen, state}) {
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadText(link.string() + ".victim"), "victim");
  }
}

// Without --screenshot or --state, the runner says on stdout that it wrote nothing. With --state,
// it names the file it wrote.
TEST_F(PocketPcBinary, AHeadlessRunEndsWithALineSayingWhatItWrote) {
  ASSERT_EQ(RunPocketPc("--headless --image " + Quote(image())), 0) << err();
  EXPECT_EQ(out(),
            "pocketpc: no screenshot or state dump at the end of the run (--screenshot FILE and "
            "--state FILE ask for them)\n");
  fs::path state = folder() / "state.json";
  ASSERT_EQ(RunPocketPc("--headless --image " + Quote(image()) + " --state " + Quote(state)), 0)
      << err();
  EXPECT_EQ(out(), "pocketpc: wrote the state dump to " + state.string() + "\n");
}

TEST_F(PocketPcBinary, ANewcomersMistakesAreSaidBeforeAnythingRuns) {
  // An output into a folder that does not exist: refused before the image is even made.
  fs::path new_image = folder() / "new-image";
  fs::path missing = folder() / "missing";
  // The missing output folder is caught before the image folder is created or a device boots, so
  // afterwards neither new-image nor missing exists.
  EXPECT_EQ(RunPocketPc("--headless --image " + Quote(new_image) + " --screenshot " +
                        Quote(missing / "screen.png")),
            1);
  EXPECT_EQ(err(), "pocketpc: cannot write the screenshot to " + (missing / "screen.png").string() +
                       ": the folder " + missing.string() + " does not exist\n");
  EXPECT_FALSE(fs::exists(new_image));
  EXPECT_FALSE(fs::exists(missing));

  // An image folder that is a file.
  fs::path file = folder() / "notes.txt";
  std::ofstream(file) << "notes";
  // A regular file given as the image folder is refused and left with its text.
  EXPECT_EQ(RunPocketPc("--headless --image " + Quote(file)), 1);
  EXPECT_EQ(err(), "pocketpc: " + file.string() + " is a file, not an image folder\n");
  EXPECT_EQ(ReadText(file), "notes");
}

TEST_F(PocketPcBinary, AnImageFolderInUseIsRefused) {
  // registry.reg makes the folder look like an existing image. If --fresh wiped it, the file would
  // be gone.
  std::ofstream(image() / "registry.reg") << "";
  pocketpc::ImageLock running(image());  // as a runner that has the folder open
  EXPECT_EQ(RunPocketPc("--headless --fresh --image " + Quote(image())), 1);
  EXPECT_NE(err().find(image().string() + " is in use by another pocketpc"), std::string::npos)
      << err();
  EXPECT_TRUE(fs::exists(image() / "registry.reg")) << "--fresh wiped a folder in use";
  // A booted device creates root inside the image, so no root shows that the refusal came before
  // any boot.
  EXPECT_FALSE(fs::exists(image() / "root")) << "a device booted on it";
}

TEST_F(PocketPcBinary, ADisplayNoServerAnswersAtExitsWithOneAtOnce) {
  // Starting at 150, the loop skips every display number that has an X socket or lock file, so
  // DISPLAY ends up naming a display no server serves.
  int display = 150;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
         fs::exists("/tmp/.X" + std::to_string(display) + "-lock"))
    ++display;
  std::string name = ":" + std::to_string(display);
  // WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset so that only DISPLAY is tried. The runner must
  // exit 1 rather than wait until timeout gives 124.
  EXPECT_EQ(RunPocketPc("--image " + Quote(image()),
                        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + name),
            1)
      << "124: still running after " << kHungSeconds << " s";
  EXPECT_NE(err().find("No display answers at DISPLAY=" + name), std::string::npos) << err();
  EXPECT_NE(err().find("run with --headless"), std::string::npos) << err();
}

}  // namespace
