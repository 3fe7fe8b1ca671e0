# add_script_test(<name> <program target> <script file> <expected output file> [HOME <folder>])
#
# Adds a CTest test that runs the program headless with `--script <script>` in
# a fresh application directory (FENKO_HOME; a copy of the files of HOME when
# given) and fails when its standard output differs from <expected> (the
# difference is printed).
set(FORMSHOST_SCRIPT_COMPARE ${CMAKE_CURRENT_LIST_DIR}/CompareScriptOutput.cmake CACHE INTERNAL "")

function(add_script_test name program script expected)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "HOME" "")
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
endfunction()
