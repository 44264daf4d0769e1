#include "map_computation.h"

#include <QMetaObject>

namespace quotara {

MapComputation::MapComputation(Finished finished)
    : finished_(std::move(finished)), computer_(ComputePowerMap),
      receiver_(std::make_unique<QObject>()) {}

MapComputation::~MapComputation() {
    Cancel();
    for (const auto& thread : threads_)
        thread->wait();
}

void MapComputation::SetComputer(Computer computer) {
    computer_ = computer ? std::move(computer) : Computer(ComputePowerMap);
}

void MapComputation::Request(const PowerReport& report, const MapPlan& plan) {
    Cancel();
    ForgetFinishedThreads();
    const std::uint64_t id = ++latest_;
    auto progress = std::make_shared<GridProgress>();
    running_ = progress;
    QObject* receiver = receiver_.get();
    // The worker holds its own copies: the window may change or close while it runs.
    std::unique_ptr<QThread> thread(QThread::create([this, receiver, id, report, plan, progress,
                                                     compute = computer_] {
        Result<PowerMap> result = compute(report, plan, progress.get());
        QMetaObject::invokeMethod(
            receiver,
            [this, id, result = std::move(result)]() mutable { Deliver(id, std::move(result)); },
            Qt::QueuedConnection);
    }));
    thread->start();
    threads_.push_back(std::move(thread));
}

void MapComputation::Cancel() {
    if (running_) running_->stop = true;
    running_.reset();
    // A result still on its way no longer matches.
    ++latest_;
}

void MapComputation::Deliver(std::uint64_t id, Result<PowerMap> result) {
    if (id != latest_) return;
    running_.reset();
    finished_(std::move(result));
}

void MapComputation::ForgetFinishedThreads() {
    std::erase_if(threads_, [](const std::unique_ptr<QThread>& thread) {
        return thread->isFinished() && thread->wait(0);
    });
}

} // namespace quotara
