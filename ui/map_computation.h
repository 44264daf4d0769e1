#pragma once

// Power maps computed off the interface thread, one at a time as the window sees them: a newer
// request asks the older one to stop, and a result that comes late is dropped. Results reach the
// interface thread through its event loop.
#include "power_map.h"

#include <QObject>
#include <QThread>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quotara {

class MapComputation {
public:
    using Computer =
        std::function<Result<PowerMap>(const PowerReport&, const MapPlan&, GridProgress*)>;
    // Called on the interface thread with the latest request's result.
    using Finished = std::function<void(Result<PowerMap>)>;

    explicit MapComputation(Finished finished);
    // Stops every computation still running and waits for it, so that none outlives the window.
    ~MapComputation();
    MapComputation(const MapComputation&) = delete;
    MapComputation& operator=(const MapComputation&) = delete;

    void Request(const PowerReport& report, const MapPlan& plan);
    // Stops the latest request; its result, if it still comes, is dropped.
    void Cancel();

    bool Running() const { return running_ != nullptr; }
    // The latest request's progress while it runs; nothing otherwise.
    std::shared_ptr<const GridProgress> Progress() const { return running_; }

    // What computes a map: ComputePowerMap unless another is given.
    void SetComputer(Computer computer);

private:
    void Deliver(std::uint64_t id, Result<PowerMap> result);
    void ForgetFinishedThreads();

    Finished finished_;
    Computer computer_;
    std::unique_ptr<QObject> receiver_; // lives on the interface thread, past every worker
    std::vector<std::unique_ptr<QThread>> threads_;
    std::shared_ptr<GridProgress> running_;
    std::uint64_t latest_ = 0;
};

} // namespace quotara
