# add_script_test(<name> <program target> <script file> <expected output file> [HOME <folder>] [REAL_WINDOW])
#
# Adds a CTest test that runs the program headless with `--script <script>` in
# a fresh application directory (FENKO_HOME; a copy of the files of HOME when
# given) and fails when its standard output differs from <expected> (the
# difference is printed). With REAL_WINDOW also <name>_real_window: the same
# script played as real input in the program's windows (`--real-window`),
# which must print the same (the first line that differs is named).
set(FORMSHOST_SCRIPT_COMPARE ${CMAKE_CURRENT_LIST_DIR}/CompareScriptOutput.cmake CACHE INTERNAL "")

function(add_script_test name program script expected)
  cmake_parse_arguments(PARSE_ARGV 4 arg "REAL_WINDOW" "HOME" "")
  set(home "")
  if(arg_HOME)
    get_filename_component(home ${arg_HOME} ABSOLUTE)
  endif()
  get_filename_component(script_abs ${script} ABSOLUTE)
  get_filename_component(expected_abs ${expected} ABSOLUTE)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DPROGRAM=$<TARGET_FILE:${program}>
      -DSCRIPT=${script_abs}
      -DEXPECTED=${expected_abs}
      -DHOME=${home}
      -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/script-tests/${name}
      -P ${FORMSHOST_SCRIPT_COMPARE})
  if(NOT arg_REAL_WINDOW)
    return()
  endif()
  add_test(NAME ${name}_real_window
    COMMAND ${CMAKE_COMMAND}
      -DPROGRAM=$<TARGET_FILE:${program}>
      -DSCRIPT=${script_abs}
      -DEXPECTED=${expected_abs}
      -DHOME=${home}
      -DREAL_WINDOW=ON
      -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/script-tests/${name}_real_window
      -P ${FORMSHOST_SCRIPT_COMPARE})
  set_tests_properties(${name}_real_window PROPERTIES TIMEOUT 120)
endfunction()
