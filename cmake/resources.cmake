# Velloran's resources. The pictures are drawn from their text form (resources/pictures/*.txt,
# named NAME.ico.txt or NAME.bmp.txt) by the host tool picturegen, the resource script is
# compiled by llvm-rc into velloran.res, and embed_bytes turns that file into a C++ source that
# defines kVelloranResources (declared in resources/velloran_resources.h). VELLORAN_RES_CPP
# names that source; the program library compiles it.

add_executable(picturegen
  tools/picturegen/main.cpp
  tools/picturegen/picture_text.cpp
  tools/picturegen/edge_scale.cpp
  tools/picturegen/image_files.cpp)
add_executable(embed_bytes tools/embed_bytes/main.cpp)

find_program(LLVM_RC NAMES llvm-rc llvm-rc-14 REQUIRED)

set(VELLORAN_RES_DIR ${CMAKE_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${VELLORAN_RES_DIR})

file(GLOB VELLORAN_PICTURE_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/pictures/*.txt)
set(VELLORAN_PICTURES "")
foreach(text ${VELLORAN_PICTURE_TEXTS})
  get_filename_component(picture ${text} NAME_WLE)  # app.ico.txt -> app.ico
  set(output ${VELLORAN_RES_DIR}/${picture})
  add_custom_command(OUTPUT ${output}
    COMMAND picturegen ${text} ${output}
    DEPENDS picturegen ${text}
    COMMENT "Drawing ${picture}"
    VERBATIM)
  list(APPEND VELLORAN_PICTURES ${output})
endforeach()

set(VELLORAN_RES ${VELLORAN_RES_DIR}/velloran.res)
# llvm-rc finds the pictures through /I and preprocesses with clang, which reads the headers.
add_custom_command(OUTPUT ${VELLORAN_RES}
  COMMAND ${LLVM_RC} /I ${CMAKE_SOURCE_DIR}/resources /I ${VELLORAN_RES_DIR}
          /FO ${VELLORAN_RES} -- ${CMAKE_SOURCE_DIR}/resources/velloran.rc
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/velloran.rc
          ${CMAKE_SOURCE_DIR}/resources/resource.h
          ${CMAKE_SOURCE_DIR}/resources/rcdefs.h
          ${VELLORAN_PICTURES}
  WORKING_DIRECTORY ${VELLORAN_RES_DIR}
  COMMENT "Compiling velloran.rc"
  VERBATIM)

add_custom_target(velloran_res DEPENDS ${VELLORAN_RES})

set(VELLORAN_RES_CPP ${VELLORAN_RES_DIR}/velloran_resources.cpp)
add_custom_command(OUTPUT ${VELLORAN_RES_CPP}
  COMMAND embed_bytes ${VELLORAN_RES} ${VELLORAN_RES_CPP} resources/velloran_resources.h
          kVelloranResources
  DEPENDS embed_bytes ${VELLORAN_RES}
  COMMENT "Embedding velloran.res"
  VERBATIM)

# Velloran's help file, installed on the device beside the device's own help files; the runner
# compiles its bytes (kVelloranHelp, declared in pocketpc/velloran_help.h).
set(VELLORAN_HELP_CPP ${VELLORAN_RES_DIR}/velloran_help.cpp)
add_custom_command(OUTPUT ${VELLORAN_HELP_CPP}
  COMMAND embed_bytes ${CMAKE_SOURCE_DIR}/resources/Velloran.htm ${VELLORAN_HELP_CPP}
          pocketpc/velloran_help.h kVelloranHelp
  DEPENDS embed_bytes ${CMAKE_SOURCE_DIR}/resources/Velloran.htm
  COMMENT "Embedding Velloran.htm"
  VERBATIM)
