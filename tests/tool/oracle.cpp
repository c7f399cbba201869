// oracle NAME=VALUE...: the five results of the tests' independent
// reference (support/Oracle.h) for the window's initial inputs with the
// named ones changed, one line, 17 significant digits, for the end-to-end
// scripts. Names: p d y t material pipeCorr fitCorr importance working
// pipeFitting capacity load.
#include "support/Oracle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    elvix::test::Inputs in;
    const struct {
        const char* name;
        double elvix::test::Inputs::*field;
    } names[] = {
        {"p", &elvix::test::Inputs::p},
        {"d", &elvix::test::Inputs::d},
        {"y", &elvix::test::Inputs::y},
        {"t", &elvix::test::Inputs::t},
        {"material", &elvix::test::Inputs::material},
        {"pipeCorr", &elvix::test::Inputs::pipeCorr},
        {"fitCorr", &elvix::test::Inputs::fitCorr},
        {"importance", &elvix::test::Inputs::importance},
        {"working", &elvix::test::Inputs::working},
        {"pipeFitting", &elvix::test::Inputs::pipeFitting},
        {"capacity", &elvix::test::Inputs::capacity},
        {"load", &elvix::test::Inputs::load},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::size_t eq = a.find('=');
        bool known = false;
        for (const auto& n : names)
            if (eq != std::string::npos && a.compare(0, eq, n.name) == 0 && std::strlen(n.name) == eq) {
                in.*n.field = std::strtod(a.c_str() + eq + 1, nullptr);
                known = true;
            }
        if (!known) {
            std::fprintf(stderr, "oracle: unknown input %s\n", argv[i]);
            return 2;
        }
    }
    const auto r = elvix::test::Results(in);
    std::printf("%.17g %.17g %.17g %.17g %.17g\n", r[0], r[1], r[2], r[3], r[4]);
    return 0;
}
