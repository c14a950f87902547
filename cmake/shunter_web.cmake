# The browser build's compile and link flags (Debian's emscripten). Every
# object is built alike: threads (the background solvability check runs on a
# worker, which needs a cross-origin isolated page) and C++ exceptions, which
# the game catches (a corrupt settings file is set aside, not fatal).
option(SHUNTER_WEB_THREADS "Build the browser game with threads (the page must be cross-origin isolated)" ON)

add_compile_options(-fexceptions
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
