#include "power_window.h"

#include "analysis_file.h"
#include "decimal_input.h"
#include "error_boundary.h"
#include "message_sink.h"
#include "numbers.h"
#include "open_file.h"
#include "power_citation.h"
#include "power_fields.h"
#include "power_graphs.h"
#include "power_map_window.h"
#include "power_picture_data.h"
#include "power_refusals.h"
#include "save_file.h"
#include "settings.h"
#include "window_style.h"

#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace quotara {
namespace {

// Each number field: what it holds, its label and tooltip, its decimals and step, and the setting
// that keeps it (whose bounds are the field's).
struct FieldDeclaration {
    NumberField* PowerControls::*box;
    Input input;
    const char* label;
    const char* tooltip;
    int decimals;
    double step;
    const RealSetting* real;
    const WholeSetting* whole;
};

const FieldDeclaration kFields[] = {
    {&PowerControls::alphaBox, Input::Alpha, "Alp&ha:",
     "The significance level: the chance of a significant result when there is no effect "
     "(type I error).",
     kProbabilityDecimals, 0.01, &settings::kPowerAlpha, nullptr},
    {&PowerControls::powerBox, Input::Power,
     "&Power:", "The chance of a significant result when the effect is as large as given: 1 − β.",
     kProbabilityDecimals, 0.01, &settings::kPowerPower, nullptr},
    {&PowerControls::nBox, Input::TotalN, "Total sample size &N:",
     "All subjects of all groups together.", 0, 1, nullptr, &settings::kPowerN},
    {&PowerControls::fBox, Input::EffectF, "Effect size &f:",
     "Cohen's f: the spread of the effects in units of the common standard deviation "
     "(0.10 small, 0.25 medium, 0.40 large).",
     kEffectDecimals, 0.05, &settings::kPowerF, nullptr},
    {&PowerControls::f2Box, Input::EffectF2,
     "Effect size f²:", "Cohen's f squared (0.02 small, 0.15 medium, 0.35 large).", kEffectDecimals,
     0.01, &settings::kPowerF2, nullptr},
    {&PowerControls::r2Box, Input::EffectR2,
     "R²:", "The variance the predictors explain in the population; f² = R² / (1 − R²).",
     kEffectDecimals, 0.01, &settings::kPowerR2, nullptr},
    {&PowerControls::r2ChangeBox, Input::EffectR2Change, "R² increase ΔR²:",
     "The variance the tested predictors add; f² = ΔR² / (1 − R² of the full model).",
     kEffectDecimals, 0.01, &settings::kPowerR2Change, nullptr},
    {&PowerControls::r2FullBox, Input::EffectR2Full,
     "R² of the full model:", "The variance all predictors together explain.", kEffectDecimals,
     0.01, &settings::kPowerR2Full, nullptr},
    {&PowerControls::ratioBox, Input::Ratio, "&Beta / alpha:",
     "How many times alpha beta may be: 1 weighs both errors alike, 4 is Cohen's 0.20 to 0.05.",
     kEffectDecimals, 0.5, &settings::kPowerRatio, nullptr},
    {&PowerControls::groupsBox, Input::Groups,
     "&Groups:", "The number of groups; for a special effect, the number of cells of the design.",
     0, 1, nullptr, &settings::kPowerGroups},
    {&PowerControls::df1Box, Input::EffectDf, "N&umerator df:",
     "The tested effect's numerator degrees of freedom: its levels − 1, or their product for an "
     "interaction.",
     0, 1, nullptr, &settings::kPowerEffectDf},
    {&PowerControls::predictorsBox, Input::Predictors,
     "P&redictors:", "All predictors of the model.", 0, 1, nullptr, &settings::kPowerPredictors},
    {&PowerControls::testedBox, Input::Tested, "&Tested predictors:",
     "The predictors whose increase of R² is tested.", 0, 1, nullptr, &settings::kPowerTested},
    {&PowerControls::measurementsBox, Input::Measurements, "&Measurements:",
     "How often each subject is measured.", 0, 1, nullptr, &settings::kPowerMeasurements},
    {&PowerControls::rhoBox, Input::Rho, "C&orrelation ρ:",
     "The correlation among the repeated measurements.", 3, 0.05, &settings::kPowerRho, nullptr},
    {&PowerControls::epsilonBox, Input::Epsilon, "&Epsilon ε:",
     "The nonsphericity correction: 1 under sphericity, down to 1/(measurements − 1).", 3, 0.05,
     &settings::kPowerEpsilon, nullptr},
    {&PowerControls::sdBox, Input::Sd,
     "Standard deviation σ:", "The standard deviation within each group, common to all groups.", 6,
     0.5, &settings::kPowerSd, nullptr},
    {&PowerControls::covariatesBox, Input::Covariates, "Covariates:",
     "The covariates the analysis adjusts for; each takes one error degree of freedom.", 0, 1,
     nullptr, &settings::kPowerCovariates},
    {&PowerControls::variablesBox, Input::Variables,
     "Response variables:", "The number of dependent variables compared at once.", 0, 1, nullptr,
     &settings::kPowerVariables},
    {&PowerControls::deltaBox, Input::EffectDelta, "Mahalanobis distance Δ:",
     "The distance between the mean vectors (or the mean vector and the constants) in units of "
     "the common covariance.",
     kEffectDecimals, 0.05, &settings::kPowerDelta, nullptr},
    {&PowerControls::varianceRatioBox, Input::VarianceRatio, "Variance ratio σ₁² / σ₂²:",
     "The ratio of the two groups' variances under the alternative; 1 is no difference.",
     kEffectDecimals, 0.1, &settings::kPowerVarianceRatio, nullptr},
};

// Each list field: its role, the input it gives, its label and tooltip, and its kept text.
struct ListDeclaration {
    QLineEdit* PowerControls::*box;
    ListRole role;
    Input input;
    const char* label;
    const char* tooltip;
    const TextSetting* setting;
};

// In the order the window reads them: the sizes count the means' groups and the levels' cells.
const ListDeclaration kLists[] = {
    {&PowerControls::groupMeansEdit, ListRole::GroupMeans, Input::Means,
     "Group means:", "The means the groups are expected to have, apart by spaces or semicolons.",
     &settings::kPowerMeans},
    {&PowerControls::levelsEdit, ListRole::Levels, Input::Levels,
     "Levels:", "The factors' numbers of levels, like 2x3 for A with 2 and B with 3, or 2x2x3.",
     &settings::kPowerLevels},
    {&PowerControls::cellMeansEdit, ListRole::CellMeans, Input::Means, "Cell means:",
     "A mean per cell, apart by spaces or semicolons, the last factor varying fastest: for 2x3, "
     "A1B1 A1B2 A1B3 A2B1 A2B2 A2B3.",
     &settings::kPowerCellMeans},
    {&PowerControls::sizesEdit, ListRole::GroupSizes, Input::Allocation,
     "Group sizes:", "One size for every group, or one size each; their sum is the total N.",
     &settings::kPowerSizes},
    {&PowerControls::ratiosEdit, ListRole::GroupRatios, Input::Allocation, "Allocation ratios:",
     "How N is shared among the groups, such as 1 2 1; empty for equal groups. N is the smallest "
     "with whole groups in these ratios.",
     &settings::kPowerRatios},
    {&PowerControls::cellSizesEdit, ListRole::CellSizes, Input::Allocation, "Cell sizes:",
     "One size for every cell, or one size each in the cell means' order; their sum is the total "
     "N.",
     &settings::kPowerCellSizes},
    {&PowerControls::cellRatiosEdit, ListRole::CellRatios, Input::Allocation, "Allocation ratios:",
     "How N is shared among the cells, in the cell means' order; empty for equal cells. N is the "
     "smallest with whole cells in these ratios.",
     &settings::kPowerCellRatios},
    {&PowerControls::contrastEdit, ListRole::Contrast, Input::Contrast,
     "Contrast weights:", "A weight per cell, adding up to 0, apart by spaces or semicolons.",
     &settings::kPowerContrast},
};

// A factorial design's levels as typed: 2x3, 2 x 2 x 3, 2*3 or 2×3.
Result<std::vector<double>> ReadLevels(const QString& text) {
    QString spaced = text;
    for (const QChar mark : {QChar('x'), QChar('X'), QChar('*'), QChar(0x00D7)})
        spaced.replace(mark, ' ');
    const auto levels = ReadDecimalList(spaced, Input::Levels);
    if (!levels || levels->empty()) return Refuse({Input::Levels, Rule::Malformed});
    return levels;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

PowerWindow::PowerWindow(QWidget* parent) : QWidget(parent, Qt::Window), pictures_(this) {
    setWindowTitle("Power and sample size");
    setAccessibleName("Power and sample size");
    CreateControls();
    LayOut();
    OrderTabs();
    LoadInputs();
    Connect();
    // Whatever was kept, the window opens: a refusal is shown beside its field like any other.
    try {
        Update();
    } catch (...) {
        report_.reset();
        controls_.problem->setText("No result for these inputs.");
    }
}

void PowerWindow::CreateControls() {
    PowerControls& c = controls_;
    c.designBox = new QComboBox(this);
    for (const auto& [design, name] : kPowerDesignEntries)
        c.designBox->addItem(name);
    c.designBox->setAccessibleName("Design");
    c.designBox->setToolTip("The test planned: its degrees of freedom and noncentrality follow "
                            "G*Power's conventions.");
    c.analysisBox = new QComboBox(this);
    for (const auto& [name, tip] : kPowerAnalysisEntries) {
        c.analysisBox->addItem(name);
        c.analysisBox->setItemData(c.analysisBox->count() - 1, tip, Qt::ToolTipRole);
    }
    c.analysisBox->setAccessibleName("Analysis");
    c.analysisBox->setToolTip("What to solve for; the other values are given.");
    c.effectKindBox = new QComboBox(this);
    c.effectKindBox->addItems({"f", "f²", "R²"});
    c.effectKindBox->setAccessibleName("Effect size given as");
    c.effectKindBox->setToolTip("Give the effect size as Cohen's f, as f², or as the R² (an "
                                "increase: ΔR² with the full model's R²) it follows from.");
    for (const FieldDeclaration& field : kFields) {
        const double low = field.real ? field.real->low : static_cast<double>(field.whole->low);
        const double high = field.real ? field.real->high : static_cast<double>(field.whole->high);
        auto* box = new NumberField(this, low, high, field.decimals);
        box->setSingleStep(field.step);
        box->setToolTip(field.tooltip);
        auto* label = new QLabel(field.label, this);
        label->setBuddy(box);
        label->setToolTip(field.tooltip);
        box->setAccessibleName(FieldName(field.input, Design::Anova));
        auto* why = new QLabel(this);
        why->setWordWrap(true);
        why->setAccessibleName(box->accessibleName() + ": why there is no result");
        auto* row = new QWidget(this);
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(1);
        rowLayout->addWidget(box);
        if (field.input == Input::EffectF || field.input == Input::EffectF2) {
            // The effect size's field with its "Determine…" button and its source's line.
            auto* button = new QPushButton("Determ&ine…", this);
            button->setToolTip("Cohen's f from group means, a partial η², an R², an R² increase, "
                               "Cohen's d or an observed F.");
            auto* note = new QLabel(this);
            note->setWordWrap(true);
            note->setAccessibleName(box->accessibleName() + ": where it came from");
            note->hide();
            auto* line = new QHBoxLayout;
            line->addWidget(box, 1);
            line->addWidget(button);
            rowLayout->removeWidget(box);
            rowLayout->addLayout(line);
            rowLayout->addWidget(note);
            const bool squared = field.input == Input::EffectF2;
            (squared ? c.determineF2 : c.determineF) = button;
            (squared ? c.effectSourceF2 : c.effectSourceF) = note;
        }
        rowLayout->addWidget(why);
        why->hide();
        c.*field.box = box;
        fields_.push_back({field.input, label, box, why, row});
    }
    CreateListFields();
    c.cellEffectBox = new QComboBox(this);
    for (const auto& [effect, name] : kCellEffectEntries)
        c.cellEffectBox->addItem(name);
    c.cellEffectBox->setAccessibleName("Tested effect");
    c.cellEffectBox->setToolTip("The main effect or interaction tested, type III for unequal "
                                "cells, or a planned contrast over the cells.");
    cellEffectLabel_ = new QLabel("Tested effect:", this);
    cellEffectLabel_->setBuddy(c.cellEffectBox);
    c.oneSidedBox = new QCheckBox("One-sided: only the tail the ratio points to", this);
    c.oneSidedBox->setToolTip("Test only for a ratio on the side the alternative gives (above 1 "
                              "or below 1); otherwise both tails at alpha / 2 each.");
    oneSidedLabel_ = new QLabel("Tails:", this);
    oneSidedLabel_->setBuddy(c.oneSidedBox);
    c.problem = new QLabel(this);
    c.problem->setWordWrap(true);
    c.problem->setAccessibleName("Why there is no result");
    c.results = new QPlainTextEdit(this);
    c.results->setReadOnly(true);
    c.results->setTabChangesFocus(true);
    c.results->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c.results->setAccessibleName("Results");
    c.copyButton = new QPushButton("&Copy results", this);
    c.copyButton->setToolTip("Every input and result as text, for a methods section.");
    c.methodsButton = new QPushButton("Copy as methods te&xt", this);
    c.methodsButton->setToolTip("The analysis as one paragraph for a methods section, with the "
                                "program's name and version.");
    c.command = new QLineEdit(this);
    c.command->setReadOnly(true);
    c.command->setAccessibleName("The command that prints the same result");
    c.command->setToolTip("quotara-cli prints the same result for this line.");
    c.commandButton = new QPushButton("Cop&y command", this);
    c.commandButton->setToolTip("The quotara-cli line that prints the same result.");
    c.saveButton = new QPushButton("&Save analysis…", this);
    c.saveButton->setToolTip("Every input and result as a file that quotara-cli power --from "
                             "runs again.");
    c.openButton = new QPushButton("Open ana&lysis…", this);
    c.openButton->setToolTip("An analysis saved before, back in this window (Ctrl+O).");
    c.openButton->setShortcut(QKeySequence::Open);
    c.distributions = new PictureBox(this, PictureBox::Sizing::FillsBox);
    c.distributions->setAccessibleName("Central and noncentral F densities");
    c.curve = new PictureBox(this, PictureBox::Sizing::FillsBox);
    c.curve->setAccessibleName("Power against total sample size");
    // Small enough for a window at 200 % on a small screen; the pictures lay themselves out on
    // any size, and the long design and analysis names are cut in the closed lists.
    for (PictureBox* box : {c.distributions, c.curve})
        box->setMinimumSize(320, 200);
    for (QComboBox* box : {c.designBox, c.analysisBox}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
    }
}

void PowerWindow::CreateListFields() {
    for (const ListDeclaration& list : kLists) {
        auto* box = new QLineEdit(this);
        box->setToolTip(list.tooltip);
        auto* label = new QLabel(list.label, this);
        label->setBuddy(box);
        label->setToolTip(list.tooltip);
        box->setAccessibleName(QString(list.label).chopped(1));
        auto* why = new QLabel(this);
        why->setWordWrap(true);
        why->setAccessibleName(box->accessibleName() + ": why there is no result");
        why->hide();
        auto* row = new QWidget(this);
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(1);
        rowLayout->addWidget(box);
        rowLayout->addWidget(why);
        controls_.*list.box = box;
        lists_.push_back({list.role, list.input, label, box, why, row});
    }
}

void PowerWindow::LayOut() {
    const PowerControls& c = controls_;
    form_ = new QFormLayout;
    form_->addRow("&Design:", c.designBox);
    form_->addRow("&Analysis:", c.analysisBox);
    effectKindLabel_ = new QLabel("Effect size gi&ven as:", this);
    effectKindLabel_->setBuddy(c.effectKindBox);
    auto* left = new QVBoxLayout;
    left->addLayout(form_);
    left->addWidget(c.problem);
    left->addWidget(c.results, 1);
    controls_.mapButton = new QPushButton("Map…", this);
    controls_.mapButton->setToolTip("Power against N, the effect size or alpha, the smallest "
                                    "detectable effect, or a contour map of power (Ctrl+M).");
    // A shortcut, as every letter of the name leads to a field already.
    controls_.mapButton->setShortcut(QKeySequence("Ctrl+M"));
    connect(controls_.mapButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { OpenMap(); }); });
    // The command on a line of its own, so that it stays readable beside the buttons.
    auto* command = new QHBoxLayout;
    command->addWidget(c.command, 1);
    command->addWidget(c.commandButton);
    left->addLayout(command);
    // Two by two, so that the column stays narrow enough for a small screen at 200 %.
    auto* buttons = new QGridLayout;
    buttons->setColumnStretch(0, 1);
    buttons->addWidget(c.mapButton, 0, 1);
    buttons->addWidget(c.methodsButton, 0, 2);
    buttons->addWidget(c.copyButton, 0, 3);
    buttons->addWidget(c.openButton, 1, 2);
    buttons->addWidget(c.saveButton, 1, 3);
    left->addLayout(buttons);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(c.distributions, 1);
    pictures->addWidget(c.curve, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(pictures, 3);
    // Room for both pictures at 100 %.
    ResizeWithinScreen(this, {1000, 700});
}

void PowerWindow::Connect() {
    const PowerControls& c = controls_;
    const auto update = [this] {
        if (!loading_) RunGuarded([this] { Update(); });
    };
    for (QComboBox* box : {c.designBox, c.analysisBox, c.effectKindBox, c.cellEffectBox})
        connect(box, &QComboBox::currentIndexChanged, this, update);
    for (const PowerListField& list : lists_)
        connect(list.box, &QLineEdit::textChanged, this, update);
    connect(c.oneSidedBox, &QCheckBox::toggled, this, update);
    // Typing reaches the window through the editor, a value the program sets through the box
    // (which writes its editor silently); Update passes over what it has shown already.
    for (const PowerField& field : fields_) {
        connect(field.box->Editor(), &QLineEdit::textChanged, this, update);
        connect(field.box, &QDoubleSpinBox::valueChanged, this, update);
    }
    for (const auto& [button, box, note, squared] :
         {std::tuple{c.determineF, c.fBox, c.effectSourceF, false},
          std::tuple{c.determineF2, c.f2Box, c.effectSourceF2, true}}) {
        connect(button, &QPushButton::clicked, this,
                [this, box = box, note = note, squared = squared] {
                    RunGuarded([&] { DetermineEffect(box, note, squared); });
                });
        // A value typed over one found is no longer what the note says.
        connect(box->Editor(), &QLineEdit::textEdited, note, &QWidget::hide);
    }
    connect(c.copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(ResultsText()); });
    connect(c.methodsButton, &QPushButton::clicked, this, [this] {
        if (report_)
            QGuiApplication::clipboard()->setText(
                MethodsParagraph(*report_, WrittenSeparator(this)));
    });
    connect(c.commandButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(controls_.command->text()); });
    connect(c.saveButton, &QPushButton::clicked, this, [this] { SaveAnalysis(); });
    connect(c.openButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { OpenAnalysis(); }); });
    for (PictureBox* box : {c.distributions, c.curve}) {
        // Tab reaches the pictures, and the menu key (or Shift+F10) opens their menu.
        box->setFocusPolicy(Qt::StrongFocus);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            QMenu* menu = pictures_.CreateMenu(box, box->Current());
            menu->addAction("Print picture…", [this, box] { pictures_.Print(box->Current()); });
            // The numbers the picture is drawn from.
            const PowerPicture picture =
                box == controls_.distributions ? PowerPicture::Densities : PowerPicture::Curve;
            menu->addSeparator();
            QAction* copy = menu->addAction("Copy data", [this, picture] {
                QGuiApplication::clipboard()->setText(PictureData(picture, TableFormat::Csv));
            });
            QAction* save = menu->addAction("Save data as…", [this, picture] {
                RunGuarded([&] { SavePictureData(picture); });
            });
            copy->setEnabled(report_.has_value());
            save->setEnabled(report_.has_value());
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(box->mapToGlobal(at));
        });
    }
}

void PowerWindow::SaveAnalysis() {
    if (!report_) return;
    const PowerReport report = *report_;
    SaveFileAs(this, {.title = "Save analysis as",
                      .failure = "The analysis was not saved",
                      .suggestedName = AnalysisFileName(report),
                      .types = {{"Quotara analysis (JSON)", "json"}},
                      .content = [report](const FileType&) -> std::optional<QByteArray> {
                          return AnalysisFileBytes(report);
                      }});
}

std::optional<OpenedAnalysis> AskForAnalysis(QWidget* parent) {
    const auto path =
        ChooseFileToOpen(parent, "Open analysis", {{"Quotara analysis (JSON)", "json"}});
    if (!path) return std::nullopt;
    const QString name = QFileInfo(*path).fileName();
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages().ShowError(QString("The analysis was not opened: %1 cannot be read: %2.")
                                 .arg(name, file.errorString()),
                             kProgramTitle);
        return std::nullopt;
    }
    // One byte past the bound is enough for the reader to refuse a larger file unread.
    auto inputs = AnalysisOfFile(file.read(static_cast<qint64>(kAnalysisFileBytes) + 1));
    if (!inputs) {
        Messages().ShowError(
            QString("The analysis was not opened: %1 is not an analysis Quotara can open: %2.")
                .arg(name, inputs.error()),
            kProgramTitle);
        return std::nullopt;
    }
    return OpenedAnalysis{name, *inputs};
}

void PowerWindow::OpenAnalysis() {
    if (const auto opened = AskForAnalysis(this)) Show(*opened);
}

void PowerWindow::Show(const OpenedAnalysis& opened) {
    if (const auto problem = Restore(opened.inputs))
        Messages().ShowError(
            QString("The analysis was not opened: %1 %2.").arg(opened.name, *problem),
            kProgramTitle);
}

std::optional<QString> PowerWindow::Restore(const PowerInputs& in) {
    const DesignParameters& d = in.design;
    const auto design =
        std::find_if(std::begin(kPowerDesignEntries), std::end(kPowerDesignEntries),
                     [&](const PowerDesignEntry& e) { return e.design == d.design; });
    int effectChoice = 0;
    EffectInput effect = in.effect;
    if (IsRegression(d.design)) {
        effectChoice = effect.kind == EffectKind::F2 ? 1 : effect.kind == EffectKind::F ? 0 : 2;
    } else if (effect.kind == EffectKind::F2) {
        // The other designs take f; f² as a file gives it is its square.
        effect = {EffectKind::F, std::sqrt(effect.value), 0};
    }
    const EffectKind kind = EffectKindOf(d.design, effectChoice);
    if (in.analysis != Analysis::Sensitivity && !UsesMeans(d.design) && effect.kind != kind)
        return "gives its effect size in a form this design's fields do not take";
    const auto valueOf = [&](Input input) -> double {
        switch (input) {
        case Input::Alpha:
            return in.alpha;
        case Input::Power:
            return in.power;
        case Input::TotalN:
            return in.n;
        case Input::EffectR2Full:
            return effect.r2Full;
        case Input::Ratio:
            return in.ratio;
        case Input::Groups:
            return d.groups;
        case Input::EffectDf:
            return d.numeratorDf;
        case Input::Predictors:
            return d.predictors;
        case Input::Tested:
            return d.tested;
        case Input::Measurements:
            return d.measurements;
        case Input::Rho:
            return d.rho;
        case Input::Epsilon:
            return d.epsilon;
        case Input::Sd:
            return d.sd;
        case Input::Covariates:
            return d.covariates;
        case Input::Variables:
            return d.variables;
        default:
            return effect.value;
        }
    };
    // Inputs the window would only refuse are no analysis to show.
    if (const auto report = MakePowerReport(in, ReportSamples::None); !report)
        return "has no result: " +
               RefusalMessage(report.error(), in, WrittenSeparator(this)).chopped(1);
    // Every value first: a field that would round one refuses the whole file.
    std::vector<std::pair<NumberField*, double>> numbers;
    for (const PowerField& field : fields_) {
        if (!UsesInput(field.input, d.design, in.analysis, kind)) continue;
        const double value = valueOf(field.input);
        const auto shown = ReadDecimal(field.box->Text(value));
        if (!shown || *shown != value)
            return QString("has %1 %2, which the window's field cannot hold exactly; quotara-cli "
                           "power --from reruns it")
                .arg(FieldName(field.input, d.design).toLower(),
                     QString::fromStdString(Shortest(value)));
        numbers.emplace_back(field.box, value);
    }
    const char separator = WrittenSeparator(this);
    const auto written = [separator](const std::vector<double>& values, const char* between) {
        QStringList items;
        for (const double v : values)
            items << QString::fromStdString(Shortest(v)).replace('.', QChar(separator));
        return items.join(between);
    };
    loading_ = true;
    controls_.designBox->setCurrentIndex(
        static_cast<int>(design - std::begin(kPowerDesignEntries)));
    controls_.analysisBox->setCurrentIndex(static_cast<int>(in.analysis));
    if (IsRegression(d.design)) controls_.effectKindBox->setCurrentIndex(effectChoice);
    for (const auto& [box, value] : numbers)
        box->setValue(value);
    if (d.design == Design::Means) controls_.groupMeansEdit->setText(written(d.means, " "));
    if (d.design == Design::Cells) {
        controls_.cellMeansEdit->setText(written(d.means, " "));
        controls_.levelsEdit->setText(written(d.levels, "x"));
        controls_.cellEffectBox->setCurrentIndex(static_cast<int>(d.effect));
        if (d.effect == CellEffect::Contrast)
            controls_.contrastEdit->setText(written(d.contrast, " "));
    }
    if (UsesMeans(d.design)) {
        const bool cells = d.design == Design::Cells;
        QLineEdit* sizes = cells ? controls_.cellSizesEdit : controls_.sizesEdit;
        QLineEdit* ratios = cells ? controls_.cellRatiosEdit : controls_.ratiosEdit;
        (in.analysis == Analysis::APriori ? ratios : sizes)->setText(written(d.allocation, " "));
    }
    if (d.design == Design::Variances) controls_.oneSidedBox->setChecked(d.oneSided);
    loading_ = false;
    shown_.clear();
    Update();
    return std::nullopt;
}

void PowerWindow::DetermineEffect(NumberField* box, QLabel* note, bool squared) {
    if (effectDialog_) return effectDialog_->raise();
    auto* dialog = new EffectSourceDialog(this);
    effectDialog_ = dialog;
    const Design design = ChosenDesign();
    if (IsRepeated(design)) {
        // The design as its fields last held acceptable values.
        EffectSourceDialog::RepeatedDesign repeated;
        DesignParameters& d = repeated.design;
        d.design = design;
        d.groups = design == Design::Within ? 1 : controls_.groupsBox->value();
        d.measurements = controls_.measurementsBox->value();
        d.rho = controls_.rhoBox->value();
        d.epsilon = design == Design::Between ? 1 : controls_.epsilonBox->value();
        repeated.alpha = controls_.alphaBox->value();
        repeated.power = controls_.powerBox->value();
        dialog->SetRepeatedDesign(repeated);
    }
    if (effectTyped_) dialog->Restore(*effectTyped_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Deletion waits for the event loop; the window forgets the dialog once it is answered, and
    // keeps what was typed in it for the next time.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        effectTyped_ = dialog->TypedNow();
        effectDialog_ = nullptr;
    });
    connect(dialog, &QDialog::accepted, this, [dialog, box, note, squared] {
        const auto& found = dialog->Conversion();
        if (!found) return;
        box->setValue(squared ? found->f2 : found->f);
        note->setText(QString("%1 from %2.").arg(squared ? "f²" : "f", dialog->SourceText()));
        note->show();
    });
    // Window-modal and not blocking: the window's event loop goes on.
    dialog->open();
}

Design PowerWindow::ChosenDesign() const {
    return kPowerDesignEntries[std::max(0, controls_.designBox->currentIndex())].design;
}

Analysis PowerWindow::ChosenAnalysis() const {
    return static_cast<Analysis>(std::max(0, controls_.analysisBox->currentIndex()));
}

EffectKind PowerWindow::ChosenEffectKind() const {
    return EffectKindOf(ChosenDesign(), controls_.effectKindBox->currentIndex());
}

CellEffect PowerWindow::ChosenCellEffect() const {
    return kCellEffectEntries[std::max(0, controls_.cellEffectBox->currentIndex())].first;
}

void PowerWindow::ShowInputsOf(Design design, Analysis analysis, EffectKind effect) {
    // Each row with its place in the form, the design's lists among the numbers.
    std::vector<std::tuple<int, QLabel*, QWidget*>> placed;
    if (IsRegression(design) && analysis != Analysis::Sensitivity)
        placed.emplace_back(-1, effectKindLabel_, controls_.effectKindBox);
    controls_.effectKindBox->setItemText(2, design == Design::Increase ? "ΔR² with R² full" : "R²");
    // What a sensitivity analysis finds: the variance test's ratio, every other design's f.
    controls_.analysisBox->setItemText(static_cast<int>(Analysis::Sensitivity),
                                       design == Design::Variances
                                           ? "Sensitivity: the variance ratio"
                                           : kPowerAnalysisEntries[2].name);
    for (const PowerField& field : fields_) {
        if (UsesInput(field.input, design, analysis, effect))
            placed.emplace_back(FormPosition(field.input), field.label, field.row);
        field.why->clear();
        field.why->hide();
    }
    for (const PowerListField& list : lists_) {
        if (UsesList(list.role, design, analysis, ChosenCellEffect()))
            placed.emplace_back(FormPosition(list.input), list.label, list.row);
        list.why->clear();
        list.why->hide();
    }
    if (UsesCellEffect(design))
        placed.emplace_back(FormPosition(Input::CellEffect), cellEffectLabel_,
                            controls_.cellEffectBox);
    // Under the variance ratio, and in a sensitivity analysis, where the ratio is found.
    if (design == Design::Variances)
        placed.emplace_back(FormPosition(Input::VarianceRatio), oneSidedLabel_,
                            controls_.oneSidedBox);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    std::vector<std::pair<QLabel*, QWidget*>> rows;
    for (const auto& [position, label, row] : placed)
        rows.emplace_back(label, row);
    ShowRows(rows);
    controls_.groupsBox->setAccessibleName(FieldName(Input::Groups, design));
    FieldFor(Input::Groups)->label->setText(design == Design::Special ? "Cells &g:" : "&Groups:");
    const bool cells = design == Design::Cells;
    FieldFor(Input::Sd)->label->setText(cells ? "Standard deviation σ in a cell:"
                                              : "Standard deviation σ:");
}

// The rows not in use are taken out of the form, not hidden in it: Qt 6.4's QFormLayout then
// reckons its height for a width without a row or two, and squeezes the last shown row to nothing
// once a wrapped reason appears beside a field.
void PowerWindow::ShowRows(const std::vector<std::pair<QLabel*, QWidget*>>& rows) {
    std::vector<QWidget*> wanted;
    for (const auto& [label, field] : rows)
        wanted.push_back(field);
    if (wanted == rowsInForm_) return;
    for (QWidget* field : rowsInForm_) {
        const QFormLayout::TakeRowResult taken = form_->takeRow(field);
        delete taken.labelItem;
        delete taken.fieldItem;
    }
    effectKindLabel_->hide();
    controls_.effectKindBox->hide();
    cellEffectLabel_->hide();
    controls_.cellEffectBox->hide();
    oneSidedLabel_->hide();
    controls_.oneSidedBox->hide();
    for (const PowerField& field : fields_) {
        field.label->hide();
        field.row->hide();
    }
    for (const PowerListField& list : lists_) {
        list.label->hide();
        list.row->hide();
    }
    for (const auto& [label, field] : rows) {
        form_->addRow(label, field);
        label->show();
        field->show();
    }
    rowsInForm_ = std::move(wanted);
    OrderTabs();
}

namespace {

// The controls Tab reaches within a widget, in the order they were made: a compound control (a
// spin box, a list) counts once, not its parts.
void AddTabStops(QWidget* widget, std::vector<QWidget*>& stops) {
    if (widget->focusPolicy() & Qt::TabFocus) {
        stops.push_back(widget);
        return;
    }
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) AddTabStops(w, stops);
}

} // namespace

// Tab goes as the eye does: the form's rows top to bottom as the design has them, the results
// and the command under them, the buttons by line, then the two pictures.
void PowerWindow::OrderTabs() {
    const PowerControls& c = controls_;
    std::vector<QWidget*> stops;
    for (QWidget* w : {static_cast<QWidget*>(c.designBox), static_cast<QWidget*>(c.analysisBox)})
        AddTabStops(w, stops);
    for (int row = 0; row < form_->rowCount(); ++row)
        if (QLayoutItem* field = form_->itemAt(row, QFormLayout::FieldRole))
            if (QWidget* w = field->widget(); w && w != c.designBox && w != c.analysisBox)
                AddTabStops(w, stops);
    for (QWidget* w : std::initializer_list<QWidget*>{
             c.results, c.command, c.commandButton, c.mapButton, c.methodsButton, c.copyButton,
             c.openButton, c.saveButton, c.distributions, c.curve})
        if (w) AddTabStops(w, stops);
    for (std::size_t k = 1; k < stops.size(); ++k)
        setTabOrder(stops[k - 1], stops[k]);
}

const PowerListField* PowerWindow::ListFor(Input input) const {
    for (const PowerListField& list : lists_)
        if (list.input == input && !list.row->isHidden()) return &list;
    return nullptr;
}

const PowerField* PowerWindow::FieldFor(Input input) const {
    for (const PowerField& field : fields_)
        if (field.input == input) return &field;
    return nullptr;
}

Result<PowerInputs> PowerWindow::ReadInputs() const {
    PowerInputs in;
    in.analysis = ChosenAnalysis();
    in.design.design = ChosenDesign();
    const EffectKind effect = ChosenEffectKind();
    in.effect.kind = effect;
    for (const PowerField& field : fields_) {
        if (!UsesInput(field.input, in.design.design, in.analysis, effect)) continue;
        const auto number = field.box->Number();
        if (!number) return quotara::Refuse({field.input, Rule::NotANumber});
        if (!(*number >= field.box->minimum() && *number <= field.box->maximum()))
            return quotara::Refuse(
                {field.input, Rule::Range, field.box->minimum(), field.box->maximum()});
        const double v = *number;
        DesignParameters& d = in.design;
        switch (field.input) {
        case Input::Alpha:
            in.alpha = v;
            break;
        case Input::Power:
            in.power = v;
            break;
        case Input::TotalN:
            in.n = v;
            break;
        case Input::EffectF:
        case Input::EffectF2:
        case Input::EffectR2:
        case Input::EffectR2Change:
        case Input::EffectDelta:
        case Input::VarianceRatio:
            in.effect.value = v;
            break;
        case Input::Sd:
            d.sd = v;
            break;
        case Input::Covariates:
            d.covariates = v;
            break;
        case Input::Variables:
            d.variables = v;
            break;
        case Input::EffectR2Full:
            in.effect.r2Full = v;
            break;
        case Input::Ratio:
            in.ratio = v;
            break;
        case Input::Groups:
            d.groups = v;
            break;
        case Input::EffectDf:
            d.numeratorDf = v;
            break;
        case Input::Predictors:
            d.predictors = v;
            break;
        case Input::Tested:
            d.tested = v;
            break;
        case Input::Measurements:
            d.measurements = v;
            break;
        case Input::Rho:
            d.rho = v;
            break;
        case Input::Epsilon:
            d.epsilon = v;
            break;
        default:
            break;
        }
    }
    // A within design without a groups field would have none; one group is its default.
    if (!UsesInput(Input::Groups, in.design.design, in.analysis, effect)) in.design.groups = 1;
    in.design.effect = ChosenCellEffect();
    in.design.oneSided =
        in.design.design == Design::Variances && controls_.oneSidedBox->isChecked();
    return ReadLists(in).map([&] { return in; });
}

Result<void> PowerWindow::ReadLists(PowerInputs& in) const {
    DesignParameters& d = in.design;
    for (const PowerListField& list : lists_) {
        if (!UsesList(list.role, d.design, in.analysis, d.effect)) continue;
        const auto values = list.role == ListRole::Levels
                                ? ReadLevels(list.box->text())
                                : ReadDecimalList(list.box->text(), list.input);
        if (!values) return tl::unexpected(values.error());
        // Equal groups need no ratios; every other list needs its numbers.
        if (values->empty() && list.role != ListRole::GroupRatios &&
            list.role != ListRole::CellRatios)
            return quotara::Refuse({list.input, Rule::Missing});
        switch (list.role) {
        case ListRole::GroupMeans:
        case ListRole::CellMeans:
            d.means = *values;
            break;
        case ListRole::Levels:
            d.levels = *values;
            break;
        case ListRole::GroupRatios:
        case ListRole::CellRatios:
            d.allocation = *values;
            break;
        case ListRole::Contrast:
            d.contrast = *values;
            break;
        case ListRole::GroupSizes:
        case ListRole::CellSizes:
            for (const double size : *values)
                if (!(size >= 1 && size <= kLargestTotalN && size == std::floor(size)))
                    return quotara::Refuse({Input::Allocation, Rule::Whole, 1, kLargestTotalN});
            // Without means, the sizes are what count the groups.
            if (list.role == ListRole::GroupSizes && in.analysis == Analysis::Sensitivity &&
                values->size() < 2)
                return quotara::Refuse({Input::Allocation, Rule::Count, 2, kLargestCount});
            d.allocation = *values;
            in.n = TotalOfSizes(d);
            break;
        }
    }
    return {};
}

QString PowerWindow::InputsShown() const {
    QString shown = QString("%1 %2 %3 %4 %5 %6")
                        .arg(controls_.designBox->currentIndex())
                        .arg(controls_.analysisBox->currentIndex())
                        .arg(controls_.effectKindBox->currentIndex())
                        .arg(controls_.cellEffectBox->currentIndex())
                        .arg(controls_.oneSidedBox->isChecked())
                        .arg(locale().name());
    for (const PowerField& field : fields_)
        shown += '|' + field.box->text();
    for (const PowerListField& list : lists_)
        shown += '|' + list.box->text();
    return shown;
}

void PowerWindow::Update() {
    const QString shown = InputsShown();
    if (shown == shown_) return;
    shown_ = shown;
    const Design design = ChosenDesign();
    const Analysis analysis = ChosenAnalysis();
    ShowInputsOf(design, analysis, ChosenEffectKind());
    SaveInputs();
    controls_.problem->clear();
    const auto inputs = ReadInputs();
    if (!inputs) {
        PowerInputs partial;
        partial.design.design = design;
        partial.analysis = analysis;
        return ShowRefusal(inputs.error(), partial);
    }
    const auto report = MakePowerReport(*inputs);
    if (!report) return ShowRefusal(report.error(), *inputs);
    Show(*report);
}

void PowerWindow::ShowRefusal(const Refusal& refusal, const PowerInputs& inputs) {
    PowerControls& c = controls_;
    report_.reset();
    c.results->clear();
    c.command->clear();
    for (QPushButton* button :
         {c.copyButton, c.methodsButton, c.commandButton, c.saveButton, c.mapButton})
        button->setEnabled(false);
    QString message = RefusalMessage(refusal, inputs, WrittenSeparator(this));
    const PowerField* field = FieldFor(refusal.input);
    const PowerListField* list = ListFor(refusal.input);
    // The designs from means have no N field: their N is the sizes' sum.
    if (refusal.input == Input::TotalN && UsesMeans(inputs.design.design) &&
        ListFor(Input::Allocation)) {
        list = ListFor(Input::Allocation);
        if (refusal.rule == Rule::Whole)
            message = QString("%1 must add up to a total N from %2 to %3.")
                          .arg(list->label->text().chopped(1),
                               QString::fromStdString(Format(0, 0, refusal.low, '.')),
                               QString::fromStdString(Format(0, 0, refusal.high, '.')));
    }
    if (list && refusal.input != Input::TotalN) {
        const QString name = list->label->text().chopped(1);
        // A comma is a decimal separator here, so a list written with commas reads as no number.
        if (refusal.rule == Rule::NotANumber)
            message = QString("%1: '%2' is not a list of numbers: separate them with spaces or "
                              "semicolons.")
                          .arg(name, list->box->text());
        else if (refusal.rule == Rule::Missing)
            message = name + " are needed: numbers apart by spaces or semicolons.";
        list->why->setText(message);
        list->why->show();
    } else if (list) {
        list->why->setText(message);
        list->why->show();
    } else if (field && !field->row->isHidden()) {
        field->why->setText(message);
        field->why->show();
    } else {
        c.problem->setText(message);
    }
    c.distributions->Show(
        {[](Canvas& canvas) { DrawEmptyPowerPicture(canvas, PowerPicture::Densities); },
         {},
         "power-densities"});
    c.curve->Show({[](Canvas& canvas) { DrawEmptyPowerPicture(canvas, PowerPicture::Curve); },
                   {},
                   "power-curve"});
}

QString PowerWindow::Problem() const {
    for (const PowerField& field : fields_)
        if (!field.why->text().isEmpty()) return field.why->text();
    for (const PowerListField& list : lists_)
        if (!list.why->text().isEmpty()) return list.why->text();
    return controls_.problem->text();
}

QWidget* PowerWindow::ProblemField() const {
    for (const PowerField& field : fields_)
        if (!field.why->text().isEmpty()) return field.box;
    for (const PowerListField& list : lists_)
        if (!list.why->text().isEmpty()) return list.box;
    return nullptr;
}

void PowerWindow::Show(const PowerReport& report) {
    PowerControls& c = controls_;
    report_ = report;
    c.command->setText(EquivalentCommand(report));
    // An open map follows the analysis it maps.
    if (mapWindow_ && mapWindow_->isVisible()) mapWindow_->FollowReport(report);
    // From its start, where the design and the analysis are named.
    c.command->setCursorPosition(0);
    for (QPushButton* button :
         {c.copyButton, c.methodsButton, c.commandButton, c.saveButton, c.mapButton})
        button->setEnabled(true);
    const char separator = WrittenSeparator(this);
    const PowerResult& r = report.result;
    const auto number = [separator](double v) { return Text(PowerCountText(v, 8, separator)); };
    const auto probability = [separator](double v) {
        return Text(PowerNumberText(v, kProbabilityDecimals, separator));
    };
    const auto effect = [separator](double v) {
        return Text(PowerNumberText(v, kEffectDecimals, separator));
    };
    QString text = QString("N: %1\n").arg(number(r.n));
    if (report.inputs.analysis == Analysis::APriori) {
        if (r.nMinimum != r.n)
            text += QString("smallest N before whole groups: %1\n").arg(number(r.nMinimum));
        text += QString("real N at the target power: %1\n")
                    .arg(Text(SignificantText(r.nExact, 8, separator)));
    }
    const Design design = report.inputs.design.design;
    text += QString("power: %1\nalpha: %2\n").arg(probability(r.power), probability(r.alpha));
    if (design == Design::Variances) {
        // The variance test's power is the central F's: no f and no noncentrality.
        const auto critical = [separator](double v) {
            return v > 0 && std::isfinite(v) ? Text(SignificantText(v, 8, separator))
                                             : QString("none");
        };
        text += QString("variance ratio: %1\ndegrees of freedom: %2 and %3\n"
                        "critical F: lower %4, upper %5")
                    .arg(effect(r.varianceRatio), number(r.df1), number(r.df2),
                         critical(r.criticalFLow), critical(r.criticalF));
    } else {
        if (design == Design::HotellingOne || design == Design::HotellingTwo)
            text += QString("Mahalanobis distance Δ: %1\n").arg(effect(report.delta));
        text += QString("effect size f: %1 (f² %2)\ndegrees of freedom: %3 and %4\n"
                        "noncentrality λ: %5\ncritical F: %6")
                    .arg(effect(report.f), effect(r.f2), number(r.df1), number(r.df2),
                         number(r.lambda), Text(SignificantText(r.criticalF, 8, separator)));
    }
    if (UsesMeans(design) && !report.groupSizes.empty()) {
        QStringList sizes;
        for (const double size : report.groupSizes)
            sizes << number(size);
        text += QString("\n%1 sizes: %2")
                    .arg(design == Design::Cells ? "cell" : "group", sizes.join(' '));
    }
    c.results->setPlainText(text);

    const QString name = QString("%1-n%2")
                             .arg(settings::kPowerDesigns[c.designBox->currentIndex()])
                             .arg(Text(Format(0, 0, r.n, '.')));
    c.distributions->Show(
        {[report, separator](Canvas& canvas) { DrawPowerDensities(canvas, report, separator); },
         {},
         "power-densities-" + name});
    c.curve->Show(
        {[report, separator](Canvas& canvas) { DrawPowerCurve(canvas, report, separator); },
         {},
         "power-curve-" + name});
}

QString PowerWindow::ResultsText() const {
    const PowerControls& c = controls_;
    QString text = QString("Power analysis (Quotara, G*Power's conventions)\n"
                           "Design: %1\nAnalysis: %2\n")
                       .arg(c.designBox->currentText(), c.analysisBox->currentText());
    for (const PowerField& field : fields_) {
        if (field.row->isHidden()) continue;
        const auto number = field.box->Number();
        text += field.label->text().remove('&') + " " +
                (number ? field.box->Text(*number) : field.box->text()) + "\n";
    }
    for (const PowerListField& list : lists_)
        if (!list.row->isHidden()) text += list.label->text() + " " + list.box->text() + "\n";
    if (!c.cellEffectBox->isHidden())
        text += cellEffectLabel_->text() + " " + c.cellEffectBox->currentText() + "\n";
    if (!c.oneSidedBox->isHidden() && c.oneSidedBox->isChecked()) text += "One-sided test\n";
    return text + "Results:\n" + c.results->toPlainText() + "\n";
}

void PowerWindow::SaveInputs() const {
    if (loading_) return;
    const PowerControls& c = controls_;
    Settings::Write(settings::kPowerDesign, c.designBox->currentIndex());
    Settings::Write(settings::kPowerAnalysis, c.analysisBox->currentIndex());
    Settings::Write(settings::kPowerEffectKind, c.effectKindBox->currentIndex());
    Settings::Write(settings::kPowerCellEffect, c.cellEffectBox->currentIndex());
    Settings::Write(settings::kPowerOneSided, c.oneSidedBox->isChecked() ? 1 : 0);
    for (std::size_t i = 0; i < lists_.size(); ++i)
        Settings::Write(*kLists[i].setting, lists_[i].box->text());
    // Only what a field holds as a number of its range; a text being typed keeps the last one.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const NumberField* box = fields_[i].box;
        const auto number = box->Number();
        if (!number || *number < box->minimum() || *number > box->maximum()) continue;
        if (kFields[i].real)
            Settings::Write(*kFields[i].real, *number);
        else if (*number == std::floor(*number))
            Settings::Write(*kFields[i].whole, static_cast<std::int64_t>(*number));
    }
}

void PowerWindow::LoadInputs() {
    const PowerControls& c = controls_;
    loading_ = true;
    c.designBox->setCurrentIndex(Settings::Read(settings::kPowerDesign));
    c.analysisBox->setCurrentIndex(Settings::Read(settings::kPowerAnalysis));
    c.effectKindBox->setCurrentIndex(Settings::Read(settings::kPowerEffectKind));
    c.cellEffectBox->setCurrentIndex(Settings::Read(settings::kPowerCellEffect));
    c.oneSidedBox->setChecked(Settings::Read(settings::kPowerOneSided) == 1);
    for (std::size_t i = 0; i < lists_.size(); ++i)
        lists_[i].box->setText(Settings::Read(*kLists[i].setting));
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i].box->setValue(kFields[i].real
                                     ? Settings::Read(*kFields[i].real)
                                     : static_cast<double>(Settings::Read(*kFields[i].whole)));
    loading_ = false;
}

QString PowerWindow::PictureData(PowerPicture picture, TableFormat format) const {
    if (!report_) return {};
    const char separator = WrittenSeparator(this);
    if (picture == PowerPicture::Densities)
        return QString::fromStdString(DensityTable(*report_, format, separator));
    const auto table = PowerCurveTable(*report_, format, separator);
    return table ? QString::fromStdString(*table) : QString();
}

void PowerWindow::SavePictureData(PowerPicture picture) {
    if (!report_) return;
    const QString name =
        (picture == PowerPicture::Densities ? controls_.distributions : controls_.curve)
            ->Current()
            .name;
    SaveFileAs(this, {.title = "Save data as",
                      .failure = "The data were not saved",
                      .suggestedName = name,
                      .types = {{"CSV", "csv"}, {"Tab-separated text", "tsv"}},
                      .content = [this, picture](const FileType& type) {
                          const QString text = PictureData(
                              picture, type.suffix == "tsv" ? TableFormat::Tsv : TableFormat::Csv);
                          if (text.isEmpty()) return std::optional<QByteArray>();
                          return std::optional<QByteArray>(text.toUtf8());
                      }});
}

PowerMapWindow* PowerWindow::OpenMap() {
    if (!report_) return mapWindow_;
    if (!mapWindow_) {
        mapWindow_ = new PowerMapWindow(this);
        PlaceOver(mapWindow_, this);
    }
    mapWindow_->SetReport(*report_);
    ShowOnTop(mapWindow_);
    return mapWindow_;
}

void PowerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LocaleChange) return;
    // The fields write the new separator; then everything is shown again with it.
    loading_ = true;
    for (const PowerField& field : fields_)
        field.box->setValue(field.box->value());
    loading_ = false;
    shown_.clear();
    RunGuarded([this] { Update(); });
}

} // namespace quotara
