/*
 * Checks the registry calls as a program makes them, on RegistryTest's keys made by Create and
 * values written by SetDword and SetBytes. The tests cover the error code each refused call
 * returns, and that refused writes change nothing. They also cover names found whatever their case
 * yet kept as first made, parents made by create, size probes and short buffers, the null or empty
 * default name, and enumeration order. The last tests cover stale handles to deleted keys and
 * paths opened again. Each test closes the handles it opened.
 */
#include <cstring>
#include <functional>

#include "registry_fixture.h"

namespace {

// A handle value no call ever returned, used to reach the invalid-handle path.
const HKEY kMadeUpKey = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x1234));

}  // namespace

// Each case wraps one call in a lambda and compares the code it returns. reader is opened with
// KEY_READ, so every write through it is refused, unlike a mask of 0 (see the last test).
TEST_F(RegistryTest, EachCallReturnsTheDevicesErrorCode) {
  HKEY key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"Number", 7));
  HKEY reader = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Test", 0, KEY_READ, &reader));
  HKEY out = nullptr;
  // Test has no sub-keys and one value, so key index 0 and value index 1 both lie past the end.
  DWORD index_name_size = 64;
  WCHAR name[64];
  // Two bytes, shorter than the four-byte dword "Number", so the query must answer
  // ERROR_MORE_DATA.
  BYTE small[2];
  DWORD small_size = sizeof small;

  struct Case {
    const char* what;
    std::function<LONG()> call;
    LONG expected;
  };
  // Codes by kind: missing key or value gives ERROR_FILE_NOT_FOUND, and a handle never made gives
  // ERROR_INVALID_HANDLE. A missing pointer, a missing path or a control character gives
  // ERROR_INVALID_PARAMETER. Writing through reader or deleting a root gives ERROR_ACCESS_DENIED,
  // while closing a root succeeds.
  const Case cases[] = {
      {"open missing key",
       [&] { return RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Nope", 0, KEY_READ, &out); },
       ERROR_FILE_NOT_FOUND},
      {"open below missing key",
       [&] { return RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Nope\\Deeper", 0, KEY_READ, &out); },
       ERROR_FILE_NOT_FOUND},
      {"open with made-up handle", [&] { return RegOpenKeyExW(kMadeUpKey, u"Test", 0, 0, &out); },
       ERROR_INVALID_HANDLE},
      {"open without result",
       [&] { return RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Test", 0, 0, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"query missing value",
       [&] { return RegQueryValueExW(key, u"Other", nullptr, nullptr, nullptr, nullptr); },
       ERROR_FILE_NOT_FOUND},
      {"query into short buffer",
       [&] { return RegQueryValueExW(key, u"Number", nullptr, nullptr, small, &small_size); },
       ERROR_MORE_DATA},
      {"query with data but no size",
       [&] { return RegQueryValueExW(key, u"Number", nullptr, nullptr, small, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"set with null data and a size",
       [&] { return RegSetValueExW(key, u"X", 0, REG_BINARY, nullptr, 4); },
       ERROR_INVALID_PARAMETER},
      {"set through read-only key", [&] { return SetDword(reader, u"Number", 8); },
       ERROR_ACCESS_DENIED},
      {"delete value through read-only key", [&] { return RegDeleteValueW(reader, u"Number"); },
       ERROR_ACCESS_DENIED},
      {"create sub-key through read-only key",
       [&] { return RegCreateKeyExW(reader, u"Sub", 0, nullptr, 0, 0, nullptr, &out, nullptr); },
       ERROR_ACCESS_DENIED},
      {"delete sub-key through read-only key", [&] { return RegDeleteKeyW(reader, u"Sub"); },
       ERROR_ACCESS_DENIED},
      {"create without a path",
       [&] { return RegCreateKeyExW(key, nullptr, 0, nullptr, 0, 0, nullptr, &out, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"create with a control character",
       [&] { return RegCreateKeyExW(key, u"a\nb", 0, nullptr, 0, 0, nullptr, &out, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"delete missing value", [&] { return RegDeleteValueW(key, u"Other"); },
       ERROR_FILE_NOT_FOUND},
      {"delete missing key", [&] { return RegDeleteKeyW(key, u"Sub"); }, ERROR_FILE_NOT_FOUND},
      {"delete a root", [&] { return RegDeleteKeyW(HKEY_LOCAL_MACHINE, u""); },
       ERROR_ACCESS_DENIED},
      {"enumerate keys past the end",
       [&] {
         // Index 0 is already past the end, since Test has no sub-keys.
         return RegEnumKeyExW(key, 0, name, &index_name_size, nullptr, nullptr, nullptr, nullptr);
       },
       ERROR_NO_MORE_ITEMS},
      {"enumerate values past the end",
       [&] {
         // Index 1, since "Number" at index 0 is Test's only value.
         return RegEnumValueW(key, 1, name, &index_name_size, nullptr, nullptr, nullptr, nullptr);
       },
       ERROR_NO_MORE_ITEMS},
      {"close made-up handle", [&] { return RegCloseKey(kMadeUpKey); }, ERROR_INVALID_HANDLE},
      {"close a root", [&] { return RegCloseKey(HKEY_CURRENT_USER); }, ERROR_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, c.call());
  }
  // Read back after every case: the refused SetDword of 8 through reader must not have landed.
  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"Number", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(7u, value) << "refused writes changed nothing";
  RegCloseKey(reader);
  RegCloseKey(key);
}

// Names compare without case, so "LT001" and "lt001" name one value. The second set replaces the
// data, while the name stays as first made.
TEST_F(RegistryTest, KeysAndValuesAreFoundWhateverTheirCaseAndKeepTheirOwn) {
  HKEY key = Create(u"SOFTWARE\\Apps\\Brimwell Velloran");
  ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, u"LT001", REG_SZ, TextBytes(u"Calendar")));
  ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, u"lt001", REG_SZ, TextBytes(u"Contacts")));

  HKEY again = nullptr;
  DWORD disposition = 0;
  // The same path in other case opens the existing key, so disposition reports an opened key, not
  // a new one.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"software\\APPS\\brimwell velloran",
                                           0, nullptr, 0, 0, nullptr, &again, &disposition));
  EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);
  WCHAR text[32];
  DWORD size = sizeof text;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(again, u"Lt001", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(text), &size));
  // A third spelling, "Lt001", finds the data of the last set: "Contacts".
  EXPECT_EQ(std::u16string(u"Contacts"), text);

  WCHAR name[32];
  DWORD name_size = 32;
  ASSERT_EQ(ERROR_SUCCESS,
            RegEnumValueW(again, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr));
  // Enumeration shows a single value, proving the two sets did not make two.
  EXPECT_EQ(std::u16string(u"LT001"), name) << "one value, under the name it was made with";
  EXPECT_EQ(ERROR_NO_MORE_ITEMS,
            RegEnumValueW(again, 1, name, &name_size, nullptr, nullptr, nullptr, nullptr));
  // Reset, because the successful RegEnumValueW above left the name's length (5 for "LT001") in
  // name_size.
  name_size = 32;
  HKEY apps = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software\\apps", 0, 0, &apps));
  ASSERT_EQ(ERROR_SUCCESS,
            RegEnumKeyExW(apps, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(std::u16string(u"Brimwell Velloran"), name);
  // On success the size comes back in characters without the terminator: 17 for "Brimwell
  // Velloran".
  EXPECT_EQ(17u, name_size);
  RegCloseKey(apps);
  RegCloseKey(again);
  RegCloseKey(key);
}

// Creating A\B\C under HKEY_CURRENT_USER makes A and A\B as well. The disposition speaks of the
// deepest key, which was new.
TEST_F(RegistryTest, CreatingMakesMissingParentsAndTellsWhichHappened) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"A\\B\\C", 0, nullptr, 0, 0, nullptr,
                                           &key, &disposition));
  EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
  HKEY b = nullptr;
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"A\\B", 0, 0, &b));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"A", 0, 0, &b))
      << "roots are separate trees";
  RegCloseKey(b);
  RegCloseKey(key);
}

// A query with neither buffer nor size only asks whether the value exists. It succeeds even for an
// empty string and zero-length binary data.
TEST_F(RegistryTest, QueryProbesSizesAndFillsBuffers) {
  HKEY key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, u"Empty", REG_SZ, TextBytes(u"")));
  ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, u"Nothing", REG_BINARY, {}));
  ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, u"Ten", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  for (const char16_t* name : {u"Empty", u"Nothing", u"Ten"}) {
    // Each char16_t is narrowed to a char for the trace, which keeps these ASCII names as they
    // are.
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr));
  }

  DWORD type = 0, size = 0;
  // With no buffer but a size, the call reports the type and the bytes needed: 10.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"Ten", nullptr, &type, nullptr, &size));
  EXPECT_EQ(10u, size);
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);

  BYTE buffer[16];
  // Filled with 0xEE so the checks below can see which bytes a call wrote.
  memset(buffer, 0xEE, sizeof buffer);
  // 4 is less than the 10 bytes needed, so the call answers ERROR_MORE_DATA, sets size to 10 and
  // leaves the buffer alone.
  size = 4;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(key, u"Ten", nullptr, &type, buffer, &size));
  EXPECT_EQ(10u, size) << "the size needed";
  EXPECT_EQ(0xEE, buffer[0]) << "a short buffer is not used";

  // 16 bytes is enough: bytes 0 to 9 are written and size becomes 10, while buffer[10] keeps 0xEE.
  size = sizeof buffer;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"Ten", nullptr, nullptr, buffer, &size));
  EXPECT_EQ(10u, size);
  EXPECT_EQ(10, buffer[9]);
  EXPECT_EQ(0xEE, buffer[10]) << "nothing written past the value";
  RegCloseKey(key);
}

// A null name and an empty name reach one value: it is set with null, read with "", deleted with
// null, then found missing.
TEST_F(RegistryTest, DefaultValueIsTheEmptyOrNullName) {
  HKEY key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, nullptr, REG_SZ, TextBytes(u"default")));
  WCHAR text[16];
  DWORD size = sizeof text;
  ASSERT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(key, u"", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size));
  EXPECT_EQ(std::u16string(u"default"), text);
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(key, nullptr));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(key);
}

// Sub-keys are made as beta, Alpha, gamma and values as z, a, m. Keys come back sorted without
// regard to case; values come back in the order made.
TEST_F(RegistryTest, EnumerationListsSubKeysInNameOrderAndValuesInOrderMade) {
  HKEY key = Create(u"Test");
  for (const char16_t* sub : {u"beta", u"Alpha", u"gamma"})
    RegCloseKey(Create((std::u16string(u"Test\\") + sub).c_str()));
  for (const char16_t* value : {u"z", u"a", u"m"}) SetDword(key, value, 1);

  std::vector<std::u16string> keys, values;
  WCHAR name[16];
  // Each loop stops at the first failure, the end of the list. The size is reset every round
  // because the call overwrites it.
  for (DWORD i = 0;; ++i) {
    DWORD size = 16;
    if (RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    keys.push_back(name);
  }
  for (DWORD i = 0;; ++i) {
    DWORD size = 16;
    if (RegEnumValueW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    values.push_back(name);
  }
  EXPECT_EQ((std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}), keys);
  EXPECT_EQ((std::vector<std::u16string>{u"z", u"a", u"m"}), values);

  DWORD short_size = 3;  // "gamma" needs 6 units with its terminator
  EXPECT_EQ(ERROR_MORE_DATA,
            RegEnumKeyExW(key, 2, name, &short_size, nullptr, nullptr, nullptr, nullptr));
  BYTE data[2];
  // A two-byte data buffer for the dword "z" gives ERROR_MORE_DATA and puts the 4 bytes it needs
  // in data_size.
  DWORD data_size = sizeof data, name_size = 16;
  EXPECT_EQ(ERROR_MORE_DATA,
            RegEnumValueW(key, 0, name, &name_size, nullptr, nullptr, data, &data_size));
  EXPECT_EQ(4u, data_size);
  RegCloseKey(key);
}

// child is opened before Parent and its whole tree are deleted. After the same path is made again,
// the old handle must report ERROR_KEY_DELETED and never reach the new key.
TEST_F(RegistryTest, HandleToDeletedKeyFailsCleanlyEvenAfterTheKeyIsMadeAgain) {
  HKEY child = Create(u"Parent\\Child");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(child, u"v", 1));
  HKEY parent = Create(u"Parent");
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Parent"));
  // The tests below go on using child as the stale handle to the deleted key.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Parent\\Child", 0, 0, &child))
      << "the whole tree below is gone";

  HKEY remade = Create(u"Parent\\Child");
  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExW(child, u"v", nullptr, nullptr,
                                                reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(ERROR_KEY_DELETED, SetDword(child, u"v", 2));
  // The parent handle is stale too, so deleting through it also reports the deletion.
  EXPECT_EQ(ERROR_KEY_DELETED, RegDeleteKeyW(parent, u"Child"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegQueryValueExW(remade, u"v", nullptr, nullptr, nullptr, nullptr))
      << "the stale handle wrote nothing into the new key";

  // A stale handle still closes once. After that it is unknown, so a second close and a write both
  // give ERROR_INVALID_HANDLE.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(child));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(child)) << "closed twice";
  EXPECT_EQ(ERROR_INVALID_HANDLE, SetDword(child, u"v", 3));
  RegCloseKey(parent);
  RegCloseKey(remade);
}

// Opening the same path again and again (as a program does for every value) finds the key the
// path names now: not a deleted one, not one under another base.
TEST_F(RegistryTest, APathOpenedAgainFindsTheKeyItNamesNow) {
  // Mask 0, as programs pass it. Each open resolves the path afresh from the base given.
  auto open = [](HKEY base, const char16_t* path, HKEY* key) {
    return RegOpenKeyExW(base, path, 0, 0, key);
  };
  HKEY first = Create(u"Again\\Key");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(first, u"v", 1));
  HKEY again = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, open(HKEY_LOCAL_MACHINE, u"Again\\Key", &again));
  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(again, u"v", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(value, 1u);
  RegCloseKey(again);

  HKEY under_other_base = nullptr;
  HKEY other = Create(u"Other");
  // A path resolves only from its own base: under Other or under HKEY_CURRENT_USER, Again\Key
  // names nothing.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, open(other, u"Again\\Key", &under_other_base));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, open(HKEY_CURRENT_USER, u"Again\\Key", &under_other_base));

  ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Again\\Key"));
  // After the delete the path names nothing. After Create it names the new key, which lacks the
  // old "v".
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, open(HKEY_LOCAL_MACHINE, u"Again\\Key", &again));
  HKEY remade = Create(u"Again\\Key");
  ASSERT_EQ(ERROR_SUCCESS, open(HKEY_LOCAL_MACHINE, u"Again\\Key", &again));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(again, u"v", nullptr, nullptr, nullptr, nullptr))
      << "the key made again, not the deleted one";
  ASSERT_EQ(ERROR_SUCCESS, SetDword(remade, u"w", 2));
  HKEY spelled_otherwise = nullptr;
  // Other letter case and a trailing backslash still open the remade key, which holds "w".
  ASSERT_EQ(ERROR_SUCCESS, open(HKEY_LOCAL_MACHINE, u"again\\KEY\\", &spelled_otherwise));
  EXPECT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(spelled_otherwise, u"w", nullptr, nullptr, nullptr, nullptr));
  for (HKEY key : {first, again, other, remade, spelled_otherwise}) RegCloseKey(key);
}

// A mask of 0 may write, as KEY_WRITE may. Only the KEY_READ handle in the first test is refused.
TEST_F(RegistryTest, KeyOpenedWithNoAccessMaskMayWriteAsOnTheDevice) {
  RegCloseKey(Create(u"Test"));
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Test", 0, 0, &key));
  EXPECT_EQ(ERROR_SUCCESS, SetDword(key, u"v", 1));
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Test", 0, KEY_WRITE, &key));
  EXPECT_EQ(ERROR_SUCCESS, SetDword(key, u"v", 2));
  RegCloseKey(key);
}
