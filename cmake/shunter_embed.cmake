# Compiles a text file into a target as a std::string_view constant, so that
# level grids, stamp tables and string tables stay readable data files.
#   shunter_embed_text(<target> <c++ name> <file>)
# declares `extern const std::string_view <name>;` in namespace shunter::embedded,
# defined in a generated source file that is rebuilt when the data changes.
function(shunter_embed_text target name file)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DNAME=${name}
            -P "${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake"
    DEPENDS "${abs}" "${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
