# The browser build of the game: WebGL 2, the data folder packed beside the
# page, the saved progress in IndexedDB, and the page's glue (page.js). The
# page itself (index.html, the manifest, the service worker, the icons) is
# written around this output by tools/web build.
set(web ${CMAKE_CURRENT_LIST_DIR})

# The page carries the fonts cut down to the characters the game can draw
# (Latin-1 and common punctuation), a twentieth of their size.
find_program(WF_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_fonts ${CMAKE_BINARY_DIR}/web_fonts)
set(web_font_files)
foreach(font ${WF_FONT_FILES})
  add_custom_command(OUTPUT ${web_fonts}/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts}
    COMMAND ${WF_SYSTEM_PYTHON} -m fontTools.subset ${WF_FONT_PACKAGE_DIR}/${font}
      --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212
      --layout-features=* --output-file=${web_fonts}/${font} 2>/dev/null
    DEPENDS ${WF_FONT_PACKAGE_DIR}/${font}
    COMMENT "Cutting ${font} down for the page")
  list(APPEND web_font_files ${web_fonts}/${font})
endforeach()
add_custom_command(OUTPUT ${web_fonts}/LICENSE
  COMMAND ${CMAKE_COMMAND} -E copy ${WF_FONT_LICENCE} ${web_fonts}/LICENSE
  DEPENDS ${WF_FONT_LICENCE})
add_custom_target(wf_web_fonts DEPENDS ${web_font_files} ${web_fonts}/LICENSE)
add_dependencies(wildfight wf_web_fonts)
set_target_properties(wildfight PROPERTIES SUFFIX ".js")
target_link_options(wildfight PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=1MB
  # The engine's workers (the scene loader, the sound maker, the picture
  # maker, the ad network's events) start at once from a pool made with the
  # page, so a frame that waits on one never waits for a worker to load.
  -sPTHREAD_POOL_SIZE=8
  -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/cmake/emscripten/sdl_audio_bridge.js" "SHELL:--pre-js ${web}/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/data/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/data/assets"
  "SHELL:--preload-file ${web_fonts}@/data/fonts")
set_property(TARGET wildfight APPEND PROPERTY LINK_DEPENDS ${web}/page.js ${web_font_files})
