// Fills a plain record's string fields from a JSON object by field name, as the
// cross-promotion reply is read: a key matches a field by its exact name, a
// missing key leaves its field as it was, and a value that is not a string
// leaves it too, or, for a reader that must not guess (a server's reply), is
// an error. Text that is not a JSON object is an error. An error fills nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shunter {

struct JsonStringField {
    std::string_view name;
    std::string* target;
};

// What a field's key with a value other than a string means.
enum class JsonNonString {
    Leave,   // the field keeps what it had
    Refuse,  // the whole text is refused, naming the key
};

// Empty on success; otherwise what is wrong with the text (nothing is filled).
std::string fillStringFields(std::string_view json, const std::vector<JsonStringField>& fields,
                             JsonNonString nonString = JsonNonString::Leave);

// The same for a record's members: fillStringFields(text, reply, {{"appName",
// &CrossPromoClass::appName}, ...}).
template <class Record>
std::string fillStringFields(std::string_view json, Record& record,
                             std::initializer_list<std::pair<std::string_view, std::string Record::*>> members,
                             JsonNonString nonString = JsonNonString::Leave) {
    std::vector<JsonStringField> fields;
    for (const auto& [name, member] : members) fields.push_back({name, &(record.*member)});
    return fillStringFields(json, fields, nonString);
}

}  // namespace shunter
