# The game: `shunter` plays in a window; `shunter --headless` is the scripted
# runner on the virtual clock. Included by CMakeLists.txt when the game builds.
add_subdirectory(${PROJECT_SOURCE_DIR}/src/scenes/demo ${PROJECT_BINARY_DIR}/src/scenes/demo)

add_library(shunter_game STATIC game/shunter_game.cpp)
target_include_directories(shunter_game PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(shunter_game PUBLIC shunter_headless shunter_engine PRIVATE shunter_scene_demo shunter_scenes shunter_art shunter_audio shunter_adverts)
shunter_warnings(shunter_game)

add_executable(shunter game/main.cpp)
target_link_libraries(shunter PRIVATE shunter_game shunter_sdl shunter_runner shunter_adverts shunter_services)
shunter_warnings(shunter)
