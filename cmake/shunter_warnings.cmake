# Every target of ours compiles with the same warnings.
function(shunter_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # In a batched compile (cmake/shunter_unity.cmake) every source but the batch
  # itself counts as a header to GCC, which then takes a class of one file that
  # holds a type of its own anonymous namespace for a header's: a one-file
  # build, which every other configuration is, still warns of the real case.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
