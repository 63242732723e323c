#include "resource_loader/resources.h"

#include "kernel/kernel.h"
#include "resource_loader/icon_picture.h"

namespace res {

// A process that ends takes its program file's module with it: what was kept for that module
// (its index and the resource handles given out) goes too, as a module handle is never reused.
Resources::Resources(kernel::Kernel& kernel) : kernel_(kernel) {
  process_ended_hook_ =
      kernel_.process_ended_hooks().Add([this](DWORD pid) { ForgetModule(kernel_.ModuleOf(pid)); });
}

Resources::~Resources() {
  kernel_.process_ended_hooks().Remove(process_ended_hook_);
}

Resources::ModuleResources* Resources::IndexOf(HMODULE module, DWORD* error) {
  if (module == nullptr) module = kernel_.ModuleOf(kernel_.CurrentPid());
  const uint32_t value = kernel::ToValue(module);
  auto* object = kernel_.handles().Get<kernel::Module>(value);
  if (object == nullptr) {
    *error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  ModuleResources& entry = modules_[value];
  // A module keeps its bytes for its whole life; if they differ, the handle value is being
  // reused, so whatever was kept for the earlier module goes.
  if (entry.bytes != object->resources || entry.size != object->resources_size) {
    DropHandles(entry);
    entry = ModuleResources{};
    entry.bytes = object->resources;
    entry.size = object->resources_size;
  }
  if (!entry.indexed) {
    entry.indexed = true;
    if (entry.bytes != nullptr)
      entry.index = ResIndex::Build(std::span<const uint8_t>(entry.bytes, entry.size));
  }
  return &entry;
}

Lookup Resources::Find(HMODULE module, const ResId& type, const ResId& name) {
  Lookup result;
  result.module = module != nullptr ? module : kernel_.ModuleOf(kernel_.CurrentPid());
  ModuleResources* resources = IndexOf(result.module, &result.error);
  if (resources == nullptr) return result;
  if (!resources->index) {
    result.error = ERROR_RESOURCE_DATA_NOT_FOUND;
    return result;
  }
  result.entry = resources->index->Find(type, name);
  if (result.entry == nullptr)
    result.error = resources->index->HasType(type) ? ERROR_RESOURCE_NAME_NOT_FOUND
                                                   : ERROR_RESOURCE_TYPE_NOT_FOUND;
  return result;
}

HRSRC Resources::HandleFor(const Lookup& found) {
  DWORD ignored = 0;
  ModuleResources* resources = IndexOf(found.module, &ignored);
  if (resources == nullptr || found.entry == nullptr) return nullptr;
  kernel::HandleTable& handles = kernel_.handles();
  uint32_t& value = resources->handles[found.entry];
  if (handles.Get<ResourceObject>(value) == nullptr)
    value = handles.Add(
        std::make_unique<ResourceObject>(kernel::ToValue(found.module), found.entry->data));
  return kernel::FromValue<HRSRC>(value);
}

const ResourceObject* Resources::Resolve(HMODULE module, HRSRC resource, DWORD* error) {
  kernel::HandleTable& handles = kernel_.handles();
  const auto* object = handles.Get<ResourceObject>(kernel::ToValue(resource));
  const auto* owner = object ? handles.Get<kernel::Module>(object->module) : nullptr;
  // The data must still lie in the module's bytes: a module's resources never move, but a
  // handle must not outlive them if they did.
  if (owner == nullptr || owner->resources == nullptr || object->data.data() < owner->resources ||
      object->data.data() + object->data.size() > owner->resources + owner->resources_size ||
      (module != nullptr && kernel::ToValue(module) != object->module)) {
    *error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  return object;
}

const KeptIconPicture& Resources::PictureOfGroup(const Lookup& group, int want_cx, int want_cy,
                                                 int cx, int cy) {
  static const KeptIconPicture kNoModule{0, 0, nullptr, ERROR_INVALID_HANDLE};
  DWORD error = 0;
  ModuleResources* resources = IndexOf(group.module, &error);
  if (resources == nullptr || group.entry == nullptr) return kNoModule;
  auto key = std::make_tuple(group.entry, want_cx, want_cy, cx, cy);
  auto it = resources->icons.find(key);
  if (it != resources->icons.end()) return it->second;
  const IconPicture picture = PictureOfIconGroup(
      group.entry->data, want_cx, want_cy, cx, cy, [&](uint16_t icon_id, DWORD* image_error) {
        const Lookup image = Find(group.module, *ResId::FromApi(RT_ICON), ResId::Ordinal(icon_id));
        *image_error = image.error;
        return image.entry;
      });
  KeptIconPicture kept;
  kept.error = picture.error;
  if (picture.pixels) {
    kept.width = picture.pixels->width;
    kept.height = picture.pixels->height;
    kept.argb = std::make_shared<const std::vector<uint32_t>>(std::move(picture.pixels->argb));
  }
  return resources->icons.emplace(key, std::move(kept)).first->second;
}

void Resources::ForgetModule(HMODULE module) {
  auto it = modules_.find(kernel::ToValue(module));
  if (it == modules_.end()) return;
  DropHandles(it->second);
  modules_.erase(it);
}

void Resources::DropHandles(ModuleResources& resources) {
  kernel::HandleTable& handles = kernel_.handles();
  for (const auto& [entry, value] : resources.handles)
    if (handles.Get<ResourceObject>(value) != nullptr) handles.Remove(value);
  resources.handles.clear();
}

}  // namespace res
