# add_wayland_test(<name> <test program> <arguments>...) runs each test of a
# GoogleTest program in its own process (each_test.sh), all in a headless
# Wayland session of their own (wayland_session.sh beside this file): real
# Wayland windows through Qt's wayland platform. Skipped, with the reason in
# the output, where no compositor can start.
set(WAYLAND_SESSION ${CMAKE_CURRENT_LIST_DIR}/wayland_session.sh)
set(EACH_TEST ${CMAKE_CURRENT_LIST_DIR}/each_test.sh)
function(add_wayland_test name)
  add_test(NAME ${name} COMMAND sh ${WAYLAND_SESSION} sh ${EACH_TEST} ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endfunction()
