# The sound cues: the player, its embedded sounds (generated in src/sound) and the libraries it needs.
# Included by this folder's CMakeLists.txt for gorlo_app, and by the sound tests for a library of
# their own.
include_guard(GLOBAL)

# Adds the player and the four sounds to `target`, a library or program that links gorlo_core.
function(gorlo_add_cue_player target)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(player_sources
      ${dir}/audio_cue_deck.cpp ${dir}/audio_cue_deck.h ${dir}/audio_cue_player.cpp ${dir}/audio_cue_player.h
      ${dir}/audio_cue_sound.cpp ${dir}/audio_cue_sound.h ${dir}/audio_cue_voice.cpp ${dir}/audio_cue_voice.h
      ${dir}/cue_output.h)
  # The front end's own list may hold them already.
  get_target_property(present ${target} SOURCES)
  foreach(source ${player_sources})
    if(NOT source IN_LIST present)
      target_sources(${target} PRIVATE ${source})
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${dir})

  # The sounds are built once into a library of their own, straight to object code: as C++ source
  # they would take half a minute to compile. The player registers them itself, so that a static
  # library cannot lose them at link time.
  if(NOT TARGET gorlo_sound_resources)
    qt6_add_big_resources(sound_objects ${GORLO_SOUND_QRC})
    add_library(gorlo_sound_resources STATIC ${sound_objects})
    set_target_properties(gorlo_sound_resources PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(gorlo_sound_resources PUBLIC Qt6::Core)
    add_dependencies(gorlo_sound_resources gorlo_sound_files)
  endif()
  target_link_libraries(${target} PUBLIC Qt6::Multimedia gorlo_sound gorlo_sound_resources)
endfunction()

if(TARGET gorlo_app)
  gorlo_add_cue_player(gorlo_app)
endif()
