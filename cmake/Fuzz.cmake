# Fuzz targets beside the units they try.
#
# A unit keeps them in its folder fuzz/: a CMakeLists.txt there calls
#
#   add_fuzz_target(<name> SOURCES <files...> [LIBS <libraries...>])
#
# for each target, whose sources define LLVMFuzzerTestOneInput, and keeps a few
# small seed inputs in fuzz/corpus/<name>/. Such folders add themselves (any
# fuzz/CMakeLists.txt up to three folders deep).
#
# - With -DFENKO_FUZZ=ON (clang only) every library is built with
#   -fsanitize=fuzzer-no-link,address,undefined and each target links libFuzzer:
#   bin/fuzz_<name>. `scripts/fuzz [seconds]` runs them all (target `fuzz_targets`).
# - Otherwise each target is built with a small driver that feeds it every seed of
#   its corpus, and that replay is a test (fuzz_<name>_corpus), so the seeds and
#   every finding added to them stay checked by the ordinary and sanitized runs.
option(FENKO_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(FENKO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FENKO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Files are not flushed to disk: a fuzz run makes thousands of rewrites a second
  # and no crash of the machine is tried there.
  add_compile_definitions(FENKO_NO_FLUSH_TO_DISK)
endif()

set(FENKO_FUZZ_REPLAY ${CMAKE_CURRENT_LIST_DIR}/fuzz_replay.cpp)
# One line per target, "<name> <binary> <seed corpus>", read by scripts/fuzz.
set(FENKO_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz_targets.txt)
file(WRITE ${FENKO_FUZZ_LIST} "")
add_custom_target(fuzz_targets)

function(add_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "add_fuzz_target(${name}) needs SOURCES")
  endif()
  set(target fuzz_${name})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${name} has no seed corpus ${corpus}")
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBS})
  add_dependencies(fuzz_targets ${target})
  if(FENKO_FUZZ)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${target} PRIVATE ${FENKO_FUZZ_REPLAY})
    add_test(NAME ${target}_corpus COMMAND ${target} ${corpus})
  endif()
  file(APPEND ${FENKO_FUZZ_LIST} "${name} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${target} ${corpus}\n")
endfunction()

# Adds every unit's fuzz folder; called once all libraries exist.
function(fenko_add_fuzz_folders)
  file(GLOB lists RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/*/fuzz/CMakeLists.txt
    ${CMAKE_SOURCE_DIR}/*/*/fuzz/CMakeLists.txt
    ${CMAKE_SOURCE_DIR}/*/*/*/fuzz/CMakeLists.txt)
  list(SORT lists)
  foreach(list IN LISTS lists)
    if(list MATCHES "^build")
      continue()
    endif()
    get_filename_component(dir ${list} DIRECTORY)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endforeach()
endfunction()
