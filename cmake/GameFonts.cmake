# The game reads its fonts from its own data folder (fonts/ beside scenes/
# and assets/), as a phone's packaged game must: the build copies Debian's
# DejaVu faces (fonts-dejavu-core) and their licence there, and into the
# tests' own data folder. The copies are build output, never committed.
set(WF_FONT_PACKAGE_DIR /usr/share/fonts/truetype/dejavu)
set(WF_FONT_FILES DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(WF_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright)
set(WF_DATA_FOLDERS ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/app/data)

set(copied_fonts)
foreach(folder ${WF_DATA_FOLDERS})
  foreach(font ${WF_FONT_FILES})
    add_custom_command(OUTPUT ${folder}/fonts/${font}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WF_FONT_PACKAGE_DIR}/${font} ${folder}/fonts/${font}
      DEPENDS ${WF_FONT_PACKAGE_DIR}/${font}
      COMMENT "Copying ${font} into ${folder}/fonts")
    list(APPEND copied_fonts ${folder}/fonts/${font})
  endforeach()
  add_custom_command(OUTPUT ${folder}/fonts/LICENSE
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WF_FONT_LICENCE} ${folder}/fonts/LICENSE
    DEPENDS ${WF_FONT_LICENCE})
  list(APPEND copied_fonts ${folder}/fonts/LICENSE)
endforeach()
add_custom_target(wf_fonts ALL DEPENDS ${copied_fonts})
