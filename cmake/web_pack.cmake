# Re-encodes the page's media for download size, run at build time:
#   cmake -DKIND=clips|videos -DIN=dir -DOUT=dir -DFFMPEG=path -P web_pack.cmake
# Clips: the synthesiser's WAV files as mono 22.05 kHz Ogg Vorbis (the page decodes them once,
# when the game first plays them). Videos: the splash clips at 854x480, H.264 in MP4 as before.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
if(KIND STREQUAL "clips")
  file(GLOB inputs ${IN}/*.wav)
else()
  file(GLOB inputs ${IN}/*.mp4)
endif()
foreach(in IN LISTS inputs)
  get_filename_component(name ${in} NAME_WE)
  if(KIND STREQUAL "clips")
    set(args -i ${in} -ac 1 -ar 22050 -c:a libvorbis -q:a 0 -map_metadata -1 -fflags +bitexact ${OUT}/${name}.ogg)
  else()
    set(args -i ${in} -vf scale=854:-2 -c:v libx264 -crf 30 -preset slow -pix_fmt yuv420p
      -movflags +faststart -an -map_metadata -1 -fflags +bitexact ${OUT}/${name}.mp4)
  endif()
  execute_process(COMMAND ${FFMPEG} -loglevel error -nostdin -y ${args} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ffmpeg could not re-encode ${in}")
  endif()
endforeach()
file(TOUCH ${OUT}/.made)
