// Dialog templates (DLGTEMPLATE with its DLGITEMTEMPLATEs, as resource compilers write them),
// read into plain records. Every read is bounds-checked: a malformed template gives nullopt.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

namespace controls {

struct DialogItem {
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  WORD id = 0;
  std::u16string class_name;  // predefined classes by their names ("BUTTON", "EDIT", ...)
  std::u16string title;
  std::optional<WORD> title_ordinal;  // a title given as a resource id (an SS_ICON's icon)
  // The creation data, from its size word on (empty when the item has none).
  std::span<const uint8_t> creation_data;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::u16string menu;                 // a menu named by a string; empty for none or an ordinal
  std::optional<WORD> menu_ordinal;
  std::u16string class_name;  // empty: the system's dialog class
  std::optional<WORD> class_ordinal;
  std::u16string title;
  // With DS_SETFONT: the font's point size and face.
  WORD point_size = 0;
  std::u16string face;
  std::vector<DialogItem> items;
};

// Reads a template from its bytes. nullopt when it is truncated, a string runs past the end,
// an item names an unknown predefined class, or the item count does not fit the bytes.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const uint8_t> bytes);

}  // namespace controls
