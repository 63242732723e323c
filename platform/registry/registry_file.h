// The registry file of the device image: UTF-8 text in the familiar .reg style.
// It also reads the desktop registry editor's exports (UTF-16 with a byte order mark, the
// "Windows Registry Editor Version 5.00" header, CRLF line ends), see registry_file_encoding.h.
//
//   REGEDIT4
//   ; <the journal marker, see below>
//
//   [HKEY_LOCAL_MACHINE\Drivers\Display\GPE]
//   "LogicalPixelsX"=dword:00000060
//   @="default value"
//   "Bytes"=hex:01,02,ff
//   "Path"=hex(2):25,00,00,00           (other types: hex(<type in hex>))
//
// Quoted text escapes \\ and \", and writes control characters and unpaired surrogates as
// \uXXXX. A REG_SZ whose bytes are not one terminated text is written as hex(1). Changes are
// appended as they happen: a section line followed by the changed value, "name"=- for a
// deleted value, and [-path] for a deleted key; later lines win. A file that carries the
// journal marker may end in a line cut off by a crash: that last line, lacking its line end,
// is dropped as the unfinished change it is. Any other line that cannot be read is skipped and
// counted; reading never fails.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "registry/key_tree.h"
#include "registry/registry_file_encoding.h"

namespace reg {

// The file's first line, and the comment line that marks a file written by the registry (one
// whose unfinished last line is a change cut off by a crash).
inline constexpr std::string_view kRegistryFileHeader = "REGEDIT4";
inline constexpr std::string_view kJournalMarker =
    "; Device registry: changes are appended below as they happen, the newest last.";

// The whole registry as a fresh file, journal marker included.
std::string FormatRegistryFile(const KeyTree& tree);
// The lines that record one change, appended to the file as it happens.
std::string FormatKeyChange(const Key& key);  // the key exists (parents implied)
std::string FormatValueChange(const Key& key, const Value& value);
std::string FormatValueDeletion(const Key& key, std::u16string_view value_name);
std::string FormatKeyDeletion(const Key& key);

struct ParseResult {
  FileEncoding encoding = FileEncoding::Utf8;
  // Lines that could not be read (a UTF-16 file's odd last byte counts as one). Never the
  // journal's cut-off last line: that is a change a crash interrupted, which the journal is
  // made to survive, not a line of a file the registry cannot read.
  int lines_skipped = 0;
  bool journal = false;      // the file carries the journal marker
  bool complete = true;      // false when the last line lacked its line end
  bool torn_change = false;  // the journal's cut-off last line was dropped
};

// Applies a file's lines to the tree in order, given its bytes in pieces as they are read (in
// any encoding above), so that a large file need not be held whole.
class RegistryFileParser {
 public:
  explicit RegistryFileParser(KeyTree& tree);
  ~RegistryFileParser();
  void Feed(std::string_view bytes);
  // Ends the file: applies its last line.
  ParseResult Finish();

 private:
  struct Lines;
  void FeedText(std::string_view text);
  void PhysicalLine(std::string_view line);
  void ApplyLogical();

  std::unique_ptr<Lines> lines_;
  FileDecoder decoder_;
  ParseResult result_;
  std::string unfinished_;  // the start of a line whose end is in a later piece
  std::string logical_;     // the line read last, continuations joined, not applied yet
  bool pending_ = false;
  bool continuing_ = false;
};

// The same for a whole file at once.
ParseResult ParseRegistryFile(std::string_view bytes, KeyTree& tree);

}  // namespace reg
