// The sweep of the quantile table: F runs from 0.01 in steps of 0.0001 (a running sum, never
// reset), each level takes the first step whose series value exceeds it, and gives up after
// 100,000 steps. Walking every step takes seconds to tens of seconds for
// heavy-tailed pairs, so the build finds each level's step without visiting the steps between:
// F_n comes from the running sum's structure, and a cheap form of the series locates the crossing.
// The cheap form is trusted only where it lies clearly below or above the level; wherever it is
// within its tolerance of the level, the exact series decides, so the table is the step-by-step
// sweep's table bit for bit.
#include "detail/level_sweep.h"

#include "quantile_table.h"
#include "running_sum.h"
#include "series_model.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quotara {
namespace {

constexpr double kStart = 0.01;
constexpr double kStep = 0.0001;
constexpr std::int64_t kMaxStepsPerLevel = 100000;

const RunningSum& Steps() {
    static const RunningSum steps(kStart, kStep, kQuantileLevels * kMaxStepsPerLevel);
    return steps;
}

// Finds, level after level, the first step of a range whose exact series value exceeds the level.
class LevelSearch {
public:
    explicit LevelSearch(const SeriesModel& model) : model_(model), steps_(Steps()) {}

    double F(std::int64_t n) const { return steps_.At(n); }

    // The first n in [first, last] with Exact(F_n) > level, or -1 when there is none. The step
    // before `first` must not be part of the range.
    std::int64_t FirstAbove(std::int64_t first, std::int64_t last, double level) {
        const double above = level + SeriesModel::Tolerance;
        const double below = level - SeriesModel::Tolerance;

        // Narrow [lo, hi] down to neighbours: every step up to lo is clear of the level (lo is
        // clearly below it, and the series rises), hi is the first step not clearly below.
        std::int64_t lo = first - 1;
        double vlo = Value(lo);
        std::int64_t hi = last + 1;
        double vhi = 0;
        std::int64_t reach = 1;
        bool halve = false;
        // The levels are evenly spaced, so the crossing moves smoothly from level to level: the
        // first guess extrapolates the last three, the second takes the step beside it.
        std::int64_t guess = PredictFromHistory();
        while (hi - lo > 1) {
            const std::int64_t width = hi - lo;
            std::int64_t p;
            if (guess > lo && guess < hi && guess <= last) {
                p = guess;
            } else if (hi > last) {
                // No upper end yet: step ahead to where the last slope puts the level.
                reach = std::max(reach, Predict(vlo, level));
                p = std::min(lo + reach, last);
                reach *= 2;
            } else if (halve || !(vhi > vlo)) {
                p = lo + width / 2;
            } else {
                // The last step expected below the level, by interpolation.
                const double at = (level - vlo) / (vhi - vlo) * static_cast<double>(width);
                p = lo + std::clamp<std::int64_t>(static_cast<std::int64_t>(at), 1, width - 1);
            }
            const double v = Value(p);
            if (v <= below) {
                if (v > vlo) slope_ = (v - vlo) / static_cast<double>(p - lo);
                lo = p;
                vlo = v;
                guess = p == guess ? p + 1 : -1;
            } else {
                if (hi <= last && vhi > vlo && v < vhi)
                    slope_ = (vhi - v) / static_cast<double>(hi - p);
                hi = p;
                vhi = v;
                guess = p == guess ? p - 1 : -1;
            }
            halve = !halve && hi <= last && 2 * (hi - lo) > width;
        }
        Remember(hi - lo == 1 && lo >= first && hi <= last && vhi > vlo
                     ? static_cast<double>(lo) + (level - vlo) / (vhi - vlo)
                     : -1);

        // From there step by step as the sweep does; the exact series decides wherever the cheap
        // one is too close to the level to tell.
        for (std::int64_t n = lo + 1; n <= last; ++n) {
            const double v = Value(n);
            if (v > above) return n;
            if (v > below && (model_.ApproxIsExact() ? v : model_.Exact(F(n))) > level) return n;
        }
        return -1;
    }

private:
    // The cheap series value at step n, remembered for the few steps a search revisits.
    double Value(std::int64_t n) {
        Cached& slot = cache_[static_cast<std::size_t>(n) % cache_.size()];
        if (slot.n != n) slot = {n, model_.Approx(F(n))};
        return slot.value;
    }

    // Where the last three levels were crossed, as fractional steps (-1 where unknown), and
    // whether the extrapolation hit the last one closely enough to be worth a guess.
    void Remember(double crossing) {
        trusted_ = crossing >= 0 && std::fabs(crossing - Extrapolated()) < 1;
        history_[0] = history_[1];
        history_[1] = history_[2];
        history_[2] = crossing;
    }

    double Extrapolated() const {
        if (history_[0] < 0 || history_[1] < 0 || history_[2] < 0) return -1;
        return 3 * history_[2] - 3 * history_[1] + history_[0];
    }

    std::int64_t PredictFromHistory() const {
        const double next = Extrapolated();
        return trusted_ && next > 0 && next < 1e12 ? static_cast<std::int64_t>(next) : -1;
    }

    // Steps from a value to just past the level at the last slope seen, at least one.
    std::int64_t Predict(double from, double level) const {
        if (!(slope_ > 0)) return 1;
        const double steps = (level - from) / slope_ * 1.05 + 1;
        return steps < 1e9 ? std::max<std::int64_t>(1, static_cast<std::int64_t>(steps))
                           : std::int64_t{1'000'000'000};
    }

    struct Cached {
        std::int64_t n = -1;
        double value = 0;
    };

    const SeriesModel& model_;
    const RunningSum& steps_;
    std::array<Cached, 16> cache_{};
    double slope_ = 0; // series value per step near the last crossing
    std::array<double, 3> history_{-1, -1, -1};
    bool trusted_ = false;
};

} // namespace

std::vector<double> SweepLevels(const SeriesCall& series, std::vector<double> start) {
    std::vector<double> f = std::move(start);
    const SeriesModel model(series.form, series.a, series.b);
    LevelSearch search(model);
    std::int64_t next = 1;
    for (int j = 0; j < kQuantileLevels; ++j) {
        const std::int64_t last = next + kMaxStepsPerLevel - 1;
        const std::int64_t n = search.FirstAbove(next, last, (j + 1) * 0.001);
        if (n < 0) {
            next = last + 1;
        } else {
            f[j] = search.F(n);
            next = n + 1;
        }
    }
    return f;
}

} // namespace quotara
