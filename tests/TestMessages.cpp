#include <gtest/gtest.h>

#include "Messages.h"

using namespace Raskelt;

// The CLI's words come from the templates: arguments in place, the count's word chosen.
TEST(Messages, FillPutsTheArgumentsInAndChoosesTheCountsWords) {
    struct TCase {
        const char* Template;
        TMessageArgs Args;
        long long Count;
        const char* Text;
    };
    const TCase cases[] = {
        {CoreText::Lacks,
         {{"font", "DejaVu Sans"}, {"codes", "0x7F"}},
         1,
         "DejaVu Sans lacks code 0x7F (drawn as its missing glyph)"},
        {CoreText::CutLeft,
         {{"codes", "0x41-0x43"}},
         3,
         "ink of codes 0x41-0x43 are cut at the left edge of the cell"},
        {CoreText::SameFile,
         {{"role", "the output"}, {"other", "the font file"}},
         -1,
         "the output is the font file"},
        {CoreText::FolderMissing, {}, -1, "its folder '{folder}' does not exist"},
    };
    for (const TCase& item : cases)
        EXPECT_EQ(FillMessage(item.Template, item.Args, item.Count), item.Text);
    EXPECT_EQ(MessageArguments(CoreText::CutTop), (std::vector<std::string>{"count", "codes"}));
}

// Every template's text is taken apart again into the template, its arguments and its count,
// and no text of one template is taken for another.
TEST(Messages, EveryFilledTemplateMatchesItselfOnly) {
    for (const auto& [text, plural] : MessageTemplates())
        for (long long count : {1LL, 2LL}) {
            SCOPED_TRACE(text);
            TMessageArgs args;
            for (const std::string& name : MessageArguments(text))
                if (name == "role" || name == "other")
                    args.emplace_back(name, name == "role" ? "the preview" : "the strings file");
                else if (std::string(text).find("{" + name + ":value}") != std::string::npos)
                    args.emplace_back(name, name == "what" ? "display width" : "pixels");
                else if (name != "count")
                    args.emplace_back(name, "a " + name + " of words");
            const std::optional<TMessageMatch> match = MatchMessage(FillMessage(text, args, count));
            ASSERT_TRUE(match);
            EXPECT_STREQ(match->Template, text);
            EXPECT_EQ(match->Args, args);
            EXPECT_EQ(match->Plural, plural);
            if (plural) {
                EXPECT_EQ(match->Count, count);
            }
        }
    EXPECT_FALSE(MatchMessage("the output is the fontconfig files"));
    EXPECT_FALSE(MatchMessage("wrote out.c: 8 x 16 pixel cell"));
}
