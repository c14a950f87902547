// How the lines of a text sit within its box: shared by the scene's draw list
// and the rasteriser that turns text into pixels, so both speak of one type.
#pragma once

namespace shunter {

enum class TextAlign { Left, Centre, Right };

}  // namespace shunter
