#include "f_table_window.h"

#include "decimal_input.h"
#include "error_boundary.h"
#include "f_table_report.h"
#include "numbers.h"
#include "result_details.h"
#include "save_file.h"
#include "window_style.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace quotara {
namespace {

// Long enough to see that the typing has paused, short enough to feel immediate.
constexpr int kTypingPauseMilliseconds = 300;

QString Written(const std::string& text) {
    return QString::fromStdString(text);
}

// A tint of the selection colour: the calculator's cell stands out, and is told apart from cells
// the user selects, which take the selection colour itself.
QColor MarkColour(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor tint = palette.color(QPalette::Highlight);
    return QColor((2 * base.red() + tint.red()) / 3, (2 * base.green() + tint.green()) / 3,
                  (2 * base.blue() + tint.blue()) / 3);
}

} // namespace

FTableWindow::FTableWindow(QWidget* parent, std::function<std::optional<Calculation>()> calculation)
    : QWidget(parent, Qt::Window), model_(this), calculation_(std::move(calculation)) {
    setWindowTitle("F table");
    setAccessibleName("F table");
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, [this] { RunGuarded([this] { Rebuild(); }); });
    CreateControls();
    CreateGridActions();
    Rebuild();
}

void FTableWindow::CreateControls() {
    FTableControls& c = controls_;
    c.alphaEdit = new QLineEdit(QString("0") + QChar(WrittenSeparator(this)) + "05", this);
    c.alphaEdit->setAccessibleName("Alpha, the upper-tail probability");
    c.numeratorsEdit = new QLineEdit(this);
    c.numeratorsEdit->setPlaceholderText("1-10,12,15,20,24,30,40,60,120,inf");
    c.numeratorsEdit->setAccessibleName("Numerator degrees of freedom");
    c.denominatorsEdit = new QLineEdit(this);
    c.denominatorsEdit->setPlaceholderText("1-30,40,60,120,inf");
    c.denominatorsEdit->setAccessibleName("Denominator degrees of freedom");
    for (QLineEdit* list : {c.numeratorsEdit, c.denominatorsEdit})
        list->setToolTip(QString("Ranges and numbers kept apart by commas, numbers with a point; "
                                 "inf for infinity; empty for the classic list. A table holds at "
                                 "most %1 cells.")
                             .arg(kLargestTableCells));
    c.digitsBox = new QSpinBox(this);
    c.digitsBox->setRange(0, 10);
    c.digitsBox->setValue(4);
    c.digitsBox->setAccessibleName("Digits");
    c.problem = new QLabel(this);
    c.problem->setWordWrap(true);
    c.problem->setAccessibleName("Why there is no table");
    c.problem->hide();
    c.grid = new QTableView(this);
    c.grid->setModel(&model_);
    c.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab moves on to the buttons; the arrow keys move within the grid.
    c.grid->setTabKeyNavigation(false);
    c.grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    c.grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    c.grid->setAccessibleName("Critical values, denominators down, numerators across");
    c.calculatorLine = new QLabel(this);
    c.calculatorLine->setWordWrap(true);
    c.calculatorLine->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                              Qt::TextSelectableByKeyboard);
    c.calculatorLine->setAccessibleName("The calculator's degrees of freedom");
    c.copyButton = new QPushButton("&Copy", this);
    c.copyButton->setToolTip("The whole table, tab-separated, to paste into a spreadsheet");
    c.saveButton = new QPushButton("&Save as…", this);

    auto* form = new QFormLayout;
    form->addRow("&Alpha (upper tail):", c.alphaEdit);
    form->addRow("&Numerators:", c.numeratorsEdit);
    form->addRow("&Denominators:", c.denominatorsEdit);
    form->addRow("Di&gits:", c.digitsBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.copyButton);
    buttons->addWidget(c.saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(c.problem);
    layout->addWidget(c.grid, 1);
    layout->addWidget(c.calculatorLine);
    layout->addLayout(buttons);
    ResizeWithinScreen(this, {760, 620});

    for (QLineEdit* edit : {c.alphaEdit, c.numeratorsEdit, c.denominatorsEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { InputsEdited(); });
    connect(c.digitsBox, &QSpinBox::valueChanged, this, [this](int digits) {
        model_.SetDigits(digits);
        controls_.grid->resizeColumnsToContents();
    });
    connect(c.copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(CopyText()); });
    connect(c.saveButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { SaveAs(); }); });
}

void FTableWindow::CreateGridActions() {
    FTableControls& c = controls_;
    c.copyCells = new QAction("&Copy", c.grid);
    c.copyCells->setShortcut(QKeySequence::Copy);
    c.copyCells->setShortcutContext(Qt::WidgetShortcut);
    connect(c.copyCells, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(SelectionText()); });
    c.selectAll = new QAction("Select &all", c.grid);
    c.selectAll->setShortcut(QKeySequence::SelectAll);
    c.selectAll->setShortcutContext(Qt::WidgetShortcut);
    connect(c.selectAll, &QAction::triggered, c.grid, &QTableView::selectAll);
    c.grid->addActions({c.copyCells, c.selectAll});
    c.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c.grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        auto* menu = new QMenu(controls_.grid);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addActions({controls_.copyCells, controls_.selectAll});
        menu->popup(controls_.grid->viewport()->mapToGlobal(at));
    });
}

void FTableWindow::InputsEdited() {
    // The table shown no longer belongs to the inputs: it is set aside until the new one comes.
    controls_.grid->setEnabled(false);
    controls_.copyButton->setEnabled(false);
    controls_.saveButton->setEnabled(false);
    pause_.start();
}

void FTableWindow::Refuse(const QString& why) {
    model_.SetTable(std::nullopt);
    controls_.problem->setText(why);
    controls_.problem->show();
    ShowTable();
}

void FTableWindow::Rebuild() {
    pause_.stop();
    const FTableControls& c = controls_;
    const char separator = WrittenSeparator(this);
    const QString alphaText = c.alphaEdit->text();
    const auto alpha = ReadDecimal(alphaText, Input::Alpha);
    if (!alpha) return Refuse(FieldRefusal(alpha.error(), "Alpha", alphaText, separator));
    auto table = ReportFTable(
        {*alpha, c.numeratorsEdit->text().toStdString(), c.denominatorsEdit->text().toStdString()});
    if (!table) {
        const Refusal& refusal = table.error();
        switch (refusal.input) {
        case Input::NumeratorList:
            return Refuse(FieldRefusal(refusal, "Numerators", c.numeratorsEdit->text(), separator));
        case Input::DenominatorList:
            return Refuse(
                FieldRefusal(refusal, "Denominators", c.denominatorsEdit->text(), separator));
        case Input::TableCells:
            return Refuse(QString("A table holds at most %1 cells; numerators times "
                                  "denominators are more.")
                              .arg(kLargestTableCells));
        default:
            return Refuse(FieldRefusal(refusal, "Alpha", alphaText, separator));
        }
    }
    model_.SetTable(std::move(*table));
    c.problem->clear();
    c.problem->hide();
    ShowTable();
}

void FTableWindow::ShowTable() {
    const FTableControls& c = controls_;
    const std::optional<Calculation> shown = calculation_ ? calculation_() : std::nullopt;
    model_.SetSeparator(WrittenSeparator(this));
    model_.SetMarkedPair(
        shown ? std::optional(std::pair<double, double>(shown->numerator, shown->denominator))
              : std::nullopt,
        MarkColour(palette()));
    const bool hasTable = Table().has_value();
    c.grid->setEnabled(hasTable);
    c.copyButton->setEnabled(hasTable);
    c.saveButton->setEnabled(hasTable);
    c.grid->resizeColumnsToContents();
    if (const QModelIndex marked = model_.MarkedCell(); marked.isValid()) {
        // Laid out now rather than at the next turn of the event loop, so that the cell is
        // scrolled to where it will stand.
        c.grid->doItemsLayout();
        c.grid->scrollTo(marked, QAbstractItemView::PositionAtCenter);
    }
    UpdateCalculatorLine();
}

void FTableWindow::UpdateCalculatorLine() {
    const std::optional<Calculation> shown = calculation_ ? calculation_() : std::nullopt;
    const auto facts = shown ? FactsOfPair(shown->numerator, shown->denominator, shown->ftest,
                                           Table() ? Table()->alpha : 0.05)
                             : Result<PairFacts>(quotara::Refuse({}));
    if (!facts) {
        controls_.calculatorLine->setText(
            "Calculate in the main window to see its p-value and critical value here.");
        return;
    }
    const char separator = WrittenSeparator(this);
    QString line = QString("Calculator: %1 and %2 degrees of freedom, F = %3: p-value %4")
                       .arg(shown->numerator)
                       .arg(shown->denominator)
                       .arg(Written(shown->ftestText))
                       .arg(Written(SignificantText(facts->pValue, 6, separator)));
    if (Table())
        line += QString("%1critical F at alpha %2: %3")
                    .arg(Written(ListSeparator(separator)))
                    .arg(Written(SignificantText(Table()->alpha, 6, separator)))
                    .arg(Written(SignificantText(facts->critical, 6, separator)));
    controls_.calculatorLine->setText(line);
}

QString FTableWindow::CopyText() const {
    return model_.Text(TableFormat::Tsv);
}

QString FTableWindow::SelectionText() const {
    const QItemSelectionModel* selection = controls_.grid->selectionModel();
    return selection && selection->hasSelection() ? model_.TsvOf(selection->selectedIndexes())
                                                  : CopyText();
}

QString FTableWindow::SuggestedName() const {
    // File names keep a point whatever the locale, as the pictures' do.
    return Table() ? Written("f-table-" + SignificantText(Table()->alpha, 6, '.')) : "f-table";
}

void FTableWindow::SaveAs() {
    if (!Table()) return;
    SaveFileAs(this, {.title = "Save table as",
                      .failure = "The table was not saved",
                      .suggestedName = SuggestedName(),
                      .types = {{"CSV", "csv"}, {"Markdown", "md"}, {"Tab-separated", "tsv"}},
                      .content = [this](const FileType& type) -> std::optional<QByteArray> {
                          const TableFormat format = type.suffix == "md"    ? TableFormat::Markdown
                                                     : type.suffix == "tsv" ? TableFormat::Tsv
                                                                            : TableFormat::Csv;
                          return model_.Text(format).toUtf8();
                      }});
}

void FTableWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The calculator may have calculated since the window was last seen; its cell is scrolled to
    // once the grid has its size.
    layout()->activate();
    ShowTable();
}

void FTableWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange)
        ShowTable();
    QWidget::changeEvent(event);
}

} // namespace quotara
