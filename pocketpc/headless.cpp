#include "pocketpc/headless.h"

#include <string>
#include <utility>
#include <vector>

#include "kernel/kernel.h"
#include "pocketpc/host_files.h"
#include "pocketpc/outputs.h"
#include "pocketpc/script.h"
#include "pocketpc/script_runner.h"
#include "pocketpc/session.h"
#include "pocketpc/settle.h"

namespace pocketpc {

namespace {

constexpr int kExitBadRun = 1;
constexpr int kExitScriptLine = 2;

void Report(std::ostream& err, const ScriptError& error) {
  err << "script line " << error.line << ": " << error.reason << "\n";
}

// Writes what the options ask for at the end of the run, then one line on `out` naming what
// was written; false after reporting a failure on `err`.
bool WriteOutputs(device::Device& device, const Options& options, std::ostream& out,
                  std::ostream& err) {
  std::vector<std::string> written;
  bool ok = true;
  auto write = [&](const char* what, const std::filesystem::path& file, auto writer) {
    if (file.empty()) return;
    if (std::optional<std::string> why = writer(device, file)) {
      err << "pocketpc: cannot write the " << what << " to " << file.string() << ": " << *why
          << "\n";
      ok = false;
      return;
    }
    written.push_back(std::string("the ") + what + " to " + file.string());
  };
  write("screenshot", options.screenshot, WriteScreenshot);
  write("state dump", options.state, [&](device::Device& d, const std::filesystem::path& file) {
    return WriteState(d, file, options.state_registry);
  });
  if (written.empty() && ok)
    // A script may have written its own screenshots: this line speaks of the run's end only.
    out << "pocketpc: no screenshot or state dump at the end of the run (--screenshot FILE and "
           "--state FILE ask for them)\n";
  else if (written.empty())
    out << "pocketpc: nothing written\n";
  else
    out << "pocketpc: wrote " << written[0] << (written.size() > 1 ? " and " + written[1] : "")
        << "\n";
  return ok;
}

}  // namespace

bool OutputFoldersExist(const Options& options, std::ostream& err) {
  bool ok = true;
  auto check = [&](const char* what, const std::filesystem::path& file) {
    if (file.empty()) return;
    std::filesystem::path folder = file.parent_path();
    std::error_code ignored;
    if (folder.empty() || std::filesystem::is_directory(folder, ignored)) return;
    err << "pocketpc: cannot write the " << what << " to " << file.string() << ": the folder "
        << folder.string() << " does not exist\n";
    ok = false;
  };
  check("screenshot", options.screenshot);
  check("state dump", options.state);
  return ok;
}

int RunHeadless(const device::Options& device_options, const Options& options, ImageLock lock,
                std::ostream& out, std::ostream& err) {
  ParsedScript script;
  if (!options.script.empty()) {
    std::string why;
    std::optional<std::string> text = ReadHostFile(options.script, why);
    if (!text) {
      err << "pocketpc: cannot read the script " << options.script.string() << ": " << why << "\n";
      return kExitBadRun;
    }
    script = ParseScript(*text);
    if (script.error) {  // nothing has run yet: the device is not even booted
      Report(err, *script.error);
      return kExitScriptLine;
    }
  }

  Session session(device_options, std::move(lock));
  if (!session.velloran_pid()) {
    err << "pocketpc: cannot start Velloran (error " << session.start_error() << ")\n";
    return kExitBadRun;
  }
  int exit_code = 0;
  if (options.script.empty()) {
    session.device().kernel().AdvanceTime(kUnscriptedRunMs);
    SettleDevice(session.device());
  } else if (std::optional<ScriptError> failure =
                 RunScript(session.device(), script.commands, options.state_registry)) {
    Report(err, *failure);
    exit_code = kExitScriptLine;
  }
  if (!WriteOutputs(session.device(), options, out, err) && exit_code == 0) exit_code = kExitBadRun;
  return exit_code;
}

}  // namespace pocketpc
