// Writes dialog templates (DLGTEMPLATE and its items) byte by byte, as a resource compiler
// does, so that tests can make well-formed and malformed ones.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

// The predefined control classes' atoms, as a dialog template names them.
inline constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

class TemplateBuilder {
 public:
  // A dialog with DS_SETFONT gets the font "System" at 8 points unless told otherwise.
  TemplateBuilder(DWORD style, short cx, short cy, const std::u16string& title = u"",
                  const std::u16string& face = u"System", WORD points = 8, short x = 0,
                  short y = 0) {
    Dword(style);
    Dword(0);
    count_at_ = bytes_.size();
    Word(0);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // the system's dialog class
    String(title);
    if (style & DS_SETFONT) {
      Word(points);
      String(face);
    }
  }

  // A control named by a predefined class atom (0x0080 button ... 0x0085 combo box).
  TemplateBuilder& Item(WORD atom, const std::u16string& title, WORD id, DWORD style, short x,
                        short y, short cx, short cy) {
    Begin(style, id, x, y, cx, cy);
    Word(0xFFFF);
    Word(atom);
    String(title);
    Word(0);
    return Counted();
  }

  // A control named by its class name.
  TemplateBuilder& NamedItem(const std::u16string& class_name, const std::u16string& title, WORD id,
                             DWORD style, short x, short y, short cx, short cy) {
    Begin(style, id, x, y, cx, cy);
    String(class_name);
    String(title);
    Word(0);
    return Counted();
  }

  // An icon static: its title is the icon's resource id.
  TemplateBuilder& IconItem(WORD icon, WORD id, short x, short y) {
    Begin(WS_VISIBLE | SS_ICON, id, x, y, 21, 20);
    Word(0xFFFF);
    Word(0x0082);
    Word(0xFFFF);
    Word(icon);
    Word(0);
    return Counted();
  }

  // Overwrites the item count (for malformed templates).
  TemplateBuilder& SetCount(WORD count) {
    std::memcpy(bytes_.data() + count_at_, &count, sizeof(count));
    return *this;
  }

  std::vector<uint8_t> bytes() const { return bytes_; }
  // Keeps the template alive at a stable, aligned address for CreateDialogIndirectParamW.
  const DLGTEMPLATE* get() {
    storage_.assign((bytes_.size() + 3) / 4, 0);
    std::memcpy(storage_.data(), bytes_.data(), bytes_.size());
    return reinterpret_cast<const DLGTEMPLATE*>(storage_.data());
  }

  void Word(WORD w) { Append(&w, sizeof(w)); }
  void Dword(DWORD d) { Append(&d, sizeof(d)); }
  void String(const std::u16string& s) {
    for (char16_t c : s) Word(c);
    Word(0);
  }

 private:
  void Append(const void* data, size_t size) {
    auto p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  void Begin(DWORD style, WORD id, short x, short y, short cx, short cy) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    Dword(style);
    Dword(0);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Word(id);
  }
  TemplateBuilder& Counted() {
    WORD count;
    std::memcpy(&count, bytes_.data() + count_at_, sizeof(count));
    return SetCount(static_cast<WORD>(count + 1));
  }

  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> storage_;
  size_t count_at_ = 0;
};
