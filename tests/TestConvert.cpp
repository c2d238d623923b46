/*
 * Runs conversions and their file checks on real files in a temporary working folder, and expects
 * a refusal wherever a file to be written is also one read or another one written. The refusal
 * tests start from one request that is accepted, put a second name of a file into one role and
 * compare the folder before and after. Tables of read and written roles let the same loops cover
 * hard links, symbolic links, dotted paths and redirected standard streams. Later tests cancel a
 * conversion or starve it of memory at successive steps to show that old files survive, and check
 * progress counts, error texts and the dependency rule. The tests change process-wide state
 * (working directory, standard streams, environment), so each helper or test that redirects
 * something has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "CliProcess.h"
#include "Convert.h"
#include "FakeCanvas.h"
#include "Paths.h"
#include "Preview.h"
#include "Project.h"
#include "TempDir.h"

using namespace Raskelt;
namespace fs = std::filesystem;

namespace {

const std::string Fixture = std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf";
const std::string FamilyFixture = std::string(RASKELT_FIXTURES) + "/raskelt-symbols-12.bdf";

// The file of the family "Raskelt Symbols", the only font of the fontconfig configuration
// that the process (and the converters it starts) uses from the first call on.
const std::string& FamilyFile() {
    // Built on the first call and kept until the process ends, because the environment goes on
    // naming the configuration inside it. Converters started later inherit that variable and so
    // see the same single font.
    static const TTempDir* const Fonts = [] {
        auto* dir = new TTempDir;
        fs::create_directory(*dir / "fonts");
        fs::copy_file(FamilyFixture, *dir / "fonts/family.bdf");
        WriteFile(*dir / "fonts.conf", "<?xml version=\"1.0\"?><fontconfig><dir>" + *dir / "fonts" +
                                           "</dir><cachedir>" + *dir / "cache" +
                                           "</cachedir></fontconfig>");
        ::setenv("FONTCONFIG_FILE", (*dir / "fonts.conf").c_str(), 1);
        // The pointer is handed over only once the folder is filled and the variable set, so a
        // caller that has the path also has fontconfig pointed at it.
        return dir;
    }();
    static const std::string File = *Fonts / "fonts/family.bdf";
    return File;
}

// A temporary folder that is the working directory while it lives, with a font, a fallback and
// a project.
class TWorkDir {
public:
    // FOld takes the current directory before the body changes it. FamilyFile comes first so that
    // the fontconfig variable is set before any conversion in the test can look up a family.
    TWorkDir() : FOld(fs::current_path()) {
        FamilyFile();
        fs::current_path(FDir.Path());
        // Two copies, not two links: the font and the fallback have equal bytes but are different
        // files, so a request that uses both has no clash of its own.
        fs::copy_file(Fixture, "f.bdf");
        fs::copy_file(Fixture, "fb.bdf");
        WriteFile("p.json", "{}");
        WriteFile("s.txt", "TEXT = A\n");
        WriteFile("i.c", "char i[] = { 0 };");
    }
    // The body runs before the members are destroyed, so the process has left the folder by the
    // time FDir's destructor runs.
    ~TWorkDir() { fs::current_path(FOld); }
    const TTempDir& Dir() const { return FDir; }

private:
    TTempDir FDir;
    fs::path FOld;
};

// A conversion of one code of f.bdf with fb.bdf as fallback, read from p.json, to o.c.
TConvertRequest BaseRequest() {
    // Accepted as it stands, so when a test changes one or two roles, a refusal comes from that
    // change. The relative names need a TWorkDir to be alive.
    TConvertRequest request;
    request.Settings.Font.FilePath = "f.bdf";
    request.Settings.Font.Height = 0;
    request.Settings.FirstChar = request.Settings.LastChar = 0x41;
    request.Settings.Fallbacks = {{"", "fb.bdf"}};
    request.Settings.Output = "o.c";
    request.Project = "p.json";
    return request;
}

// The parts a file can play in a request. A font or a fallback has two kinds, since it can be
// given by file or by family and reaches the check along different paths.
enum class TRoleKind {
    ProjectFile,
    ImportedFile,
    FontFile,
    FallbackFile,
    FontFamily,
    FallbackFamily,
    StringsFile,
    Output,
    Header,
    Preview,
    SavedProject,
    DepFile
};

struct TRole {
    TRoleKind Kind;
    const char* Name;   // as the error names it
    // A null Target stands for a path known only at run time, which is why TargetOf must be used
    // instead of reading this field directly.
    const char* Target; // the file it names, relative to the working directory; null: the family's
};

std::string TargetOf(const TRole& role) {
    return role.Target ? role.Target : FamilyFile();
}

// The family rows carry the same names as the file rows: the error tells what part the file plays,
// not how it was found.
const TRole Reads[] = {
    {TRoleKind::ProjectFile, "the project file", "p.json"},
    {TRoleKind::ImportedFile, "the imported file", "i.c"},
    {TRoleKind::FontFile, "the font file", "f.bdf"},
    {TRoleKind::FallbackFile, "the fallback file", "fb.bdf"},
    {TRoleKind::FontFamily, "the font file", nullptr},
    {TRoleKind::FallbackFamily, "the fallback file", nullptr},
    {TRoleKind::StringsFile, "the strings file", "s.txt"},
};
// None of these targets exists in a fresh TWorkDir, so the checks meet names of files still to be
// made unless a test creates one first.
const TRole Writes[] = {
    {TRoleKind::Output, "the output", "w.c"},
    {TRoleKind::Header, "the header", "w.h"},
    {TRoleKind::Preview, "the preview", "w.png"},
    {TRoleKind::SavedProject, "the saved project", "w.json"},
    {TRoleKind::DepFile, "the dependency file", "w.d"},
};

// Gives the role the file name, as the request would have it.
void Assign(TConvertRequest& request, TRoleKind kind, const std::string& name) {
    // Each case touches only its own fields, so two calls with different kinds can be combined on
    // one request. The exceptions are the file and family kinds of one font, which replace each
    // other.
    TSettings& settings = request.Settings;
    switch (kind) {
    case TRoleKind::ProjectFile:
        request.Project = name;
        break;
    case TRoleKind::ImportedFile:
        request.Import = name;
        break;
    case TRoleKind::FontFile:
        settings.Font.FilePath = name;
        break;
    case TRoleKind::FallbackFile:
        // The list is replaced, not extended, so fb.bdf from BaseRequest is no longer read and
        // cannot cause a second clash.
        settings.Fallbacks = {{"", name}};
        break;
    case TRoleKind::FontFamily:
        // The path has to go: BaseRequest sets f.bdf, and a font file given means that no family
        // is looked up.
        settings.Font.FilePath.clear();
        settings.Font.Name = "Raskelt Symbols";
        break;
    case TRoleKind::FallbackFamily:
        settings.Fallbacks = {{"Raskelt Symbols", ""}};
        break;
    case TRoleKind::StringsFile:
        settings.Strings = {name};
        break;
    case TRoleKind::Output:
        settings.Output = name;
        break;
    case TRoleKind::Header:
        settings.Header = name;
        break;
    case TRoleKind::Preview:
        settings.Preview = name;
        break;
    case TRoleKind::SavedProject:
        request.SaveProject = name;
        break;
    case TRoleKind::DepFile:
        request.DepFile = name;
        break;
    }
}

// Standard output on a file while it lives, as "1<>file" (or ">>file" when appending) opens it.
class TStandardOutputOn {
public:
    TStandardOutputOn(const std::string& file, bool append) {
        // Text still buffered belongs to the old standard output; without the flush it would land
        // in the file under test.
        std::fflush(stdout);
        // A duplicate keeps the old standard output open while its number is taken over; the
        // destructor copies it back and closes it.
        FSaved = ::dup(STDOUT_FILENO);
        // Neither O_CREAT nor O_TRUNC is given: the file must already be there, and its contents
        // stay for the test to compare.
        const int descriptor = ::open(file.c_str(), O_RDWR | (append ? O_APPEND : 0));
        ::dup2(descriptor, STDOUT_FILENO);
        ::close(descriptor);
    }
    ~TStandardOutputOn() {
        ::dup2(FSaved, STDOUT_FILENO);
        ::close(FSaved);
    }
    // A copy would hold the same saved descriptor, and the second destructor would restore from a
    // number already closed.
    TStandardOutputOn(const TStandardOutputOn&) = delete;
    TStandardOutputOn& operator=(const TStandardOutputOn&) = delete;

private:
    int FSaved = -1;
};

// SymLink and DanglingLink are made the same way by Spelt; whether the link dangles depends on the
// target being there.
enum class TSpelling { HardLink, SymLink, DanglingLink, Dot };
const char* SpellingName(TSpelling spelling) {
    switch (spelling) {
    case TSpelling::HardLink:
        return "hard link";
    case TSpelling::SymLink:
        return "symbolic link";
    case TSpelling::DanglingLink:
        return "dangling link";
    case TSpelling::Dot:
        return "./";
    }
    return "";
}

// Another name of target: a link made now, or "./target".
std::string Spelt(TSpelling spelling, const std::string& target) {
    // One fixed name in the working directory, so a folder serves for one link only. The loops
    // therefore make a new TWorkDir for each case.
    const std::string link = "other-name";
    switch (spelling) {
    case TSpelling::HardLink:
        // A hard link needs an existing target on the same file system. It has no path leading
        // back to the target, so only device and inode show that both are one file.
        fs::create_hard_link(target, link);
        return link;
    case TSpelling::SymLink:
    case TSpelling::DanglingLink:
        // A relative link target would be resolved from the link's own folder; the absolute form
        // works for names in the working directory and for the family's file alike.
        fs::create_symlink(fs::absolute(target), link);
        return link;
    case TSpelling::Dot:
        // "p.json" becomes "./p.json", while an absolute "/x/fonts/family.bdf" becomes
        // "/x/fonts/./family.bdf", because a "./" in front would turn it into a relative path.
        return fs::path(target).is_absolute() ? fs::path(target).parent_path().string() + "/./" +
                                                    fs::path(target).filename().string()
                                              : "./" + target;
    }
    return link;
}

// Runs the request and expects the same-file refusal naming both roles and a path, with
// nothing in the folder changed.
void ExpectRefused(const TConvertRequest& request, const TRole& first, const TRole& second,
                   const std::string& what) {
    // Taken before the call and compared after it, so a refusal that comes too late, with
    // something already written, fails as well.
    const auto before = CliProcess::Snapshot(".");
    try {
        Convert(request);
        ADD_FAILURE() << what << ": accepted";
    } catch (const TSameFileError& error) {
        const std::string text = error.what();
        // Both roles are searched for anywhere in the text, because either may be named first: of
        // two outputs, the caller does not know which one the check reports as clashing with the
        // other.
        EXPECT_NE(text.find(first.Name), std::string::npos) << what << ": " << text;
        EXPECT_NE(text.find(second.Name), std::string::npos) << what << ": " << text;
        EXPECT_FALSE(error.Path().empty()) << what;
    } catch (const std::exception& error) {
        ADD_FAILURE() << what << ": " << error.what();
    }
    EXPECT_EQ(CliProcess::Snapshot("."), before) << what;
}

} // namespace

// Seven reads, five writes and three spellings make 105 cases, less the three that save a project
// over itself. A dangling link is left out because a file that is read must exist.
TEST(Convert, NoFileWrittenIsOneReadUnderAnyName) {
    for (const TRole& read : Reads)
        for (const TRole& write : Writes)
            for (TSpelling spelling : {TSpelling::HardLink, TSpelling::SymLink, TSpelling::Dot}) {
                // The saved project may replace the project it was read from: that updates it.
                if (read.Kind == TRoleKind::ProjectFile && write.Kind == TRoleKind::SavedProject)
                    continue;
                TWorkDir dir;
                TConvertRequest request = BaseRequest();
                Assign(request, read.Kind, TargetOf(read));
                Assign(request, write.Kind, Spelt(spelling, TargetOf(read)));
                ExpectRefused(request, read, write,
                              std::string(write.Name) + " as " + read.Name + " through " +
                                  SpellingName(spelling));
            }
}

// Pairs are taken in both orders, so each role is once the plain name and once the other spelling:
// 5 x 4 pairs in 4 spellings are 80 cases.
TEST(Convert, NoFileWrittenIsAnotherWrittenUnderAnyName) {
    for (const TRole& first : Writes)
        for (const TRole& second : Writes)
            for (TSpelling spelling : {TSpelling::HardLink, TSpelling::SymLink,
                                       TSpelling::DanglingLink, TSpelling::Dot}) {
                if (first.Kind == second.Kind)
                    continue;
                TWorkDir dir;
                // Only a hard link needs the file to exist beforehand. With the other spellings
                // the check has to recognise two names of a file that is not there yet.
                if (spelling == TSpelling::HardLink)
                    WriteFile(first.Target, "an older file");
                TConvertRequest request = BaseRequest();
                Assign(request, first.Kind, first.Target);
                Assign(request, second.Kind, Spelt(spelling, first.Target));
                ExpectRefused(request, first, second,
                              std::string(second.Name) + " as " + first.Name + " through " +
                                  SpellingName(spelling));
            }
}

// A shell may have opened standard output on a file that is read, and then "-" names that file.
// Both ways of opening are tried, as neither truncates the file first.
TEST(Convert, StandardOutputOnAFileReadIsThatFile) {
    for (const TRole& read : Reads)
        for (const TRole& write : Writes)
            for (bool append : {false, true}) {
                TWorkDir dir;
                TConvertRequest request = BaseRequest();
                Assign(request, read.Kind, TargetOf(read));
                Assign(request, write.Kind, "-");
                if (write.Kind != TRoleKind::Output)
                    request.Settings.Symbol = "font";
                const std::string what = std::string(write.Name) + " to standard output on " +
                                         read.Name + (append ? " (>>)" : " (1<>)");
                // Read before the redirection so that the comparison at the end shows whether the
                // check wrote to or emptied the file.
                const std::string before = ReadFile(TargetOf(read));
                const TStandardOutputOn standardOutput(TargetOf(read), append);
                try {
                    // CheckFiles is called instead of Convert: the question is whether the clash
                    // is seen before any writing starts.
                    CheckFiles(request);
                    ADD_FAILURE() << what << ": accepted";
                } catch (const TSameFileError& error) {
                    // The path given is the words "standard output", not "-" and not the name of
                    // the file behind it.
                    EXPECT_EQ(error.Path(), "standard output") << what;
                    // A search that may match only at position 0 tests how the text begins; the
                    // message may go on with the path of the file read.
                    EXPECT_EQ(std::string(error.what())
                                  .rfind(std::string(write.Name) + " is " + read.Name, 0),
                              0u)
                        << what << ": " << error.what();
                }
                EXPECT_EQ(ReadFile(TargetOf(read)), before) << what;
            }
}

// "--import - <f.c -o f.c" and "--import - <f.c -o - 1<>f.c": standard input is the file it has.
TEST(Convert, StandardInputOnAFileWrittenIsThatFile) {
    TWorkDir dir;
    WriteFile("i.c", "a table");
    // Kept so that the last lines can give standard input back; the tests that follow share this
    // process.
    const int saved = ::dup(STDIN_FILENO);
    const int input = ::open("i.c", O_RDONLY);
    ::dup2(input, STDIN_FILENO);
    ::close(input);
    TConvertRequest request = BaseRequest();
    request.Import = "-";
    // First the file is named outright, while the import reaches it only through the descriptor,
    // so the names "-" and "i.c" have nothing in common.
    request.Settings.Output = "i.c";
    EXPECT_THROW(CheckFiles(request), TSameFileError);
    request.Settings.Output = "-";
    request.Settings.Symbol = "font";
    {
        // Now neither side has a name. The block ends the redirection before the checks below,
        // which need standard output elsewhere.
        const TStandardOutputOn standardOutput("i.c", false);
        try {
            CheckFiles(request);
            ADD_FAILURE() << "accepted";
        } catch (const TSameFileError& error) {
            EXPECT_EQ(std::string(error.what()), "the output is the imported file");
        }
    }
    // Standard input elsewhere is no file written.
    request.Settings.Output = "o.c";
    // Standard input is still on i.c; only the output has moved to o.c, and that alone ends the
    // clash.
    EXPECT_NO_THROW(CheckFiles(request));
    // "-" is no file that a build could watch, so the rule must not list it as a prerequisite.
    EXPECT_EQ(DependencyRule(request).find(" -"), std::string::npos) << DependencyRule(request);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
}

TEST(Convert, TwoFilesToStandardOutputAreRefused) {
    TWorkDir dir;
    // In both cases the table goes to standard output too, and two contents would be mixed in one
    // stream.
    for (TRoleKind other : {TRoleKind::Preview, TRoleKind::DepFile}) {
        TConvertRequest request = BaseRequest();
        request.Settings.Output = "-";
        request.Settings.Symbol = "font";
        Assign(request, other, "-");
        EXPECT_THROW(CheckFiles(request), TSameFileError);
    }
    // A saved project is all that is written then, whatever the settings say.
    TConvertRequest saving = BaseRequest();
    saving.Settings.Output = "-";
    saving.SaveProject = "-";
    EXPECT_NO_THROW(CheckFiles(saving));
}

// /proc/self/fd/N, /dev/fd/N and /proc/PID/fd/N name what the descriptor has open, and nothing
// when it is closed.
TEST(Convert, DescriptorNamesAreTheFilesTheyHaveOpen) {
    TWorkDir dir;
    const int font = ::open("f.bdf", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(font, 0);
    // Gives a number that was just in use and is free again. It is also the next one the system
    // hands out, so a descriptor opened and left open before the checks would take it and turn the
    // expected EBADF into something else.
    const int closed = ::dup(font);
    ::close(closed);
    const std::string pid = std::to_string(::getpid());
    for (const std::string& folder :
         {std::string("/proc/self/fd/"), std::string("/dev/fd/"), "/proc/" + pid + "/fd/"}) {
        TConvertRequest request = BaseRequest();
        // f.bdf is the font in the base request, so a preview written through the open descriptor
        // would overwrite it.
        request.Settings.Preview = folder + std::to_string(font);
        EXPECT_THROW(CheckFiles(request), TSameFileError) << request.Settings.Preview;
        request.Settings.Preview = folder + std::to_string(closed);
        try {
            CheckFiles(request);
            ADD_FAILURE() << request.Settings.Preview << ": accepted";
        } catch (const TSameFileError&) {
            ADD_FAILURE() << request.Settings.Preview << ": taken for a file read";
        } catch (const TFileError& error) {
            // EBADF is the error for a descriptor that is not open. The closed number must be
            // reported as such, not compared as if it were an ordinary missing file.
            EXPECT_EQ(error.ErrorNumber(), EBADF) << request.Settings.Preview;
        }
        // A font read through its descriptor is still the font.
        request = BaseRequest();
        // The reverse of the case above: here the font has the descriptor's name and the output
        // the plain one.
        request.Settings.Font.FilePath = folder + std::to_string(font);
        request.Settings.Output = "f.bdf";
        EXPECT_THROW(CheckFiles(request), TSameFileError) << request.Settings.Font.FilePath;
    }
    ::close(font);
}

// Two names of one file not yet there: a bind mount shows one folder under two names.
TEST(Convert, AFileNotYetThereIsItsFolderAndName) {
    TWorkDir dir;
    fs::create_directory("a");
    fs::create_directory("b");
    // Mounting needs privileges that a test run often lacks, so the test is skipped instead of
    // failing there.
    if (::mount("a", "b", nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
    TConvertRequest request = BaseRequest();
    // The resolved paths differ, a/out.c and b/out.c, and no file exists whose inode could be
    // compared. Only the device and inode of the folder, together with the name, show that both
    // are one.
    request.Settings.Output = "a/out.c";
    request.Settings.Preview = "b/out.c";
    EXPECT_THROW(CheckFiles(request), TSameFileError);
    // Same folder but another name, so these are two files: the folder alone must not be enough
    // for a refusal.
    request.Settings.Preview = "b/out.png";
    EXPECT_NO_THROW(CheckFiles(request));
    ::umount2("b", MNT_DETACH);
}

// A working folder too long to name: a relative file read cannot be told from the output.
TEST(Convert, AFileReadThatCannotBeIdentifiedIsRefused) {
    TWorkDir dir;
    // Taken while the working directory still has a usable path; further down, the relative name
    // could not be made absolute.
    const std::string output = fs::absolute("o.c").string();
    const std::string part(200, 'd');
    // Declared outside the loop so that the cleanup climbs exactly as many levels as were made.
    // Each level adds 201 characters with its slash, so 25 levels give 5025, beyond the 4096 that
    // Linux allows for a path.
    int depth = 0;
    for (; depth < 25; ++depth)
        ASSERT_TRUE(::mkdir(part.c_str(), 0700) == 0 && ::chdir(part.c_str()) == 0);
    WriteFile("f.bdf", ReadFile(Fixture));
    TConvertRequest request = BaseRequest();
    // With the project and the fallbacks gone, f.bdf is the only relative file read, so the error
    // can be pinned to it.
    request.Project.clear();
    request.Settings.Fallbacks.clear();
    request.Settings.Output = output;
    try {
        CheckFiles(request);
        ADD_FAILURE() << "accepted";
    } catch (const TFileError& error) {
        // The error names the file that could not be identified, not the output. An unknown
        // identity counts as a failure, since a clash could not be ruled out.
        EXPECT_EQ(error.Path(), "f.bdf");
        EXPECT_EQ(error.ErrorNumber(), ENAMETOOLONG);
    }
    ::unlink("f.bdf");
    // Goes up one level at a time with relative names, as no absolute path would fit. f.bdf is
    // removed first because rmdir takes only empty folders.
    for (; depth > 0; --depth)
        ASSERT_TRUE(::chdir("..") == 0 && ::rmdir(part.c_str()) == 0);
}

TEST(Convert, FontconfigsFilesAreReadButNoDependencies) {
    TWorkDir dir;
    TConvertRequest request = BaseRequest();
    request.Settings.Font.FilePath.clear();
    request.Settings.Font.Name = "Raskelt Symbols";
    // The variable is certain to be set, because the TWorkDir constructor has called FamilyFile; a
    // null pointer could not be turned into a string.
    const std::string config = std::getenv("FONTCONFIG_FILE");
    // Finding a font by family makes fontconfig read its configuration, so that file counts as
    // read and must not be the output.
    request.Settings.Output = config;
    EXPECT_THROW(CheckFiles(request), TSameFileError);
    request.Settings.Output = "o.c";
    request.DepFile = "o.d";
    EXPECT_EQ(DependencyRule(request).find("fonts.conf"), std::string::npos)
        << DependencyRule(request);
    // A font file given reads no fontconfig file at all.
    request = BaseRequest();
    // The same output as the refused one above, but with the font given by file, which shows that
    // the refusal depends on how the font is found.
    request.Settings.Output = config;
    EXPECT_NO_THROW(CheckFiles(request));
}

TEST(Convert, DistinctFilesConvertAndTheProjectMaySaveOverItself) {
    TWorkDir dir;
    TConvertRequest request = BaseRequest();
    request.Settings.Preview = "o.png";
    const TConvertReport report = Convert(request);
    // The list keeps the order table, then picture, and the names as the request gave them.
    EXPECT_EQ(report.Written, (std::vector<std::string>{"o.c", "o.png"}));
    ASSERT_EQ(report.Summary().size(), 2u);
    EXPECT_EQ(report.Summary()[0].rfind("wrote o.c: ", 0), 0u) << report.Summary()[0];
    EXPECT_TRUE(fs::exists("o.c") && fs::exists("o.png"));

    // With a project to save, the table and the preview are not written although both are still
    // set. The name differs from "p.json", so it is the file that is recognised, not the text.
    request.SaveProject = "./p.json";
    EXPECT_EQ(Convert(request).Written, (std::vector<std::string>{"./p.json"}));
    // The file held only "{}" before, so the output setting found in it shows that the settings
    // were saved over it.
    EXPECT_NE(ReadFile("p.json").find("\"output\": \"o.c\""), std::string::npos);
}

TEST(Convert, AProjectThatWritesItselfIsRefused) {
    TWorkDir dir;
    // The message adds the path of the other file only when the two spellings differ: "p.json"
    // against "p.json" needs none, while "./p.json" is followed by "p.json".
    const struct {
        const char* Output;
        const char* Preview;
        const char* Message;
    } cases[] = {
        {"p.json", "", "the output is the project file"},
        {"o.c", "p.json", "the preview is the project file"},
        {"./p.json", "", "the output is the project file p.json"},
    };
    for (const auto& c : cases) {
        TConvertRequest request = BaseRequest();
        request.Settings.Output = c.Output;
        request.Settings.Preview = c.Preview;
        try {
            Convert(request);
            ADD_FAILURE() << c.Message;
        } catch (const TSameFileError& error) {
            EXPECT_EQ(error.what(), std::string(c.Message));
        }
        // The project must still hold its first contents after the refusal.
        EXPECT_EQ(ReadFile("p.json"), "{}");
    }
}

TEST(Paths, NamesOfOneFile) {
    TWorkDir dir;
    fs::create_directory("sub");
    fs::create_symlink("sub", "folder-link");
    fs::create_directories("sub/deeper");
    fs::create_symlink("sub/deeper", "deep-link");
    // sub/later.c is not created, so this link can be compared only by following it to the folder
    // and name it would create.
    fs::create_symlink("sub/later.c", "dangling");
    fs::create_symlink("loop", "loop");
    // The last row compares a link to itself with itself and expects false: a name that cannot be
    // resolved has no identity, not even with an equal name.
    const struct {
        const char* A;
        const char* B;
        bool Same;
    } cases[] = {
        {"f.bdf", "./f.bdf", true},
        {"f.bdf", "sub/../f.bdf", true},
        {"sub/x.c", "folder-link/x.c", true},
        {"deep-link/../x.c", "sub/x.c", true}, // ".." of a link is its target's parent
        {"deep-link/../x.c", "x.c", false},
        {"dangling", "sub/later.c", true},
        {"dangling", "folder-link/later.c", true},
        {"f.bdf", "fb.bdf", false},
        {"new.c", "new.png", false},
        {"loop", "loop", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameFile(c.A, c.B), c.Same) << c.A << " vs " << c.B;
    EXPECT_EQ(IdentifyFile("loop").Error, ELOOP);
}

// Files not there yet, as IdentifyFile gives them: a folder by device and inode and a name in it.
TEST(Paths, FilesNotThereYetAreOneWhenFolderAndNameAre) {
    // Builds identities by hand, so that folders which ignore case can be tested on a file system
    // that does not. The inode goes into the path as well, so different folders also have
    // different paths.
    const auto missing = [](unsigned long long inode, const char* name, bool ignoresCase) {
        TFileIdentity identity;
        identity.RealPath = std::string("/mount") + std::to_string(inode) + "/" + name;
        identity.InFolder = true;
        identity.FolderDevice = 7;
        identity.FolderInode = inode;
        identity.FolderIgnoresCase = ignoresCase;
        identity.Name = name;
        return identity;
    };
    // "OUT.c" and "out.c" are one file only if the folder ignores case; ignoring case does not
    // make "out.c" and "out.png" equal.
    const struct {
        TFileIdentity A;
        TFileIdentity B;
        bool Same;
    } cases[] = {
        {missing(1, "out.c", false), missing(1, "out.c", false), true},
        {missing(1, "out.c", false), missing(2, "out.c", false), false},
        {missing(1, "OUT.c", false), missing(1, "out.c", false), false},
        {missing(1, "OUT.c", true), missing(1, "out.c", true), true},
        {missing(1, "out.c", true), missing(1, "out.png", true), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameFile(c.A, c.B), c.Same) << c.A.Name << " in " << c.A.FolderInode << " vs "
                                              << c.B.Name << " in " << c.B.FolderInode;
}

TEST(Paths, ANameTooLongGivesTheOneLineError) {
    // 300 characters exceed the 255 bytes that Linux file systems commonly allow for one part of a
    // path, so resolving fails before it matters whether the folder exists.
    const std::string longName = "/tmp/" + std::string(300, 'x') + "/f.c";
    // IdentifyFile hands the error back in its result, whereas RealPath throws it with the path
    // and the reason apart.
    EXPECT_EQ(IdentifyFile(longName).Error, ENAMETOOLONG);
    try {
        RealPath(longName);
        ADD_FAILURE() << "resolved";
    } catch (const TRaskeltError& error) {
        EXPECT_EQ(error.Path(), longName);
        EXPECT_EQ(error.Reason(), "File name too long");
    }
}

TEST(Convert, TheCommandLineRefusesWithExitTwoNamingBothRoles) {
    TWorkDir dir;
    // Each expected line is the program, the path to be written, then the two roles. The last row
    // also ends with the family's file, as link.png is spelt differently from it.
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"--project", "p.json", "--font-file", "f.bdf", "-o", "p.json"},
         "raskelt-cli: p.json: the output is the project file\n"},
        {{"--font-file", "f.bdf", "--fallback-file", "fb.bdf", "--save-project", "fb.bdf"},
         "raskelt-cli: fb.bdf: the saved project is the fallback file\n"},
        {{"-f", "Raskelt Symbols", "-o", FamilyFile()},
         "raskelt-cli: " + FamilyFile() + ": the output is the font file\n"},
        {{"--font-file", "f.bdf", "--fallback", "Raskelt Symbols", "--preview", "link.png"},
         "raskelt-cli: link.png: the preview is the fallback file " + FamilyFile() + "\n"},
    };
    fs::create_symlink(FamilyFile(), "link.png");
    // Taken after link.png is made, so the link belongs to the state that the refused runs must
    // leave unchanged.
    const auto before = CliProcess::Snapshot(".");
    for (const auto& c : cases) {
        CliProcess::TLaunch launch;
        launch.Args = c.Args;
        launch.WorkDir = dir.Dir().Path();
        launch.ErrPath = dir.Dir() / "stderr";
        const CliProcess::TResult result = CliProcess::RunCli(launch);
        // The captured error file lies in the folder being compared; left there, it would make the
        // closing snapshot differ.
        fs::remove(launch.ErrPath);
        // Exit code 2 marks a request refused for clashing files; a path that cannot be resolved
        // ends with 1 in a later test.
        EXPECT_EQ(result.ExitCode, 2) << result.Err;
        EXPECT_EQ(result.Err, c.Err);
    }
    EXPECT_EQ(CliProcess::Snapshot("."), before);
}

// Every ask of the progress is a point where a cancel may arrive: in the drawing, after it, in
// the checks, the picture and once the files are synced, before the first is put in place.
TEST(Convert, ACancelBeforeTheFirstRenameLeavesEveryOldFile) {
    TWorkDir dir;
    TConvertRequest request = BaseRequest();
    request.Settings.LastChar = 0x5A;
    request.Settings.Preview = "o.png";
    request.DepFile = "o.d";
    WriteFile("o.c", "old table");
    WriteFile("o.png", "old picture");
    WriteFile("o.d", "old rule");
    int asks = 0;
    // A trial run that counts: the callback returns true each time, since the counter is at least
    // 1 after its increment, so nothing is cancelled and asks ends as the number of cancel points.
    Convert(request, [&](int, int) { return ++asks > 0; });
    ASSERT_GT(asks, 4);
    const auto written = CliProcess::Snapshot(".");
    // One run for each cancel point, with the old files put back first. With cancelAt 3 the
    // callback answers true, true, false, so the cancel comes exactly at the third ask.
    for (int cancelAt = 1; cancelAt <= asks; ++cancelAt) {
        WriteFile("o.c", "old table");
        WriteFile("o.png", "old picture");
        WriteFile("o.d", "old rule");
        const auto before = CliProcess::Snapshot(".");
        int ask = 0;
        EXPECT_THROW(Convert(request, [&](int, int) { return ++ask < cancelAt; }), TCancelledError)
            << "cancelled at ask " << cancelAt << " of " << asks;
        EXPECT_EQ(CliProcess::Snapshot("."), before) << "cancelled at ask " << cancelAt;
    }
    // Once asked no more, every file is written.
    int ask = 0;
    // The callback would cancel at ask asks + 1, so this run succeeds only if it asks no more
    // often than the counting run did. The old files are still in place from the last cancelled
    // run.
    Convert(request, [&](int, int) { return ++ask <= asks; });
    EXPECT_EQ(CliProcess::Snapshot("."), written);
}

// The progress counts the bytes of every file as they go through, of the sum of the files'
// sizes, known from the first count on (a picture's bytes join the total as they come); it says
// 0 of 0 before that, while the cell is measured, and once only the syncing is left.
TEST(Convert, TheProgressCountsTheBytesWrittenThenOnlyTheSyncing) {
    // Set changes the base request, and Files lists what the run writes; their sizes on disk
    // afterwards give the total that the progress must have announced.
    struct TCase {
        const char* Name;
        std::function<void(TSettings&)> Set;
        std::string DepFile;
        std::vector<std::string> Files;
    };
    const TCase cases[] = {
        {"one code", [](TSettings&) {}, "", {"o.c"}},
        {"landscape, wide range",
         [](TSettings& s) { s.FirstChar = 0x20, s.LastChar = 0xFF; },
         "",
         {"o.c"}},
        {"portrait in a stated cell, header, dependency file",
         [](TSettings& s) {
             s.LastChar = 0x5A;
             s.Mode = TMode::Portrait;
             s.Cell = {11, 17};
             s.Strings = {"s.txt"};
             s.Header = "o.h";
         },
         "o.d",
         {"o.c", "o.h", "o.d"}},
        {"preview",
         [](TSettings& s) { s.LastChar = 0x5A, s.Preview = "o.png"; },
         "",
         {"o.c", "o.png"}},
        {"sample picture, no table",
         [](TSettings& s) {
             s.Output.clear();
             s.Preview = "o.png";
             s.Sample = "AAA";
         },
         "",
         {"o.png"}},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        TWorkDir dir;
        TConvertRequest request = BaseRequest();
        item.Set(request.Settings);
        request.DepFile = item.DepFile;
        // For a single table of 900 bytes the list runs from pairs of 0 and 0, through counts out
        // of 900 up to 900 of 900, and back to 0 of 0 at the end. The checks below take it apart
        // from the back.
        std::vector<std::pair<std::int64_t, std::int64_t>> reports;
        Convert(request, [&](std::int64_t done, std::int64_t total) {
            reports.emplace_back(done, total);
            return true;
        });
        std::int64_t bytes = 0;
        for (const std::string& file : item.Files)
            bytes += static_cast<std::int64_t>(fs::file_size(file));
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
        while (!reports.empty() && reports.back().second == 0)
            reports.pop_back(); // asked again while syncing
        // Finds where the counting starts. Everything before it must be 0 of 0, so a count without
        // a known total fails.
        const auto counted = std::find_if(reports.begin(), reports.end(),
                                          [](const auto& report) { return report.second > 0; });
        EXPECT_TRUE(std::all_of(reports.begin(), counted, [](const auto& report) {
            return report == std::make_pair(std::int64_t{0}, std::int64_t{0});
        })) << "no count before the total is known";
        ASSERT_NE(counted, reports.end());
        // A picture's size is not known before it has been encoded, so with a preview the total
        // may grow and is compared with the sizes on disk only at the last count.
        const bool growing = !request.Settings.Preview.empty();
        for (auto report = counted; report != reports.end(); ++report) {
            EXPECT_LE(report->first, report->second);
            if (report != counted) {
                // The count must not run backwards, not even when one file ends and the next
                // begins.
                EXPECT_GE(report->first, std::prev(report)->first);
            }
            if (!growing) {
                EXPECT_EQ(report->second, bytes);
            }
        }
        // The syncing reports were removed above, so this is the last count of bytes, and it must
        // have reached the full size of all files.
        EXPECT_EQ(reports.back(), std::make_pair(bytes, bytes)) << "through to the last write";
    }
}

// A canvas that runs out of memory at its Nth drawing.
class TStarvedCanvas final : public IGlyphCanvas {
public:
    // starveAt counts from 1. The canvas has glyphs for 0x41 to 0x5A, the range that the test
    // below converts.
    explicit TStarvedCanvas(int starveAt) : FStarveAt(starveAt) {
        for (int code = 0x41; code <= 0x5A; ++code)
            FCanvas.Glyphs[code] = {3, {{0, 0}, {2, 2}}};
    }
    TExtent Measure(int code) override { return FCanvas.Measure(code); }
    void ClearCell(int width, int height) override { FCanvas.ClearCell(width, height); }
    void DrawChar(int code) override {
        // Only the one drawing fails, and it fails before any ink is set; the count runs on from
        // the table into the preview, so larger values reach the later step.
        if (++FDrawn == FStarveAt)
            throw std::bad_alloc();
        FCanvas.DrawChar(code);
    }
    bool IsInk(int x, int y) const override { return FCanvas.IsInk(x, y); }
    TFont RenderedFont() const override { return FCanvas.RenderedFont(); }

private:
    TFakeCanvas FCanvas;
    int FStarveAt;
    int FDrawn = 0;
};

// Memory running out at any drawing of a conversion says what was being done and keeps every
// old file.
TEST(Convert, OutOfMemoryAnywhereNamesTheStepAndKeepsTheOldFiles) {
    TWorkDir dir;
    TConvertRequest request = BaseRequest();
    request.Project.clear();
    request.Settings.Fallbacks.clear();
    request.Settings.LastChar = 0x5A;
    request.Settings.Preview = "o.png";
    request.DepFile = "o.d";
    for (const char* file : {"o.c", "o.png", "o.d"})
        WriteFile(file, "old");
    const auto before = CliProcess::Snapshot(".");
    std::set<std::string> messages;
    // No upper limit is needed: once starveAt is greater than the number of drawings, nothing
    // throws and the break ends the loop. A new canvas each time starts the count again at zero.
    for (int starveAt = 1;; ++starveAt) {
        TStarvedCanvas canvas(starveAt);
        try {
            Convert(request, canvas);
            break;
        } catch (const TOutOfMemoryError& error) {
            messages.insert(error.what());
        }
        // An assertion, so the loop stops at the first drawing that damages a file instead of
        // going on from a changed folder.
        ASSERT_EQ(CliProcess::Snapshot("."), before) << "out of memory at drawing " << starveAt;
    }
    // The glyphs give a cell of 3 by 3, and 0x41 to 0x5A are 0x5A - 0x41 + 1 = 26 codes; the
    // picture's size in the message is derived from these.
    const TPreviewLayout layout = PreviewLayout({3, 3}, 26);
    // Comparing whole sets shows two things: both steps were reached, and no failure gave any
    // other message.
    EXPECT_EQ(messages,
              (std::set<std::string>{
                  "out of memory writing the table o.c",
                  "out of memory drawing the preview o.png at " + std::to_string(layout.Width()) +
                      " x " + std::to_string(layout.Height()) + " pixels",
              }));
}

// The address space the process has mapped, in bytes.
std::size_t MappedBytes() {
    std::size_t pages = 0;
    // The first number in statm is the mapped size in pages, so 1000 pages of 4096 bytes are
    // 4,096,000 bytes.
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(Convert, OutOfMemoryReadingAProjectNamesIt) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's runtime needs more address space than any limit leaves";
#endif
    TWorkDir dir;
    // A name of 20 MiB: the file fits in what is left, the parser's copy of the name does not.
    WriteFile("p.json", "{\"font\": \"" + std::string(std::size_t{20} << 20, 'a') + "\"}");
    // Exists before the fork, so if the child dies early the parent reads an empty text and the
    // last comparison fails.
    WriteFile("message", "");
    // The limit applies to a whole process and would starve the tests that follow, so only a child
    // takes it on.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Measured in the child, as the limit counts what is mapped already. The 24 MiB on top
        // hold the 20 MiB text once, and the 4 MiB or so that remain are too few for a second
        // copy.
        const rlim_t limit = MappedBytes() + (rlim_t{24} << 20);
        const struct rlimit space = {limit, limit};
        // Stays "none" if the limit cannot be set or the read succeeds; another exception gets the
        // prefix "other: ", so the parent's failure text tells these cases apart.
        std::string message = "none";
        if (::setrlimit(RLIMIT_AS, &space) == 0) {
            try {
                ReadProject("p.json");
            } catch (const TOutOfMemoryError& error) {
                message = error.what();
            } catch (const std::exception& error) {
                message = std::string("other: ") + error.what();
            }
        }
        ::setrlimit(RLIMIT_AS, &space);
        // The child's memory is not shared with the parent, so the result travels through a file.
        // Leaving with _exit runs no destructors, which keeps the folder there for the parent.
        WriteFile("message", message);
        ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(ReadFile("message"), "out of memory reading p.json");
}

TEST(Convert, AFolderNameTooLongGivesTheOneLineForm) {
    TWorkDir dir;
    const std::string longPath = std::string(300, 'x') + "/f.c";
    const std::string reason = ": Unable to resolve the path: File name too long\n";
    // The first run has the long path as the file to write, the second only as a setting in a
    // project being saved; both must print the same single line.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--font-file", "f.bdf", "-o", longPath},
          {"--font-file", "f.bdf", "--save-project", "p2.json", "--preview", longPath}}) {
        CliProcess::TLaunch launch;
        launch.Args = args;
        launch.WorkDir = dir.Dir().Path();
        launch.ErrPath = dir.Dir() / "stderr";
        const CliProcess::TResult result = CliProcess::RunCli(launch);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, "raskelt-cli: " + longPath + reason);
    }
    // The same failure without the command line: the error carries the long path, not the
    // project's name, and its reason lacks the words about resolving that the program prints.
    TSettings settings;
    settings.Output = longPath;
    try {
        ProjectText(settings, "p2.json");
        ADD_FAILURE() << "saved";
    } catch (const TProjectError& error) {
        EXPECT_EQ(error.Path(), longPath);
        EXPECT_EQ(error.Reason(), "File name too long");
    }
}

TEST(Convert, TheDependencyFileNamesEveryFileReadOnceWithBlanksEscaped) {
    TWorkDir dir;
    fs::copy_file(Fixture, "my font.bdf");
    // The name on disk has one backslash, a blank, a hash sign and a dollar sign, the characters
    // that need care in a makefile rule.
    fs::copy_file(Fixture, "odd\\ #$.bdf");
    TConvertRequest request = BaseRequest();
    request.Settings.Font.FilePath = "my font.bdf";
    // The main font comes back as the last fallback, and one fallback is given by family. The rule
    // must list the repeated file once, at its first place, and the family as the file found for
    // it.
    request.Settings.Fallbacks = {
        {"", "./odd\\ #$.bdf"}, {"Raskelt Symbols", ""}, {"", "fb.bdf"}, {"", "my font.bdf"}};
    request.DepFile = "o.d";
    const TConvertReport report = Convert(request);
    EXPECT_EQ(report.Written, (std::vector<std::string>{"o.c", "o.d"}));
    const std::string cwd = fs::current_path().string();
    // The target keeps its name as given, while prerequisites are absolute, in the order project,
    // font, fallbacks. In the odd name the backslash is doubled, blank and hash sign each get a
    // backslash in front, and the dollar sign is doubled.
    EXPECT_EQ(ReadFile("o.d"), "o.c: \\\n " + cwd + "/p.json \\\n " + cwd + "/my\\ font.bdf \\\n " +
                                   cwd + "/odd\\\\\\ \\#$$.bdf \\\n " + FamilyFile() + " \\\n " +
                                   cwd + "/fb.bdf\n");

    // The dependency file is written too, so it falls under the same check as the table: under
    // another spelling it must not replace the project that was read.
    request.DepFile = "./p.json";
    EXPECT_THROW(Convert(request), TSameFileError);
}
