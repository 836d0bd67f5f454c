# Settings for the browser build, included by the top-level CMakeLists.txt under emscripten.
# Host packages are invisible here: the toolchain has its own system root, so the game's
# header-only dependencies are reached through a folder of links to just those packages.

# Threads are not used in the browser: starting one needs cross-origin isolation the page cannot
# count on. The target exists so libraries can name it on every build.
add_library(Threads::Threads INTERFACE IMPORTED)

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
