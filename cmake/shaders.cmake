# rh_embed_shaders(target): compiles platform/backend/gl/shaders into `target` as string views
# (cmake/embed_shaders.cmake), remade whenever a shader file changes. The script runs in CMake
# itself, so the browser build embeds them the same way without a host tool.
function(rh_embed_shaders target)
  set(dir ${CMAKE_SOURCE_DIR}/platform/backend/gl/shaders)
  set(out ${CMAKE_BINARY_DIR}/generated/shaders)
  file(GLOB shader_files CONFIGURE_DEPENDS ${dir}/*.vert ${dir}/*.frag ${dir}/*.glsl)
  add_custom_command(OUTPUT ${out}/gl_shader_files.h ${out}/gl_shader_files.cpp
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/embed_shaders.cmake
    DEPENDS ${shader_files} ${CMAKE_SOURCE_DIR}/cmake/embed_shaders.cmake
    COMMENT "Embedding the GLSL shaders")
  target_sources(${target} PRIVATE ${out}/gl_shader_files.cpp ${out}/gl_shader_files.h)
  target_include_directories(${target} PRIVATE ${out})
endfunction()
