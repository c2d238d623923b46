// Runs raskelt-cli on a font file over the full range at 12, 120 and 1000 pt in both modes, each
// in its own child process, and prints the wall time, peak resident memory and file size of each.
// A 1000 pt run over 16 codes shows whether memory follows the output (it must not). Every run
// goes with fontconfig pointed at a missing configuration, so a run that starts it is reported.
//
// Usage: raskelt_peak_memory [POINTS...]   (default 12 120 1000; the output goes to TMPDIR)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TCase {
    int Points = 12;
    const char* Mode = "landscape";
    const char* Range = "0x20-0xFF";
};

struct TMeasure {
    bool Ok = false;
    double Seconds = 0;
    long PeakKiB = 0;
    std::uintmax_t FileBytes = 0;
    bool Fontconfig = false;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TMeasure Run(const TCase& c, const std::string& dir) {
    const std::string output = dir + "/raskelt-peak-" + std::to_string(::getpid()) + ".c";
    const std::string log = output + ".log";
    const std::string font =
        std::getenv("RASKELT_BENCH_FONT") ? std::getenv("RASKELT_BENCH_FONT") : RASKELT_BENCH_FONT;
    const std::string points = std::to_string(c.Points);
    std::vector<const char*> args = {RASKELT_CLI,    "--font-file", font.c_str(),   "--size",
                                     points.c_str(), "--mode",      c.Mode,         "--range",
                                     c.Range,        "-o",          output.c_str(), nullptr};
    TMeasure measure;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child < 0)
        return measure;
    if (child == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0)
            ::dup2(fd, STDERR_FILENO);
        ::setenv("FONTCONFIG_FILE", "/nonexistent/raskelt-bench-fonts.conf", 1);
        ::execv(RASKELT_CLI, const_cast<char* const*>(args.data()));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child)
        return measure;
    measure.Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measure.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    measure.PeakKiB = usage.ru_maxrss;
    measure.Fontconfig = ReadAll(log).find("Fontconfig") != std::string::npos;
    std::error_code error;
    measure.FileBytes = std::filesystem::file_size(output, error);
    std::filesystem::remove(output, error);
    std::filesystem::remove(log, error);
    return measure;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {12, 120, 1000};
    std::vector<TCase> cases;
    for (int points : sizes)
        for (const char* mode : {"landscape", "portrait"})
            cases.push_back({points, mode, "0x20-0xFF"});
    cases.push_back({sizes.back(), "landscape", "0x20-0x2F"});
    const std::string dir = std::filesystem::temp_directory_path().string();

    std::printf("%6s %-10s %-10s %10s %12s %14s\n", "points", "mode", "range", "time", "peak RSS",
                "file bytes");
    int failures = 0;
    for (const TCase& c : cases) {
        TMeasure m = Run(c, dir);
        std::printf("%6d %-10s %-10s %8.3f s %9.1f MiB %14ju%s%s\n", c.Points, c.Mode, c.Range,
                    m.Seconds, m.PeakKiB / 1024.0, m.FileBytes, m.Ok ? "" : "  FAILED",
                    m.Fontconfig ? "  (started fontconfig)" : "");
        std::fflush(stdout);
        failures += !m.Ok || m.Fontconfig;
    }
    return failures == 0 ? 0 : 1;
}
