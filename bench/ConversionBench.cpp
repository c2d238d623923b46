// Whole conversions of a font file (0x20..0xFF) at 12 and 120 pt in both modes, into a real file
// and into a sink that drops the text, beside a bare FreeType loop that only loads and renders
// the same glyphs; the table printed at the end gives each conversion's time over the bare one.
// Beside them, the table of each size read back by the importer.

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
#include "Import.h"
#include "Output.h"

using namespace Raskelt;

namespace {

// The conversions and the bare loop both take their range from these two, ends included, so a
// change here keeps the two sides of each ratio on the same codes.
constexpr int FirstCode = 0x20;
constexpr int LastCode = 0xFF;
// In points. main registers the benchmarks from this list and PrintRatios looks their results up
// from it, so a size added here reaches both.
const int Sizes[] = {12, 120};

std::string FontPath() {
    // An unset or empty variable falls back to the macro of the same name, which the build must
    // define as a string.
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

// Canvas, conversion and sink are made anew in each iteration, so their setup counts as conversion
// time and nothing they hold carries over to the next one.
void ConvertToNull(benchmark::State& state, int points, TMode mode) {
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        TGlyphCanvas canvas;
        canvas.SetFont(BenchFont(points));
        TConversion conversion = NewConversion(canvas);
        TNullOutput out;
        conversion.Write(out, "font", mode, TStorage::Root);
        // Overwritten, not summed, so the counter shows the size of one table however many
        // iterations run.
        bytes = out.Bytes;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void ConvertToFile(benchmark::State& state, int points, TMode mode) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id keeps concurrent runs apart. Within a run the path stays the same, so the
    // iterations after the first find the previous file in place.
    const std::string path =
        (dir / ("raskelt-bench-" + std::to_string(::getpid()) + ".c")).string();
    for (auto _ : state) {
        TGlyphCanvas canvas;
        canvas.SetFont(BenchFont(points));
        TConversion conversion = NewConversion(canvas);
        Generate(conversion, path, mode, TStorage::Root);
    }
    // The last iteration's file is still there; its size has to be read before the removal, and
    // both stay outside the timed loop.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// Keeps everything it is given.
class TTextOutput final : public IOutput {
public:
    std::string Text;
    void Write(std::string_view text) override { Text.append(text); }
};

// Reads back the table a conversion of the size writes, as --import does.
void ImportTableText(benchmark::State& state, int points, TMode mode) {
    // The table is made once, ahead of the loop, so that only ImportContent is timed.
    TGlyphCanvas canvas;
    canvas.SetFont(BenchFont(points));
    TConversion conversion = NewConversion(canvas);
    TTextOutput out;
    conversion.Write(out, "font", mode, TStorage::Root);
    for (auto _ : state) {
        const TImported imported = ImportContent(out.Text, {}, "font.c");
        benchmark::DoNotOptimize(imported.Glyphs);
    }
    state.counters["file_bytes"] = static_cast<double>(out.Text.size());
}

// Loads and renders the range's glyphs in monochrome with the same hinting, nothing else.
void BareRender(benchmark::State& state, int points) {
    // Unlike in the conversions, the library and the face are opened once, outside the timed loop:
    // the baseline holds loading and rendering alone.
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
    // Height has to be negative here: -16 asks for 16 pixels, while a positive value would wrap to
    // a huge unsigned one. The width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(-font.Height));
    // Looked up beforehand to keep the character map out of the timing. Codes that decode to 0 are
    // dropped; a character the font lacks gets index 0 and its missing-glyph shape is rendered.
    std::vector<FT_UInt> indices;
    for (int code = FirstCode; code <= LastCode; ++code)
        if (char32_t ch = DecodeChar(TCharset::Western, code))
            indices.push_back(FT_Get_Char_Index(face, ch));
    for (auto _ : state)
        for (FT_UInt index : indices) {
            // Loading leaves a hinted outline in the face's single slot and rendering turns it
            // into a bitmap there; the next glyph replaces it. A glyph that fails to load is
            // passed over.
            if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) == 0)
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    // The face goes first, since closing the library would destroy it as well.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// This name and ConvertName's are keys: main registers under them and PrintRatios finds the times
// by them, so both must build them here.
std::string BareName(int points) {
    return "Bare/" + std::to_string(points) + "pt";
}
std::string ConvertName(const char* sink, int points, TMode mode) {
    return std::string("Convert") + sink + "/" + std::to_string(points) + "pt/" + ModeName(mode);
}

// Real and CPU seconds of one iteration.
struct TTimes {
    double Real = 0;
    double Cpu = 0;
};

// The console report, keeping each benchmark's times per iteration: the median of its
// repetitions when there are several.
class TRatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, TTimes> Times;

    // Repetitions and their aggregates share a run name, so both collect under one key. Times is
    // refreshed after each run and is complete once the benchmarks have finished.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Avoids dividing by zero; a benchmark with no other run gets no entry, and
            // PrintRatios leaves its row out.
            if (run.iterations <= 0)
                continue;
            const auto iterations = static_cast<double>(run.iterations);
            const TTimes times{run.real_accumulated_time / iterations,
                               run.cpu_accumulated_time / iterations};
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                FMedians[name] = times;
            else if (run.run_type == Run::RT_Iteration)
                FRuns[name].push_back(times);
            // The library's own median wins over one computed here, which serves when there is a
            // single run or no median was reported.
            if (auto median = FMedians.find(name); median != FMedians.end())
                Times[name] = median->second;
            else if (auto& all = FRuns[name]; !all.empty())
                Times[name] = {Median(all, &TTimes::Real), Median(all, &TTimes::Cpu)};
        }
        // The base class still prints the usual console lines.
        ConsoleReporter::ReportRuns(runs);
    }

private:
    // The list must not be empty. Real and CPU medians are taken separately and may come from
    // different runs. An even count yields the upper middle value: of four, index 2, the third
    // smallest.
    static double Median(const std::vector<TTimes>& all, double TTimes::*field) {
        std::vector<double> values;
        for (const TTimes& times : all)
            values.push_back(times.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    std::map<std::string, TTimes> FMedians;
    std::map<std::string, std::vector<TTimes>> FRuns;
};

// Conversion time over bare rendering time, by the clock and by CPU time (the file's
// difference between the two is mostly the wait for the disk on sync).
void PrintRatios(const std::map<std::string, TTimes>& times) {
    std::printf("\n%-30s %11s %11s %7s %11s %11s %7s\n", "conversion", "real", "bare", "ratio",
                "cpu", "bare cpu", "ratio");
    for (int points : Sizes)
        for (const char* sink : {"ToFile", "ToNull"})
            for (TMode mode : {TMode::Landscape, TMode::Portrait}) {
                auto conversion = times.find(ConvertName(sink, points, mode));
                auto bare = times.find(BareName(points));
                // A benchmark filter can leave out either side, and a ratio needs both.
                if (conversion == times.end() || bare == times.end())
                    continue;
                const TTimes& c = conversion->second;
                const TTimes& b = bare->second;
                // Times are in seconds, hence the 1e3: 0.030 over 0.010 prints as 30.00 ms, 10.00
                // ms and 3.00x.
                std::printf("%-30s %8.2f ms %8.2f ms %6.2fx %8.2f ms %8.2f ms %6.2fx\n",
                            conversion->first.c_str(), c.Real * 1e3, b.Real * 1e3, c.Real / b.Real,
                            c.Cpu * 1e3, b.Cpu * 1e3, c.Cpu / b.Cpu);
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
            benchmark::RegisterBenchmark(
                ("Import/" + std::to_string(points) + "pt/" + ModeName(mode)).c_str(),
                ImportTableText, points, mode)
                ->Unit(benchmark::kMillisecond);
        }
    }
    // Takes the library's own flags out of argv, so whatever is left over is unknown and ends the
    // program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter;
    // Running with this reporter is what fills Times, so the ratios can only be printed
    // afterwards.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter.Times);
    return 0;
}
