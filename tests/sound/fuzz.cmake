# The WAVE reader under libFuzzer, with address and undefined-behaviour checks. The rest of the build
# uses g++, so the fuzzer is compiled here by clang++ directly.
find_program(GORLO_CLANGXX NAMES clang++-14 clang++)
if(NOT GORLO_CLANGXX)
  message(WARNING "clang++ not found: the WAVE reader's fuzz test is not built (scripts/setup.sh installs it)")
  return()
endif()

set(fuzzer ${CMAKE_CURRENT_BINARY_DIR}/fuzz_wav_reader)
# New inputs go to a corpus of this build's own; the seeds of both layouts stay as they were written.
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus)
set(reader_dir ${CMAKE_CURRENT_SOURCE_DIR}/../../src/sound)
add_custom_command(
  OUTPUT ${fuzzer}
  COMMAND ${GORLO_CLANGXX} -std=c++20 -g -O1 -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined
          -fno-sanitize-recover=all -I${reader_dir} ${reader_dir}/wav_reader.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_wav_reader.cpp -o ${fuzzer}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus}
  DEPENDS ${reader_dir}/wav_reader.cpp ${reader_dir}/wav_reader.h ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_wav_reader.cpp
  COMMENT "Building the WAVE reader's fuzzer with clang++"
  VERBATIM)
add_custom_target(gorlo_fuzz_wav_reader ALL DEPENDS ${fuzzer} gorlo_sound_fuzz_seeds)

add_test(NAME sound.fuzz_wav_reader
         COMMAND ${fuzzer} -max_total_time=20 -max_len=4096 -timeout=5
                 -dict=${CMAKE_CURRENT_SOURCE_DIR}/wav.dict ${corpus} ${GORLO_SOUND_FUZZ_SEEDS})
# Built with its own sanitizers whatever the build: the sanitized test run leaves it out (-LE).
set_tests_properties(sound.fuzz_wav_reader PROPERTIES TIMEOUT 120 LABELS own-sanitizers)
