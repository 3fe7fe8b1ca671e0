# add_wayland_test(<name> <command>...) runs the command in a headless Wayland
# session of its own (wayland_session.sh beside this file): real Wayland
# windows through Qt's wayland platform. Skipped, with the reason in the
# output, where no compositor can start.
set(WAYLAND_SESSION ${CMAKE_CURRENT_LIST_DIR}/wayland_session.sh)
function(add_wayland_test name)
  add_test(NAME ${name} COMMAND sh ${WAYLAND_SESSION} ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endfunction()
