#include "controls/dialog_template.h"

#include <cstring>

namespace controls {

namespace {

// Reads little-endian values and strings from a template, never past its end. Offsets are
// counted from the template's start, which is where its DWORD alignment is measured from.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t offset() const { return offset_; }

  template <class T>
  T Read() {
    T value{};
    if (!Need(sizeof(T))) return value;
    std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return value;
  }

  // A zero-terminated UTF-16 string.
  std::u16string String() {
    std::u16string text;
    for (;;) {
      WORD unit = Read<WORD>();
      if (!ok_ || unit == 0) return text;
      text.push_back(static_cast<char16_t>(unit));
    }
  }

  // A name field: 0x0000 (none), 0xFFFF followed by an ordinal, or a string.
  void Name(std::u16string* text, std::optional<WORD>* ordinal) {
    WORD first = Read<WORD>();
    if (!ok_ || first == 0) return;
    if (first == 0xFFFF) {
      *ordinal = Read<WORD>();
      return;
    }
    text->push_back(static_cast<char16_t>(first));
    *text += String();
  }

  void AlignDword() { Skip((4 - offset_ % 4) % 4); }

  std::span<const uint8_t> Take(size_t size) {
    if (!Need(size)) return {};
    std::span<const uint8_t> taken = bytes_.subspan(offset_, size);
    offset_ += size;
    return taken;
  }

  void Skip(size_t size) { Take(size); }
  // Bytes already read, from an earlier offset.
  std::span<const uint8_t> Bytes(size_t start, size_t size) const {
    return ok_ ? bytes_.subspan(start, size) : std::span<const uint8_t>();
  }
  size_t remaining() const { return ok_ ? bytes_.size() - offset_ : 0; }
  void Fail() { ok_ = false; }

 private:
  bool Need(size_t size) {
    if (!ok_ || bytes_.size() - offset_ < size) ok_ = false;
    return ok_;
  }

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
  bool ok_ = true;
};

// The classes a template names by atom.
std::optional<std::u16string> PredefinedClass(WORD atom) {
  switch (atom) {
    case 0x0080: return u"BUTTON";
    case 0x0081: return u"EDIT";
    case 0x0082: return u"STATIC";
    case 0x0083: return u"LISTBOX";
    case 0x0084: return u"SCROLLBAR";
    case 0x0085: return u"COMBOBOX";
    default: return std::nullopt;
  }
}

// The smallest item: its fixed part, a one-word class, a one-word title and the data count.
constexpr size_t kSmallestItem = sizeof(DLGITEMTEMPLATE) + 3 * sizeof(WORD);

bool ReadItem(Reader& in, DialogItem* item) {
  in.AlignDword();
  item->style = in.Read<DWORD>();
  item->ex_style = in.Read<DWORD>();
  item->x = in.Read<short>();
  item->y = in.Read<short>();
  item->cx = in.Read<short>();
  item->cy = in.Read<short>();
  item->id = in.Read<WORD>();
  std::optional<WORD> atom;
  in.Name(&item->class_name, &atom);
  if (!in.ok()) return false;
  if (atom) {
    std::optional<std::u16string> name = PredefinedClass(*atom);
    if (!name) return false;
    item->class_name = *name;
  } else if (item->class_name.empty()) {
    return false;  // every control needs a class
  }
  in.Name(&item->title, &item->title_ordinal);
  // The creation data's first word is its size in bytes, the size word included.
  size_t start = in.offset();
  WORD data_size = in.Read<WORD>();
  if (!in.ok()) return false;
  if (data_size != 0) {
    if (data_size < sizeof(WORD)) return false;
    in.Skip(data_size - sizeof(WORD));
    item->creation_data = in.Bytes(start, data_size);
  }
  return in.ok();
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const uint8_t> bytes) {
  Reader in(bytes);
  DialogTemplate t;
  t.style = in.Read<DWORD>();
  t.ex_style = in.Read<DWORD>();
  WORD count = in.Read<WORD>();
  t.x = in.Read<short>();
  t.y = in.Read<short>();
  t.cx = in.Read<short>();
  t.cy = in.Read<short>();
  in.Name(&t.menu, &t.menu_ordinal);
  in.Name(&t.class_name, &t.class_ordinal);
  t.title = in.String();
  if (t.style & DS_SETFONT) {
    t.point_size = in.Read<WORD>();
    t.face = in.String();
  }
  if (!in.ok()) return std::nullopt;
  // Each item takes at least kSmallestItem bytes (a multiple of four, so only the first one can
  // need padding), so a count the bytes cannot hold is refused before anything is reserved.
  if (size_t{count} * kSmallestItem > in.remaining()) return std::nullopt;
  t.items.reserve(count);
  for (WORD i = 0; i < count; ++i) {
    DialogItem item;
    if (!ReadItem(in, &item)) return std::nullopt;
    t.items.push_back(std::move(item));
  }
  return t;
}

}  // namespace controls
