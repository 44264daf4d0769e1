#include "parity_rule.h"

namespace quotara {

ParityPlan PlanFor(Dof n, Dof d) {
    constexpr SeriesForm O = SeriesForm::O;
    constexpr SeriesForm E = SeriesForm::E;
    if (IsEven(n) && IsEven(d)) return {n > d ? SeriesCall{O, n, d} : SeriesCall{E, n, d}, {}};
    if (IsEven(n)) return {{E, n, d}, {}};
    if (IsEven(d)) return {{O, n, d}, {}};
    // 1 and 1 has no even neighbour below.
    if (n == 1 && d == 1) return {{E, 1, 1}, {}};
    if (n < d) return {{O, n, d - 1}, SeriesCall{O, n, d + 1}};
    return {{E, n - 1, d}, SeriesCall{E, n + 1, d}};
}

namespace {

double Fdis(const SeriesCall& call, double F) {
    return call.form == SeriesForm::O ? FdisO(call.a, call.b, F) : FdisE(call.a, call.b, F);
}

} // namespace

double ParityProbability(Dof n, Dof d, double F) {
    const ParityPlan plan = PlanFor(n, d);
    double P = Fdis(plan.below, F);
    if (plan.above) P = (P + 3 * Fdis(*plan.above, F)) / 4;
    if (P > 99.9) P = 99.9;
    return P;
}

} // namespace quotara
