#include "registry/registry_file_encoding.h"

#include "kernel/text.h"

namespace reg {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}

}  // namespace

std::string_view FileDecoder::Decode(std::string_view piece) {
  if (encoding_known_) {
    if (encoding_ == FileEncoding::Utf8 || encoding_ == FileEncoding::Utf8WithMark) return piece;
    return DecodeUtf16(piece, false);
  }
  // Three bytes tell every mark apart; a shorter start waits for more (or for Finish).
  if (held_.size() + piece.size() < kUtf8Mark.size()) {
    held_.append(piece);
    return {};
  }
  // The start is read where it lies; only one split across pieces is joined first.
  if (!held_.empty()) {
    text_ = std::move(held_);
    held_.clear();
    text_.append(piece);
    piece = text_;
  }
  encoding_known_ = true;
  return DecodeStart(piece);
}

std::string_view FileDecoder::DecodeStart(std::string_view start) {
  if (start.starts_with(kUtf16LittleMark) || start.starts_with(kUtf16BigMark)) {
    encoding_ = start.starts_with(kUtf16LittleMark) ? FileEncoding::Utf16LittleEndian
                                                    : FileEncoding::Utf16BigEndian;
    return DecodeUtf16(start.substr(2), false);
  }
  if (start.starts_with(kUtf8Mark)) {
    encoding_ = FileEncoding::Utf8WithMark;
    return start.substr(kUtf8Mark.size());
  }
  if ((start[0] == '\0') != (start[1] == '\0')) {
    // A registry file's text holds no NUL: one of the first two bytes zero is UTF-16 that
    // lost its mark, its first character ASCII.
    encoding_ = start[1] == '\0' ? FileEncoding::Utf16LittleEndian : FileEncoding::Utf16BigEndian;
    return DecodeUtf16(start, false);
  }
  return start;
}

std::string_view FileDecoder::Finish() {
  if (!encoding_known_) {
    encoding_known_ = true;
    std::string start = std::move(held_);
    held_.clear();
    // Too short for a UTF-8 mark; a UTF-16 mark may still be there.
    if (std::string_view(start).starts_with(kUtf16LittleMark) ||
        std::string_view(start).starts_with(kUtf16BigMark)) {
      encoding_ =
          start[0] == '\xFF' ? FileEncoding::Utf16LittleEndian : FileEncoding::Utf16BigEndian;
      return DecodeUtf16(std::string_view(start).substr(2), true);
    }
    text_ = std::move(start);
    return text_;
  }
  if (encoding_ == FileEncoding::Utf8 || encoding_ == FileEncoding::Utf8WithMark) return {};
  return DecodeUtf16({}, true);
}

std::string_view FileDecoder::DecodeUtf16(std::string_view bytes, bool at_end) {
  std::string joined = std::move(held_);
  held_.clear();
  joined.append(bytes);
  const bool big_endian = encoding_ == FileEncoding::Utf16BigEndian;
  std::u16string units(joined.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    auto first = static_cast<unsigned char>(joined[2 * i]);
    auto second = static_cast<unsigned char>(joined[2 * i + 1]);
    units[i] = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  size_t keep = joined.size() % 2;
  if (!at_end && !units.empty() && IsHighSurrogate(units.back())) {
    units.pop_back();  // its low half may begin the next piece
    keep += 2;
  }
  if (at_end) {
    odd_last_byte_ = keep != 0;
  } else {
    held_ = joined.substr(joined.size() - keep);
  }
  text_ = kernel::Utf8(units);
  return text_;
}

}  // namespace reg
