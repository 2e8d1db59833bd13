# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Plays the screenshots of the README and the AppStream description on the built game:
#   cmake -DREPLAY=<zephrel-replay> -DCHECK=<zephrel-temple-check> -DRUN_DIR=<run folder>
#         -DOUT_DIR=<folder for the pictures> -DSCRIPT=<screenshots.rep> -P screenshots.cmake
# The language screen, the menu and the first steps come from a hand-written script. A door sliding away and
# the ending need the whole game played up to them: the temple checker writes the route that wins it, a trace
# of that route tells the frame where each moment happens, and the route is played again with a `shot` there.
cmake_minimum_required(VERSION 3.16)

foreach(var REPLAY CHECK RUN_DIR OUT_DIR SCRIPT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "screenshots: -D${var}=... is missing")
  endif()
  get_filename_component(${var} "${${var}}" ABSOLUTE)
endforeach()

# The moments taken from the route: a pattern of the trace line where the moment starts, the frames to wait
# after it, and the picture. In ascending order of the frame they fall on.
# The reveal: the explorer has just taken the treasure on screen 6 and the door below is half way up.
# The ending: a second after the last screen, its message standing whole.
set(ROUTE_SHOTS
  "screen=6 .* t1=37 " 20 reveal.png
  "state=800 " 60 ending.png)
# Every picture the target makes; each must be there and no two alike.
set(ALL_SHOTS language.png menu.png play.png reveal.png ending.png)

# The route starts on the language screen at the language of the settings; the pictures are in English,
# like those of the hand-written script.
set(LANGUAGE_STEPS "hold LEFT 60\nhold RIGHT 16\nwait 30\nexpect language 1\n")
set(SEED 1)
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
file(MAKE_DIRECTORY ${OUT_DIR})
foreach(shot ${ALL_SHOTS})
  file(REMOVE ${OUT_DIR}/${shot})
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ${RUN_OPTIONS})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "screenshots: ${what} failed (${status})")
  endif()
endfunction()

set(RUN_OPTIONS WORKING_DIRECTORY ${OUT_DIR})
run("the hand-written script" ${REPLAY} --seed ${SEED} ${SCRIPT})

set(route ${OUT_DIR}/route.rep)
set(RUN_OPTIONS WORKING_DIRECTORY ${RUN_DIR} OUTPUT_QUIET)
run("the route search" ${CHECK} route --harmless --seed ${SEED} --route ${OUT_DIR}/route-found.rep)
file(READ ${OUT_DIR}/route-found.rep found)
file(WRITE ${route} "${LANGUAGE_STEPS}${found}")
set(RUN_OPTIONS WORKING_DIRECTORY ${OUT_DIR} OUTPUT_FILE ${OUT_DIR}/route.trace)
run("the traced route" ${REPLAY} --seed ${SEED} --start harmless --trace ${route})

# The frame each moment falls on.
file(STRINGS ${OUT_DIR}/route.trace trace REGEX "^frame=")
set(targets)
set(names)
list(LENGTH ROUTE_SHOTS n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET ROUTE_SHOTS ${i} pattern)
  list(GET ROUTE_SHOTS ${j} after)
  list(GET ROUTE_SHOTS ${k} name)
  set(lines ${trace})
  list(FILTER lines INCLUDE REGEX "${pattern}")
  if(NOT lines)
    message(FATAL_ERROR "screenshots: the route never reaches '${pattern}' for ${name}")
  endif()
  list(GET lines 0 line)
  string(REGEX REPLACE "^frame=([0-9]+) .*" "\\1" frame "${line}")
  math(EXPR frame "${frame} + ${after}")
  list(APPEND targets ${frame})
  list(APPEND names ${name})
endforeach()

# The route again with the shots in place. Only `wait` is cut in two; a shot that falls inside a held key is
# taken when the key is let go, so the route the game plays is the one the checker found.
file(STRINGS ${route} commands)
set(out "")
set(frames 0)
set(pending_t ${targets})
set(pending_n ${names})
macro(flush_shots)
  while(pending_t)
    list(GET pending_t 0 t)
    if(t GREATER frames)
      break()
    endif()
    list(GET pending_n 0 name)
    math(EXPR late "${frames} - ${t}")
    if(late GREATER 8)
      # A key held across the moment: the picture would show something else (the door gone already).
      message(FATAL_ERROR "screenshots: ${name} would be taken ${late} frames late, inside a held key")
    endif()
    string(APPEND out "shot ${name}\n")
    message(STATUS "screenshots: ${name} at frame ${frames} (${late} late)")
    list(REMOVE_AT pending_t 0)
    list(REMOVE_AT pending_n 0)
  endwhile()
endmacro()
foreach(command IN LISTS commands)
  string(REGEX REPLACE "#.*" "" bare "${command}")
  string(STRIP "${bare}" bare)
  set(length 0)
  if(bare MATCHES "^wait +([0-9]+)$")
    set(length ${CMAKE_MATCH_1})
    while(pending_t)
      list(GET pending_t 0 t)
      math(EXPR end "${frames} + ${length}")
      if(NOT t LESS end)
        break()
      endif()
      math(EXPR part "${t} - ${frames}")
      string(APPEND out "wait ${part}\n")
      set(frames ${t})
      math(EXPR length "${end} - ${t}")
      flush_shots()
    endwhile()
    string(APPEND out "wait ${length}\n")
  else()
    if(bare MATCHES "^hold +[^ ]+ +([0-9]+)$")
      set(length ${CMAKE_MATCH_1})
    elseif(bare MATCHES "^press ")
      set(length 2)
    endif()
    string(APPEND out "${command}\n")
  endif()
  math(EXPR frames "${frames} + ${length}")
  flush_shots()
endforeach()
# Moments past the end of the route (the ending goes on by itself).
while(pending_t)
  list(GET pending_t 0 t)
  math(EXPR part "${t} - ${frames}")
  string(APPEND out "wait ${part}\n")
  set(frames ${t})
  flush_shots()
endwhile()
file(WRITE ${OUT_DIR}/route-shots.rep "${out}")

set(RUN_OPTIONS WORKING_DIRECTORY ${OUT_DIR})
run("the route with the shots" ${REPLAY} --seed ${SEED} --start harmless ${OUT_DIR}/route-shots.rep)

set(seen)
foreach(shot ${ALL_SHOTS})
  if(NOT EXISTS ${OUT_DIR}/${shot})
    message(FATAL_ERROR "screenshots: ${shot} was not made")
  endif()
  file(SHA256 ${OUT_DIR}/${shot} hash)
  list(FIND seen ${hash} twin)
  if(NOT twin EQUAL -1)
    message(FATAL_ERROR "screenshots: ${shot} is the same picture as another one")
  endif()
  list(APPEND seen ${hash})
endforeach()
message(STATUS "screenshots: ${ALL_SHOTS} in ${OUT_DIR}")
