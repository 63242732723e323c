// Velloran's help file (resources/Velloran.htm) as the build embeds it, installed on the device
// as \Windows\Velloran.htm for the help viewer.
#pragma once
#include <cstddef>

extern const unsigned char kVelloranHelp[];
extern const size_t kVelloranHelpSize;
