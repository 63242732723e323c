# The desktop Windows builds of the program: targets/win32 configured once per architecture with
# its mingw-w64 toolchain file, fed the resources this build compiles. Each is its own CMake
# project (a cross build cannot share this one's compiler); the host build drives them, so that
# one `cmake --build` makes both executables: <build>/win32/Velloran.exe and win64/Velloran.exe.
include(ExternalProject)

foreach(arch i686 x86_64)
  if(arch STREQUAL "i686")
    set(target velloran_win32)
    set(folder win32)
  else()
    set(target velloran_win64)
    set(folder win64)
  endif()
  ExternalProject_Add(${target}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/targets/win32
    BINARY_DIR ${CMAKE_BINARY_DIR}/${folder}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchain-mingw-${arch}.cmake
               -DCMAKE_BUILD_TYPE=Release
               -DVELLORAN_RES=${VELLORAN_RES}
    INSTALL_COMMAND ""
    DEPENDS velloran_res
    # The program's sources change under it: let its own build decide what is out of date.
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
endforeach()
