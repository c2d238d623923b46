/*
 * Decides for each code which character is drawn and from which face. The constructor opens the
 * fallbacks and then fills the table of the 256 byte codes through FindSlot; Slot answers from
 * that table and searches afresh for any other code. A slot's Face number is what Face takes: 0
 * for the main face, i + 1 for FFallbacks[i]. The functions at the end turn a code map into text
 * and into a warning about codes outside a range.
 */
#include "CharMap.h"

#include <algorithm>
#include <sys/stat.h>

#include "CodePage.h"
#include "Errors.h"
#include "GlyphCheck.h"
#include "SizedFace.h"

namespace Raskelt {

TCharSources CharSources(const TSettings& settings) {
    return {settings.Map, settings.Fallbacks};
}

namespace {

// The fallbacks without repeats, first places kept: a family or a file given again (under any
// name of the same file) can give no character that it did not give the first time.
std::vector<TFallback> DistinctFallbacks(const std::vector<TFallback>& fallbacks) {
    std::vector<TFallback> distinct;
    std::vector<std::pair<dev_t, ino_t>> files;
    for (const TFallback& fallback : fallbacks) {
        if (std::find(distinct.begin(), distinct.end(), fallback) != distinct.end())
            continue;
        struct stat status {};
        // Two paths are one file when device and inode agree, which holds through symbolic and
        // hard links. A path that stat cannot reach is kept, so the constructor still tries to
        // open it.
        if (!fallback.File.empty() && ::stat(fallback.File.c_str(), &status) == 0) {
            const std::pair<dev_t, ino_t> file{status.st_dev, status.st_ino};
            if (std::find(files.begin(), files.end(), file) != files.end())
                continue;
            files.push_back(file);
        }
        distinct.push_back(fallback);
    }
    return distinct;
}

} // namespace

TCharMap::TCharMap(FT_LibraryRec_* library, const TFont& font, const TSizedFace& main,
                   const TCharSources& sources)
    : FMain(main), FMap(sources.Map), FCharset(font.Charset) {
    for (const TFallback& fallback : DistinctFallbacks(sources.Fallbacks)) {
        // The main font's style and rendering, the fallback's face, the em the main face drew.
        TFont face = font;
        face.Name = fallback.Family;
        face.FilePath = fallback.File;
        face.StyleName.clear();
        face.Height = main.Rendered().Height;
        try {
            FFallbacks.push_back(
                std::make_unique<TSizedFace>(library, face, main.AskedRendering()));
        } catch (const TFontError& error) {
            throw TFontError(TMessage(CoreText::FallbackFault, {{"problem", error.WhatMessage()}}),
                             error);
        }
    }
    // Must come after the loop above: FindSlot searches FFallbacks, and slots found earlier would
    // miss them.
    for (int code = 0; code < static_cast<int>(FSlots.size()); ++code)
        FSlots[static_cast<size_t>(code)] = FindSlot(code);
}

// Defined here because destroying the unique_ptrs needs the complete TSizedFace, which the header
// only declares.
TCharMap::~TCharMap() = default;

TCharMap::TSlot TCharMap::Slot(int code) const {
    if (code >= 0 && code < static_cast<int>(FSlots.size()))
        return FSlots[static_cast<size_t>(code)];
    return FindSlot(code);
}

// A mapped code is looked up by its character, any other by the code itself in the main face. If
// FFallbacks[0] lacks the character and FFallbacks[1] has it as glyph 57, the slot is {ch, 2, 57}.
// If none has it, the main face's slot with index 0 stands, its missing glyph.
TCharMap::TSlot TCharMap::FindSlot(int code) const {
    TSlot slot;
    const auto mapped = FMap.find(code);
    if (mapped == FMap.end()) {
        slot.Index = FMain.GlyphIndex(code);
        slot.Char = FMain.CharOf(code);
    } else {
        slot.Char = mapped->second;
        slot.Index = FMain.CharIndex(slot.Char);
    }
    // An index of -1 also returns here: only 0, the missing glyph, sends a code on to the
    // fallbacks.
    if (slot.Index != 0 || FFallbacks.empty())
        return slot;
    // The fallbacks look the character up by Unicode even where the main face reads bytes.
    const char32_t ch = mapped == FMap.end() ? DecodeChar(FCharset, code) : slot.Char;
    for (size_t i = 0; i < FFallbacks.size(); ++i)
        if (const long index = FFallbacks[i]->CharIndex(ch); index > 0)
            return {ch, static_cast<int>(i) + 1, index};
    return slot;
}

TCharMap::TSlot TCharMap::CharSlot(char32_t ch) const {
    TSlot slot{ch, 0, FMain.CharIndex(ch)};
    for (size_t i = 0; slot.Index == 0 && i < FFallbacks.size(); ++i)
        if (const long index = FFallbacks[i]->CharIndex(ch); index > 0)
            slot = {ch, static_cast<int>(i) + 1, index};
    return slot;
}

std::vector<char32_t> TCharMap::Characters() const {
    std::vector<char32_t> all = FMain.Characters();
    for (const auto& fallback : FFallbacks) {
        const std::vector<char32_t> more = fallback->Characters();
        all.insert(all.end(), more.begin(), more.end());
    }
    std::sort(all.begin(), all.end());
    // unique drops only equal neighbours, so the sort has to come first.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

bool TCharMap::Mapped(int code) const {
    return FMap.count(code) != 0;
}

const TSizedFace& TCharMap::Face(int face) const {
    // For a number past the last fallback, at throws std::out_of_range; a negative one wraps to a
    // huge index and throws too.
    return face == 0 ? FMain : *FFallbacks.at(static_cast<size_t>(face) - 1);
}

int TCharMap::FaceCount() const {
    return static_cast<int>(FFallbacks.size()) + 1;
}

std::string MapComment(const std::map<int, char32_t>& map, int first, int last) {
    std::string text;
    for (const auto& [code, ch] : map)
        if (code >= first && code <= last)
            text += (text.empty() ? "" : " ") + CodeText(code) + "=" + CodePointText(ch);
    return text;
}

std::vector<TMessage> MapWarnings(const std::map<int, char32_t>& map, int first, int last) {
    std::vector<int> outside;
    for (const auto& entry : map)
        if (entry.first < first || entry.first > last)
            outside.push_back(entry.first);
    if (outside.empty())
        return {};
    // One message covers all the codes: for the range 0x20..0x7E with 0x41, 0x80 and 0x90 mapped,
    // it lists 0x80 and 0x90 and carries the count 2.
    return {TMessage(CoreText::MapOutside,
                     {{"codes", CodeList(outside)}, {"range", RangeText(first, last)}},
                     static_cast<long long>(outside.size()))};
}

} // namespace Raskelt
