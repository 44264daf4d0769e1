#include "cell_means.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quotara {
namespace {

// A dense matrix, rows by columns, row after row.
struct Matrix {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<double> v;
    double& at(std::size_t r, std::size_t c) { return v[r * columns + c]; }
    double at(std::size_t r, std::size_t c) const { return v[r * columns + c]; }
};

// The differences of a tested factor's levels against its last, or a row of ones that averages
// over a factor the effect does not involve.
Matrix FactorPart(std::size_t levels, bool tested) {
    if (!tested) return {1, levels, std::vector<double>(levels, 1.0)};
    Matrix m{levels - 1, levels, std::vector<double>((levels - 1) * levels, 0.0)};
    for (std::size_t r = 0; r + 1 < levels; ++r) {
        m.at(r, r) = 1;
        m.at(r, levels - 1) = -1;
    }
    return m;
}

Matrix Kronecker(const Matrix& a, const Matrix& b) {
    Matrix k{a.rows * b.rows, a.columns * b.columns,
             std::vector<double>(a.rows * b.rows * a.columns * b.columns, 0.0)};
    for (std::size_t i = 0; i < a.rows; ++i)
        for (std::size_t j = 0; j < a.columns; ++j)
            for (std::size_t p = 0; p < b.rows; ++p)
                for (std::size_t q = 0; q < b.columns; ++q)
                    k.at(i * b.rows + p, j * b.columns + q) = a.at(i, j) * b.at(p, q);
    return k;
}

// Which factors an effect involves (A, B, C); nothing for an effect the design lacks.
std::vector<bool> Tested(CellEffect effect, std::size_t factors, bool& known) {
    std::vector<bool> tested(factors, false);
    const auto set = [&](std::initializer_list<std::size_t> which) {
        for (const std::size_t f : which) {
            if (f >= factors) return false;
            tested[f] = true;
        }
        return true;
    };
    switch (effect) {
    case CellEffect::A:
        known = set({0});
        break;
    case CellEffect::B:
        known = set({1});
        break;
    case CellEffect::C:
        known = set({2});
        break;
    case CellEffect::AxB:
        known = set({0, 1});
        break;
    case CellEffect::AxC:
        known = set({0, 2});
        break;
    case CellEffect::BxC:
        known = set({1, 2});
        break;
    case CellEffect::AxBxC:
        known = set({0, 1, 2});
        break;
    case CellEffect::Contrast:
        known = false;
        break;
    }
    return tested;
}

// Solves the symmetric positive definite system m x = b in place by Cholesky's factors;
// false where m is not positive definite.
bool SolveSymmetric(Matrix m, std::vector<double>& b) {
    const std::size_t n = m.rows;
    for (std::size_t j = 0; j < n; ++j) {
        double d = m.at(j, j);
        for (std::size_t k = 0; k < j; ++k)
            d -= m.at(j, k) * m.at(j, k);
        if (!(d > 0)) return false;
        m.at(j, j) = std::sqrt(d);
        for (std::size_t i = j + 1; i < n; ++i) {
            double s = m.at(i, j);
            for (std::size_t k = 0; k < j; ++k)
                s -= m.at(i, k) * m.at(j, k);
            m.at(i, j) = s / m.at(j, j);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < i; ++k)
            b[i] -= m.at(i, k) * b[k];
        b[i] /= m.at(i, i);
    }
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t k = i + 1; k < n; ++k)
            b[i] -= m.at(k, i) * b[k];
        b[i] /= m.at(i, i);
    }
    return true;
}

} // namespace

Result<double> CellCount(const std::vector<double>& levels) {
    if (levels.size() < 2 || levels.size() > 3) return Refuse({Input::Levels, Rule::Count, 2, 3});
    double cells = 1;
    for (const double l : levels) {
        if (!(std::isfinite(l) && l == std::floor(l) && l >= 2 && l <= kLargestCells))
            return Refuse({Input::Levels, Rule::Whole, 2, kLargestCells});
        cells *= l;
    }
    if (cells > kLargestCells) return Refuse({Input::Levels, Rule::AtMost, 0, kLargestCells});
    return cells;
}

Result<Hypothesis> EffectHypothesis(const std::vector<double>& levels, CellEffect effect,
                                    const std::vector<double>& contrast) {
    const auto cells = CellCount(levels);
    if (!cells) return tl::make_unexpected(cells.error());
    const auto count = static_cast<std::size_t>(*cells);
    if (effect == CellEffect::Contrast) {
        if (contrast.size() != count) return Refuse({Input::Contrast, Rule::Count, *cells, *cells});
        double sum = 0;
        double size = 0;
        for (const double w : contrast) {
            if (!std::isfinite(w)) return Refuse({Input::Contrast, Rule::TooLarge});
            sum += w;
            size += std::fabs(w);
        }
        if (!(size > 0)) return Refuse({Input::Contrast, Rule::NoEffect});
        // Weights typed with a few decimals, such as thirds, add up to 0 within their rounding.
        if (std::fabs(sum) > 1e-6 * size) return Refuse({Input::Contrast, Rule::SumZero});
        // The effect does not depend on the weights' scale; their squares do not underflow or
        // overflow when the largest is 1 (1e-300 and -1e-300 are 1 and -1).
        const double largest =
            std::fabs(*std::max_element(contrast.begin(), contrast.end(), [](double a, double b) {
                return std::fabs(a) < std::fabs(b);
            }));
        std::vector<double> scaled = contrast;
        for (double& w : scaled)
            w /= largest;
        return Hypothesis{1, count, std::move(scaled)};
    }
    bool known = true;
    const std::vector<bool> tested = Tested(effect, levels.size(), known);
    if (!known) return Refuse({Input::CellEffect, Rule::Malformed});
    Matrix c{1, 1, {1.0}};
    for (std::size_t f = 0; f < levels.size(); ++f)
        c = Kronecker(c, FactorPart(static_cast<std::size_t>(levels[f]), tested[f]));
    return Hypothesis{c.rows, c.columns, std::move(c.v)};
}

Result<double> HypothesisF2(const Hypothesis& h, const std::vector<double>& means, double sd,
                            const std::vector<double>& allocation) {
    const auto cells = static_cast<double>(h.cells);
    if (means.size() != h.cells) return Refuse({Input::Means, Rule::Count, cells, cells});
    for (const double m : means)
        if (!std::isfinite(m)) return Refuse({Input::Means, Rule::TooLarge});
    if (std::isinf(sd)) return Refuse({Input::Sd, Rule::TooLarge});
    if (!(sd > 0)) return Refuse({Input::Sd, Rule::Above, 0});
    if (allocation.size() > 1 && allocation.size() != h.cells)
        return Refuse({Input::Allocation, Rule::Count, cells, cells});
    for (const double w : allocation) {
        if (std::isinf(w)) return Refuse({Input::Allocation, Rule::TooLarge});
        if (!(w > 0)) return Refuse({Input::Allocation, Rule::Above, 0});
    }
    const double total =
        allocation.size() > 1 ? std::accumulate(allocation.begin(), allocation.end(), 0.0) : cells;
    // 1 / w_c, the reciprocal of each cell's share.
    std::vector<double> inverseShare(h.cells);
    for (std::size_t j = 0; j < h.cells; ++j)
        inverseShare[j] = total / (allocation.size() > 1 ? allocation[j] : 1.0);
    Matrix m{h.rows, h.rows, std::vector<double>(h.rows * h.rows, 0.0)};
    std::vector<double> cMu(h.rows, 0.0);
    for (std::size_t i = 0; i < h.rows; ++i) {
        for (std::size_t j = 0; j < h.cells; ++j)
            cMu[i] += h.c[i * h.cells + j] * means[j];
        for (std::size_t k = 0; k <= i; ++k) {
            double s = 0;
            for (std::size_t j = 0; j < h.cells; ++j)
                s += h.c[i * h.cells + j] * inverseShare[j] * h.c[k * h.cells + j];
            m.at(i, k) = s;
            m.at(k, i) = s;
        }
    }
    std::vector<double> x = cMu;
    if (!SolveSymmetric(m, x)) return Refuse({Input::Allocation, Rule::Malformed});
    const double quadratic = std::inner_product(cMu.begin(), cMu.end(), x.begin(), 0.0);
    const double f2 = quadratic / (sd * sd);
    if (!std::isfinite(f2)) return Refuse({Input::Means, Rule::TooLarge});
    if (!(f2 > 0)) return Refuse({Input::Means, Rule::NoEffect});
    return f2;
}

} // namespace quotara
