// Writes what the build makes from the option table: raskelt-docs man TEMPLATE OUT,
// raskelt-docs bash OUT, raskelt-docs json OUT.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "OptionDocs.h"

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    // argc counts the program's name too: man with its template makes 4, the other two make 3.
    if (!((what == "man" && argc == 4) || ((what == "bash" || what == "json") && argc == 3))) {
        std::cerr << "usage: raskelt-docs man TEMPLATE OUT | bash OUT | json OUT\n";
        return 2;
    }
    std::string text;
    try {
        if (what == "man") {
            std::ifstream in(argv[2], std::ios::binary);
            std::ostringstream manualTemplate;
            manualTemplate << in.rdbuf();
            // A file that did not open fails this test; an empty one passes, and ManualPage()
            // refuses it for its missing markers.
            if (!in) {
                std::cerr << "raskelt-docs: cannot read " << argv[2] << "\n";
                return 1;
            }
            text = Raskelt::ManualPage(manualTemplate.str());
        } else
            text = what == "bash" ? Raskelt::BashCompletion() : Raskelt::OptionTableJson();
    } catch (const std::exception& error) {
        std::cerr << "raskelt-docs: " << argv[2] << ": " << error.what() << "\n";
        return 1;
    }
    // Opened only once the text is complete, so a refused template leaves an earlier OUT as it
    // was.
    std::ofstream out(argv[argc - 1], std::ios::binary);
    out << text;
    // Closing writes out what is still buffered, so a disk that fills up at the end is noticed
    // below.
    out.close();
    if (!out) {
        std::cerr << "raskelt-docs: cannot write " << argv[argc - 1] << "\n";
        return 1;
    }
    return 0;
}
