#pragma once

// The F table window: critical values of any alpha in (0, 1) for lists of numerator and
// denominator degrees of freedom, as a grid with frozen headers; the calculator's pair is
// highlighted when the table holds it, and a line under the grid gives its exact p-value and
// critical value. Copy puts tab-separated cells on the clipboard; Save as writes CSV, Markdown or
// TSV. The table is the one `quotara-cli table` prints.
#include "calculation.h"
#include "critical_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>

#include <functional>
#include <optional>

namespace quotara {

struct FTableControls {
    QLineEdit* alphaEdit;
    QLineEdit* numeratorsEdit;
    QLineEdit* denominatorsEdit;
    QSpinBox* digitsBox;
    QTableWidget* grid;
    QLabel* problem; // why the inputs give no table, next to them
    QLabel* calculatorLine;
    QPushButton* copyButton;
    QPushButton* saveButton;
};

class FTableWindow final : public QWidget {
public:
    // `calculation` gives the calculator's shown calculation, if any, whenever the window asks.
    FTableWindow(QWidget* parent, std::function<std::optional<Calculation>()> calculation);

    const FTableControls& Controls() const { return controls_; }
    // The table shown; nothing while the inputs are refused.
    const std::optional<CriticalTable>& Table() const { return table_; }
    // The cells as Copy gives them: tab-separated, numbers with the locale's separator.
    QString CopyText() const;
    // Writes the table; the format follows the extension (.csv, .md, otherwise tab-separated).
    // Returns why it could not.
    std::optional<QString> SaveTo(const QString& path) const;
    // Where Save as asks for a file name: the file dialog unless another is given.
    void SetFileChooser(std::function<QString()> choose);

    // Reads the inputs and builds the table again.
    void Rebuild();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void FillGrid();
    void UpdateCalculatorLine();
    char Separator() const;

    FTableControls controls_{};
    std::function<std::optional<Calculation>()> calculation_;
    std::function<QString()> chooseFile_;
    std::optional<CriticalTable> table_;
};

} // namespace quotara
