# The game in a browser tab: shunter.js, .wasm and .data (the fonts) beside
# the page, index.html; shunter-single.* without threads, for a page that is
# not cross-origin isolated. Included by CMakeLists.txt in an Emscripten build.
add_executable(shunter_web_page web/main.cpp)
if(SHUNTER_WEB_THREADS)
  set(shunter_web_output shunter)
else()
  set(shunter_web_output shunter-single)
endif()
set_target_properties(shunter_web_page PROPERTIES OUTPUT_NAME ${shunter_web_output} SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${SHUNTER_WEB_SITE_DIR})
target_link_libraries(shunter_web_page PRIVATE shunter_game shunter_web shunter_adverts shunter_services)
shunter_warnings(shunter_web_page)
# The sprites and the sounds, pure computation and most of a start's time:
# see cmake/shunter_web.cmake.
set_property(TARGET shunter_art shunter_audio PROPERTY SHUNTER_WEB_NO_CATCH ON)
# Where a frame's or a start's time goes: built for speed, the rest for size.
set_property(TARGET shunter_core shunter_solver shunter_engine shunter_art shunter_audio PROPERTY SHUNTER_WEB_FAST ON)
# The page's tests call the game's shunter_locate and shunter_setting.
target_link_options(shunter_web_page PRIVATE "-sEXPORTED_RUNTIME_METHODS=['ccall']")

# The fonts, cut down to the characters the string tables and scripts use
# (Latin, Cyrillic, punctuation): a tenth of the download. tests/web checks
# that every character of every table is in them. Their hinting programs go
# too, nearly half of what is left: the text is drawn at the device's full
# pixel ratio, where glyphs drawn without them look as good.
find_program(SHUNTER_PYFTSUBSET pyftsubset REQUIRED)
set(SHUNTER_WEB_FONTS_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "The DejaVu fonts the page's are cut from")
set(shunter_web_unicodes "U+0020-007E,U+00A0-017F,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193")
set(shunter_font_files)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out ${PROJECT_BINARY_DIR}/fonts/${font}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
    COMMAND ${SHUNTER_PYFTSUBSET} ${SHUNTER_WEB_FONTS_DIR}/${font}.ttf --unicodes=${shunter_web_unicodes} --no-hinting
            --output-file=${out}
    DEPENDS ${SHUNTER_WEB_FONTS_DIR}/${font}.ttf
    COMMENT "Cutting ${font} down to the game's characters")
  list(APPEND shunter_font_files ${out})
  # Where the game looks for its fonts by default.
  target_link_options(shunter_web_page PRIVATE "SHELL:--preload-file ${out}@/usr/share/fonts/truetype/dejavu/${font}.ttf")
endforeach()
add_custom_target(shunter_web_fonts DEPENDS ${shunter_font_files})
add_dependencies(shunter_web_page shunter_web_fonts)
set_property(TARGET shunter_web_page APPEND PROPERTY LINK_DEPENDS ${shunter_font_files})

# The page itself, copied again whenever it changes.
configure_file(${PROJECT_SOURCE_DIR}/src/platform/web/index.html ${SHUNTER_WEB_SITE_DIR}/index.html COPYONLY)
