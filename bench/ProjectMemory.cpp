// Reads hostile projects of up to 24 MiB with raskelt-cli, each in its own child process, and
// prints the peak resident memory of each beside the file's size: every one is refused, and the
// peak stays within a few times the largest project, whatever the file holds.
//
// Usage: raskelt_project_memory   (the projects are written to TMPDIR and removed)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// count copies of item, comma-separated.
std::string Repeated(const std::string& item, size_t count) {
    std::string text;
    text.reserve((item.size() + 1) * count);
    for (size_t i = 0; i < count; ++i) {
        if (i)
            text += ',';
        text += item;
    }
    return text;
}

// A project made only when it is measured, so that the child starts small.
struct TProject {
    const char* Name;
    std::function<std::string()> Text;
};

// The peak resident memory in KiB of raskelt-cli reading the project, and whether it refused it
// (exit 2); -1 when it could not run.
long PeakKiB(const std::string& project, bool& refused) {
    const std::string output = project + ".c";
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
            ::dup2(null, STDERR_FILENO);
        ::execl(RASKELT_CLI, RASKELT_CLI, "--project", project.c_str(), "-o", output.c_str(),
                nullptr);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child)
        return -1;
    refused = WIFEXITED(status) && WEXITSTATUS(status) == 2;
    return usage.ru_maxrss;
}

} // namespace

int main() {
    const auto lists = [](const std::string& item, size_t padding) {
        const std::string list = "[" + Repeated(item, 16384) + "]";
        return "{\"fallback\": [" + Repeated(list, 63) + "]" + std::string(padding, ' ') + "}";
    };
    const std::vector<TProject> projects = {
        {"12.5M numbers in one list",
         [] { return "{\"fallback\": [" + Repeated("0", 12'500'000) + "]}"; }},
        {"25M unclosed lists", [] { return "{\"fallback\": " + std::string(25'000'000, '['); }},
        {"63 lists of 16384 numbers", [&] { return lists("0", 0); }},
        {"63 lists of 16384 strings", [&] { return lists("\"\"", 0); }},
        {"the same, padded to 24 MB", [&] { return lists("\"\"", 21'000'000); }},
    };
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("raskelt-project-" + std::to_string(::getpid()) + ".json"))
                                 .string();
    std::printf("%-40s %12s %12s\n", "project", "file", "peak RSS");
    int failures = 0;
    for (const TProject& project : projects) {
        size_t size = 0;
        {
            const std::string text = project.Text();
            size = text.size();
            std::ofstream(path, std::ios::binary) << text;
        }
        bool refused = false;
        const long peak = PeakKiB(path, refused);
        std::printf("%-40s %8.1f MiB %8.1f MiB%s\n", project.Name,
                    static_cast<double>(size) / (1 << 20), peak / 1024.0,
                    refused ? "" : "  NOT REFUSED");
        std::fflush(stdout);
        failures += !refused;
    }
    std::error_code error;
    std::filesystem::remove(path, error);
    return failures == 0 ? 0 : 1;
}
