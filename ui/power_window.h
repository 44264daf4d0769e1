#pragma once

// The Power and sample size window: a design and an analysis chosen from lists, their inputs in
// number fields, the results as selectable text, and two pictures (the central and noncentral
// densities with alpha and beta; power against N) that grow with the window and copy, save and
// print like the calculator's. Each change reads the fields, asks the power report and shows what
// comes back: the results and pictures, or the reason beside the field it is about. The inputs
// are kept between runs.
#include "critical_table.h"
#include "effect_source_dialog.h"
#include "number_field.h"
#include "picture_actions.h"
#include "picture_box.h"
#include "power_fields.h"
#include "power_graphs.h"
#include "power_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <optional>
#include <vector>

namespace quotara {

class PowerMapWindow;

// An analysis file as read: its name and the inputs it holds.
struct OpenedAnalysis {
    QString name;
    PowerInputs inputs;
};

// Asks for an analysis file and reads it; a file that cannot be read, is broken or comes from a
// newer version is refused in a message, and nothing is returned.
std::optional<OpenedAnalysis> AskForAnalysis(QWidget* parent);

// One input: its label, its field and the line beside it that says why it is refused.
struct PowerField {
    Input input;
    QLabel* label;
    NumberField* box;
    QLabel* why;
    QWidget* row; // the field and its line, as one row of the form
};

// A list of numbers of the designs from means (their means, sizes, ratios, levels or a
// contrast's weights), with its label and the line that says why it is refused.
struct PowerListField {
    ListRole role;
    Input input;
    QLabel* label;
    QLineEdit* box;
    QLabel* why;
    QWidget* row;
};

struct PowerControls {
    QComboBox* designBox;
    QComboBox* analysisBox;
    QComboBox* effectKindBox; // f, f² or R² (regression designs only)
    NumberField* alphaBox;
    NumberField* powerBox;
    NumberField* nBox;
    NumberField* fBox;
    NumberField* f2Box;
    NumberField* r2Box;       // R² of a regression
    NumberField* r2ChangeBox; // ΔR² of an increase
    NumberField* r2FullBox;
    NumberField* ratioBox;
    NumberField* groupsBox;
    NumberField* df1Box;
    NumberField* predictorsBox;
    NumberField* testedBox;
    NumberField* measurementsBox;
    NumberField* rhoBox;
    NumberField* epsilonBox;
    NumberField* sdBox;
    NumberField* covariatesBox;
    NumberField* variablesBox;
    NumberField* deltaBox;
    NumberField* varianceRatioBox;
    QCheckBox* oneSidedBox;    // a variance test in the tail the ratio points to alone
    QComboBox* cellEffectBox;  // a factorial design's tested effect, or a planned contrast
    QLineEdit* groupMeansEdit; // the one-way design's group means
    QLineEdit* cellMeansEdit;  // a factorial design's cell means, the last factor fastest
    QLineEdit* sizesEdit;      // group sizes: one for all, or one each
    QLineEdit* ratiosEdit;     // an a priori N's allocation to the groups; empty: equal
    QLineEdit* cellSizesEdit;  // the same for a factorial design's cells
    QLineEdit* cellRatiosEdit;
    QLineEdit* levelsEdit;   // a factorial design's levels, like 2x3
    QLineEdit* contrastEdit; // a planned contrast's weights over the cells
    // "Determine…" beside f and f²: the effect from means, eta², R², d or F; and the line under
    // the field that says where a value so found came from.
    QPushButton* determineF;
    QPushButton* determineF2;
    QLabel* effectSourceF;
    QLabel* effectSourceF2;
    QLabel* problem; // a reason no field owns
    QPlainTextEdit* results;
    QPushButton* copyButton;
    QPushButton* methodsButton; // the methods paragraph to the clipboard
    QLineEdit* command;         // the quotara-cli line that prints the same result
    QPushButton* commandButton;
    QPushButton* saveButton; // the analysis file
    QPushButton* openButton;
    QPushButton* mapButton; // the analysis's power maps
    PictureBox* distributions;
    PictureBox* curve;
};

class PowerWindow final : public QWidget {
public:
    explicit PowerWindow(QWidget* parent);

    const PowerControls& Controls() const { return controls_; }
    // The report the window shows; nothing while an input is refused.
    const std::optional<PowerReport>& Report() const { return report_; }
    // The reason shown for the refused input, and the field it stands beside (nothing for a reason
    // that stands above the results).
    QString Problem() const;
    QWidget* ProblemField() const;
    // Every input and output as a plain-text block, as "Copy results" gives it.
    QString ResultsText() const;
    PictureActions& Pictures() { return pictures_; }
    // The open "Determine effect size" dialog; nothing while none is open.
    EffectSourceDialog* EffectDialog() const { return effectDialog_; }

    // Reads the fields, asks the report, and shows the results and pictures or the reason.
    void Update();
    // Opens the maps of the report shown, or brings them up to date; nothing without a report.
    PowerMapWindow* OpenMap();
    // The numbers a picture is drawn from, as "Copy data" gives them (empty without a result).
    QString PictureData(PowerPicture picture, TableFormat format) const;
    void SavePictureData(PowerPicture picture);

    // The analysis shown, as a file that `quotara-cli power --from` reruns and Open analysis…
    // restores; nothing while an input is refused.
    void SaveAnalysis();
    // Asks for an analysis file and shows it; a broken file, one from a newer version or one the
    // fields cannot hold exactly is refused in a message and nothing changes.
    void OpenAnalysis();
    void Show(const OpenedAnalysis& opened);
    // The inputs into the design, analysis and fields, or why the fields cannot hold them
    // exactly (then nothing changes).
    std::optional<QString> Restore(const PowerInputs& inputs);

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void LayOut();
    void Connect();
    Design ChosenDesign() const;
    Analysis ChosenAnalysis() const;
    EffectKind ChosenEffectKind() const;
    void ShowInputsOf(Design design, Analysis analysis, EffectKind effect);
    void ShowRows(const std::vector<std::pair<QLabel*, QWidget*>>& rows);
    void OrderTabs();
    void CreateListFields();
    Result<void> ReadLists(PowerInputs& in) const;
    CellEffect ChosenCellEffect() const;
    Result<PowerInputs> ReadInputs() const;
    void ShowRefusal(const Refusal& refusal, const PowerInputs& inputs);
    void Show(const PowerReport& report);
    const PowerField* FieldFor(Input input) const;
    // The shown list field of the input; nothing where none is shown.
    const PowerListField* ListFor(Input input) const;
    // Opens the dialog that fills `box` (f or f²) and says where its value came from in `note`.
    void DetermineEffect(NumberField* box, QLabel* note, bool squared);
    void SaveInputs() const;
    void LoadInputs();
    // The design, analysis, locale and every field's text, as the last update showed them.
    QString InputsShown() const;

    PowerControls controls_{};
    std::vector<PowerField> fields_;
    std::vector<PowerListField> lists_;
    QLabel* cellEffectLabel_ = nullptr;
    QLabel* oneSidedLabel_ = nullptr;
    QFormLayout* form_ = nullptr;
    QLabel* effectKindLabel_ = nullptr;
    std::vector<QWidget*> rowsInForm_; // the rows below the analysis, in the form's order
    PictureActions pictures_;
    std::optional<PowerReport> report_;
    bool loading_ = false;
    QString shown_;
    EffectSourceDialog* effectDialog_ = nullptr;
    // What was typed in the dialog when it was last closed: it opens with it again.
    std::optional<EffectSourceDialog::Typed> effectTyped_;
    PowerMapWindow* mapWindow_ = nullptr;
};

} // namespace quotara
