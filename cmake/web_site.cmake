# The browser build's page target: reefhunt.js, reefhunt.wasm and the packed files (reefhunt.data)
# in <build>/site, which scripts/web completes with the page. Included by the top-level
# CMakeLists.txt under emscripten once the game's libraries exist.

# The GLES 3 renderer compiles as WebGL 2; the PNG writer it uses for screenshots is Debian's
# stb header, compiled here since the host's libstb cannot link into wasm.
set(stb_impl ${CMAKE_BINARY_DIR}/generated/stb_image_write.cpp)
file(WRITE ${stb_impl} "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
set_source_files_properties(${stb_impl} PROPERTIES COMPILE_OPTIONS "-w")
rh_library(platform_backend_gl DIRS platform/backend/gl DEPS platform_models)
target_sources(platform_backend_gl PRIVATE ${stb_impl})
rh_library(platform_backend_openal DIRS platform/backend/openal DEPS platform_models)

# Everything in platform/backend/web but logic/, which every build has already.
file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/backend/web/*.cpp)
add_library(platform_backend_web STATIC ${web_srcs})
target_include_directories(platform_backend_web PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(platform_backend_web PUBLIC platform_backend_gl platform_backend_openal
  platform_backend_headless platform_backend_web_logic)

file(GLOB web_app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(reefhunt_web ${web_app_srcs} ${CMAKE_SOURCE_DIR}/app/game_setup.cpp
  ${CMAKE_SOURCE_DIR}/app/platform_choice.cpp ${CMAKE_SOURCE_DIR}/app/ad_card_feed.cpp
  ${CMAKE_SOURCE_DIR}/app/test_probe.cpp)
target_compile_definitions(reefhunt_web PRIVATE RH_HAS_WEB=1)
target_link_libraries(reefhunt_web PRIVATE game_scenes platform_backend_web)
set(RH_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE INTERNAL "")
set_target_properties(reefhunt_web PROPERTIES OUTPUT_NAME reefhunt SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${RH_SITE_DIR})

# What the page packs, at the paths the game looks for them: its data files and clips under
# /data, the interface fonts where the font loader finds them on Debian.
set(font_dir /usr/share/fonts/truetype/dejavu)
set(packed
  ${CMAKE_SOURCE_DIR}/data/input_settings.txt@/data/input_settings.txt
  ${CMAKE_SOURCE_DIR}/data/levels.json@/data/levels.json
  ${RH_CLIPS_DIR}@/data/clips
  ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf
  ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf)
add_dependencies(reefhunt_web clips)
if(TARGET splash_videos)
  list(APPEND packed ${RH_VIDEOS_DIR}@/data/videos)
  add_dependencies(reefhunt_web splash_videos)
endif()
# SHELL: keeps the repeated option names from being folded into one.
set(pack_options "SHELL:--exclude-file '*/.made'")
foreach(p IN LISTS packed)
  list(APPEND pack_options "SHELL:--preload-file ${p}")
endforeach()

target_link_options(reefhunt_web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lopenal
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  ${pack_options})
# Repacked when the data files change.
set_property(TARGET reefhunt_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/data/input_settings.txt ${CMAKE_SOURCE_DIR}/data/levels.json ${RH_CLIPS_DIR}/.made)
