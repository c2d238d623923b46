// How the page's calls hand JSON to the page's worker.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

namespace Raskelt {

// The JSON as text in memory of its own, for the caller to free.
inline char* HandedJson(const nlohmann::ordered_json& json) {
    const std::string text =
        json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace Raskelt
