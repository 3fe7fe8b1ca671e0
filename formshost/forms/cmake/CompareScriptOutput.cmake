# Runs PROGRAM --script SCRIPT with FENKO_HOME=WORKDIR/home (made anew from HOME)
# and the working directory WORKDIR, and compares standard output with EXPECTED.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/home)
if(HOME)
  file(GLOB seed ${HOME}/*)
  file(COPY ${seed} DESTINATION ${WORKDIR}/home)
endif()
set(ENV{FENKO_HOME} ${WORKDIR}/home)
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${PROGRAM} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_FILE ${WORKDIR}/actual.txt
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${rc}\n${err}")
endif()
execute_process(COMMAND diff -u ${EXPECTED} ${WORKDIR}/actual.txt RESULT_VARIABLE same OUTPUT_VARIABLE difference)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${difference}")
endif()
