#include "Project.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodePage.h"
#include "Descriptor.h"
#include "GlyphsSkim.h"
#include "Messages.h"
#include "Nearest.h"
#include "Paths.h"
#include "SafeFile.h"

namespace Raskelt {
namespace {

namespace fs = std::filesystem;
using TJson = nlohmann::ordered_json;

// Larger files are not projects; the limit keeps a mistaken device or archive from being read.
// Edits of every code 0x00..0xFF in cells of 256 x 256 pixels, as a project writes them (a row
// of 266 characters with its indent, quotes, comma and line end), take about 17 MiB.
constexpr size_t MaxProjectBytes = 24 << 20;

// Limits on what the parser builds, so that a project takes memory in proportion to what a
// setting can use: no setting nests deeper than "glyphs": {"0x41": ["#"]} (a row at depth 3),
// no list is longer than a glyph's rows, and a project in its plain form holds a few hundred
// values besides its glyphs (which are read without the parser; through it, edits of every code
// in cells of 1170 rows still fit).
constexpr int MaxProjectDepth = 3;
constexpr size_t MaxProjectListItems = 16384;
constexpr size_t MaxProjectValues = size_t{1} << 18;

// The key of a fallback file among the fallback families: "fallback": ["A", {"file": "b.pcf"}].
constexpr const char* FallbackFileKey = "file";

// The file that path names once every link in its last part is followed ("p.json" ->
// "../real/p.json"); path itself when it is no link or a link cannot be read.
std::string LinkTarget(const std::string& path) {
    std::string target = path;
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        std::string next(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), next.data(), next.size());
        if (length <= 0 || static_cast<size_t>(length) >= next.size())
            return path;
        next.resize(static_cast<size_t>(length));
        target = next.front() == '/' ? next : (fs::path(target).parent_path() / next).string();
    }
    return path;
}

// The folder that a project's relative paths start from: that of the real file, when the
// project is reached through a link.
fs::path ProjectFolder(const std::string& path) {
    return fs::path(LinkTarget(path)).parent_path();
}

// JSON text with DEL, which JSON leaves as it is, escaped too, so that a message shows it.
std::string Escaped(const TJson& value) {
    std::string text;
    for (char c : value.dump(-1, ' ', false, TJson::error_handler_t::replace))
        text += c == '\x7F' ? std::string("\\u007f") : std::string(1, c);
    return text;
}

// A key or value as JSON spells it, shortened to fit a message; containers by their kind.
std::string Shown(const TJson& value);

// The same as a message: containers by their kind in the window's words.
TMessage ShownValue(const TJson& value) {
    if (value.is_array())
        return CoreText::ValueAnArray;
    if (value.is_object())
        return CoreText::ValueAnObject;
    return Shown(value);
}

std::string Shown(const TJson& value) {
    if (value.is_array())
        return "an array";
    if (value.is_object())
        return "an object";
    constexpr size_t Longest = 32;
    if (!value.is_string() || value.get_ref<const std::string&>().size() <= Longest)
        return Escaped(value);
    // Cut at the start of a UTF-8 sequence, never within one.
    const std::string& whole = value.get_ref<const std::string&>();
    size_t cut = Longest;
    while (cut > 0 && (static_cast<unsigned char>(whole[cut]) & 0xC0) == 0x80)
        --cut;
    std::string text = Escaped(TJson(whole.substr(0, cut)));
    return text.insert(text.size() - 1, "...");
}

// The known key nearest to an unknown one, if any is near enough to be meant.
std::optional<std::string> NearestKey(const std::string& key) {
    std::vector<std::string> keys;
    for (const auto& option : SettingOptions())
        keys.emplace_back(option.Name);
    return Nearest(key, keys);
}

// What is wrong with the project at path.
TProjectError Refused(const std::string& path, const TMessage& message) {
    return TProjectError(message, path, std::string());
}

// The line and column, {"line", "3"} and {"column", "7"}, of the byte at index (1-based, as the
// parser counts) within text.
TMessageArgs LineAndColumn(std::string_view text, size_t byte) {
    const size_t index = std::min(byte > 0 ? byte - 1 : 0, text.size());
    const std::string_view before = text.substr(0, index);
    const size_t line = 1 + std::count(before.begin(), before.end(), '\n');
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? index + 1 : index - lineStart;
    return {{"line", std::to_string(line)}, {"column", std::to_string(column)}};
}

// The parser's own words for a syntax error, without its prefix and the raw input it quotes:
// "unexpected number literal; expected ':'".
std::string SyntaxDetail(const std::string& what) {
    std::string detail = what;
    if (const auto column = detail.find("column "); column != std::string::npos)
        if (const auto colon = detail.find(": ", column); colon != std::string::npos)
            detail.erase(0, colon + 2);
    if (const auto dash = detail.find(" - "); dash != std::string::npos)
        detail.erase(0, dash + 3);
    if (const auto lastRead = detail.find("; last read: '"); lastRead != std::string::npos) {
        // The quoted input may hold "'; expected " itself; the parser's own list comes last and
        // names tokens only.
        const auto expected = detail.rfind("'; expected ");
        std::string tail = expected == std::string::npos || expected < lastRead
                               ? std::string()
                               : detail.substr(expected + 1);
        if (tail.find_first_not_of("; abcdefghijklmnopqrstuvwxyz'[]{}:,") != std::string::npos)
            tail.clear();
        detail = detail.substr(0, lastRead) + tail;
    }
    for (char& c : detail)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = '?';
    return detail;
}

// The command-line spelling of a project value for the option; nothing when its JSON type is
// not the option's.
std::optional<std::string> OptionText(const TOption& option, const TJson& value) {
    switch (option.Kind) {
    case TValueKind::Flag:
        if (value.is_boolean())
            return value.get<bool>() ? "true" : "false";
        return std::nullopt;
    case TValueKind::Whole:
        if (value.is_number_unsigned())
            return std::to_string(value.get<std::uint64_t>());
        if (value.is_number_integer())
            return std::to_string(value.get<std::int64_t>());
        return std::nullopt;
    case TValueKind::Real:
        if (value.is_number())
            return value.dump();
        return std::nullopt;
    case TValueKind::Text:
    case TValueKind::Path:
        if (value.is_string())
            return value.get<std::string>();
        return std::nullopt;
    case TValueKind::Glyphs: // an object, read by ProjectGlyphs
        return std::nullopt;
    }
    return std::nullopt;
}

TJson ProjectValue(const TOption& option, const std::string& text) {
    switch (option.Kind) {
    case TValueKind::Flag:
        return text == "true";
    case TValueKind::Whole:
        return std::stol(text);
    case TValueKind::Real:
        return text.find('.') == std::string::npos ? TJson(std::stol(text))
                                                   : TJson(std::stod(text));
    case TValueKind::Text:
    case TValueKind::Path:
    case TValueKind::Glyphs: // written by GlyphsValue
        break;
    }
    return text;
}

// The real path of the folder (see IdentifyFile); throws TProjectError naming path, the setting
// being written, for a name the system refuses.
fs::path RealFolder(const fs::path& folder, const std::string& path) {
    const TFileIdentity identity = IdentifyFile(folder.empty() ? "." : folder.string());
    if (identity.RealPath.empty())
        throw TProjectError(CoreText::UnableToResolvePath, path, identity.Error);
    return identity.RealPath;
}

// A path as a project at folder writes it: relative to the folder, unless the two share nothing
// but the root. Both are resolved through symbolic links first (all but the file's own name),
// so that the kernel finds the file from the folder: "link/../x" leaves the link's target.
std::string PathFromFolder(const std::string& path, const fs::path& folder) {
    const fs::path target =
        RealFolder(fs::path(path).parent_path(), path) / fs::path(path).filename();
    const fs::path base = RealFolder(folder, path);
    auto targetPart = target.begin();
    auto basePart = base.begin();
    if (std::distance(target.begin(), target.end()) < 2 ||
        std::distance(base.begin(), base.end()) < 2 || *++targetPart != *++basePart)
        return fs::path(path).is_absolute() ? path : target.string();
    return target.lexically_relative(base).string();
}

constexpr const char* GlyphsKey = "glyphs";

// The glyph edits of the project's "glyphs" object; throws TProjectError naming the code.
TGlyphEdits ProjectGlyphs(const TJson& object, const std::string& path) {
    TGlyphEdits edits;
    for (const auto& item : object.items()) {
        int code = 0;
        try {
            code = ParseGlyphCode(item.key());
        } catch (const TSettingsError& error) {
            throw Refused(path,
                          TMessage(CoreText::GlyphsKeyFault, {{"problem", error.WhatMessage()}}));
        }
        const TJson& rows = item.value();
        const bool strings =
            rows.is_array() &&
            std::all_of(rows.begin(), rows.end(), [](auto& row) { return row.is_string(); });
        if (!strings)
            throw Refused(path, TMessage(CoreText::GlyphTakesRows,
                                         {{"code", CodeText(code)}, {"value", ShownValue(rows)}}));
        try {
            if (!edits.emplace(code, GlyphFromRows(code, rows.get<std::vector<std::string>>()))
                     .second)
                throw Refused(path,
                              TMessage(CoreText::GlyphGivenTwice, {{"code", CodeText(code)}}));
        } catch (const TSettingsError& error) {
            throw Refused(path,
                          TMessage(CoreText::GlyphsKeyFault, {{"problem", error.WhatMessage()}}));
        }
    }
    return edits;
}

// The edits as a project's "glyphs" object: codes in order, each with its rows.
TJson GlyphsValue(const TGlyphEdits& edits) {
    TJson object = TJson::object();
    for (const auto& [code, glyph] : edits)
        object[CodeText(code)] = GlyphRows(glyph);
    return object;
}

} // namespace

// "unknown key "colour" (did you mean "color"?)".
TProjectError UnknownKey(const std::string& path, const std::string& key) {
    if (const auto nearest = NearestKey(key))
        return Refused(path, TMessage(CoreText::UnknownKeyNearest,
                                      {{"key", Shown(key)}, {"nearest", *nearest}}));
    return Refused(path, TMessage(CoreText::UnknownKey, {{"key", Shown(key)}}));
}

// The settings of the project text; the glyph edits are edits when given, whatever the text's
// "glyphs" value holds.
TSettings ParseProjectText(std::string_view text, const std::string& path, TGlyphEdits* edits) {
    // Every key of the top-level object in the order of the file, each once.
    std::set<std::string> seen;
    // The codes of the glyph edits, each once too.
    std::string topKey;
    std::set<std::string> seenCodes;
    // The items of each list or object open, and the values so far: refused as soon as they
    // pass a limit, before they take the memory.
    struct TOpen {
        bool IsArray;
        size_t Items;
    };
    std::vector<TOpen> open;
    size_t values = 0;
    // One more item of the innermost list or object.
    const auto addItem = [&] {
        if (!open.empty() && ++open.back().Items > MaxProjectListItems)
            throw Refused(path, TMessage(CoreText::ProjectTooManyItems,
                                         {{"limit", std::to_string(MaxProjectListItems)}}));
    };
    // One more value; an item of a list (an object's items are counted at their keys).
    const auto addValue = [&] {
        if (++values > MaxProjectValues)
            throw Refused(path, TMessage(CoreText::ProjectTooManyValues,
                                         {{"limit", std::to_string(MaxProjectValues)}}));
        if (!open.empty() && open.back().IsArray)
            addItem();
    };
    const auto onEvent = [&](int depth, TJson::parse_event_t event, TJson& parsed) {
        using TEvent = TJson::parse_event_t;
        switch (event) {
        case TEvent::object_start:
        case TEvent::array_start:
            if (depth >= MaxProjectDepth)
                throw Refused(path, TMessage(CoreText::ProjectTooDeep,
                                             {{"limit", std::to_string(MaxProjectDepth)}}));
            addValue();
            open.push_back({event == TEvent::array_start, 0});
            return true;
        case TEvent::object_end:
        case TEvent::array_end:
            if (!open.empty())
                open.pop_back();
            return true;
        case TEvent::value:
            addValue();
            return true;
        case TEvent::key:
            addItem();
            break;
        }
        if (depth == 1) {
            topKey = parsed.get<std::string>();
            if (!seen.insert(topKey).second)
                throw Refused(path, TMessage(CoreText::KeyGivenTwice, {{"key", Shown(parsed)}}));
            if (!FindOption(topKey))
                throw UnknownKey(path, topKey);
        } else if (depth == 2 && topKey == GlyphsKey &&
                   !seenCodes.insert(parsed.get<std::string>()).second)
            throw Refused(path, TMessage(CoreText::GlyphGivenTwice, {{"code", Shown(parsed)}}));
        return true;
    };
    // The parser stops at a NUL byte as at the end and would ignore what follows.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw Refused(path, TMessage(CoreText::ProjectNulByte, LineAndColumn(text, nul + 1)));
    TJson project;
    try {
        project = TJson::parse(text, onEvent);
    } catch (const TJson::parse_error& error) {
        TMessageArgs args = LineAndColumn(text, error.byte);
        args.emplace_back("detail", SyntaxDetail(error.what()));
        throw Refused(path, TMessage(CoreText::ProjectSyntaxError, args));
    } catch (const TJson::out_of_range&) {
        throw Refused(path, CoreText::ProjectNumberTooLarge);
    }
    if (!project.is_object())
        throw Refused(path,
                      TMessage(CoreText::ProjectNotAnObject, {{"value", ShownValue(project)}}));

    const fs::path folder = ProjectFolder(path);
    TSettings settings;
    for (const auto& item : project.items()) {
        const std::string& key = item.key();
        const TJson& value = item.value();
        const TOption* option = FindOption(key);
        if (!option)
            throw UnknownKey(path, key);
        if (option->Excludes && project.contains(option->Excludes))
            throw Refused(path, TMessage(CoreText::EitherKey,
                                         {{"key", option->Name}, {"second", option->Excludes}}));
        const auto wrong = [&] {
            return Refused(path, TMessage(CoreText::KeyTakes, {{"key", option->Name},
                                                               {"takes", TakesMessage(*option)},
                                                               {"value", ShownValue(value)}}));
        };
        if (option->Kind == TValueKind::Glyphs) {
            if (!value.is_object())
                throw wrong();
            settings.Glyphs = edits ? std::move(*edits) : ProjectGlyphs(value, path);
            continue;
        }
        // Sets one value of the option, or of the one it stands for; shown is what a message
        // names when it is refused.
        const auto setAs = [&](const TOption& as, const TMessage& shown,
                               std::optional<std::string> optionText) {
            const auto refused = [&] {
                return Refused(path, TMessage(CoreText::KeyTakes, {{"key", option->Name},
                                                                   {"takes", TakesMessage(*option)},
                                                                   {"value", shown}}));
            };
            if (!optionText)
                throw refused();
            if (as.Kind == TValueKind::Path && !optionText->empty() && *optionText != "-" &&
                fs::path(*optionText).is_relative())
                optionText = (folder / *optionText).string();
            if (const std::string name = as.Name; (name == "fallback" || name == "fallback-file") &&
                                                  settings.Fallbacks.size() >= MaxFallbacks)
                throw Refused(path, TMessage(CoreText::TooManyFallbacks,
                                             {{"limit", std::to_string(MaxFallbacks)},
                                              {"most", std::to_string(MaxFallbacks)}}));
            try {
                as.Set(settings, *optionText);
            } catch (const TSettingsError&) {
                throw refused();
            }
        };
        const auto set = [&](const TMessage& shown, std::optional<std::string> optionText) {
            setAs(*option, shown, std::move(optionText));
        };
        switch (option->Repeat) {
        case TRepeat::Once:
            set(ShownValue(value), OptionText(*option, value));
            break;
        case TRepeat::List:
            if (!value.is_array())
                throw wrong();
            for (const TJson& item : value) {
                // A fallback file among the families keeps its place in the order.
                if (item.is_object() && std::string(option->Name) == "fallback") {
                    const auto file = item.find(FallbackFileKey);
                    if (item.size() != 1 || file == item.end() || !file->is_string())
                        throw Refused(
                            path, TMessage(CoreText::KeyTakes, {{"key", option->Name},
                                                                {"takes", TakesMessage(*option)},
                                                                {"value", ShownValue(item)}}));
                    setAs(*FindOption("fallback-file"), ShownValue(*file),
                          file->get<std::string>());
                    continue;
                }
                set(ShownValue(item), OptionText(*option, item));
            }
            break;
        case TRepeat::Map:
            if (!value.is_object())
                throw wrong();
            for (const auto& entry : value.items())
                set(Shown(TJson(entry.key())) + ": " + Shown(entry.value()),
                    entry.value().is_string()
                        ? std::optional(entry.key() + "=" + entry.value().get<std::string>())
                        : std::nullopt);
            break;
        }
    }
    return settings;
}

TSettings ParseProject(std::string_view text, const std::string& path) {
    // Glyph edits in their plain form are read straight from the text, by far its largest part,
    // and the rest by the JSON parser; whatever that refuses is judged on the whole text.
    if (std::optional<TSkimmedGlyphs> skimmed = SkimGlyphs(text)) {
        const std::string rest = std::string(text.substr(0, skimmed->Begin)) + "{}" +
                                 std::string(text.substr(skimmed->End));
        try {
            return ParseProjectText(rest, path, &skimmed->Edits);
        } catch (const TProjectError&) {
        }
    }
    return ParseProjectText(text, path, nullptr);
}

namespace {

// The settings of the project file at path, as ReadProject gives them.
TSettings ReadProjectFile(const std::string& path) {
    // Not blocking on a pipe or device: only a regular file is read.
    const TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        throw TProjectError(CoreText::CannotReadProject, path, errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        throw TProjectError(CoreText::CannotReadProject, path, errno);
    if (S_ISDIR(status.st_mode))
        throw TProjectError(CoreText::CannotReadProject, path, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw TProjectError(CoreText::CannotReadProject, path, TMessage(CoreText::NotARegularFile));
    // As large as the file says it is, and one more to see it grow; a small project takes
    // little memory, and the room is not cleared first (reading fills it).
    size_t room =
        std::min(static_cast<size_t>(std::max<off_t>(status.st_size, 0)), MaxProjectBytes) + 1;
    std::unique_ptr<char[]> text(new char[room]);
    size_t size = 0;
    while (size <= MaxProjectBytes) {
        if (size == room) {
            const size_t larger = std::min(2 * room, MaxProjectBytes + 1);
            std::unique_ptr<char[]> grown(new char[larger]);
            std::memcpy(grown.get(), text.get(), size);
            text = std::move(grown);
            room = larger;
        }
        const ssize_t got = ::read(file.Get(), text.get() + size, room - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw TProjectError(CoreText::CannotReadProject, path, errno);
        if (got == 0)
            break;
        size += static_cast<size_t>(got);
    }
    if (size > MaxProjectBytes)
        throw Refused(path, TMessage(CoreText::ProjectTooLarge,
                                     {{"size", std::to_string(MaxProjectBytes >> 20)}}));
    return ParseProject(std::string_view(text.get(), size), path);
}

} // namespace

TSettings ReadProject(const std::string& path) {
    return NamingOutOfMemory(TMessage(CoreText::DoingReading, {{"file", path}}),
                             [&] { return ReadProjectFile(path); });
}

std::string ProjectText(const TSettings& settings, const std::string& path) {
    const fs::path folder = ProjectFolder(path);
    // A file is written "./-", never "-", which stands for standard output.
    const auto pathValue = [&](const std::string& text) {
        if (text == "-")
            return text;
        const std::string relative = PathFromFolder(text, folder);
        return relative == "-" ? "./-" : relative;
    };
    // Fallbacks that are not all families before all files are one list, files as objects.
    const auto firstFile =
        std::find_if(settings.Fallbacks.begin(), settings.Fallbacks.end(),
                     [](const TFallback& fallback) { return !fallback.File.empty(); });
    const bool mixed =
        std::any_of(firstFile, settings.Fallbacks.end(),
                    [](const TFallback& fallback) { return !fallback.Family.empty(); });
    TJson project = TJson::object();
    // Refuses a value that is not UTF-8, which JSON cannot hold.
    const auto checkText = [&](const TOption& option) {
        try {
            (void)project[option.Name].dump();
        } catch (const TJson::type_error&) {
            throw Refused(path, TMessage(CoreText::SettingNotUtf8, {{"key", option.Name}}));
        }
    };
    for (const auto& option : SettingOptions()) {
        if (mixed && std::string(option.Name) == "fallback") {
            TJson all = TJson::array();
            for (const TFallback& fallback : settings.Fallbacks)
                all.push_back(fallback.File.empty()
                                  ? TJson(fallback.Family)
                                  : TJson::object({{FallbackFileKey, pathValue(fallback.File)}}));
            project[option.Name] = all;
            checkText(option);
            continue;
        }
        if (mixed && std::string(option.Name) == "fallback-file")
            continue;
        if (option.Kind == TValueKind::Glyphs) {
            if (!settings.Glyphs.empty())
                project[option.Name] = GlyphsValue(settings.Glyphs);
            continue;
        }
        const auto value = [&](std::string text) {
            return ProjectValue(option, option.Kind == TValueKind::Path ? pathValue(text) : text);
        };
        if (option.Repeat != TRepeat::Once) {
            const std::vector<std::string> values = option.GetAll(settings);
            if (values.empty())
                continue;
            TJson all = option.Repeat == TRepeat::List ? TJson::array() : TJson::object();
            for (const std::string& text : values) {
                const auto equals = text.find('=');
                if (option.Repeat == TRepeat::List)
                    all.push_back(value(text));
                else
                    all[text.substr(0, equals)] = text.substr(equals + 1);
            }
            project[option.Name] = all;
        } else if (std::optional<std::string> text = option.Get(settings))
            project[option.Name] = value(*text);
        else
            continue;
        checkText(option);
    }
    std::string text = project.dump(2) + "\n";
    // A project is read back only up to the cap, so a larger one is not written.
    if (text.size() > MaxProjectBytes)
        throw Refused(path,
                      TMessage(CoreText::ProjectWouldTake,
                               {{"size", std::to_string((text.size() + (1u << 20) - 1) >> 20)},
                                {"most", std::to_string(MaxProjectBytes >> 20)}}));
    return text;
}

void WriteProject(const TSettings& settings, const std::string& path) {
    const std::string text = ProjectText(settings, path);
    TSafeFile file(path);
    file.Write(text);
    file.Commit();
}

} // namespace Raskelt
