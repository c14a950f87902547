// `ImageLocalization`: a picture that has a version per language (a title
// drawn with words, a flag). When its scene starts the sprite renderer of its
// object shows the sprite of the stored "GAME_LANG" (any of the six codes;
// anything else counts as English); on English it keeps the sprite the scene
// set. An empty name leaves the picture as it is. Main thread only.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace shunter {

class ImageLocalization : public Component {
public:
    std::string RU, EN, PT, FR, ES, DE;  // sprite names

    void start() override;
    std::string detectStartingGameLanguage() const;
};

}  // namespace shunter
