#pragma once

// The Power and sample size window: a design and an analysis chosen from lists, their inputs in
// spin boxes bounded by what the design allows, the results as selectable text, and two pictures
// (the central and noncentral densities with alpha and beta; power against N) that copy, save and
// print like the calculator's. Results follow the inputs as they change; the inputs are kept
// between runs.
#include "picture_actions.h"
#include "picture_box.h"
#include "power.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <optional>

namespace quotara {

enum class Analysis { APriori, PostHoc, Sensitivity, Criterion, Compromise };

struct PowerControls {
    QComboBox* designBox;
    QComboBox* analysisBox;
    QDoubleSpinBox* alphaBox;
    QDoubleSpinBox* powerBox;
    QSpinBox* nBox;
    QDoubleSpinBox* fBox;
    QDoubleSpinBox* ratioBox;
    QSpinBox* groupsBox;
    QSpinBox* df1Box;
    QSpinBox* predictorsBox;
    QSpinBox* testedBox;
    QSpinBox* measurementsBox;
    QDoubleSpinBox* rhoBox;
    QDoubleSpinBox* epsilonBox;
    QLabel* problem; // why there is no result, next to the inputs
    QPlainTextEdit* results;
    QPushButton* copyButton;
    PictureBox* distributions;
    PictureBox* curve;
};

class PowerWindow final : public QWidget {
public:
    explicit PowerWindow(QWidget* parent);

    const PowerControls& Controls() const { return controls_; }
    // The last result; nothing while the inputs are refused.
    const std::optional<PowerResult>& Result() const { return result_; }
    // Every input and output as a plain-text block, as "Copy results" gives it.
    QString ResultsText() const;
    PictureActions& Pictures() { return pictures_; }

    // Reads the inputs, solves, and shows the results and pictures.
    void Update();

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void ShowInputsOf(Design design, Analysis analysis);
    DesignParameters Parameters() const;
    void Refuse(const QString& why);
    void SaveInputs() const;
    void LoadInputs();
    char Separator() const;

    PowerControls controls_{};
    QFormLayout* inputs_ = nullptr;
    PictureActions pictures_;
    std::optional<PowerResult> result_;
    bool loading_ = false;
};

} // namespace quotara
