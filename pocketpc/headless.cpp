#include "pocketpc/headless.h"

#include <fstream>
#include <sstream>

#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "pocketpc/outputs.h"
#include "pocketpc/script.h"
#include "pocketpc/script_runner.h"
#include "pocketpc/session.h"

namespace pocketpc {

namespace {

constexpr int kExitBadRun = 1;
constexpr int kExitScriptLine = 2;

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

void Report(std::ostream& err, const ScriptError& error) {
  err << "script line " << error.line << ": " << error.reason << "\n";
}

// Writes what the options ask for at the end of the run; false after reporting a failure.
bool WriteOutputs(device::Device& device, const Options& options, std::ostream& err) {
  bool ok = true;
  if (!options.screenshot.empty() && !device.gdi().WritePng(options.screenshot)) {
    err << "pocketpc: cannot write the screenshot to " << options.screenshot.string() << "\n";
    ok = false;
  }
  if (!options.state.empty() && !WriteState(device, options.state)) {
    err << "pocketpc: cannot write the state dump to " << options.state.string() << "\n";
    ok = false;
  }
  return ok;
}

}  // namespace

int RunHeadless(const device::Options& device_options, const Options& options, std::ostream& err) {
  ParsedScript script;
  if (!options.script.empty()) {
    std::optional<std::string> text = ReadWholeFile(options.script);
    if (!text) {
      err << "pocketpc: cannot read the script " << options.script.string() << "\n";
      return kExitBadRun;
    }
    script = ParseScript(*text);
    if (script.error) {  // nothing has run yet: the device is not even booted
      Report(err, *script.error);
      return kExitScriptLine;
    }
  }

  Session session(device_options);
  if (!session.velloran_pid()) {
    err << "pocketpc: cannot start Velloran (error " << session.start_error() << ")\n";
    return kExitBadRun;
  }
  int exit_code = 0;
  if (options.script.empty()) {
    session.device().kernel().AdvanceTime(kUnscriptedRunMs);
  } else if (std::optional<ScriptError> failure = RunScript(session.device(), script.commands)) {
    Report(err, *failure);
    exit_code = kExitScriptLine;
  }
  if (!WriteOutputs(session.device(), options, err) && exit_code == 0) exit_code = kExitBadRun;
  return exit_code;
}

}  // namespace pocketpc
