// Prints the model's results for a fixed set of random networks, every value in hexadecimal
// floating-point notation (exact), failures by their message. Built once without and once with
// full optimisation; the two outputs must be identical (compare_dumps.cmake).
// Usage: model_dump [count]   (default 5000 networks)

#include <cstdio>
#include <cstdlib>

#include "model/equilibrium.h"
#include "model/failure.h"
#include "model/loads.h"
#include "random_networks.h"

namespace {

void PrintLoads(const braess::NetworkLoads& l) {
    std::printf(" loads %La %La %La %La %La %La %La %La", l.abd, l.acd, l.abcd, l.ab, l.ac, l.bd,
                l.cd, l.bc);
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 5000;
    braess_test::Engine engine(4242);
    for (long i = 0; i < count; ++i) {
        const braess::NetworkParameters p = braess_test::RandomNetwork(engine);
        std::printf("%ld:", i);
        try {
            const braess::EquilibriumResult r = braess::SolveEquilibrium(p);
            std::printf(" N %a s %a y %a z %a", r.totalK, r.closedAbd, r.openAb, r.openBc);
            for (const braess::Route route :
                 {braess::Route::ClosedAbd, braess::Route::ClosedAcd, braess::Route::OpenAbd,
                  braess::Route::OpenAcd, braess::Route::OpenAbcd}) {
                try {
                    std::printf(" %a", braess::RouteMinutes(p, r, route));
                } catch (const braess::Failure& failure) {
                    std::printf(" [%s]", failure.what());
                }
            }
            PrintLoads(braess::LoadsFor(r, false));
            PrintLoads(braess::LoadsFor(r, true));
        } catch (const braess::Failure& failure) {
            std::printf(" [%s]", failure.what());
        }
        std::printf("\n");
    }
    return 0;
}
