/*
 * Parses the text once without exceptions, then copies matching string values into the caller's
 * fields, reporting problems as a returned message.
 */
#include "platform/services/json_record_reader.h"

#include <nlohmann/json.hpp>

namespace shunter {

std::string fillStringFields(std::string_view json, const std::vector<JsonStringField>& fields,
                             JsonNonString nonString) {
    const nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) return "not JSON";
    if (!doc.is_object()) return "not a JSON object";
    // A separate pass before the first assignment: a bad second field must not leave the first one
    // already filled. A JSON null counts as a non-string too.
    if (nonString == JsonNonString::Refuse) {
        for (const JsonStringField& field : fields) {
            auto it = doc.find(std::string(field.name));
            if (it != doc.end() && !it->is_string()) return "\"" + std::string(field.name) + "\" is not a string";
        }
    }
    for (const JsonStringField& field : fields) {
        auto it = doc.find(std::string(field.name));
        if (it != doc.end() && it->is_string() && field.target) *field.target = it->get<std::string>();
    }
    return {};
}

}  // namespace shunter
