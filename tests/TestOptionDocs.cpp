#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Errors.h"
#include "OptionDocs.h"
#include "Options.h"
#include "Settings.h"

using namespace Raskelt;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The manual page as the build wrote it, its "\-" as "-".
std::string ManualText() {
    std::string text = ReadText(RASKELT_MANUAL_PAGE);
    for (size_t at; (at = text.find("\\-")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// The "--word"s the text names.
std::set<std::string> NamedOptions(const std::string& text) {
    std::set<std::string> names;
    const std::regex option("(^|[^a-z-])(--[a-z][a-z-]*[a-z])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

// True when raskelt-cli takes "--name" as an option, whatever it then says of its value.
bool Takes(const std::string& name) {
    try {
        ParseOptions({name, "0"});
    } catch (const TUsageError& error) {
        return std::string(error.what()).rfind("unknown option", 0) != 0;
    } catch (const TRaskeltError&) {
        return true; // taken, and then the file it names failed
    }
    return true;
}

} // namespace

TEST(OptionDocs, EveryOptionIsInTheHelpAndTheManualPage) {
    const std::string help = UsageText();
    const std::string manual = ManualText();
    ASSERT_FALSE(manual.empty()) << RASKELT_MANUAL_PAGE;
    for (const TCommandOption& option : CommandLineOptions()) {
        const std::string name = (option.Negatable ? "--[no-]" : "--") + option.Name;
        EXPECT_NE(help.find(name), std::string::npos) << name;
        // The entry's heading, right after ".TP".
        EXPECT_TRUE(std::regex_search(
            manual, std::regex("\\.TP\\n\\.B[IR]? \"[^\\n]*" +
                               std::regex_replace(name, std::regex("[\\[\\]]"), "\\$&") + "[\" ]")))
            << name;
    }
    // And nothing else: every option they name is one raskelt-cli takes.
    for (const std::string& text : {help, manual})
        for (const std::string& name : NamedOptions(text))
            if (name != "--name" && name != "--no" && name.rfind("--no-", 0) != 0) {
                EXPECT_TRUE(Takes(name)) << name << " is named but is no option";
            }
    EXPECT_FALSE(Takes("--sise"));
    // Its lines fit the help's width, however many options the generated lists name.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 95u) << line;
}

namespace {

// The word in upper case.
std::string Upper(std::string word) {
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Checks that takes(value) holds for every word of allowed, in either case, and both bounds,
// and fails for a word of none and just past the bounds.
template <typename TTakes>
void ExpectTakesAllowed(const std::string& name, const TAllowed& allowed, TTakes takes) {
    for (const std::string& word : allowed.Words) {
        EXPECT_TRUE(takes(word)) << name << " " << word;
        EXPECT_TRUE(takes(Upper(word))) << name << " " << Upper(word);
    }
    EXPECT_FALSE(takes("nonsense")) << name;
    if (allowed.Bounded()) {
        EXPECT_TRUE(takes(NumberText(allowed.Min))) << name;
        EXPECT_TRUE(takes(NumberText(allowed.Max))) << name;
        EXPECT_FALSE(takes(NumberText(allowed.Max + 1))) << name;
        if (allowed.Min >= 1) {
            EXPECT_FALSE(takes(NumberText(allowed.Min - 1))) << name;
        }
    }
}

} // namespace

TEST(OptionDocs, AllowedValuesAreWhatTheOptionTakes) {
    int checked = 0;
    for (const TOption& option : SettingOptions()) {
        if (option.Allowed.Words.empty() && !option.Allowed.Bounded())
            continue;
        ++checked;
        ExpectTakesAllowed(option.Name, option.Allowed, [&](const std::string& value) {
            TSettings settings;
            try {
                option.Set(settings, value);
            } catch (const TSettingsError&) {
                return false;
            }
            return true;
        });
    }
    EXPECT_GE(checked, 1);
    // The import's options too: a value it refuses is bad usage before the file is read.
    int imports = 0;
    for (const TCommandOption& option : ImportCommandOptions()) {
        if (option.Allowed.Words.empty() && !option.Allowed.Bounded())
            continue;
        ++imports;
        ExpectTakesAllowed(option.Name, option.Allowed, [&](const std::string& value) {
            try {
                ParseOptions({"--import", "/nonexistent/f.c", "--" + option.Name, value, "-o",
                              "/nonexistent/g.c"});
            } catch (const TUsageError&) {
                return false;
            } catch (const TRaskeltError&) {
                return true; // the value was taken, and then the file was not there
            }
            return true;
        });
    }
    EXPECT_GE(imports, 1);
}

TEST(OptionDocs, AManualTemplateMustFitTheTable) {
    std::string entries;
    for (const TCommandOption& option : CommandLineOptions())
        entries += ".\\\" option " + option.Name + "\nText of " + option.Name + ".\n";
    const std::string head = ".TH X 1\n.SH OPTIONS\n";
    const std::string tail = ".\\\" end of options\n.SH END\n";
    const std::string page = ManualPage(head + entries + tail);
    EXPECT_EQ(page.rfind(head, 0), 0u);
    EXPECT_NE(
        page.find(".TP\n.BI \"\\-s\\fR, \\fP\\-\\-size\" \" POINTS\"\nText of size.\nIt takes "
                  "1..1000.\n"),
        std::string::npos)
        << page;
    EXPECT_NE(
        page.find(".BR \"\\-m\\fR, \\fP\\-\\-mode\" \" \" \"landscape\" \"|\" \"portrait\"\n"),
        std::string::npos);
    EXPECT_THROW(ManualPage(head + entries + ".\\\" option sise\nOld.\n" + tail), TManualError);
    const size_t size = entries.find(".\\\" option size\n");
    EXPECT_THROW(ManualPage(head + entries.substr(0, size) + tail), TManualError);
}
