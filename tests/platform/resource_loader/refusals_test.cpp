// Unloaded and made-up modules, stale resource handles and missing buffers at the resource
// calls: each is refused with the device's failure value and last error.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "res_builder.h"
#include "resource_loader/resources.h"
#include "support/device_fixture.h"
#include "support/refusal_table.h"
#include <windows.h>

namespace {

// Adds a module whose resources are the program's compiled .res bytes, then checks that the
// resource calls refuse handles and arguments they cannot use, each returning 0 with a set last
// error. AddModule puts a kernel::Module into the handle table that points into program_, so
// program_ must outlive every module it makes. Unload first makes the device's resource loader
// forget the module, then removes the module handle. The first test finds a resource before
// unloading so that it holds a stale handle afterwards; the second checks that refusals of missing
// names and buffers leave the module still answering.
class ResourceRefusalTest : public DeviceTest {
 protected:
  HMODULE AddModule() {
    auto module = std::make_unique<kernel::Module>();
    module->name = u"\\Windows\\test.dll";
    module->resources = program_.data();
    module->resources_size = program_.size();
    return kernel::FromValue<HMODULE>(kernel().handles().Add(std::move(module)));
  }
  // Unloads a module as the device does: its resource handles go with it.
  void Unload(HMODULE module) {
    // Forgetting the module is what makes an HRSRC found earlier, such as `stale`, refused even
    // when the module argument is null.
    device().resources().ForgetModule(module);
    kernel().handles().Remove(kernel::ToValue(module));
  }

  // Initialised once per fixture and never changed; the module's resources pointer and size refer
  // to this buffer.
  const std::vector<uint8_t> program_ = restest::VelloranRes();
};

TEST_F(ResourceRefusalTest, UnloadedAndMadeUpModulesAndStaleResourcesAreRefused) {
  HMODULE unloaded = AddModule();
  // Found while the module is loaded, so after Unload it is a handle the loader really issued,
  // unlike the made-up values below.
  HRSRC stale = FindResourceW(unloaded, MAKEINTRESOURCE(103), RT_DIALOG);
  ASSERT_NE(stale, nullptr);
  Unload(unloaded);
  HMODULE made_up = kernel::FromValue<HMODULE>(0x1234);
  HRSRC made_up_resource = kernel::FromValue<HRSRC>(0x1234);
  // Filled so that the check after the table can tell whether the refused LoadStringW wrote into
  // it.
  WCHAR text[16] = u"untouched";
  // Each row holds a call, the value it must return (0) and the last error it must leave.
  ExpectRefusals({
      {REFUSED(FindResourceW(unloaded, MAKEINTRESOURCE(103), RT_DIALOG)), 0, ERROR_INVALID_HANDLE},
      {REFUSED(LoadResource(unloaded, stale)), 0, ERROR_INVALID_HANDLE},
      {REFUSED(LoadResource(nullptr, stale)), 0, ERROR_INVALID_HANDLE},
      {REFUSED(SizeofResource(nullptr, stale)), 0, ERROR_INVALID_HANDLE},
      {REFUSED(SizeofResource(nullptr, made_up_resource)), 0, ERROR_INVALID_HANDLE},
      {REFUSED(LoadStringW(unloaded, 40065, text, 16)), 0, ERROR_INVALID_HANDLE},
      {REFUSED(LoadStringW(made_up, 40065, text, 16)), 0, ERROR_INVALID_HANDLE},
      {REFUSED(LoadIconW(unloaded, MAKEINTRESOURCE(110))), 0, ERROR_INVALID_HANDLE},
      {REFUSED(LoadBitmapW(made_up, MAKEINTRESOURCE(110))), 0, ERROR_INVALID_HANDLE},
      {REFUSED(LoadImageW(unloaded, MAKEINTRESOURCE(110), IMAGE_ICON, 16, 16, 0)), 0,
       ERROR_INVALID_HANDLE},
  });
  // A refused handle still empties the buffer, unlike the negative size in the next test, which
  // leaves it as it was.
  EXPECT_EQ(std::u16string(text), u"") << "a refused LoadStringW leaves an empty text";
}

TEST_F(ResourceRefusalTest, MissingNamesAndBuffersAreRefused) {
  HMODULE module = AddModule();
  WCHAR text[16] = u"untouched";
  ExpectRefusals({
      {REFUSED(FindResourceW(module, MAKEINTRESOURCE(103), nullptr)), 0, ERROR_INVALID_PARAMETER},
      {REFUSED(LoadStringW(module, 40065, nullptr, 16)), 0, ERROR_INVALID_PARAMETER},
      {REFUSED(LoadStringW(module, 40065, text, -1)), 0, ERROR_INVALID_PARAMETER},
      {REFUSED(LoadImageW(module, nullptr, IMAGE_ICON, 16, 16, 0)), 0, ERROR_INVALID_PARAMETER},
      {REFUSED(LoadImageW(module, nullptr, IMAGE_BITMAP, 0, 0, 0)), 0, ERROR_INVALID_PARAMETER},
  });
  EXPECT_EQ(std::u16string(text), u"untouched") << "a negative size writes nothing";
  // String 40065 is "View", four characters, so a result of 4 shows that none of the refusals
  // above disturbed the module.
  EXPECT_EQ(LoadStringW(module, 40065, text, 16), 4) << "the module still answers";
}

}  // namespace
