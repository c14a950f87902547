# The browser build's compile and link flags (Debian's emscripten), in two
# flavours, every object of one built alike: with threads (the background
# solvability check runs on a worker, which needs a cross-origin isolated
# page), or without (SHUNTER_WEB_THREADS off: the check runs in slices of the
# frame, for any other page). Both catch C++ exceptions, as the game does (a
# corrupt settings file is set aside, not fatal), but for the code below.
option(SHUNTER_WEB_THREADS "Build the browser game with threads (the page must be cross-origin isolated)" ON)
# Both flavours go into one site, whose page picks the one the browser can run.
set(SHUNTER_WEB_SITE_DIR "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the page and the game's files go")

# Catching makes every call that might throw, from a function with something
# to clean up, a trip through JavaScript: code that only computes and throws
# nothing it means to catch (the sprites' painter, the sound synthesiser) is
# built without it (SHUNTER_WEB_NO_CATCH on its target, set in
# src/app/web.cmake), which paints the sprites a third faster; a throw there
# would end the game.
# The download is most of a phone's wait: code that runs a few times a frame
# at most (screens, dialogs, menus, the play scene's bookkeeping) is built for
# size; the searches, the engine's frame and the painters, where the time goes,
# are built for speed (SHUNTER_WEB_FAST on their targets, in src/app/web.cmake).
add_compile_options("$<$<AND:$<CONFIG:Release>,$<NOT:$<BOOL:$<TARGET_PROPERTY:SHUNTER_WEB_FAST>>>>:-Os>")
add_compile_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:SHUNTER_WEB_NO_CATCH>>>:-fexceptions>"
  # Its clang takes the coroutines of its libc++ 13 under their old name, and says so.
  -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # SDL's audio resumes its context through these; Debian's emscripten leaves them out.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/shunter_web_library_funcs.json"
  $<$<CONFIG:Release>:-O3>)
if(SHUNTER_WEB_THREADS)
  add_compile_options(-pthread)
  # A pool of workers made before main: the check's thread starts at once and
  # the main thread never waits for a worker that can start only after it yields.
  # The heap grows with the screen (sprites are painted for its height); growth
  # under threads is slower only for JavaScript reading the heap, not for wasm.
  add_link_options(-pthread -sPTHREAD_POOL_SIZE=2 -Wno-pthreads-mem-growth)
endif()
# The host's headers must never reach emcc.
set(SHUNTER_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(SHUNTER_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# emcc's JavaScript optimiser needs Debian's node modules, whoever runs the build.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
