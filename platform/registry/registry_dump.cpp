// The registry's part of the state dump.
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
  for (const auto& [folded, child] : key.children) DumpKey(*child, out);
}

}  // namespace

nlohmann::json Registry::Dump() const {
  json out = json::object();
  for (const auto& root : tree_.roots()) DumpKey(*root, out);
  return out;
}

}  // namespace reg
