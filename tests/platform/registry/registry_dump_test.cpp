// The state dump's registry part: a registry under the limit is dumped whole; a larger one only
// in the keys the caller asks for and the device's own, each with its sub-keys, in the same
// shape as the whole dump.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device/state_dump.h"
#include "registry/registry_file.h"
#include "registry_fixture.h"

namespace {

constexpr char16_t kAsked[] = u"HKEY_CURRENT_USER\\Software\\Asked";

class RegistryDumpTest : public RegistryTest {
 protected:
  // A registry file with the display driver's key (one of the device's own), an asked key with a
  // sub-key, a key no one asks for, and `bulk_keys` keys of 2,000 bytes each below another.
  void LoadRegistry(int bulk_keys) {
    std::string text = std::string(reg::kRegistryFileHeader) + "\n";
    text += "[HKEY_LOCAL_MACHINE\\Drivers\\Display\\GPE]\n\"LogicalPixelsX\"=dword:00000060\n";
    text += "[HKEY_CURRENT_USER\\Software\\Asked]\n\"v\"=\"asked\"\n";
    text += "[HKEY_CURRENT_USER\\Software\\Asked\\Sub]\n\"w\"=dword:00000002\n";
    text += "[HKEY_CURRENT_USER\\Software\\Unasked]\n\"u\"=\"not asked\"\n";
    for (int n = 0; n < bulk_keys; ++n)
      text += "[HKEY_CURRENT_USER\\Bulk\\Key " + std::to_string(n) + "]\n\"Data\"=\"" +
              std::string(999, 'b') + "\"\n";
    WriteFileText(text);
    registry().Load();
  }

  static std::set<std::string> Paths(const nlohmann::json& dump) {
    std::set<std::string> paths;
    for (const auto& [path, values] : dump.items()) paths.insert(path);
    return paths;
  }
};

TEST_F(RegistryDumpTest, ALargeRegistryIsDumpedOnlyInTheAskedAndTheDevicesOwnKeys) {
  LoadRegistry(600);  // 1.2 MB of data
  nlohmann::json dump = device::DumpRegistry(device(), {kAsked});
  EXPECT_EQ(Paths(dump), (std::set<std::string>{"HKEY_CURRENT_USER\\Software\\Asked",
                                                "HKEY_CURRENT_USER\\Software\\Asked\\Sub",
                                                "HKEY_LOCAL_MACHINE\\Drivers\\Display\\GPE"}));
  nlohmann::json whole = registry().Dump();
  for (const auto& [path, values] : dump.items()) {
    SCOPED_TRACE(path);
    EXPECT_EQ(values, whole[path]) << "the same shape as in the whole dump";
  }
  EXPECT_EQ(Paths(device::DumpRegistry(device(), {u"HKCU\\software\\asked\\sub",
                                                  u"HKEY_CURRENT_USER\\Software\\Missing"})),
            (std::set<std::string>{"HKEY_CURRENT_USER\\Software\\Asked\\Sub",
                                   "HKEY_LOCAL_MACHINE\\Drivers\\Display\\GPE"}))
      << "a short root name and any case find the key; a missing key adds nothing";
}

TEST_F(RegistryDumpTest, ASmallRegistryIsDumpedWhole) {
  LoadRegistry(400);  // 0.8 MB of data
  EXPECT_EQ(device::DumpRegistry(device(), {}), registry().Dump());
  EXPECT_EQ(device::StateDump(device())["registry"], registry().Dump());
}

}  // namespace
