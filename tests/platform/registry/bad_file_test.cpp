// Registry files a device may find in its image that it did not write as they are: very large,
// with a huge value, cut off mid-line, in UTF-16 with or without its mark. Each boots, and each
// value is read or skipped with a line on stderr when the registry first writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/device.h"
#include "editor_export.h"
#include "registry/registry.h"
#include "registry/registry_file.h"
#include "storage/host_file.h"
#include "support/temp_folder.h"

namespace {

struct BadFileCase {
  const char* what;
  std::string bytes;
  size_t probe_units;  // the length of HKLM\Probe's value "Last" as read; 0: not there
  bool kept_aside;     // lines were skipped: the file is kept aside at the first write
};

std::string Line(const std::string& name, const std::string& text) {
  return "\"" + name + "\"=\"" + text + "\"\n";
}

std::vector<BadFileCase> BadFileCases() {
  const std::string head = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Probe]\n";
  const std::string journal = "REGEDIT4\n" + std::string(reg::kJournalMarker) +
                              "\n[HKEY_LOCAL_MACHINE\\Probe]\n" + Line("Last", "done");
  std::string fifty_megabytes = head;
  const std::string megabyte(1 << 20, 'm');
  for (int n = 0; n < 50; n++) fifty_megabytes += Line("Big " + std::to_string(n), megabyte);
  fifty_megabytes += Line("Last", "done");
  return {
      {"a 50 MB file", fifty_megabytes, 4, false},
      {"a 1 MB value", head + Line("Last", megabyte), megabyte.size(), false},
      {"cut mid-line", head + Line("Last", "done") + "\"Cut\"=\"half", 4, true},
      {"a journal cut mid-line by a crash", journal + "\"Cut\"=\"half", 4, false},
      {"UTF-16 with its mark", Utf16File(head + Line("Last", "done")), 4, false},
      {"UTF-16 without its mark", Utf16File(head + Line("Last", "done")).substr(2), 4, false},
      {"UTF-16 big-endian without its mark", Utf16File(head + Line("Last", "done"), true).substr(2),
       4, false},
      {"UTF-16 with a line it cannot read",
       Utf16File(head + "no registry line\n" + Line("Last", "done")), 4, true},
  };
}

TEST(RegistryBadFile, EachBootsWithItsValuesReadOrSkippedAndSaid) {
  for (const BadFileCase& c : BadFileCases()) {
    SCOPED_TRACE(c.what);
    std::filesystem::path image = NewTempFolder("bad-registry");
    ASSERT_TRUE(storage::WriteHostFile(image / "registry.reg", c.bytes));
    device::Options options;
    options.image = image;
    auto device = std::make_unique<device::Device>(options);
    testing::internal::CaptureStderr();
    device->Boot();
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Probe", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, &disposition));
    DWORD size = 0;
    LONG read = RegQueryValueExW(key, u"Last", nullptr, nullptr, nullptr, &size);
    EXPECT_EQ(c.probe_units > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND, read);
    EXPECT_EQ(c.probe_units > 0 ? 2 * (c.probe_units + 1) : 0, size);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"Cut", nullptr, nullptr, nullptr, &size))
        << "a line cut off is never read";
    DWORD one = 1;
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"Written", 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&one), sizeof one));
    RegCloseKey(key);
    std::string said = testing::internal::GetCapturedStderr();
    std::filesystem::path copy = image / "registry.reg.unread-1";
    EXPECT_EQ(c.kept_aside, said.find("could not be read; the file as it was is kept in " +
                                      copy.string()) != std::string::npos)
        << said;
    EXPECT_EQ(c.kept_aside, storage::ReadHostFile(copy) == c.bytes);
    device.reset();
    RemoveTempFolder(image);
  }
}

}  // namespace
