// Whole conversions of a font file (0x20..0xFF) at 12 and 120 pt in both modes, into a real file
// and into a sink that drops the text, beside a bare FreeType loop that only loads and renders
// the same glyphs; the table printed at the end gives each conversion's time over the bare one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include "CodePage.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "Output.h"

using namespace Raskelt;

namespace {

constexpr int FirstCode = 0x20;
constexpr int LastCode = 0xFF;
const int Sizes[] = {12, 120};

std::string FontPath() {
    const char* path = std::getenv("RASKELT_BENCH_FONT");
    return path && *path ? path : RASKELT_BENCH_FONT;
}

// Counts what it is given and keeps nothing.
class TNullOutput final : public IOutput {
public:
    std::uint64_t Bytes = 0;
    void Write(std::string_view text) override { Bytes += text.size(); }
};

TFont BenchFont(int points) {
    TFont font;
    font.FilePath = FontPath();
    font.SetSize(points);
    return font;
}

TConversion NewConversion(TGlyphCanvas& canvas) {
    TConversion conversion(canvas);
    conversion.FirstChar = FirstCode;
    conversion.LastChar = LastCode;
    return conversion;
}

void ConvertToNull(benchmark::State& state, int points, TMode mode) {
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        TGlyphCanvas canvas;
        canvas.SetFont(BenchFont(points));
        TConversion conversion = NewConversion(canvas);
        TNullOutput out;
        conversion.Write(out, "font", mode, TStorage::Root);
        bytes = out.Bytes;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void ConvertToFile(benchmark::State& state, int points, TMode mode) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string path =
        (dir / ("raskelt-bench-" + std::to_string(::getpid()) + ".c")).string();
    for (auto _ : state) {
        TGlyphCanvas canvas;
        canvas.SetFont(BenchFont(points));
        TConversion conversion = NewConversion(canvas);
        Generate(conversion, path, mode, TStorage::Root);
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// Loads and renders the range's glyphs in monochrome with the same hinting, nothing else.
void BareRender(benchmark::State& state, int points) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType does not start");
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &version);
    if (FT_New_Face(library, FontPath().c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open " + FontPath());
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    TFont font = BenchFont(points);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(-font.Height));
    std::vector<FT_UInt> indices;
    for (int code = FirstCode; code <= LastCode; ++code)
        if (char32_t ch = DecodeChar(TCharset::Western, code))
            indices.push_back(FT_Get_Char_Index(face, ch));
    for (auto _ : state)
        for (FT_UInt index : indices) {
            if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) == 0)
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

std::string BareName(int points) {
    return "Bare/" + std::to_string(points) + "pt";
}
std::string ConvertName(const char* sink, int points, TMode mode) {
    return std::string("Convert") + sink + "/" + std::to_string(points) + "pt/" + ModeName(mode);
}

// The console report, keeping each benchmark's real time per iteration: the median of its
// repetitions when there are several.
class TRatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Seconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations <= 0)
                continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                FMedians[name] = seconds;
            else if (run.run_type == Run::RT_Iteration)
                FRuns[name].push_back(seconds);
            if (auto median = FMedians.find(name); median != FMedians.end())
                Seconds[name] = median->second;
            else if (auto& all = FRuns[name]; !all.empty()) {
                std::vector<double> sorted = all;
                std::sort(sorted.begin(), sorted.end());
                Seconds[name] = sorted[sorted.size() / 2];
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double> FMedians;
    std::map<std::string, std::vector<double>> FRuns;
};

void PrintRatios(const std::map<std::string, double>& seconds) {
    std::printf("\n%-36s %12s %12s %8s\n", "conversion", "time", "bare", "ratio");
    for (int points : Sizes)
        for (const char* sink : {"ToFile", "ToNull"})
            for (TMode mode : {TMode::Landscape, TMode::Portrait}) {
                auto conversion = seconds.find(ConvertName(sink, points, mode));
                auto bare = seconds.find(BareName(points));
                if (conversion == seconds.end() || bare == seconds.end())
                    continue;
                std::printf("%-36s %9.3f ms %9.3f ms %7.2fx\n", conversion->first.c_str(),
                            conversion->second * 1e3, bare->second * 1e3,
                            conversion->second / bare->second);
            }
}

} // namespace

int main(int argc, char** argv) {
    for (int points : Sizes) {
        benchmark::RegisterBenchmark(BareName(points).c_str(), BareRender, points)
            ->Unit(benchmark::kMillisecond);
        for (TMode mode : {TMode::Landscape, TMode::Portrait}) {
            benchmark::RegisterBenchmark(ConvertName("ToFile", points, mode).c_str(), ConvertToFile,
                                         points, mode)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(ConvertName("ToNull", points, mode).c_str(), ConvertToNull,
                                         points, mode)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter.Seconds);
    return 0;
}
