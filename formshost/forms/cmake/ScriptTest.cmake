# add_script_test(<name> <program target> <script file> <expected output file> [HOME <folder>]
#                 [REAL_WINDOW | REAL_WINDOW_ONLY] [EXIT_STATUS <n>])
#
# Adds a CTest test that runs the program headless with `--script <script>` in
# a fresh application directory (FENKO_HOME; a copy of the files of HOME when
# given) and fails when its standard output differs from <expected> (the
# difference is printed) or its exit status from EXIT_STATUS (0: a script
# without mistakes). With REAL_WINDOW also <name>_real_window: the same script
# played as real input in the program's windows (`--real-window`), which must
# print the same (the first line that differs is named). REAL_WINDOW_ONLY
# adds that one alone.
set(FORMSHOST_SCRIPT_COMPARE ${CMAKE_CURRENT_LIST_DIR}/CompareScriptOutput.cmake CACHE INTERNAL "")

function(add_script_test name program script expected)
  cmake_parse_arguments(PARSE_ARGV 4 arg "REAL_WINDOW;REAL_WINDOW_ONLY" "HOME;EXIT_STATUS" "")
  if(NOT arg_EXIT_STATUS)
    set(arg_EXIT_STATUS 0)
  endif()
  set(home "")
  if(arg_HOME)
    get_filename_component(home ${arg_HOME} ABSOLUTE)
  endif()
  get_filename_component(script_abs ${script} ABSOLUTE)
  get_filename_component(expected_abs ${expected} ABSOLUTE)
  if(NOT arg_REAL_WINDOW_ONLY)
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND}
        -DPROGRAM=$<TARGET_FILE:${program}>
        -DSCRIPT=${script_abs}
        -DEXPECTED=${expected_abs}
        -DHOME=${home}
        -DEXIT_STATUS=${arg_EXIT_STATUS}
        -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/script-tests/${name}
        -P ${FORMSHOST_SCRIPT_COMPARE})
  endif()
  if(NOT arg_REAL_WINDOW AND NOT arg_REAL_WINDOW_ONLY)
    return()
  endif()
  add_test(NAME ${name}_real_window
    COMMAND ${CMAKE_COMMAND}
      -DPROGRAM=$<TARGET_FILE:${program}>
      -DSCRIPT=${script_abs}
      -DEXPECTED=${expected_abs}
      -DHOME=${home}
      -DREAL_WINDOW=ON
      -DEXIT_STATUS=${arg_EXIT_STATUS}
      -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/script-tests/${name}_real_window
      -P ${FORMSHOST_SCRIPT_COMPARE})
  set_tests_properties(${name}_real_window PROPERTIES TIMEOUT 120)
endfunction()
