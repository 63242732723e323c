#include "shell/shell.h"

namespace shell {

Shell::Shell(device::Device& device) : device_(device) {}
Shell::~Shell() = default;

void Shell::Boot() {}

}  // namespace shell
