#include "shell/menu_template.h"

#include "shell/menu.h"

namespace shell {

namespace {

constexpr UINT kEndOfLevel = 0x0080;
constexpr int kMaxDepth = 16;

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> data) : data_(data) {}
  bool Word(uint16_t* out) {
    if (pos_ + 2 > data_.size()) return false;
    *out = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool Text(std::u16string* out) {
    out->clear();
    for (uint16_t unit; Word(&unit);) {
      if (unit == 0) return true;
      out->push_back(static_cast<char16_t>(unit));
    }
    return false;
  }
  bool Skip(size_t bytes) {
    if (pos_ + bytes > data_.size()) return false;
    pos_ += bytes;
    return true;
  }
  bool AtEnd() const { return pos_ >= data_.size(); }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

bool ParseLevel(Reader& reader, int depth, std::vector<MenuTemplateItem>* out) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    uint16_t flags, id = 0;
    MenuTemplateItem item;
    if (!reader.Word(&flags)) return false;
    if (!(flags & MF_POPUP) && !reader.Word(&id)) return false;
    if (!reader.Text(&item.text)) return false;
    item.flags = flags & ~kEndOfLevel;
    item.id = id;
    // "MENUITEM SEPARATOR" is stored as an item without flags, command or text.
    if (!(flags & MF_POPUP) && id == 0 && item.text.empty()) item.flags |= MF_SEPARATOR;
    if ((flags & MF_POPUP) && !ParseLevel(reader, depth + 1, &item.children)) return false;
    out->push_back(std::move(item));
    if (flags & kEndOfLevel) return true;
  }
}

void AddItems(Menus& menus, HMENU menu, const std::vector<MenuTemplateItem>& items) {
  Menu* m = menus.Find(menu);
  for (const MenuTemplateItem& t : items) {
    MenuItem item;
    item.flags = t.flags & (kMenuStateBits | MF_SEPARATOR | MF_POPUP);
    item.id = t.id;
    item.text = t.text;
    if (t.flags & MF_POPUP) {
      item.submenu = menus.New(true);
      AddItems(menus, item.submenu, t.children);
    }
    m->items.push_back(std::move(item));
  }
}

}  // namespace

std::optional<std::vector<MenuTemplateItem>> ParseMenuTemplate(std::span<const uint8_t> data) {
  Reader reader(data);
  uint16_t version, offset;
  if (!reader.Word(&version) || !reader.Word(&offset) || version != 0) return std::nullopt;
  if (!reader.Skip(offset)) return std::nullopt;
  std::vector<MenuTemplateItem> items;
  if (reader.AtEnd()) return items;
  if (!ParseLevel(reader, 0, &items)) return std::nullopt;
  return items;
}

HMENU BuildMenu(Menus& menus, const std::vector<MenuTemplateItem>& items) {
  HMENU menu = menus.New(false);
  AddItems(menus, menu, items);
  return menu;
}

}  // namespace shell
