/*
 * Fits a text into a box by re-breaking its lines, shrinking its font, or both. fitText() trims
 * the text, returns it at once if it fits, and otherwise compares the scale each candidate from
 * brokenInto() would need. Candidates are measured at the full font size, so their scales compare
 * directly. LabelFit::fit() writes the result back into the label, so a second call starts from
 * the text and size already fitted.
 */
#include "ui/label_fit.h"

#include <algorithm>
#include <vector>

#include "platform/engine/text_label.h"
#include "platform/engine/world.h"

namespace shunter {

namespace {

// More lines than this and a dialog's text reads as a wall.
constexpr int MostLines = 5;

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte Cyrillic letter counts
// once.
size_t codePoints(const std::string& s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string trimBlankEnds(const std::string& text) {
    size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \n");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The words in `lines` lines of about equal length: each line takes words
// until it would pass its share of what is left.
std::string brokenInto(const std::vector<std::string>& words, int lines) {
    long total = 0;
    for (const std::string& w : words) total += long(codePoints(w)) + 1;
    std::string out;
    long left = total;
    size_t i = 0;
    for (int line = 0; line < lines && i < words.size(); ++line) {
        // Words of 4, 4 and 8 letters cost 5, 5 and 9 with their spaces, so the first of two lines
        // has a share of 19 / 2 = 9. The second word passes it by 1, where stopping would fall
        // short by 4, so it is taken; the third goes to the last line.
        const long share = left / (lines - line);
        long length = 0;
        std::string text;
        while (i < words.size()) {
            const long next = long(codePoints(words[i])) + 1;
            // The last line takes everything; others stop at their share,
            // choosing the nearer side of it.
            if (!text.empty() && line < lines - 1 && length + next > share && length + next - share > share - length)
                break;
            text += (text.empty() ? "" : " ") + words[i];
            length += next;
            ++i;
        }
        left -= length;
        out += (out.empty() ? "" : "\n") + text;
    }
    return out;
}

float scaleToFit(const World& world, const std::string& text, float fontSize, Vec2 box) {
    const Vec2 size = world.measureText(text, fontSize);
    float k = 1;
    // The tighter side decides: a 5 by 2 text in a 4 by 1 box gives min(0.8, 0.5) = 0.5.
    if (size.x > box.x && size.x > 0) k = std::min(k, box.x / size.x);
    if (size.y > box.y && size.y > 0) k = std::min(k, box.y / size.y);
    return k;
}

}  // namespace

FittedText fitText(const World& world, const std::string& text, float fontSize, Vec2 box) {
    FittedText best{trimBlankEnds(text), fontSize};
    if (best.text.empty() || !(fontSize > 0) || !(box.x > 0) || !(box.y > 0)) return best;
    float bestScale = scaleToFit(world, best.text, fontSize, box);
    if (bestScale >= 1) return best;
    const std::vector<std::string> words = wordsOf(best.text);
    const int given = 1 + int(std::count(best.text.begin(), best.text.end(), '\n'));
    for (int lines = 1; lines <= std::min<int>(MostLines, int(words.size())); ++lines) {
        std::string candidate = brokenInto(words, lines);
        // A re-break must win clearly: the designer's own breaks read better.
        float k = scaleToFit(world, candidate, fontSize, box);
        // A text at scale 0.5 gives way only to a candidate above 0.54, and later candidates must
        // beat the new best by the same margin.
        if (lines != given && k > bestScale * 1.08f) {
            bestScale = k;
            best.text = std::move(candidate);
        }
    }
    best.fontSize = fontSize * bestScale;
    return best;
}

void LabelFit::fit() {
    auto* label = getComponent<TextLabel>();
    if (!label) return;
    FittedText fitted = fitText(world(), label->text, label->fontSize, box);
    label->text = std::move(fitted.text);
    label->fontSize = largestSize > 0 ? std::min(fitted.fontSize, largestSize) : fitted.fontSize;
}

}  // namespace shunter
