// The registry's part of the state dump.
#include <algorithm>
#include <optional>
#include <string>

#include "kernel/text.h"
#include "registry/registry.h"

namespace reg {

namespace {

using nlohmann::json;

std::string TypeName(DWORD type) {
  switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    default: return "REG_" + std::to_string(type);
  }
}

std::string Hex(const std::vector<uint8_t>& data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : data) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// A REG_SZ as the text it holds, up to its terminator.
std::string Text(const std::vector<uint8_t>& data) {
  return kernel::Utf8(TextOf(data));
}

json DataOf(const Value& value) {
  if (value.type == REG_SZ) return Text(value.data);
  if (value.type == REG_DWORD && value.data.size() == 4)
    return value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
           (static_cast<uint32_t>(value.data[3]) << 24);
  return Hex(value.data);
}

void DumpKey(const Key& key, json& out) {
  if (!key.values.empty()) {
    json values = json::object();
    for (const Value& value : key.values)
      values[value.name.empty() ? std::string("@") : kernel::Utf8(value.name)] = {
          {"type", TypeName(value.type)}, {"data", DataOf(value)}};
    out[kernel::Utf8(key.Path())] = std::move(values);
  }
  for (const auto& [name, child] : key.children) DumpKey(*child, out);
}

// Adds up the bytes of the key's and its sub-keys' names and data into *total, stopping once it
// reaches limit; true while it is below.
bool AddBytes(const Key& key, size_t limit, size_t* total) {
  *total += key.name.size() * 2;
  for (const Value& value : key.values) *total += value.name.size() * 2 + value.data.size();
  if (*total >= limit) return false;
  for (const auto& [name, child] : key.children)
    if (!AddBytes(*child, limit, total)) return false;
  return true;
}

}  // namespace

nlohmann::json Registry::Dump() const {
  json out = json::object();
  for (const auto& root : tree_.roots()) DumpKey(*root, out);
  return out;
}

nlohmann::json Registry::DumpKeys(const std::vector<std::u16string>& paths) const {
  json out = json::object();
  for (const std::u16string& path : paths) {
    size_t slash = std::min(path.find(u'\\'), path.size());
    Key* root = tree_.RootNamed(std::u16string_view(path).substr(0, slash));
    std::optional<std::vector<std::u16string>> names =
        SplitKeyPath(std::u16string_view(path).substr(slash));
    if (!root || !names) continue;
    // Found by walking, not FindPath, which would give the key an id it does not need.
    if (const Key* key = tree_.Find(*root, *names)) DumpKey(*key, out);
  }
  return out;
}

bool Registry::HoldsLessThan(size_t bytes) const {
  size_t total = 0;
  for (const auto& root : tree_.roots())
    if (!AddBytes(*root, bytes, &total)) return false;
  return true;
}

}  // namespace reg
