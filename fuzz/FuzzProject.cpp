// Arbitrary bytes as a project file: refused in one line, or settings whose project text reads
// back to the same text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "Project.h"

using namespace Raskelt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TSettings settings;
    try {
        settings = ParseProject(text, "p.json");
    } catch (const TProjectError& error) {
        Require(IsOneLine(error.what()) && error.Path() == "p.json");
        return 0;
    }
    Require(0x20 <= settings.FirstChar && settings.FirstChar <= settings.LastChar &&
            settings.LastChar <= 0xFF);
    Require(settings.Font.FilePath.empty() || settings.Font.Name.empty());
    std::string written;
    try {
        written = ProjectText(settings, "p.json");
    } catch (const TProjectError& error) {
        // A path the system refuses to resolve (a name over 255 bytes) cannot be saved.
        Require(IsOneLine(error.what()) && !error.Path().empty());
        return 0;
    }
    Require(ProjectText(ParseProject(written, "p.json"), "p.json") == written);
    return 0;
}
