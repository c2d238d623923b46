/*
 * Checks that messages built from templates and arguments come out as the expected English, and
 * that errors keep those messages in parts. The first test compares finished texts; the second
 * looks at the templates behind an error's two messages and at the text ErrorText joins from them.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "ErrorText.h"
#include "Errors.h"
#include "Messages.h"

using namespace Raskelt;

// The CLI's words come from the templates: arguments in place, nested messages worded in turn,
// the count's words chosen, plain words kept as they are.
TEST(Messages, TextPutsTheArgumentsInAndChoosesTheCountsWords) {
    // The number after the arguments picks the count's words: 1 gives "code", 3 gives "codes". An
    // argument that is not supplied leaves its placeholder in the text, as {folder} does. A
    // message made from a std::string is not a template, so its braces survive, and a default
    // message is empty.
    const std::pair<TMessage, const char*> cases[] = {
        {TMessage(CoreText::Lacks, {{"font", "DejaVu Sans"}, {"codes", "0x7F"}}, 1),
         "DejaVu Sans lacks code 0x7F (drawn as its missing glyph)"},
        {TMessage(CoreText::CutLeft, {{"codes", "0x41-0x43"}}, 3),
         "ink of codes 0x41-0x43 are cut at the left edge of the cell"},
        {TMessage(CoreText::SameFile,
                  {{"role", CoreText::RoleOutput}, {"other", TMessage(CoreText::RoleFontFile)}}),
         "the output is the font file"},
        {TMessage(CoreText::InvalidRangeBecause,
                  {{"value", "'0x10-0x41'"},
                   {"problem", TMessage(CoreText::CodeOutside, {{"value", "'0x10'"}})}}),
         "invalid range '0x10-0x41': code '0x10' is outside 0x20..0xFF"},
        {TMessage(CoreText::WroteHeader, {{"file", "ui.h"},
                                          {"strings", Counted(CoreText::StringsCount, 1)},
                                          {"placed", Counted(CoreText::PlacedCount, 2)}}),
         "wrote ui.h: 1 string, 2 placed characters"},
        {TMessage(CoreText::FolderMissing), "its folder '{folder}' does not exist"},
        {TMessage(std::string("{font} lacks {count:code|codes}")),
         "{font} lacks {count:code|codes}"},
        {TMessage(), ""},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(message.Text(), text);
    // The count is listed as an argument too, although callers pass it apart from the named ones.
    EXPECT_EQ(MessageArguments(CoreText::CutTop.Text),
              (std::vector<std::string>{"count", "codes"}));
}

// An error carries what failed and why as messages; what() and Reason() are their English, and
// OneLine escapes the plain words only.
TEST(Messages, TheErrorCarriesItsMessages) {
    const TCreateFileError created("out/x.c",
                                   TMessage(CoreText::FolderMissing, {{"folder", "out"}}));
    // Templates are C strings, so EXPECT_STREQ compares their characters rather than their
    // addresses.
    EXPECT_STREQ(created.WhatMessage().Template(), CoreText::UnableToCreateFile.Text);
    EXPECT_STREQ(created.ReasonMessage().Template(), CoreText::FolderMissing.Text);
    EXPECT_EQ(ErrorText(created),
              "out/x.c: Unable to Create File: its folder 'out' does not exist");

    // An errno value gives a reason in the system's words, with no template behind it. Those words
    // differ between platforms, so the test only compares the two ways of getting them.
    const TWriteFileError written("x.c", ENOSPC);
    EXPECT_EQ(written.ReasonMessage().Template(), nullptr) << "the system's words are plain";
    EXPECT_EQ(written.Reason(), written.ReasonMessage().Text());

    const TMessage quoted =
        OneLine(TMessage(CoreText::AtLine, {{"line", "3"}, {"problem", std::string("'a\nb'")}}));
    // Escaping leaves the template in place and changes the argument: the line break, code 10,
    // becomes \x0A.
    EXPECT_STREQ(quoted.Template(), CoreText::AtLine.Text);
    EXPECT_EQ(quoted.Text(), "line 3: 'a\\x0Ab'");
}
