#pragma once

// "Determine effect size": Cohen's f from what a researcher has at hand (group means with their
// SD and sizes, a partial eta², an R², an R² increase, Cohen's d or an observed F), converted by
// the effect report as the fields change. The power window fills its effect field from it and
// says where the value came from.
#include "effect_source.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

#include <optional>
#include <vector>

namespace quotara {

struct EffectSourceControls {
    QComboBox* sourceBox;
    QLineEdit* meansEdit; // means separated by semicolons or spaces
    QLineEdit* sdEdit;
    QLineEdit* sizesEdit; // group sizes, or empty for equal groups
    QLineEdit* valueEdit; // eta², R², ΔR², d or F
    QLineEdit* r2FullEdit;
    QLineEdit* df1Edit;
    QLineEdit* df2Edit;
    // A partial eta² or F from a package's repeated-measures output of the power window's design:
    // then the f that design expects is found from it (shown for the repeated-measures designs).
    QCheckBox* repeatedBox;
    QLabel* result; // f, f² and partial eta², or why there are none
    QDialogButtonBox* buttons;
};

class EffectSourceDialog final : public QDialog {
public:
    explicit EffectSourceDialog(QWidget* parent);

    // The power window's repeated-measures design, its alpha and power: a package's partial eta²
    // of it is turned into the f the design expects, and the N each f gives is said.
    struct RepeatedDesign {
        DesignParameters design;
        double alpha = 0.05;
        double power = 0.8;
    };
    void SetRepeatedDesign(const RepeatedDesign& repeated);

    const EffectSourceControls& Controls() const { return controls_; }

    // What the user typed, kept by the power window between openings: the source chosen and
    // every field, the value field once per source (an R² is not a ΔR²).
    struct Typed {
        int source = 0;
        std::vector<QString> fields;      // in the order of the form's rows
        std::vector<QString> valueOfKind; // the value field's text for each source
    };
    Typed TypedNow() const;
    void Restore(const Typed& typed);
    // The conversion of what the fields hold; nothing while a field is refused or empty.
    const std::optional<EffectConversion>& Conversion() const { return conversion_; }
    // Where the effect came from, in the window's words ("partial η² = 0.06").
    QString SourceText() const;

private:
    void Update();
    EffectSourceKind Kind() const;
    QString PlainSourceText() const;

    EffectSourceControls controls_{};
    std::vector<std::pair<QLabel*, QWidget*>> rows_;
    std::vector<QString> valueOfKind_; // the value field's text as each source last had it
    int shownSource_ = 0;              // the source whose value the value field holds
    std::optional<EffectConversion> conversion_;
    std::optional<RepeatedDesign> repeated_;
    bool fromRepeated_ = false; // the conversion is the design's f from a package's eta²
};

} // namespace quotara
