# The game: `shunter` plays in a window; `shunter --headless` is the scripted
# runner on the virtual clock; `shunter-art-sheet` draws every sprite on one
# sheet. Included by CMakeLists.txt when the game builds.
add_library(shunter_game STATIC game/shunter_game.cpp game/start_jobs.cpp)
target_link_libraries(shunter_game
  PUBLIC shunter_engine shunter_services
  PRIVATE shunter_scenes_demo shunter_scenes shunter_play shunter_art shunter_audio shunter_adverts)
shunter_warnings(shunter_game)

if(EMSCRIPTEN)
  include(web.cmake)
else()
  add_executable(shunter game/main.cpp)
  target_link_libraries(shunter PRIVATE shunter_game shunter_sdl shunter_headless shunter_curl shunter_adverts shunter_services)
  shunter_warnings(shunter)

  add_executable(shunter-art-sheet art_sheet/main.cpp)
  target_link_libraries(shunter-art-sheet PRIVATE shunter_art shunter_imaging)
  shunter_warnings(shunter-art-sheet)
endif()
