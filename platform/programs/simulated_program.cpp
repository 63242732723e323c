#include "programs/simulated_program.h"

#include "programs/control_panel_window.h"
#include "programs/help_viewer.h"
#include "programs/help_window.h"
#include "programs/program_window.h"

namespace programs {

namespace {

// The calling process's window of a class, registered for it on first use.
HWND MakeWindow(kernel::Kernel& kernel, const kernel::Process& process,
                const kernel::WindowSpec& described, RECT rect) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = &ProgramWindowProc;
  cls.cbWndExtra = kProgramWindowExtra;
  cls.hInstance = process.module;
  cls.lpszClassName = described.class_name.c_str();
  RegisterClassW(&cls);  // fails harmlessly when a window before registered it
  DWORD style = WS_CLIPCHILDREN | (described.visible ? WS_VISIBLE : 0);
  HWND window = CreateWindowExW(0, described.class_name.c_str(), described.title.c_str(), style,
                                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                nullptr, nullptr, process.module, nullptr);
  if (window) KeepKernel(window, kernel);
  return window;
}

void StartShell(kernel::Kernel& kernel, const kernel::Process& process, int width, int height) {
  kernel::WindowSpec desktop{u"Desktop", kDesktopClass, true};
  HWND window = MakeWindow(kernel, process, desktop, RECT{0, 0, width, height});
  // The Today screen lies under every program.
  if (window)
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// What a window shows below its title, by the class its description gives it: Internet
// Explorer the address it was started with. The help viewer has a page of its own.
std::u16string BodyText(const kernel::Process& process, const kernel::WindowSpec& described) {
  if (described.class_name == kBrowserClass) return process.command_line;
  return u"";
}

// A program fills the screen below the title bar, as Pocket PC programs do.
void StartProgram(kernel::Kernel& kernel, const kernel::Process& process, int width, int height,
                  const DocumentReader& read) {
  RECT rect{0, GetSystemMetrics(SM_CYCAPTION), width, height};
  HWND first = nullptr;
  for (const kernel::WindowSpec& described : process.description.windows) {
    HWND window = MakeWindow(kernel, process, described, rect);
    if (window && described.class_name == kHelpViewerClass)
      ShowHelp(window, process.command_line, read);
    else if (window)
      ShowBody(window, BodyText(process, described));
    if (!first && window && described.visible) first = window;
  }
  if (first) SetForegroundWindow(first);
}

// Handles whatever waits in the process's queue, one message at a time; false when nothing
// did.
bool PumpOneMessage() {
  // The program's own code, whoever pumps it (the kernel may, inside another program's call).
  kernel::CodeScaleScope program_code(kernel::kProcessScale);
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message != WM_QUIT) DispatchMessageW(&msg);
  return true;
}

kernel::SimulatedStep Start(kernel::Kernel& kernel, kernel::Process& process,
                            const DocumentReader& read) {
  kernel::CodeScaleScope program_code(kernel::kProcessScale);
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  switch (process.description.kind) {
    case kernel::ProgramDescription::Kind::Shell: StartShell(kernel, process, width, height); break;
    case kernel::ProgramDescription::Kind::ControlPanel:
      StartControlPanel(kernel, process, RECT{0, GetSystemMetrics(SM_CYCAPTION), width, height});
      break;
    default: StartProgram(kernel, process, width, height, read); break;
  }
  return &PumpOneMessage;
}

}  // namespace

void RegisterSimulatedPrograms(kernel::Kernel& kernel, DocumentReader read) {
  kernel.set_simulated_starter([&kernel, read = std::move(read)](kernel::Process& process) {
    return Start(kernel, process, read);
  });
}

}  // namespace programs
