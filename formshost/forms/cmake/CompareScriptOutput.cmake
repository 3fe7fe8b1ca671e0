# Runs PROGRAM --script SCRIPT with FENKO_HOME=WORKDIR/home (made anew from HOME)
# and the working directory WORKDIR, and compares standard output with EXPECTED.
# With REAL_WINDOW the script plays as real input in the program's windows
# (--real-window), and a difference names the first line that differs.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/home)
if(HOME)
  file(GLOB seed ${HOME}/*)
  file(COPY ${seed} DESTINATION ${WORKDIR}/home)
endif()
set(ENV{FENKO_HOME} ${WORKDIR}/home)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(mode "")
if(REAL_WINDOW)
  set(mode --real-window)
  # The screen of the model: 1024 × 768 at 96 dots per inch.
  file(WRITE ${WORKDIR}/screen.json
    "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": 1024, \"height\": 768, "
    "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
  set(ENV{QT_QPA_PLATFORM} offscreen:configfile=${WORKDIR}/screen.json)
endif()
execute_process(COMMAND ${PROGRAM} --script ${SCRIPT} ${mode}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_FILE ${WORKDIR}/actual.txt
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
execute_process(COMMAND diff -u ${EXPECTED} ${WORKDIR}/actual.txt RESULT_VARIABLE same OUTPUT_VARIABLE difference)
if(NOT same EQUAL 0 AND REAL_WINDOW)
  # diff's plain form: "12c12" (or "12a13", "12d11"), the model's lines "< ...", then the real window's "> ...".
  execute_process(COMMAND diff ${EXPECTED} ${WORKDIR}/actual.txt OUTPUT_VARIABLE plain)
  string(REGEX MATCH "^([0-9]+)[^\n]*\n" head "${plain}")
  set(number ${CMAKE_MATCH_1})
  string(REGEX MATCH "\n< ([^\n]*)" model "${plain}")
  set(model "${CMAKE_MATCH_1}")
  string(REGEX MATCH "\n> ([^\n]*)" real "${plain}")
  set(real "${CMAKE_MATCH_1}")
  message(FATAL_ERROR "the real window differs from the model at line ${number}:\n"
    "  model:       ${model}\n  real window: ${real}\n${difference}\n${err}")
endif()
if(NOT EXIT_STATUS)
  set(EXIT_STATUS 0)
endif()
if(NOT rc EQUAL EXIT_STATUS)
  message(FATAL_ERROR "${PROGRAM} ${mode} exited with ${rc} (want ${EXIT_STATUS})\n${err}")
endif()
if(NOT same EQUAL 0)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${difference}")
endif()
