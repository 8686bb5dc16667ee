# The browser page's fonts: the system fonts cut down by scripts/subset-font to the characters
# the content texts use plus fixed ranges. Included by the page (app/) and by the test that
# checks the cut fonts (tests/platform/web/), so both see the same build step.
#
# ball_isle_page_fonts(OUT_DIR <dir> OUTPUTS <var> [FOUND <var>])
#   adds the commands that write <dir>/DejaVuSans.ttf, <dir>/wqy-microhei.ttc and
#   <dir>/DejaVuSans-Bold.ttf (for <b> texts), named as the
#   page packages them under /fonts/ (the font source asks for those names; the CJK one is a
#   plain .ttf of the collection's face 0, which the loader reads as face 0 all the same).
#   <var> gets the three files, in that order. They are remade when a content file, a game source file (some
#   texts, such as the ball demo's title, are written in code), the script or a system font
#   changes. FOUND <var> is set to whether pyftsubset is there; without FOUND a missing
#   pyftsubset stops the configure.
set(BALL_ISLE_PAGE_FONT_LATIN /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(BALL_ISLE_PAGE_FONT_CJK /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(BALL_ISLE_PAGE_FONT_LATIN_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(BALL_ISLE_SUBSET_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/subset-font)
# The folders whose code may hold texts the page draws (a missing one counts as empty).
set(BALL_ISLE_PAGE_TEXT_CODE app events hud level menus platform progress scenes services zoo)

function(ball_isle_page_fonts)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "OUT_DIR;OUTPUTS;FOUND" "")
  find_program(BALL_ISLE_PYFTSUBSET pyftsubset)
  # Debian's python first: the script needs nothing beyond its standard library.
  find_program(BALL_ISLE_PYTHON3 NAMES python3 HINTS /usr/bin)
  if(NOT BALL_ISLE_PYFTSUBSET OR NOT BALL_ISLE_PYTHON3)
    if(ARG_FOUND)
      set(${ARG_FOUND} FALSE PARENT_SCOPE)
      return()
    endif()
    message(FATAL_ERROR "pyftsubset (Debian package fonttools) or python3 is missing: run scripts/setup")
  endif()
  if(ARG_FOUND)
    set(${ARG_FOUND} TRUE PARENT_SCOPE)
  endif()
  # Any content file may hold text; CONFIGURE_DEPENDS notices files added or removed.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set(code_args)
  set(code_patterns)
  foreach(dir IN LISTS BALL_ISLE_PAGE_TEXT_CODE)
    list(APPEND code_args --source ${CMAKE_SOURCE_DIR}/${dir})
    foreach(suffix cpp hpp h)
      list(APPEND code_patterns ${CMAKE_SOURCE_DIR}/${dir}/*.${suffix})
    endforeach()
  endforeach()
  file(GLOB_RECURSE code_files CONFIGURE_DEPENDS ${code_patterns})
  set(outputs)
  foreach(pair "${BALL_ISLE_PAGE_FONT_LATIN}|DejaVuSans.ttf" "${BALL_ISLE_PAGE_FONT_CJK}|wqy-microhei.ttc"
               "${BALL_ISLE_PAGE_FONT_LATIN_BOLD}|DejaVuSans-Bold.ttf")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 font)
    list(GET pair 1 name)
    set(output ${ARG_OUT_DIR}/${name})
    add_custom_command(OUTPUT ${output}
      COMMAND ${BALL_ISLE_PYTHON3} ${BALL_ISLE_SUBSET_SCRIPT} --font ${font} --face 0
              --content ${CMAKE_SOURCE_DIR}/content ${code_args}
              --output ${output} --pyftsubset ${BALL_ISLE_PYFTSUBSET}
      DEPENDS ${BALL_ISLE_SUBSET_SCRIPT} ${font} ${content_files} ${code_files}
      COMMENT "Cutting ${name} down to the content's characters"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${ARG_OUTPUTS} ${outputs} PARENT_SCOPE)
endfunction()
