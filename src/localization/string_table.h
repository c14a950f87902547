// One language's string table as read from its data file: the texts by key and
// the font sizes the language gives some of those keys. The built-in tables
// (built_in_string_tables.h) are parsed from the files under data/strings; the
// same parser serves tools and tests. Pure; any thread.
//
// The file format, one item a line:
//   # a comment                  (a line whose first non-blank is '#')
//   [texts]                      (the entries below are texts)
//   LABEL_Play = "Play"          (key, '=', the text in double quotes)
//   [sizes]                      (the entries below are font sizes)
//   LABEL_Music = 135            (key, '=', a whole number from 1 up)
// Blank lines are ignored, blanks and tabs may surround the tokens, a line may
// end in "\r\n". Keys are letters, digits and '_' (not starting with a digit)
// and are compared exactly, case included. Inside a text \n is a line feed,
// \" a double quote and \\ a backslash; any other character stands for itself,
// but raw control characters are refused (a line feed is always written \n).
// A key may appear once in each section; sections may be opened again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace shunter::localization {

struct StringTable {
    std::map<std::string, std::string, std::less<>> texts;
    // Only keys that have a size; every size is greater than 0.
    std::map<std::string, int32_t, std::less<>> textSizes;

    friend bool operator==(const StringTable&, const StringTable&) = default;
};

struct StringTableParse {
    // The whole table when `error` is empty; empty otherwise (a table is
    // never used half-read).
    StringTable table;
    // "<fileName>:<line>: <what is wrong>", or empty when the text parsed.
    std::string error;

    bool ok() const { return error.empty(); }
};

// Reads a table in the format above. `fileName` only labels the error message.
// Never throws on any input, and refuses bytes that are not UTF-8.
StringTableParse parseStringTable(std::string_view text, std::string_view fileName);

}  // namespace shunter::localization
