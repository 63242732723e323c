/*
 * Puts Velloran on a device. Its native entry point and resources go to the kernel under the name
 * "velloran". The image gains the folder, a program file whose description names that same native
 * program, a Start-menu shortcut and the help page.
 */
#include "pocketpc/programs.h"

#include "device/device.h"
#include "image/default_image.h"
#include "kernel/kernel.h"
#include "kernel/program.h"
#include "pocketpc/velloran_help.h"
#include "resources/velloran_resources.h"
#include "storage/shortcut.h"

namespace pocketpc {

namespace {
constexpr char16_t kVelloranFolder[] = u"\\Program Files\\Velloran";
constexpr char16_t kVelloranShortcut[] = u"\\Windows\\Start Menu\\Programs\\Velloran.lnk";
// The help viewer finds a program's help file in \Windows by its name.
constexpr char16_t kVelloranHelpPath[] = u"\\Windows\\Velloran.htm";

image::ImageAddition VelloranInstall() {
  kernel::ProgramDescription program;
  program.kind = kernel::ProgramDescription::Kind::Native;
  program.native = "velloran";
  // The target is quoted because the path holds a blank.
  std::u16string target = std::u16string(u"\"") + kVelloranPath + u"\"";
  return {.folders = {kVelloranFolder},
          .files = {{kVelloranPath, kernel::FormatProgramDescription(program)},
                    {kVelloranShortcut, storage::FormatShortcut(target)},
                    {kVelloranHelpPath, std::string(reinterpret_cast<const char*>(kVelloranHelp),
                                                    kVelloranHelpSize)}}};
}
}  // namespace

void InstallPrograms(device::Device& device) {
  // Registered under the same name that the program file's description carries.
  device.kernel().RegisterNativeProgram({.name = "velloran",
                                         .entry = &WinMain,
                                         .resources = kVelloranResources,
                                         .resources_size = kVelloranResourcesSize});
  device.AddToImage(VelloranInstall());
}

}  // namespace pocketpc
