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
// \uXXXX. A REG_SZ whose bytes are not one terminated text is written as hex(1).
//
// Below the whole registry, changes are appended as they happen, in groups that count whole or
// not at all:
//
//   ; begin
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Apps\Brimwell Velloran]
//   "LT001"="Word"
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Apps\Brimwell Velloran]
//   "OldValue"=-                      (a deleted value; [-path] deletes a key)
//   ; commit
//
// Later lines win. In a file that carries the journal marker, the lines of a group are applied
// only when its commit line is read: a group a crash cut short (no commit line before the end of
// the file, or before the next begin line) is dropped whole, and so is a last line cut off
// without its line end. Lines outside a group (the whole registry at the top, files of older
// devices and of the desktop's editor) apply one by one. Both marker lines are comments to any
// other reader. Any other line that cannot be read is skipped and counted; reading never fails.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/key_tree.h"
#include "registry/registry_file_encoding.h"

namespace reg {

// The file's first line, and the comment line that marks a file written by the registry (one
// whose unfinished last line is a change cut off by a crash).
inline constexpr std::string_view kRegistryFileHeader = "REGEDIT4";
inline constexpr std::string_view kJournalMarker =
    "; Device registry: changes are appended below as they happen, the newest last.";
// The lines that open and close a group of changes.
inline constexpr std::string_view kGroupBegin = "; begin";
inline constexpr std::string_view kGroupCommit = "; commit";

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
  int torn_groups = 0;       // groups dropped for want of their commit line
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
  // Applies a logical line, or holds it back while a group is open.
  void Take(std::string_view line);
  void ApplyLine(std::string_view line);

  std::unique_ptr<Lines> lines_;
  FileDecoder decoder_;
  ParseResult result_;
  std::string unfinished_;  // the start of a line whose end is in a later piece
  std::string logical_;     // the line read last, continuations joined, not applied yet
  bool pending_ = false;
  bool continuing_ = false;
  // The lines of the group begun and not yet committed; nullopt outside a group.
  std::optional<std::vector<std::string>> group_;
};

// The same for a whole file at once.
ParseResult ParseRegistryFile(std::string_view bytes, KeyTree& tree);

}  // namespace reg
