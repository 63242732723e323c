// The character encodings a registry file may come in. The device writes UTF-8 without a byte
// order mark; the desktop's registry editor exports UTF-16 little-endian with a mark (its
// "Windows Registry Editor Version 5.00" files), and a text editor may add a UTF-8 mark.
#pragma once
#include <string>
#include <string_view>

namespace reg {

enum class FileEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

// Turns a file's bytes, given in pieces as they are read, into UTF-8 text. The encoding is
// picked by the byte order mark (none: UTF-8, or UTF-16 when one of the first two bytes is
// zero and the other is not); the mark itself is no text. Unpaired surrogates
// of UTF-16 become U+FFFD; UTF-8 is passed on as it is, without a copy.
class FileDecoder {
 public:
  // The text of the next piece (a view into the piece or into the decoder, valid until the next
  // call). A UTF-16 unit or surrogate pair split between pieces comes out with the later piece.
  std::string_view Decode(std::string_view piece);
  // The text still held back at the end of the file.
  std::string_view Finish();

  FileEncoding encoding() const { return encoding_; }
  // UTF-16 whose last unit lacks its second byte (that byte is dropped).
  bool odd_last_byte() const { return odd_last_byte_; }

 private:
  // The first piece's text, once it is long enough to tell the encoding.
  std::string_view DecodeStart(std::string_view start);
  std::string_view DecodeUtf16(std::string_view bytes, bool at_end);

  FileEncoding encoding_ = FileEncoding::Utf8;
  bool encoding_known_ = false;
  bool odd_last_byte_ = false;
  std::string held_;  // bytes not decoded yet: the start before the mark is known, a split unit
  std::string text_;
};

}  // namespace reg
