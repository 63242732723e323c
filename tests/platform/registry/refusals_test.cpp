// Closed, made-up and foreign key handles and missing buffers at every registry call: each
// answers with the device's error code and leaves the last error as it was.
#include "registry_fixture.h"
#include "support/refusal_table.h"

// Three bad handles: one closed after use, a value never handed out, and a live handle of another
// kind. Every registry call must refuse each of them.
TEST_F(RegistryTest, BadKeysAndBuffersAnswerWithTheirCodeAndLeaveTheLastError) {
  HKEY closed = Create(u"Closed");
  ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(closed));
  HKEY live = Create(u"Live");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(live, u"Number", 7));
  // Live is given a value and a sub-key so that the end of the test can show that both survived
  // every refusal.
  ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(Create(u"Live\\Sub")));
  const struct {
    const char* which;
    HKEY key;
  } bad_keys[] = {
      {"closed", closed},
      {"made-up", reinterpret_cast<HKEY>(uintptr_t{0x1234})},
      {"a menu", reinterpret_cast<HKEY>(CreatePopupMenu())},
  };
  HKEY out = nullptr;
  WCHAR name[32];
  DWORD name_size = 32;
  BYTE data[8];
  DWORD data_size = sizeof data;
  const BYTE one[4] = {1, 0, 0, 0};
  // Each row pairs a call on the bad key with the code it must return and kLastErrorUntouched.
  // Refusals must not disturb the last error.
  for (const auto& bad : bad_keys) {
    SCOPED_TRACE(bad.which);
    HKEY k = bad.key;
    ExpectRefusals({
        {REFUSED(RegOpenKeyExW(k, u"Sub", 0, 0, &out)), ERROR_INVALID_HANDLE, kLastErrorUntouched},
        {REFUSED(RegCreateKeyExW(k, u"Sub", 0, nullptr, 0, 0, nullptr, &out, nullptr)),
         ERROR_INVALID_HANDLE, kLastErrorUntouched},
        {REFUSED(RegCloseKey(k)), ERROR_INVALID_HANDLE, kLastErrorUntouched},
        {REFUSED(RegFlushKey(k)), ERROR_INVALID_HANDLE, kLastErrorUntouched},
        {REFUSED(RegQueryValueExW(k, u"Number", nullptr, nullptr, data, &data_size)),
         ERROR_INVALID_HANDLE, kLastErrorUntouched},
        {REFUSED(RegSetValueExW(k, u"Number", 0, REG_DWORD, one, sizeof one)), ERROR_INVALID_HANDLE,
         kLastErrorUntouched},
        {REFUSED(RegDeleteValueW(k, u"Number")), ERROR_INVALID_HANDLE, kLastErrorUntouched},
        {REFUSED(RegDeleteKeyW(k, u"Sub")), ERROR_INVALID_HANDLE, kLastErrorUntouched},
        {REFUSED(RegEnumKeyExW(k, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr)),
         ERROR_INVALID_HANDLE, kLastErrorUntouched},
        {REFUSED(RegEnumValueW(k, 0, name, &name_size, nullptr, nullptr, data, &data_size)),
         ERROR_INVALID_HANDLE, kLastErrorUntouched},
    });
  }
  // With a good key, a missing result pointer, a missing sub-key name, a missing name buffer or
  // size, or data given without its size is refused with ERROR_INVALID_PARAMETER instead.
  ExpectRefusals({
      {REFUSED(RegCreateKeyExW(live, u"Sub", 0, nullptr, 0, 0, nullptr, nullptr, nullptr)),
       ERROR_INVALID_PARAMETER, kLastErrorUntouched},
      {REFUSED(RegDeleteKeyW(live, nullptr)), ERROR_INVALID_PARAMETER, kLastErrorUntouched},
      {REFUSED(RegEnumKeyExW(live, 0, nullptr, &name_size, nullptr, nullptr, nullptr, nullptr)),
       ERROR_INVALID_PARAMETER, kLastErrorUntouched},
      {REFUSED(RegEnumKeyExW(live, 0, name, nullptr, nullptr, nullptr, nullptr, nullptr)),
       ERROR_INVALID_PARAMETER, kLastErrorUntouched},
      {REFUSED(RegEnumValueW(live, 0, nullptr, &name_size, nullptr, nullptr, nullptr, nullptr)),
       ERROR_INVALID_PARAMETER, kLastErrorUntouched},
      {REFUSED(RegEnumValueW(live, 0, name, &name_size, nullptr, nullptr, data, nullptr)),
       ERROR_INVALID_PARAMETER, kLastErrorUntouched},
  });
  // Reading 7 back and opening Sub show that the refused RegDeleteKeyW and the other refusals on
  // live changed nothing.
  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(live, u"Number", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(7u, value) << "refused calls changed nothing";
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(live, u"Sub", 0, 0, &out)) << "the sub-key is still there";
  RegCloseKey(out);
  RegCloseKey(live);
}
