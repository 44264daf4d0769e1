#include "parity_rule.h"

namespace quotara {

double ParityProbability(Dof n, Dof d, double F) {
    double P;
    if (IsEven(n) && IsEven(d)) {
        P = n > d ? FdisO(n, d, F) : FdisE(n, d, F);
    } else if (IsEven(n)) {
        P = FdisE(n, d, F);
    } else if (IsEven(d)) {
        P = FdisO(n, d, F);
    } else if (n == 1 && d == 1) {
        P = FdisE(1, 1, F);
    } else if (n < d) {
        P = (FdisO(n, d - 1, F) + 3 * FdisO(n, d + 1, F)) / 4;
    } else {
        P = (FdisE(n - 1, d, F) + 3 * FdisE(n + 1, d, F)) / 4;
    }
    if (P > 99.9) P = 99.9;
    return P;
}

} // namespace quotara
