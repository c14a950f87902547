/*
 * Copies a key's text, and its font size if it has one, from the string tables into the TextLabel
 * on the same object.
 */
#include "ui/label_localization.h"

#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "ui/localization.h"

namespace shunter {

void LabelLocalization::awake() { forceRedrawText(); }

void LabelLocalization::forceRedrawText() {
    auto* label = getComponent<TextLabel>();
    if (!label) return;
    localization::LabelAppearance look;
    if (Localization* l = findLocalization(world())) {
        look = localization::labelAppearance(l->tables(), Key);
    } else {
        localization::LocalizationTables english;
        english.loadStartingTables();
        look = localization::labelAppearance(english, Key);
    }
    label->setText(std::move(look.text));
    // A table size of 100 at the default PointSize gives 0.4 world units; without a positive size
    // the label keeps its own.
    if (look.fontSize && *look.fontSize > 0) label->fontSize = float(*look.fontSize) * PointSize;
}

}  // namespace shunter
