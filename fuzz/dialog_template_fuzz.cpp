// Feeds arbitrary bytes to the dialog-template reader: it must refuse what is malformed and
// never read outside the bytes it is given.
#include <cstddef>
#include <cstdint>
#include <span>

#include "controls/dialog.h"
#include "controls/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<controls::DialogTemplate> parsed =
      controls::ParseDialogTemplate(std::span<const uint8_t>(data, size));
  if (!parsed) return 0;
  // Everything read must be usable: the pixel sizes of the dialog and its items.
  controls::BaseUnits base = controls::DialogBaseUnits(*parsed, 240, 320);
  long long total = controls::DialogUnitsToPixels(parsed->cx, base.x, 4);
  for (const controls::DialogItem& item : parsed->items) {
    total += controls::DialogUnitsToPixels(item.cy, base.y, 8) + item.class_name.size() +
             item.title.size();
    for (uint8_t byte : item.creation_data) total += byte;
  }
  volatile long long sink = total;  // keeps the reads from being optimised away
  (void)sink;
  return 0;
}
