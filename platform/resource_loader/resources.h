// Program resources: each module's compiled resource file (.res, as llvm-rc writes it), indexed
// the first time the module's resources are asked for, and the handles (HRSRC) that name them.
// The API's resource functions (resource_api.cpp, image_api.cpp) and other subsystems that read
// templates or menus (dialogs, the menu bar) find resources here.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "kernel/handles.h"
#include "resource_loader/res_file.h"
#include <windows.h>

namespace kernel {
class Kernel;
}

namespace res {

// The object behind an HRSRC: one resource of one module.
struct ResourceObject : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Resource;
  ResourceObject(uint32_t module_handle, std::span<const uint8_t> bytes)
      : Object(kType), module(module_handle), data(bytes) {}
  uint32_t module;  // handle value of the module that holds it
  std::span<const uint8_t> data;
};

// A resource found in a module, or the error the API reports for it.
struct Lookup {
  HMODULE module = nullptr;  // the module searched (a null module handle means the caller's own)
  const ResEntry* entry = nullptr;
  DWORD error = 0;
  explicit operator bool() const { return entry != nullptr; }
};

// The picture of an icon group at one size, or the error that kept it from being drawn.
struct KeptIconPicture {
  int width = 0;
  int height = 0;
  std::shared_ptr<const std::vector<uint32_t>> argb;  // null when it could not be drawn
  DWORD error = 0;
};

class Resources {
 public:
  explicit Resources(kernel::Kernel& kernel);
  ~Resources();

  // The resource of that type and name in a module; a null module is the calling process's.
  // Errors: ERROR_INVALID_HANDLE (no such module), ERROR_RESOURCE_DATA_NOT_FOUND (the module
  // holds no well-formed resource file), ERROR_RESOURCE_TYPE_NOT_FOUND,
  // ERROR_RESOURCE_NAME_NOT_FOUND.
  Lookup Find(HMODULE module, const ResId& type, const ResId& name);

  // The handle of a found resource; asking twice gives the same handle.
  HRSRC HandleFor(const Lookup& found);

  // The resource an HRSRC names, checked against the module given with it (null: any module).
  // Null with the error set in *error when the handle is stale or the module does not match.
  const ResourceObject* Resolve(HMODULE module, HRSRC resource, DWORD* error);

  // The picture of a found icon group resource at a size, as res::PictureOfIconGroup takes the
  // sizes: drawn at the first call and kept while the module lives, so that the icons loaded
  // from it again share its pixels instead of decoding the image each time.
  const KeptIconPicture& PictureOfGroup(const Lookup& group, int want_cx, int want_cy, int cx,
                                        int cy);

  // Forgets a module's index, resource handles and pictures (the module is unloaded).
  void ForgetModule(HMODULE module);

 private:
  struct ModuleResources {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    bool indexed = false;
    std::optional<ResIndex> index;                // nullopt: the bytes are no resource file
    std::map<const ResEntry*, uint32_t> handles;  // HRSRC values given out
    // Icon pictures drawn, by group and the four sizes they were asked at.
    std::map<std::tuple<const ResEntry*, int, int, int, int>, KeptIconPicture> icons;
  };

  // The module's resources, indexed once; null with *error set for a bad module handle.
  ModuleResources* IndexOf(HMODULE module, DWORD* error);
  void DropHandles(ModuleResources& resources);

  kernel::Kernel& kernel_;
  int process_ended_hook_ = 0;
  std::map<uint32_t, ModuleResources> modules_;  // by module handle value
};

}  // namespace res
