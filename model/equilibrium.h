#pragma once
// The user equilibrium of the four-town network, with and without the road BC, in closed form.
// Loads are in thousands of cars, times in minutes.

namespace braess {

struct LinkCost {
    double a;  // slope: minutes per thousand cars
    double b;  // constant: minutes
};             // t(x) = a·x + b minutes, x in thousands of cars

struct NetworkParameters {
    LinkCost ab, ac, bd, cd, bc;
    double drivers;  // cars, a whole number
};

struct EquilibriumResult {
    double totalK;     // N: drivers / 1000
    double closedAbd;  // s: cars on ABD while BC is closed; N - s take ACD
    double openAb;     // y: cars on link AB while BC is usable
    double openBc;     // z: cars on link BC (route ABCD) while BC is usable
};

enum class Route { ClosedAbd, ClosedAcd, OpenAbd, OpenAcd, OpenAbcd };

// Solves both situations. Throws braess::Failure on division by zero, invalid operation or
// overflow. Defaults (12x, 1x+50, 1x+50, 10x, 1x; 6000 drivers) -> N 6, s 2.75,
// y 682/167, z 486/167.
EquilibriumResult SolveEquilibrium(const NetworkParameters& parameters);

// Minutes of one trip under the given result. Throws braess::Failure("Gleitkommaüberlauf")
// when the time exceeds the double range. Defaults, ClosedAbd -> 85.75.
double RouteMinutes(const NetworkParameters& parameters, const EquilibriumResult& result,
                    Route route);

}  // namespace braess
