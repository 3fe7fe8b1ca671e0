# The command-line manners of every program, run as a user runs them, without
# a display: --help and --version on stdout with status 0, a line not
# understood on stderr with the usage and status 2, options in any order.
# -DBIN=<folder of the programs> -DVERSION=<project version> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(ENV{FENKO_HOME} ${WORK}/home)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

file(WRITE ${WORK}/holiday.script "clock 2026-09-14 09:00\nprint TaloFrm.Label1(8).ToolTipText\n")
file(WRITE ${WORK}/fenko.script "print Form1.Caption\n")
file(WRITE ${WORK}/refused.ics "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
  "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260410\r\nSUMMARY:会議\r\nEND:VEVENT\r\n"
  "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:日付なし\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")

set(failures "")
# expect(<status> <stdout|stderr> <text> <program> <argument>...): the program's
# status, and the text found in that stream while the other one stays empty
# (an import also prints its lines on stdout; a refusal puts the usage on stderr only).
# A scripted run starts Qt, whose notices on stderr are not the program's.
function(expect status stream text program)
  execute_process(COMMAND ${BIN}/${program} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  set(case "${program} ${ARGN}")
  if(stream STREQUAL "stdout")
    set(found "${out}")
    set(other "${err}")
  else()
    set(found "${err}")
    set(other "${out}")
  endif()
  string(FIND "${found}" "${text}" at)
  if("--script" IN_LIST ARGN)
    set(other "")
  endif()
  if(NOT rc STREQUAL status OR at EQUAL -1 OR NOT other STREQUAL "")
    set(failures "${failures}\n${case}: status ${rc} (want ${status}), want \"${text}\" on ${stream}\n"
                 "  stdout: ${out}\n  stderr: ${err}" PARENT_SCOPE)
  endif()
endfunction()

foreach(program fenko talo fenko-recorder pelix-gallery)
  expect(0 stdout "usage: ${program} [OPTION]..." ${program} --help)
  expect(0 stdout "${program} ${VERSION}\n" ${program} --version)
  expect(2 stderr "${program}: unknown option --colour\nusage: ${program}" ${program} --colour)
endforeach()
expect(0 stdout "usage: talo" talo 96/04/01 --help)
expect(2 stderr "talo: 96/13/45 is no date\nusage: talo" talo 96/13/45)
expect(2 stderr "talo: --calendar には current か original を指定してください\nusage: talo" talo --calendar never)
expect(2 stderr "talo: --import-ics needs FILE\nusage: talo" talo --import-ics)
expect(2 stderr "talo: too many arguments: 96/04/02\nusage: talo" talo 96/04/01 96/04/02)
expect(2 stderr "fenko-recorder: FILE is missing\nusage: fenko-recorder" fenko-recorder)
expect(2 stderr "fenko: --script needs FILE\nusage: fenko" fenko --script)
# Options in any order: the script runs with the calendar asked for before it.
expect(0 stdout "TaloFrm.Label1(8).ToolTipText = \"国民の休日\"" talo --calendar current --script ${WORK}/holiday.script)
expect(0 stdout "TaloFrm.Label1(8).ToolTipText = \"国民の休日\"" talo --script ${WORK}/holiday.script --calendar=current)
expect(0 stdout "Form1.Caption = " fenko OTHER.FKN --script ${WORK}/fenko.script)
# The real window without a display: offscreen.
expect(0 stdout "Form1.Caption = " fenko --script ${WORK}/fenko.script --real-window)
expect(2 stderr "fenko: --real-window plays a script: it needs --script FILE" fenko --real-window)
# An import that refuses an event says so and ends with status 1; the rest is added.
expect(1 stdout "「日付なし」は日付がないため取り込めません\n1件の予定を TALO.DAT に追加しました" talo --import-ics ${WORK}/refused.ics)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
