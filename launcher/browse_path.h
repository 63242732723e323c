// Paths of the Add Icon dialog's browsing: joined, cut and taken apart within a fixed buffer.
// Every result is terminated and never longer than its buffer: a path that would not fit is cut.
#pragma once
#include <windows.h>

// Copies source into target (size units, terminator included), cut to fit.
void CopyBounded(WCHAR* target, size_t size, const WCHAR* source);
// target = folder + "\" + name, cut to fit. The empty folder is the device's root.
void JoinPath(WCHAR* target, size_t size, const WCHAR* folder, const WCHAR* name);
// How many components a folder path holds: 0 for the root (the empty path).
int PathDepth(const WCHAR* folder);
// Cuts folder right after its depth-th component (depth >= 1) and copies that component into
// name (size units). Leaves both alone when the folder holds fewer components.
void CutPathAfter(WCHAR* folder, int depth, WCHAR* name, size_t size);
// The component at depth (1-based) as text of its own, cut to fit.
void PathComponent(const WCHAR* folder, int depth, WCHAR* name, size_t size);

// CopyBounded into an array, sized by the array itself.
template <size_t Units>
void CopyInto(WCHAR (&target)[Units], const WCHAR* source) {
  CopyBounded(target, Units, source);
}
