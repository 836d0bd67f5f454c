# The browser build's page target: reefhunt.js, reefhunt.wasm and the packed files (reefhunt.data)
# in <build>/site, which scripts/web completes with the page. Included by the top-level
# CMakeLists.txt under emscripten once the game's libraries exist.

# The GLES 3 renderer compiles as WebGL 2; the PNG writer it uses for screenshots is Debian's
# stb header, compiled here since the host's libstb cannot link into wasm.
set(stb_impl ${CMAKE_BINARY_DIR}/generated/stb_image_write.cpp)
file(WRITE ${stb_impl} "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
set_source_files_properties(${stb_impl} PROPERTIES COMPILE_OPTIONS "-w")
rh_library(platform_backend_gl DIRS platform/backend/gl DEPS platform_ui platform_render)
rh_embed_shaders(platform_backend_gl)
target_sources(platform_backend_gl PRIVATE ${stb_impl})
rh_library(platform_backend_openal DIRS platform/backend/openal DEPS platform_audio)
# The page's clips are Ogg Vorbis; Debian's stb has the decoder.
set(vorbis_impl ${CMAKE_BINARY_DIR}/generated/stb_vorbis.cpp)
file(WRITE ${vorbis_impl} "#include <stb/stb_vorbis.h>\n")
set_source_files_properties(${vorbis_impl} PROPERTIES COMPILE_OPTIONS "-w")

# Everything in platform/backend/web but logic/, which every build has already.
file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/backend/web/*.cpp)
add_library(platform_backend_web STATIC ${web_srcs} ${vorbis_impl})
target_include_directories(platform_backend_web PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(platform_backend_web PUBLIC platform_backend_common platform_backend_gl
  platform_backend_openal platform_backend_web_logic)

file(GLOB web_app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(reefhunt_web ${web_app_srcs} ${CMAKE_SOURCE_DIR}/app/game_setup.cpp
  ${CMAKE_SOURCE_DIR}/app/platform_choice.cpp
  ${CMAKE_SOURCE_DIR}/drivers/test_probe.cpp ${CMAKE_SOURCE_DIR}/drivers/hunt_rules.cpp)
target_compile_definitions(reefhunt_web PRIVATE RH_HAS_WEB=1)
target_link_libraries(reefhunt_web PRIVATE game_scenes platform_standins platform_backend_web
  platform_backend_headless)
set(RH_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE INTERNAL "")
set_target_properties(reefhunt_web PROPERTIES OUTPUT_NAME reefhunt SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${RH_SITE_DIR})

# What the page packs, at the paths the game looks for them: its data files and clips under
# /data, the interface fonts where the font loader finds them on Debian.
set(font_dir /usr/share/fonts/truetype/dejavu)
set(packed
  ${CMAKE_SOURCE_DIR}/data/input_settings.txt@/data/input_settings.txt
  ${CMAKE_SOURCE_DIR}/data/levels.json@/data/levels.json
  ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf
  ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf)
# The sound clips as Ogg Vorbis and the splash clips at a phone's size: the WAV files alone would
# be some 45 MB to download.
set(packed_clips ${CMAKE_BINARY_DIR}/packed/clips)
set(packed_videos ${CMAKE_BINARY_DIR}/packed/videos)
add_custom_command(OUTPUT ${packed_clips}/.made
  COMMAND ${CMAKE_COMMAND} -DKIND=clips -DIN=${RH_CLIPS_DIR} -DOUT=${packed_clips} -DFFMPEG=${RH_FFMPEG}
    -P ${CMAKE_SOURCE_DIR}/cmake/web_pack.cmake
  DEPENDS ${RH_CLIPS_DIR}/.made ${CMAKE_SOURCE_DIR}/cmake/web_pack.cmake
  COMMENT "Packing the sound clips for the page")
add_custom_target(packed_clips DEPENDS ${packed_clips}/.made)
add_dependencies(packed_clips clips)
add_dependencies(reefhunt_web packed_clips)
list(APPEND packed ${packed_clips}@/data/clips)
set(packed_stamps ${packed_clips}/.made)
if(TARGET splash_videos)
  set(splash_files)
  foreach(n IN LISTS RH_SPLASH_NAMES)
    list(APPEND splash_files ${RH_VIDEOS_DIR}/${n}.mp4)
  endforeach()
  add_custom_command(OUTPUT ${packed_videos}/.made
    COMMAND ${CMAKE_COMMAND} -DKIND=videos -DIN=${RH_VIDEOS_DIR} -DOUT=${packed_videos} -DFFMPEG=${RH_FFMPEG}
      -P ${CMAKE_SOURCE_DIR}/cmake/web_pack.cmake
    DEPENDS ${splash_files} ${CMAKE_SOURCE_DIR}/cmake/web_pack.cmake
    COMMENT "Packing the splash clips for the page")
  add_custom_target(packed_videos DEPENDS ${packed_videos}/.made)
  add_dependencies(packed_videos splash_videos)
  add_dependencies(reefhunt_web packed_videos)
  list(APPEND packed ${packed_videos}@/data/videos)
  list(APPEND packed_stamps ${packed_videos}/.made)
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
  ${CMAKE_SOURCE_DIR}/data/input_settings.txt ${CMAKE_SOURCE_DIR}/data/levels.json ${packed_stamps})
