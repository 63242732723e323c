// The program's compiled resources: the bytes of velloran.res, which the build makes from
// resources/velloran.rc. Whoever starts the program hands them to the device as the resources
// of its module.
#pragma once
#include <windef.h>

extern const unsigned char kVelloranResources[];
extern const size_t kVelloranResourcesSize;
