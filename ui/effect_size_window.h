#pragma once

// The Effect size window: from an observed F and its degrees of freedom, partial eta squared,
// Cohen's f, partial omega and epsilon squared, each with its confidence interval at the level
// chosen, two-sided or one-sided. Results follow the inputs as they change.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace quotara {

struct EffectSizeControls {
    QLineEdit* ftestEdit;
    QLineEdit* df1Edit;
    QLineEdit* df2Edit;
    QComboBox* levelBox; // editable: 0.90, 0.95, 0.99 or any level in (0, 1)
    QCheckBox* oneSidedBox;
    QLabel* problem;
    QPlainTextEdit* results;
    QPushButton* copyButton;
};

class EffectSizeWindow final : public QWidget {
public:
    explicit EffectSizeWindow(QWidget* parent);

    const EffectSizeControls& Controls() const { return controls_; }
    // Fills F and the degrees of freedom, as the calculator's last calculation has them.
    void Prefill(const QString& ftest, int df1, int df2);
    // Reads the inputs and writes the results again.
    void Update();

protected:
    void changeEvent(QEvent* event) override;

private:
    char Separator() const;
    EffectSizeControls controls_{};
};

} // namespace quotara
