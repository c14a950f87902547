# Every target of ours compiles with the same warnings.
function(shunter_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
