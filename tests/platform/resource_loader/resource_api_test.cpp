// FindResourceW, LoadResource, SizeofResource and LoadStringW on a device, with the program's
// compiled resources as a module's.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "support/device_fixture.h"
#include "res_builder.h"
#include "resource_loader/resources.h"
#include <windows.h>

namespace {

using restest::Word;

class ResourceApiTest : public DeviceTest {
 protected:
  // A module whose resources are `bytes` (null: a module without resources).
  HMODULE AddModule(const std::vector<uint8_t>* bytes) {
    auto module = std::make_unique<kernel::Module>();
    module->name = u"\\Windows\\test.dll";
    // Without bytes the resources pointer and size keep their default values, as for a module
    // built without a .res file.
    if (bytes) {
      module->resources = bytes->data();
      module->resources_size = bytes->size();
    }
    // The handle table takes ownership of the module; the returned value is its handle.
    return kernel::FromValue<HMODULE>(kernel().handles().Add(std::move(module)));
  }
  void SetModuleResources(HMODULE module, const std::vector<uint8_t>& bytes) {
    // Used for a process's module after it has started, so the resources can be attached before
    // the process runs its calls.
    auto* object = kernel().handles().Get<kernel::Module>(kernel::ToValue(module));
    ASSERT_NE(object, nullptr);
    object->resources = bytes.data();
    object->resources_size = bytes.size();
  }

  void SetUp() override {
    DeviceTest::SetUp();
    velloran_ = AddModule(&program_);
  }

  // Modules from AddModule point into this buffer, so it lives as long as the fixture.
  const std::vector<uint8_t> program_ = restest::VelloranRes();
  HMODULE velloran_ = nullptr;  // a module holding the program's resources
};

const uint8_t* Lock(HMODULE module, HRSRC resource) {
  return static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
}

TEST_F(ResourceApiTest, FindsTheDialogTemplatesWithTheirSizes) {
  const struct {
    int id;
    int cx, cy, controls;
  } cases[] = {{103, 135, 122, 4},
               {107, 136, 145, 13},
               {153, 119, 23, 0},
               {172, 138, 132, 8},
               {177, 137, 113, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    HRSRC found = FindResourceW(velloran_, MAKEINTRESOURCE(c.id), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const uint8_t* data = Lock(velloran_, found);
    ASSERT_NE(data, nullptr);
    // The template can be read in place, as the dialog manager does.
    const auto* dialog = reinterpret_cast<const DLGTEMPLATE*>(data);
    // The data must start on a 4-byte boundary for the DLGTEMPLATE cast to read it in place.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 4, 0u);
    EXPECT_EQ(dialog->cx, c.cx);
    EXPECT_EQ(dialog->cy, c.cy);
    EXPECT_EQ(dialog->cdit, c.controls);
    EXPECT_GE(SizeofResource(velloran_, found), sizeof(DLGTEMPLATE));
  }
}

TEST_F(ResourceApiTest, FindsTheMenuAndTheMenuBarDescription) {
  HRSRC bar = FindResourceW(velloran_, MAKEINTRESOURCE(102), RT_RCDATA);
  ASSERT_NE(bar, nullptr);
  // 2 header words plus 8 rows of 7 words, as in the ResFile menu-bar test: 116 bytes.
  EXPECT_EQ(SizeofResource(velloran_, bar), 2u * (2 + 8 * 7));
  const uint8_t* words = Lock(velloran_, bar);
  EXPECT_EQ(Word(words), 102);        // the menu it drops down
  EXPECT_EQ(Word(words + 2), 8);      // buttons
  // Offset 6 is word 3, the second word of the first row, which holds that button's command.
  EXPECT_EQ(Word(words + 6), 40017);  // the first button's command

  HRSRC menu = FindResourceW(velloran_, MAKEINTRESOURCE(102), RT_MENU);
  ASSERT_NE(menu, nullptr);
  // The same name under two types gives two different handles.
  EXPECT_NE(menu, bar);
  EXPECT_GT(SizeofResource(velloran_, menu), 0u);
}

TEST_F(ResourceApiTest, FindingTwiceGivesTheSameHandle) {
  HRSRC first = FindResourceW(velloran_, MAKEINTRESOURCE(177), RT_DIALOG);
  HRSRC second = FindResourceW(velloran_, MAKEINTRESOURCE(177), RT_DIALOG);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
}

TEST_F(ResourceApiTest, MissingResourcesAndBadModulesFailWithTheDevicesErrors) {
  const std::vector<uint8_t> garbage(300, 0x5A);
  // A module whose only type is RT_STRING, for the "type the module lacks" case.
  const std::vector<uint8_t> strings_only =
      restest::ResBuilder().Add(uint16_t{6}, uint16_t{1}, {0, 0}).bytes();
  HMODULE no_resources = AddModule(nullptr);
  HMODULE corrupt = AddModule(&garbage);
  HMODULE other_object = kernel::FromValue<HMODULE>(
      kernel().handles().Add(std::make_unique<kernel::ProcessHandle>(0x1001)));
  HMODULE made_up = kernel::FromValue<HMODULE>(0x7FF0);
  HMODULE strings = AddModule(&strings_only);

  const struct {
    const char* what;
    HMODULE module;
    LPCWSTR name;
    LPCWSTR type;
    DWORD error;
  } cases[] = {
      {"unknown dialog", velloran_, MAKEINTRESOURCE(999), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"unknown name", velloran_, u"NOSUCH", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"type the module lacks", velloran_, MAKEINTRESOURCE(1), RT_CURSOR,
       ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"type the module lacks", strings, MAKEINTRESOURCE(103), RT_DIALOG,
       ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"module without resources", no_resources, MAKEINTRESOURCE(103), RT_DIALOG,
       ERROR_RESOURCE_DATA_NOT_FOUND},
      {"module with a corrupt file", corrupt, MAKEINTRESOURCE(103), RT_DIALOG,
       ERROR_RESOURCE_DATA_NOT_FOUND},
      {"handle of another object", other_object, MAKEINTRESOURCE(103), RT_DIALOG,
       ERROR_INVALID_HANDLE},
      {"made-up handle", made_up, MAKEINTRESOURCE(103), RT_DIALOG, ERROR_INVALID_HANDLE},
      {"no caller module", nullptr, MAKEINTRESOURCE(103), RT_DIALOG, ERROR_INVALID_HANDLE},
      {"no name", velloran_, nullptr, RT_DIALOG, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared first so an error left by an earlier case cannot satisfy this one.
    SetLastError(0);
    EXPECT_EQ(FindResourceW(c.module, c.name, c.type), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(ResourceApiTest, StaleOrForeignResourceHandlesFail) {
  HRSRC dialog = FindResourceW(velloran_, MAKEINTRESOURCE(103), RT_DIALOG);
  ASSERT_NE(dialog, nullptr);
  HMODULE other = AddModule(&program_);
  const struct {
    const char* what;
    HMODULE module;
    HRSRC resource;
  } cases[] = {
      {"made-up handle", velloran_, kernel::FromValue<HRSRC>(0x7FF0)},
      {"null handle", velloran_, nullptr},
      {"a module handle", velloran_, reinterpret_cast<HRSRC>(velloran_)},
      {"another module's resource", other, dialog},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(LoadResource(c.module, c.resource), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(SizeofResource(c.module, c.resource), 0u);
  }
  // The module may be left out.
  EXPECT_EQ(LoadResource(nullptr, dialog), LoadResource(velloran_, dialog));
  // A module that is unloaded takes its resource handles with it.
  device().resources().ForgetModule(velloran_);
  EXPECT_EQ(LoadResource(velloran_, dialog), nullptr);
  // The module itself remains in the handle table, so finding again issues a fresh handle.
  EXPECT_NE(FindResourceW(velloran_, MAKEINTRESOURCE(103), RT_DIALOG), nullptr);
}

TEST_F(ResourceApiTest, NullModuleMeansTheCallingProgramsOwn) {
  HRSRC found = nullptr;
  WCHAR text[8] = {};
  DWORD pid = kernel().StartFunctionProcess(u"\\Windows\\velloran.exe", [&] {
    found = FindResourceW(nullptr, MAKEINTRESOURCE(153), RT_DIALOG);
    LoadStringW(nullptr, 40022, text, 8);
    return 0;
  });
  // The module gets the resources before Settle, so the calls inside the process find them.
  SetModuleResources(kernel().ModuleOf(pid), program_);
  kernel().Settle();
  EXPECT_NE(found, nullptr);
  EXPECT_EQ(std::u16string(text), u"Tools");
}

TEST_F(ResourceApiTest, LoadStringCopiesTruncatesAndReportsMissingStrings) {
  const std::vector<uint8_t> no_strings =
      restest::ResBuilder().Add(uint16_t{10}, uint16_t{1}, {1, 2}).bytes();
  HMODULE without_table = AddModule(&no_strings);
  const struct {
    HMODULE module;
    UINT id;
    int buffer_max;
    int result;
    std::u16string text;
    DWORD error;  // checked when the result is 0
  } cases[] = {
      {velloran_, 40065, 32, 4, u"View", 0},
      {velloran_, 40064, 32, 4, u"Menu", 0},
      {velloran_, 40022, 6, 5, u"Tools", 0},
      {velloran_, 40022, 3, 2, u"To", 0},
      {velloran_, 40022, 1, 0, u"", 0},
      {velloran_, 0x10000 + 40065, 32, 4, u"View", 0},  // only the low 16 bits name a string
      {velloran_, 40066, 32, 0, u"", ERROR_RESOURCE_NAME_NOT_FOUND},  // empty slot of a bundle
      {velloran_, 5, 32, 0, u"", ERROR_RESOURCE_NAME_NOT_FOUND},      // no such bundle
      {without_table, 5, 32, 0, u"", ERROR_RESOURCE_TYPE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // 40 is larger than any buffer_max, so buffer[c.buffer_max] is still inside the array.
    WCHAR buffer[40];  // room behind the size given, to see nothing is written there
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    SetLastError(0);
    EXPECT_EQ(LoadStringW(c.module, c.id, buffer, c.buffer_max), c.result);
    // Even when the call fails the buffer must hold an empty string, so a terminator is written at
    // index 0.
    EXPECT_EQ(std::u16string(buffer), c.text);
    EXPECT_EQ(buffer[c.buffer_max], u'#') << "wrote past the buffer";
    if (c.result == 0 && c.error != 0) {
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
}

TEST_F(ResourceApiTest, LoadStringWithoutBufferSizeHandsOutTheResourcesOwnText) {
  const WCHAR* text = nullptr;
  // With a size of 0 the buffer receives a pointer into the resource's own text, which is not
  // zero-terminated, hence the explicit length of 4.
  EXPECT_EQ(LoadStringW(velloran_, 40065, reinterpret_cast<LPWSTR>(&text), 0), 4);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text, 4), u"View");

  SetLastError(0);
  // A null buffer with a nonzero size is refused.
  EXPECT_EQ(LoadStringW(velloran_, 40065, nullptr, 10), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
