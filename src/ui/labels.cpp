// Labels: a string-table key's text, localised and fitted to its box, or a
// text a component fills in.
#include <algorithm>
#include <map>

#include "localization/language.h"
#include "localization/localization_tables.h"
#include "platform/engine/engine.h"
#include "ui/label_fit.h"
#include "ui/label_localization.h"
#include "ui/template_builder.h"

namespace shunter::ui {

namespace {

// The largest font size any language gives a key, 0 for none: the size the
// label's English size stands for, so that a language asking for less gets
// proportionally smaller text.
int32_t largestTableSize(std::string_view key) {
    static const std::map<std::string, int32_t, std::less<>> largest = [] {
        std::map<std::string, int32_t, std::less<>> out;
        localization::LocalizationTables tables;
        tables.loadStartingTables();
        for (std::string_view code : localization::LanguageCodes) {
            tables.reloadLocalizationData(code);
            for (const auto& [k, size] : tables.DictTextSize()) out[k] = std::max(out[k], size);
        }
        return out;
    }();
    auto it = largest.find(key);
    return it == largest.end() ? 0 : it->second;
}

}  // namespace

ObjectHandle TemplateBuilder::label(const std::string& name, ObjectHandle parent, Vec3 local, std::string_view key,
                                    TextStyle style, Vec2 box) const {
    ObjectHandle h = valueLabel(name, parent, local, {}, style);
    GameObject* o = world_.get(h);
    auto& text = *o->getComponent<TextLabel>();
    auto& localised = o->addComponent<LabelLocalization>();
    localised.Key = std::string(key);
    if (int32_t points = largestTableSize(key); points > 0) localised.PointSize = style.size / float(points);
    o->addComponent<LabelFit>().box = box;
    // Templates are not woken; their labels show what their copies will.
    const localization::LabelAppearance look = localization::labelAppearance(texts_, key);
    text.text = look.text;
    if (look.fontSize && *look.fontSize > 0) text.fontSize = float(*look.fontSize) * localised.PointSize;
    FittedText fitted = fitText(world_, text.text, text.fontSize, box);
    text.text = std::move(fitted.text);
    text.fontSize = fitted.fontSize;
    return h;
}

ObjectHandle TemplateBuilder::valueLabel(const std::string& name, ObjectHandle parent, Vec3 local, std::string text,
                                         TextStyle style) const {
    ObjectHandle h = node(name, parent, local);
    auto& t = world_.get(h)->addComponent<TextLabel>();
    t.text = std::move(text);
    t.fontSize = style.size;
    t.color = colorOf(style.color);
    t.align = style.align;
    return h;
}

void TemplateBuilder::shareSize(std::initializer_list<ObjectHandle> labels) const {
    float smallest = 0;
    for (ObjectHandle h : labels)
        if (const auto* text = world_.component<TextLabel>(h); text && (smallest == 0 || text->fontSize < smallest))
            smallest = text->fontSize;
    if (!(smallest > 0)) return;
    for (ObjectHandle h : labels) {
        if (auto* text = world_.component<TextLabel>(h)) text->fontSize = smallest;
        if (auto* fit = world_.component<LabelFit>(h)) fit->largestSize = smallest;
    }
}

}  // namespace shunter::ui
