#pragma once

// The Power map window: maps of the power window's analysis (power against N, the effect size or
// alpha for a family of values; the smallest detectable effect; a contour map of power over two
// inputs), chosen from lists with their ranges and values in fields, computed off the interface
// thread, with a progress bar for a map that takes a while. The picture copies, saves and prints
// like the others, its data copies and saves as the grid's CSV, and the Data tab shows the grid
// as a table.
#include "critical_table.h"
#include "map_computation.h"
#include "picture_actions.h"
#include "picture_box.h"
#include "power_grid_model.h"
#include "power_map.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace quotara {

struct PowerMapControls {
    QComboBox* kindBox;
    QComboBox* acrossBox;
    QLineEdit* fromField; // the horizontal axis's range
    QLineEdit* toField;
    QLabel* acrossWhy;
    QComboBox* secondBox;
    QLineEdit* valuesField;     // a family's values
    QLineEdit* secondFromField; // a contour map's vertical range
    QLineEdit* secondToField;
    QLabel* secondWhy;
    QLabel* problem; // a refusal of the map itself
    QProgressBar* progress;
    QTabWidget* tabs;
    PictureBox* picture;
    QTableView* table;
};

class PowerMapWindow final : public QWidget {
public:
    explicit PowerMapWindow(QWidget* parent);

    // Maps this analysis from now on, starting again from the chosen kind's defaults.
    void SetReport(const PowerReport& report);
    // Maps this analysis, keeping the map's kind, axes and values where the analysis's design,
    // analysis and form of the effect are unchanged (a new N or f); otherwise as SetReport.
    void FollowReport(const PowerReport& report);

    const PowerMapControls& Controls() const { return controls_; }
    // The map shown; nothing while none is (refused, or the first still being computed).
    const std::shared_ptr<const PowerMap>& Map() const { return map_; }
    // The latest plan the fields gave, whether or not its map has come.
    const std::optional<MapPlan>& Plan() const { return plan_; }
    MapComputation& Computation() { return computation_; }
    const MapComputation& Computation() const { return computation_; }
    PictureActions& Pictures() { return pictures_; }
    // The reason shown beside a field or above the picture; empty when there is none.
    QString Problem() const;

    // The shown map's grid as "Copy data" and "Save data as…" write it.
    QString DataText(TableFormat format) const;
    void CopyData() const;
    void SaveData();

    // Reads the fields and asks for their map.
    void Update();

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void LayOut();
    void Connect();
    MapKind ChosenKind() const;
    Input ChosenAcross() const;
    Input ChosenSecond() const;
    // The lists and fields as the kind's defaults have them; `keepAcross` keeps the across input
    // chosen where the kind allows it.
    void FillLists(bool keepAcross);
    void FillSecond();
    void FillAcrossRange();
    void FillSecondValues();
    std::optional<MapPlan> ReadPlan();
    void ShowMap(Result<PowerMap> result);
    void ShowNoMap(const QString& words);
    void ShowProgress();
    QString Name() const;
    void OpenMenu(QWidget* area, const QPoint& at);

    PowerMapControls controls_{};
    PictureActions pictures_;
    PowerGridModel* model_ = nullptr;
    QLabel* secondLabel_ = nullptr; // "Curves for:", or "Up the side:" for a contour map
    QLabel* valuesLabel_ = nullptr;
    QLabel* secondTo_ = nullptr;
    std::optional<PowerReport> report_;
    std::optional<MapPlan> plan_;
    std::shared_ptr<const PowerMap> map_;
    QTimer progressTimer_;
    QElapsedTimer sinceRequest_;
    bool filling_ = false;
    // Declared last, so gone first: its workers are stopped and waited for before the rest goes.
    MapComputation computation_;
};

} // namespace quotara
