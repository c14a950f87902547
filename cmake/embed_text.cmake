# Script mode: writes OUT, a C++ source defining shunter::embedded::NAME as the bytes of IN.
# Bytes rather than a string literal, so that any text (UTF-8 included) embeds unchanged.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}" "// Generated from ${IN}; edit the data file, not this one.\n#include <string_view>\nnamespace shunter::embedded {\nextern const std::string_view ${NAME};\nstatic const char ${NAME}_bytes[${byteCount} + 1] = {\n${bytes}'\\0'};\nconst std::string_view ${NAME}{${NAME}_bytes, ${byteCount}};\n}\n")
