#include "power_map_window.h"

#include "analysis_command.h"
#include "decimal_input.h"
#include "error_boundary.h"
#include "power_grid_table.h"
#include "power_map_graphs.h"
#include "power_refusals.h"
#include "save_file.h"
#include "window_style.h"

#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>

namespace quotara {
namespace {

constexpr std::pair<MapKind, const char*> kKinds[] = {
    {MapKind::PowerByN, "Power against N"},
    {MapKind::PowerByEffect, "Power against the effect size"},
    {MapKind::PowerByAlpha, "Power against alpha"},
    {MapKind::Sensitivity, "Smallest detectable effect against N"},
    {MapKind::Contour, "Contour map of power over two inputs"},
};

// The file name's word for each kind, in kKinds's order.
constexpr const char* kKindNames[] = {"power-by-n", "power-by-effect", "power-by-alpha",
                                      "sensitivity", "contour"};

// A map shows its progress once it has taken this long; quicker ones just appear.
constexpr int kQuietMilliseconds = 300;

QString Written(double value, char separator) {
    return QString::fromStdString(GridNumber(value, separator));
}

void FillInputs(QComboBox* box, const std::vector<Input>& inputs, Input wanted, Design design) {
    box->clear();
    for (const Input input : inputs)
        box->addItem(FieldName(input, design), static_cast<int>(input));
    const int at = box->findData(static_cast<int>(wanted));
    box->setCurrentIndex(at >= 0 ? at : 0);
}

// A refusal shown beside its field.
struct FieldProblem {
    QLabel* why;
    QString words;
};

// A number read from a field within the input's allowed range, or why not.
Result<double> ReadBounded(const QLineEdit* field, Input input, MapRange allowed) {
    const auto number = ReadDecimal(field->text(), input);
    if (!number) return number;
    if (!(*number >= allowed.low && *number <= allowed.high))
        return Refuse({input, Rule::Range, allowed.low, allowed.high});
    return number;
}

} // namespace

PowerMapWindow::PowerMapWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), pictures_(this), computation_([this](Result<PowerMap> result) {
          RunGuarded([this, &result] { ShowMap(std::move(result)); });
      }) {
    setWindowTitle("Power map");
    setAccessibleName("Power map");
    CreateControls();
    LayOut();
    Connect();
    CloseOnEscape(this);
    ShowNoMap("No analysis to map");
}

void PowerMapWindow::CreateControls() {
    PowerMapControls& c = controls_;
    c.kindBox = new QComboBox(this);
    for (const auto& [kind, name] : kKinds)
        c.kindBox->addItem(name);
    c.kindBox->setAccessibleName("Map");
    c.acrossBox = new QComboBox(this);
    c.acrossBox->setAccessibleName("Across");
    c.secondBox = new QComboBox(this);
    c.secondBox->setAccessibleName("Curves for");
    const auto field = [this](const QString& name, const QString& tip) {
        auto* edit = new QLineEdit(this);
        edit->setAccessibleName(name);
        edit->setToolTip(tip);
        return edit;
    };
    c.fromField = field("Across from", "Where the horizontal axis starts.");
    c.toField = field("Across to", "Where the horizontal axis ends.");
    c.valuesField = field("Values", QString("Up to %1 values, one curve each, separated by spaces "
                                            "or semicolons.")
                                        .arg(kLargestFamily));
    c.secondFromField = field("Up from", "Where the vertical axis starts.");
    c.secondToField = field("Up to", "Where the vertical axis ends.");
    const auto why = [this](const QString& name) {
        auto* label = new QLabel(this);
        label->setWordWrap(true);
        label->setAccessibleName(name);
        label->hide();
        return label;
    };
    c.acrossWhy = why("Across: why there is no map");
    c.secondWhy = why("Values: why there is no map");
    c.problem = why("Why there is no map");
    c.progress = new QProgressBar(this);
    c.progress->setRange(0, 100);
    c.progress->setAccessibleName("Map computed so far");
    c.progress->hide();
    c.picture = new PictureBox(this, PictureBox::Sizing::FillsBox);
    c.picture->setAccessibleName("Power map picture");
    c.picture->setMinimumSize(320, 200);
    c.table = new QTableView(this);
    c.table->setAccessibleName("Power map data");
    c.table->setAccessibleDescription(
        "One row per point of the map: the inputs, then the results.");
    c.table->setTabKeyNavigation(false);
    c.table->verticalHeader()->setDefaultSectionSize(c.table->fontMetrics().height() + 4);
    // Wide enough for a number in full (the shortest text that reads back, up to 17 digits), so
    // that no cell is cut to "0…".
    c.table->horizontalHeader()->setDefaultSectionSize(
        c.table->fontMetrics().horizontalAdvance("0.12345678901234567") + 12);
    model_ = new PowerGridModel(this);
    c.table->setModel(model_);
    c.tabs = new QTabWidget(this);
    c.tabs->addTab(c.picture, "&Picture");
    c.tabs->addTab(c.table, "&Data");
}

void PowerMapWindow::LayOut() {
    const PowerMapControls& c = controls_;
    auto* form = new QFormLayout;
    form->addRow("&Map:", c.kindBox);
    form->addRow("&Across:", c.acrossBox);
    auto* range = new QHBoxLayout;
    range->addWidget(c.fromField);
    range->addWidget(new QLabel("to", this));
    range->addWidget(c.toField);
    auto* fromLabel = new QLabel("F&rom:", this);
    fromLabel->setBuddy(c.fromField);
    form->addRow(fromLabel, range);
    form->addRow(QString(), c.acrossWhy);
    secondLabel_ = new QLabel("&Curves for:", this);
    secondLabel_->setBuddy(c.secondBox);
    form->addRow(secondLabel_, c.secondBox);
    auto* values = new QHBoxLayout;
    values->addWidget(c.valuesField, 1);
    values->addWidget(c.secondFromField);
    secondTo_ = new QLabel("to", this);
    // A family's values until a contour map asks for a range.
    for (QWidget* part : {static_cast<QWidget*>(c.secondFromField),
                          static_cast<QWidget*>(secondTo_), static_cast<QWidget*>(c.secondToField)})
        part->hide();
    values->addWidget(secondTo_);
    values->addWidget(c.secondToField);
    valuesLabel_ = new QLabel("&Values:", this);
    valuesLabel_->setBuddy(c.valuesField);
    form->addRow(valuesLabel_, values);
    form->addRow(QString(), c.secondWhy);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(c.problem);
    layout->addWidget(c.progress);
    layout->addWidget(c.tabs, 1);
    // Room for the picture at 100 %.
    ResizeWithinScreen(this, {760, 640});
}

void PowerMapWindow::Connect() {
    const PowerMapControls& c = controls_;
    const auto guarded = [this](auto step) {
        return [this, step] {
            if (!filling_) RunGuarded([this, step] { step(); });
        };
    };
    connect(c.kindBox, &QComboBox::currentIndexChanged, this, guarded([this] {
                FillLists(true);
                Update();
            }));
    connect(c.acrossBox, &QComboBox::currentIndexChanged, this, guarded([this] {
                FillAcrossRange();
                FillSecond();
                Update();
            }));
    connect(c.secondBox, &QComboBox::currentIndexChanged, this, guarded([this] {
                FillSecondValues();
                Update();
            }));
    for (QLineEdit* edit :
         {c.fromField, c.toField, c.valuesField, c.secondFromField, c.secondToField})
        connect(edit, &QLineEdit::textEdited, this, guarded([this] { Update(); }));
    for (QWidget* area : {static_cast<QWidget*>(c.picture), static_cast<QWidget*>(c.table)}) {
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this,
                [this, area](const QPoint& at) { OpenMenu(area, at); });
    }
    // Tab reaches the picture, and the menu key (or Shift+F10) opens its menu.
    c.picture->setFocusPolicy(Qt::StrongFocus);
    progressTimer_.setInterval(50);
    connect(&progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });
}

void PowerMapWindow::OpenMenu(QWidget* area, const QPoint& at) {
    const Picture& picture = controls_.picture->Current();
    QMenu* menu = pictures_.CreateMenu(area, picture);
    menu->addAction("Print picture…", [this] { pictures_.Print(controls_.picture->Current()); });
    menu->addSeparator();
    QAction* copy = menu->addAction("Copy data", [this] { CopyData(); });
    QAction* save =
        menu->addAction("Save data as…", [this] { RunGuarded([this] { SaveData(); }); });
    copy->setEnabled(map_ != nullptr);
    save->setEnabled(map_ != nullptr);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(area->mapToGlobal(at));
}

MapKind PowerMapWindow::ChosenKind() const {
    return kKinds[std::max(0, controls_.kindBox->currentIndex())].first;
}

Input PowerMapWindow::ChosenAcross() const {
    return static_cast<Input>(controls_.acrossBox->currentData().toInt());
}

Input PowerMapWindow::ChosenSecond() const {
    return static_cast<Input>(controls_.secondBox->currentData().toInt());
}

void PowerMapWindow::FollowReport(const PowerReport& report) {
    // The same design, analysis and form of the effect offer the same axes: the user's choices
    // stay, and only the analysis the map is drawn around moves.
    if (report_ && report_->inputs.design.design == report.inputs.design.design &&
        report_->inputs.analysis == report.inputs.analysis &&
        report_->inputs.effect.kind == report.inputs.effect.kind &&
        MapKindOffered(report, ChosenKind())) {
        report_ = report;
        Update();
        return;
    }
    SetReport(report);
}

void PowerMapWindow::SetReport(const PowerReport& report) {
    report_ = report;
    // The kinds this design has no map of are listed but cannot be chosen.
    auto* kinds = qobject_cast<QStandardItemModel*>(controls_.kindBox->model());
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i)
        if (QStandardItem* item = kinds ? kinds->item(i) : nullptr)
            item->setEnabled(MapKindOffered(report, kKinds[i].first));
    if (!MapKindOffered(report, ChosenKind())) {
        filling_ = true;
        controls_.kindBox->setCurrentIndex(0); // power against N: every design has it
        filling_ = false;
    }
    FillLists(false);
    Update();
}

void PowerMapWindow::FillLists(bool keepAcross) {
    if (!report_) return;
    filling_ = true;
    const MapKind kind = ChosenKind();
    const Input across = keepAcross && controls_.acrossBox->count() > 0
                             ? ChosenAcross()
                             : DefaultMap(*report_, kind).across.input;
    FillInputs(controls_.acrossBox, MapAcrossInputs(*report_, kind), across,
               report_->inputs.design.design);
    filling_ = false;
    FillAcrossRange();
    FillSecond();
}

void PowerMapWindow::FillSecond() {
    if (!report_) return;
    filling_ = true;
    const MapKind kind = ChosenKind();
    const Input across = ChosenAcross();
    const std::vector<Input> inputs = MapSecondInputs(*report_, kind, across);
    const Input wanted = DefaultMap(*report_, kind).second.input;
    FillInputs(controls_.secondBox, inputs,
               wanted != across ? wanted : (inputs.empty() ? wanted : inputs.front()),
               report_->inputs.design.design);
    controls_.secondBox->setAccessibleName(kind == MapKind::Contour ? "Up the side" : "Curves for");
    filling_ = false;
    FillSecondValues();
}

void PowerMapWindow::FillAcrossRange() {
    if (!report_) return;
    const char separator = WrittenSeparator(this);
    const MapRange range = DefaultRange(*report_, ChosenAcross());
    controls_.fromField->setText(Written(range.low, separator));
    controls_.toField->setText(Written(range.high, separator));
}

void PowerMapWindow::FillSecondValues() {
    if (!report_) return;
    const char separator = WrittenSeparator(this);
    const Input second = ChosenSecond();
    const bool contour = ChosenKind() == MapKind::Contour;
    PowerMapControls& c = controls_;
    secondLabel_->setText(contour ? "&Up the side:" : "&Curves for:");
    valuesLabel_->setText(contour ? "&Values from:" : "&Values:");
    valuesLabel_->setBuddy(contour ? c.secondFromField : c.valuesField);
    c.valuesField->setVisible(!contour);
    c.secondFromField->setVisible(contour);
    secondTo_->setVisible(contour);
    c.secondToField->setVisible(contour);
    if (contour) {
        const MapRange range = DefaultRange(*report_, second);
        c.secondFromField->setText(Written(range.low, separator));
        c.secondToField->setText(Written(range.high, separator));
        return;
    }
    QStringList values;
    for (const double value : DefaultFamily(*report_, second))
        values << Written(value, separator);
    c.valuesField->setText(values.join("; "));
}

std::optional<MapPlan> PowerMapWindow::ReadPlan() {
    PowerMapControls& c = controls_;
    const char separator = WrittenSeparator(this);
    const MapKind kind = ChosenKind();
    const Input across = ChosenAcross();
    const Input second = ChosenSecond();
    std::optional<FieldProblem> problem;
    const auto refuse = [&](QLabel* why, const Refusal& refusal, const QString& name,
                            const QString& typed) {
        if (!problem) problem = FieldProblem{why, FieldRefusal(refusal, name, typed, separator)};
    };
    // A range of an input, from its two fields.
    const auto readRange = [&](QLineEdit* from, QLineEdit* to, Input input,
                               QLabel* why) -> std::optional<MapRange> {
        const MapRange allowed = AllowedRange(*report_, input);
        const auto low = ReadBounded(from, input, allowed);
        if (!low) return refuse(why, low.error(), "From", from->text()), std::nullopt;
        const auto high = ReadBounded(to, input, allowed);
        if (!high) return refuse(why, high.error(), "To", to->text()), std::nullopt;
        if (!(*high > *low)) {
            if (!problem) problem = FieldProblem{why, "The range must end above where it starts."};
            return std::nullopt;
        }
        return MapRange{*low, *high};
    };
    MapPlan plan;
    plan.kind = kind;
    const auto acrossRange = readRange(c.fromField, c.toField, across, c.acrossWhy);
    if (acrossRange)
        plan.across = {across, AxisValues(across, acrossRange->low, acrossRange->high)};
    plan.second.input = second;
    if (kind == MapKind::Contour) {
        if (const auto range = readRange(c.secondFromField, c.secondToField, second, c.secondWhy))
            plan.second.values = AxisValues(second, range->low, range->high);
    } else {
        const MapRange allowed = AllowedRange(*report_, second);
        const QStringList texts =
            c.valuesField->text().split(QRegularExpression("[\\s;]+"), Qt::SkipEmptyParts);
        for (const QString& text : texts) {
            const auto value = ReadDecimal(text, second);
            if (!value) {
                refuse(c.secondWhy, value.error(), "Values", text);
                break;
            }
            if (!(*value >= allowed.low && *value <= allowed.high)) {
                refuse(c.secondWhy, {second, Rule::Range, allowed.low, allowed.high}, "Each value",
                       text);
                break;
            }
            plan.second.values.push_back(*value);
        }
        if (!problem && (texts.empty() || texts.size() > static_cast<int>(kLargestFamily)))
            problem = FieldProblem{
                c.secondWhy, QString("Type one to %1 values, separated by spaces or semicolons.")
                                 .arg(kLargestFamily)};
    }
    for (QLabel* why : {c.acrossWhy, c.secondWhy}) {
        const bool shown = problem && problem->why == why;
        why->setText(shown ? problem->words : QString());
        why->setVisible(shown);
    }
    if (problem) return std::nullopt;
    return plan;
}

void PowerMapWindow::Update() {
    controls_.problem->clear();
    controls_.problem->hide();
    if (!report_) return ShowNoMap("No analysis to map");
    plan_ = ReadPlan();
    if (!plan_) {
        computation_.Cancel();
        return ShowNoMap("No map for these inputs");
    }
    computation_.Request(*report_, *plan_);
    sinceRequest_.start();
    progressTimer_.start();
}

void PowerMapWindow::ShowProgress() {
    const auto progress = computation_.Progress();
    QProgressBar* bar = controls_.progress;
    if (!progress || !plan_) {
        progressTimer_.stop();
        bar->hide();
        return;
    }
    if (sinceRequest_.elapsed() < kQuietMilliseconds) return;
    const std::size_t total = plan_->across.values.size() * plan_->second.values.size();
    bar->setValue(total ? static_cast<int>(100 * progress->done / total) : 0);
    bar->show();
}

void PowerMapWindow::ShowMap(Result<PowerMap> result) {
    progressTimer_.stop();
    controls_.progress->hide();
    if (!result) {
        const Refusal& refusal = result.error();
        controls_.problem->setText(
            refusal.input == Input::GridPoints
                ? QString("A map holds at most %1 points.").arg(kLargestGrid)
                : RefusalMessage(refusal, MapBase(*report_, plan_->kind), WrittenSeparator(this)));
        controls_.problem->show();
        return ShowNoMap("No map for these inputs");
    }
    const char separator = WrittenSeparator(this);
    map_ = std::make_shared<const PowerMap>(std::move(*result));
    model_->SetMap(map_, separator);
    controls_.picture->Show(
        {[map = map_, separator](Canvas& canvas) { DrawPowerMap(canvas, *map, separator); },
         {},
         Name()});
}

void PowerMapWindow::ShowNoMap(const QString& words) {
    progressTimer_.stop();
    controls_.progress->hide();
    map_.reset();
    model_->SetMap(nullptr, '.');
    // The title names the inputs chosen, even where their values are refused.
    MapPlan plan{ChosenKind(), {}, {}};
    if (controls_.acrossBox->count() > 0) plan.across.input = ChosenAcross();
    if (controls_.secondBox->count() > 0) plan.second.input = ChosenSecond();
    controls_.picture->Show({[plan, text = words.toStdString()](Canvas& canvas) {
                                 DrawEmptyPowerMap(canvas, plan, text);
                             },
                             {},
                             Name()});
}

QString PowerMapWindow::Name() const {
    const int kind = std::max(0, controls_.kindBox->currentIndex());
    const QString design =
        report_ ? QString(DesignCommandName(report_->inputs.design.design)) : QString("power");
    return QString("power-map-%1-%2").arg(kKindNames[kind], design);
}

QString PowerMapWindow::Problem() const {
    for (const QLabel* why : {controls_.acrossWhy, controls_.secondWhy, controls_.problem})
        if (!why->text().isEmpty()) return why->text();
    return {};
}

QString PowerMapWindow::DataText(TableFormat format) const {
    if (!map_) return {};
    return QString::fromStdString(PowerGridTable(map_->grid, format, WrittenSeparator(this)));
}

void PowerMapWindow::CopyData() const {
    if (map_) QGuiApplication::clipboard()->setText(DataText(TableFormat::Csv));
}

void PowerMapWindow::SaveData() {
    if (!map_) return;
    const std::shared_ptr<const PowerMap> map = map_;
    const char separator = WrittenSeparator(this);
    SaveFileAs(this, {.title = "Save data as",
                      .failure = "The data were not saved",
                      .suggestedName = Name(),
                      .types = {{"CSV", "csv"}, {"Tab-separated text", "tsv"}},
                      .content = [map, separator](const FileType& type) {
                          const TableFormat format =
                              type.suffix == "tsv" ? TableFormat::Tsv : TableFormat::Csv;
                          return std::optional<QByteArray>(QByteArray::fromStdString(
                              PowerGridTable(map->grid, format, separator)));
                      }});
}

void PowerMapWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LocaleChange || !report_) return;
    // The fields and the map write the new separator from here on.
    FillLists(true);
    RunGuarded([this] { Update(); });
}

} // namespace quotara
