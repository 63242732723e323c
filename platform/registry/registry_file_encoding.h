// The character encodings a registry file may come in. The device writes UTF-8 without a byte
// order mark; the desktop's registry editor exports UTF-16 little-endian with a mark (its
// "Windows Registry Editor Version 5.00" files), and a text editor may add a UTF-8 mark.
#pragma once
#include <string>
#include <string_view>

namespace reg {

enum class FileEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct DecodedFile {
  FileEncoding encoding = FileEncoding::Utf8;
  std::string utf8;  // the text after the byte order mark, as UTF-8
  bool odd_last_byte =
      false;  // UTF-16 whose last unit lacks its second byte (that byte is dropped)
};

// Picks the encoding by the byte order mark (none: UTF-8) and converts the rest to UTF-8.
// Unpaired surrogates of UTF-16 become U+FFFD; UTF-8 is passed on as it is.
DecodedFile DecodeRegistryFile(std::string_view bytes);

}  // namespace reg
