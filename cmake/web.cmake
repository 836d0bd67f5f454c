# Settings for the browser build, included by the top-level CMakeLists.txt under emscripten.
# Host packages are invisible here: the toolchain has its own system root, so the game's
# header-only dependencies are reached through a folder of links to just those packages.

# Threads are not used in the browser: starting one needs cross-origin isolation the page cannot
# count on. The target exists so libraries can name it on every build.
add_library(Threads::Threads INTERFACE IMPORTED)

# Optimised for size: the page downloads and compiles the wasm before its first frame.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# The level loader reports bad data by catching, so exceptions must be caught in wasm too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The browser's standard library has the coroutine names under std::experimental only
# (platform/core/coroutine.h); the compiler warns about that at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(RH_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host_include)
file(MAKE_DIRECTORY ${RH_HOST_INCLUDE})
foreach(pkg nlohmann stb glm)
  if(EXISTS /usr/include/${pkg} AND NOT EXISTS ${RH_HOST_INCLUDE}/${pkg})
    file(CREATE_LINK /usr/include/${pkg} ${RH_HOST_INCLUDE}/${pkg} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${RH_HOST_INCLUDE})

# The sound clips and the interface font's atlas come from tools built for this machine (the
# synthesiser renders on several threads, which the browser build does not have): a small host
# project around tools/synth and tools/font_atlas.
include(ExternalProject)
set(RH_HOST_TOOLS ${CMAKE_BINARY_DIR}/host_tools)
file(WRITE ${RH_HOST_TOOLS}/src/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\n"
  "project(ReefHuntHostTools LANGUAGES CXX)\n"
  "set(CMAKE_CXX_STANDARD 20)\n"
  "find_package(Threads REQUIRED)\n"
  "add_subdirectory(${CMAKE_SOURCE_DIR}/tools/synth synth)\n"
  "add_subdirectory(${CMAKE_SOURCE_DIR}/tools/font_atlas font_atlas)\n")
set(RH_CLIPS_DIR ${RH_HOST_TOOLS}/build/clips CACHE INTERNAL "")
set(RH_FONT_ATLAS_SOURCE ${RH_HOST_TOOLS}/build/generated/font/stored_font_atlas.cpp CACHE INTERNAL "")
ExternalProject_Add(host_synth
  SOURCE_DIR ${RH_HOST_TOOLS}/src
  BINARY_DIR ${RH_HOST_TOOLS}/build
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
  # Configured again first: a build folder made before a tool joined the host project has no
  # rule for that tool's target, and a removed one has no cache.
  BUILD_COMMAND ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
    COMMAND ${CMAKE_COMMAND} --build . --target clips font_atlas_source
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${RH_CLIPS_DIR}/.made ${RH_FONT_ATLAS_SOURCE})
add_custom_target(clips DEPENDS host_synth)
add_custom_target(font_atlas_source DEPENDS host_synth)
