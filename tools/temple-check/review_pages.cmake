# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The text pages on one review sheet, a column per language (Spanish, English, French, German): the language
# screen and the menu with their lines of keys, the ending page as the winning route leaves it, three moments
# of the instructions, the controls & options page (its keys, a slot waiting, the options), five moments of
# the credits as they scroll through the title, the first game's key hint, the pause panel, the tour's label,
# and the desktop's results panels after a game over (the game lost on screen 2 by the results tests'
# scripts in RESULTS_DIR) and after the ending.
#   cmake -DCHECK=<zephrel-temple-check> -DREPLAY=<zephrel-replay> -DRUN_DIR=<run folder> -DOUT_DIR=<folder>
#         -DRESULTS_DIR=<tests/results> -P review_pages.cmake   (writes OUT_DIR/pages.png, the shots in OUT_DIR/pages/)
cmake_minimum_required(VERSION 3.16)
foreach(var CHECK REPLAY RUN_DIR OUT_DIR RESULTS_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "review pages: -D${var}=... is missing")
  endif()
  get_filename_component(${var} "${${var}}" ABSOLUTE)
endforeach()
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(shots ${OUT_DIR}/pages)
file(MAKE_DIRECTORY ${shots})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status WORKING_DIRECTORY ${RUN_DIR} OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "review pages: ${what} failed (${status})")
  endif()
endfunction()

set(SEED 1)
run("the route search" ${CHECK} route --harmless --seed ${SEED} --route ${shots}/route-found.rep)
file(READ ${shots}/route-found.rep route)

# A game lost: the opening to screen 2, then eleven lives.
file(READ ${RESULTS_DIR}/opening.rep lost)
file(READ ${RESULTS_DIR}/life.rep life)
foreach(i RANGE 1 11)
  string(APPEND lost "${life}")
endforeach()

set(INSTRUCTIONS 200 360 520)
set(CREDITS 200 360 520 680 840)

# Appends to `text` the waits and pictures of one scrolling page, opened just before: PAGE-N-LANGUAGE.png at
# each of the frames given.
function(append_shots page language)
  set(at 0)
  set(n 0)
  foreach(frame ${ARGN})
    math(EXPR wait "${frame} - ${at}")
    math(EXPR n "${n} + 1")
    string(APPEND text "wait ${wait}\nshot ${shots}/${page}-${n}-${language}.png\n")
    set(at ${frame})
  endforeach()
  set(text "${text}" PARENT_SCOPE)
endfunction()

foreach(language 0 1 2 3)
  # To Spanish whatever the settings hold, then one step right per language.
  set(steps "wait 2\nhold LEFT 60\n")
  set(i 0)
  while(i LESS language)
    string(APPEND steps "hold RIGHT 16\nwait 10\n")
    math(EXPR i "${i} + 1")
  endwhile()
  string(APPEND steps "wait 30\nexpect language ${language}\n")

  # The language screen and the menu with the desktop's lines of keys.
  string(CONCAT text "${steps}shot ${shots}/language-${language}.png\npress ENTER\nwait 40\nexpect scene game\n"
           "expect state 0\nshot ${shots}/menu-${language}.png\npress ENTER\n")
  append_shots(instructions ${language} ${INSTRUCTIONS})
  # The instructions lead to the controls & options page: its keys, a slot waiting for a key (Escape
  # cancels), the options above the first slot; Escape to the menu, whose second entry is the credits.
  string(APPEND text "press LEFT\nwait 10\nexpect state 502\nshot ${shots}/controls-${language}.png\n"
         "press ENTER\nexpect waiting 1\nshot ${shots}/controls-waiting-${language}.png\npress ESCAPE\n"
         "press UP\nwait 10\nshot ${shots}/options-${language}.png\n")
  string(APPEND text "press ESCAPE\nwait 10\nexpect state 0\npress DOWN\npress ENTER\n")
  append_shots(credits ${language} ${CREDITS})
  # Back to the menu and into a first game: the key hint, the pause panel; then the tour's label.
  string(APPEND text "press LEFT\nwait 10\nexpect state 0\npress DOWN\npress DOWN\npress ENTER\nwait 30\n"
         "expect state 7\nshot ${shots}/hint-${language}.png\npress KEY_p\nwait 2\nexpect paused 1\n"
         "shot ${shots}/pause-${language}.png\npress ESCAPE\nwait 10\nexpect state 0\nwait 420\n"
         "expect state 1000\nshot ${shots}/demo-${language}.png\n")
  file(WRITE ${shots}/texts-${language}.rep "${text}")
  run("the text pages in language ${language}" ${REPLAY} --seed ${SEED} ${shots}/texts-${language}.rep)

  file(WRITE ${shots}/ending-${language}.rep "${steps}${route}wait 60\nshot ${shots}/ending-${language}.png\n"
       "press SHORT_JUMP\nwait 2\nexpect panel results\nshot ${shots}/results-ending-${language}.png\n")
  run("the route to the ending in language ${language}" ${REPLAY} --seed ${SEED} --start harmless
      ${shots}/ending-${language}.rep)

  file(WRITE ${shots}/lost-${language}.rep "${steps}${lost}wait 30\nexpect panel results\n"
       "shot ${shots}/results-lost-${language}.png\n")
  run("a game lost in language ${language}" ${REPLAY} --seed ${SEED} --start normal ${shots}/lost-${language}.rep)
endforeach()

set(pictures)
foreach(page language menu ending instructions-1 instructions-2 instructions-3 controls controls-waiting options
        credits-1 credits-2 credits-3 credits-4 credits-5 hint pause demo results-lost results-ending)
  foreach(language 0 1 2 3)
    list(APPEND pictures ${shots}/${page}-${language}.png)
  endforeach()
endforeach()
run("the sheet" ${CHECK} montage ${OUT_DIR}/pages.png --columns 4 ${pictures})
message(STATUS "review pages: ${OUT_DIR}/pages.png")
