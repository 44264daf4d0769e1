#include "apriori_cases.h"

#include "power_designs.h"

namespace quotara::tests {

// Including the repeated-measures designs with epsilon below 1 and N above 20 a group.
std::vector<APrioriCase> APrioriCases() {
    using quotara::Design;
    return {
        {"anova k 10 (G*Power manual)", tests::Design(Design::Anova, 10), 0.05, 0.95, 0.0625, 390,
         386, 385.979587611, 0.952363409732, 1.90453773364, 24.375},
        {"special 3 x 4 interaction, df1 6", Special(12, 6), 0.05, 0.8, 0.0625, 225, 225,
         224.510723653, 0.80104746154, 2.14132692336, 14.0625},
        {"between k 2 m 3 rho .6", tests::Design(Design::Between, 2, 3, 0.6), 0.05, 0.9, 0.04, 195,
         195, 194.576942112, 0.900622955262, 3.89009223935, 10.6363636364},
        {"interaction k 3 m 4 rho .5 eps .6", tests::Design(Design::Interaction, 3, 4, 0.5, 0.6),
         0.05, 0.8, 0.0225, 110, 110, 109.369065753, 0.80261453426, 2.49979628689, 11.88},
        {"within k 2 m 5 rho .3 eps .5", tests::Design(Design::Within, 2, 5, 0.3, 0.5), 0.05, 0.95,
         0.04, 110, 110, 109.623802298, 0.950684686927, 3.03766731371, 15.7142857143},
        {"regression p 5", Regression(5), 0.05, 0.95, 0.15, 138, 138, 137.528201904, 0.950764298329,
         2.28285616334, 20.7},
        {"increase p 9 q 3 alpha .01", Regression(9, 3), 0.01, 0.9, 0.05, 391, 391, 390.738478897,
         0.900253003571, 3.83339934211, 19.55},
    };
}

} // namespace quotara::tests
