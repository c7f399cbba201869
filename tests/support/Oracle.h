// The strength calculation written out once more, by hand, for the tests:
// an independent reference of the five formulas with named inputs, plain
// C++ and not the program's calculation table, so that a wrong formula or
// argument number in the table shows up as a difference.
#pragma once

#include <array>

namespace elvix::test {

// The twelve inputs, named; the defaults are the window's initial values.
struct Inputs {
    double p = 0.2;            // design pressure, MPa
    double d = 200;            // inner diameter, mm
    double y = 206;            // yield strength, N/mm2
    double t = 343;            // tensile strength, N/mm2
    double material = 1.15;    // reliability coefficient for the material
    double pipeCorr = 1;       // its correction for the pipes
    double fitCorr = 1.4;      // its correction for the fittings
    double importance = 1;     // reliability coefficient for importance
    double working = 0.55;     // working-condition coefficient
    double pipeFitting = 1.3;  // reliability coefficient for pipes and fittings
    double capacity = 1;       // load-bearing coefficient
    double load = 1.1;         // reliability coefficient for the load
};

// Ru, Ry, R, the criterion and the wall thickness, in the formulas' order.
inline std::array<double, 5> Results(const Inputs& in) {
    const double ru = in.t / (in.pipeCorr * in.material);
    const double ry = in.y / (in.fitCorr * in.material);
    const double r = ru * in.working / (in.importance * in.pipeFitting);
    const double criterion = ry * in.importance / (ru * in.working);
    const double thickness = in.load * in.capacity * in.p * in.d / (in.capacity * (ry + in.load * in.p));
    return {ru, ry, r, criterion, thickness};
}

}  // namespace elvix::test
