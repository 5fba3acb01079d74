# The web build's toolchain: Debian's emscripten with the libraries that
# tools/web_libraries built into its cache (WF_WASM_LIBRARIES), and the
# bridges this emscripten (3.1.6, libc++ 13) needs. Everything here goes away
# when the toolchain is newer.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WF_WASM_LIBRARIES)
if(NOT WF_WASM_LIBRARIES)
  message(FATAL_ERROR "WF_WASM_LIBRARIES is not set: build through tools/web build")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${WF_WASM_LIBRARIES})
list(PREPEND CMAKE_PREFIX_PATH ${WF_WASM_LIBRARIES})
set(ENV{PKG_CONFIG_LIBDIR} ${WF_WASM_LIBRARIES}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# A plain Node: emcmake's default emulator flag is refused by Node 20.
find_program(WF_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WF_NODE} CACHE FILEPATH "Runs the wasm programs the build makes")

# What libc++ 13 lacks, supplied from one header given to every file.
set(bridge ${CMAKE_CURRENT_LIST_DIR}/include)
set(CMAKE_CXX_FLAGS_INIT "-isystem ${bridge} -include ${bridge}/wf_libcxx_bridge.h -fexceptions -pthread")
set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -pthread")

# CMake defines no whole-archive link feature for this platform.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# The sysroot holds a stand-in SDL2 package that would download its port.
set(SDL2_DIR ${WF_WASM_LIBRARIES}/lib/cmake/SDL2 CACHE PATH "SDL2 built for wasm")
