// raskelt-cli's main run again and again in one process, as the page's worker runs it: prints
// the first run's time and the median of the others. Usage: raskelt_warm_cli RUNS ARGS...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int CliMain(int argc, char** argv);

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const int runs = std::max(2, std::atoi(argv[1]));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        std::vector<std::string> args = {"raskelt-cli"};
        args.insert(args.end(), argv + 2, argv + argc);
        std::vector<char*> pointers;
        for (std::string& arg : args)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        if (CliMain(static_cast<int>(args.size()), pointers.data()) != 0)
            return 1;
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::vector<double> warm(times.begin() + 1, times.end());
    std::sort(warm.begin(), warm.end());
    std::printf("cold %.2f ms, warm %.2f ms (median of %zu)\n", times.front(),
                warm[warm.size() / 2], warm.size());
    return 0;
}
