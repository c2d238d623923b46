#include "ErrorText.h"

#include <initializer_list>

namespace Raskelt {
namespace {

// The parts that are not empty, joined by ": ".
std::string Joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += ": ";
        text += part;
    }
    return text;
}

} // namespace

std::string ErrorText(const TRaskeltError& error) {
    return Joined({error.Path(), error.what(), error.Reason()});
}

std::string ErrorDetail(const TRaskeltError& error) {
    return Joined({error.Path(), error.Reason()});
}

} // namespace Raskelt
