// The object behind a cursor handle: one of the device's stock cursors.
#pragma once
#include <string>

#include "kernel/handles.h"

namespace input {

struct Cursor : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Cursor;
  explicit Cursor(std::string n) : Object(kType), name(std::move(n)) {}
  std::string name;  // "arrow" or "wait"
};

}  // namespace input
