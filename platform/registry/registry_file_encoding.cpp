#include "registry/registry_file_encoding.h"

#include "kernel/text.h"

namespace reg {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

std::u16string Utf16Units(std::string_view bytes, bool big_endian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    auto first = static_cast<unsigned char>(bytes[2 * i]);
    auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  return units;
}

}  // namespace

DecodedFile DecodeRegistryFile(std::string_view bytes) {
  DecodedFile file;
  bool little = bytes.starts_with(kUtf16LittleMark);
  if (little || bytes.starts_with(kUtf16BigMark)) {
    file.encoding = little ? FileEncoding::Utf16LittleEndian : FileEncoding::Utf16BigEndian;
    bytes.remove_prefix(2);
    file.odd_last_byte = bytes.size() % 2 != 0;
    file.utf8 = kernel::Utf8(Utf16Units(bytes, !little));
    return file;
  }
  if (bytes.starts_with(kUtf8Mark)) {
    file.encoding = FileEncoding::Utf8WithMark;
    bytes.remove_prefix(kUtf8Mark.size());
  }
  file.utf8 = std::string(bytes);
  return file;
}

}  // namespace reg
