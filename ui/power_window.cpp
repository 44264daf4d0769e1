#include "power_window.h"

#include "decimal_input.h"
#include "error_boundary.h"
#include "numbers.h"
#include "power_citation.h"
#include "power_graphs.h"
#include "power_map_window.h"
#include "power_refusals.h"
#include "save_file.h"
#include "settings.h"
#include "window_style.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace quotara {
namespace {

// In the order of settings::kPowerDesigns.
constexpr std::pair<Design, const char*> kDesigns[] = {
    {Design::Anova, "One-way ANOVA: fixed effects, omnibus"},
    {Design::Special, "ANOVA: special, main effects and interactions"},
    {Design::Regression, "Multiple regression: R² deviation from zero"},
    {Design::Increase, "Multiple regression: R² increase"},
    {Design::Within, "Repeated measures: within factors"},
    {Design::Between, "Repeated measures: between factors"},
    {Design::Interaction, "Repeated measures: within-between interaction"},
};

// In the order of settings::kPowerAnalyses and of Analysis.
constexpr std::pair<const char*, const char*> kAnalyses[] = {
    {"A priori: the sample size N", "The smallest total N that reaches the power at alpha for "
                                    "the effect size."},
    {"Post hoc: the power", "The power of the test for alpha, N and the effect size."},
    {"Sensitivity: the effect size f", "The smallest effect size that N reaches with the power "
                                       "at alpha."},
    {"Criterion: alpha for the power", "The alpha at which N and the effect size reach the power."},
    {"Compromise: alpha and power from beta / alpha",
     "Alpha and power for N and the effect size, with beta as many times alpha as the ratio."},
};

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
};

bool IsRegression(Design design) {
    return design == Design::Regression || design == Design::Increase;
}

bool IsRepeated(Design design) {
    return design == Design::Within || design == Design::Between || design == Design::Interaction;
}

// Whether the design and analysis use the input.
bool Uses(Input input, Design design, Analysis analysis, EffectKind effect) {
    const bool effectGiven = analysis != Analysis::Sensitivity;
    switch (input) {
    case Input::Alpha:
        return analysis != Analysis::Criterion && analysis != Analysis::Compromise;
    case Input::Power:
        return analysis == Analysis::APriori || analysis == Analysis::Sensitivity ||
               analysis == Analysis::Criterion;
    case Input::TotalN:
        return analysis != Analysis::APriori;
    case Input::EffectF:
        return effectGiven && effect == EffectKind::F;
    case Input::EffectF2:
        return effectGiven && effect == EffectKind::F2;
    case Input::EffectR2:
        return effectGiven && effect == EffectKind::R2;
    case Input::EffectR2Change:
    case Input::EffectR2Full:
        return effectGiven && effect == EffectKind::R2Change;
    case Input::Ratio:
        return analysis == Analysis::Compromise;
    case Input::Groups:
        return !IsRegression(design);
    case Input::EffectDf:
        return design == Design::Special;
    case Input::Predictors:
        return IsRegression(design);
    case Input::Tested:
        return design == Design::Increase;
    case Input::Measurements:
    case Input::Rho:
        return IsRepeated(design);
    case Input::Epsilon:
        return design == Design::Within || design == Design::Interaction;
    default:
        return false;
    }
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
    for (const auto& [design, name] : kDesigns)
        c.designBox->addItem(name);
    c.designBox->setAccessibleName("Design");
    c.designBox->setToolTip("The test planned: its degrees of freedom and noncentrality follow "
                            "G*Power's conventions.");
    c.analysisBox = new QComboBox(this);
    for (const auto& [name, tip] : kAnalyses) {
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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    controls_.mapButton = new QPushButton("Map…", this);
    controls_.mapButton->setToolTip("Power against N, the effect size or alpha, the smallest "
                                    "detectable effect, or a contour map of power.");
    connect(controls_.mapButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { OpenMap(); }); });
    buttons->addWidget(controls_.mapButton);
    buttons->addWidget(c.methodsButton);
    buttons->addWidget(c.copyButton);
    left->addLayout(buttons);
    auto* command = new QHBoxLayout;
    command->addWidget(c.command, 1);
    command->addWidget(c.commandButton);
    command->addWidget(c.saveButton);
    left->addLayout(command);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(c.distributions, 1);
    pictures->addWidget(c.curve, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(pictures, 3);
    // Room for both pictures at 100 %; at 150 or 200 % on a small screen, what the screen has.
    const QSize wanted(1000, 700);
    resize(screen() ? wanted.boundedTo(screen()->availableGeometry().size() * 0.9) : wanted);
}

void PowerWindow::Connect() {
    const PowerControls& c = controls_;
    const auto update = [this] {
        if (!loading_) RunGuarded([this] { Update(); });
    };
    for (QComboBox* box : {c.designBox, c.analysisBox, c.effectKindBox})
        connect(box, &QComboBox::currentIndexChanged, this, update);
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
    connect(c.saveButton, &QPushButton::clicked, this, [this] {
        if (!report_) return;
        const PowerReport report = *report_;
        SaveFileAs(this, {.title = "Save analysis as",
                          .failure = "The analysis was not saved",
                          .suggestedName = AnalysisFileName(report),
                          .types = {{"Quotara analysis (JSON)", "json"}},
                          .content = [report](const FileType&) -> std::optional<QByteArray> {
                              return AnalysisFileBytes(report);
                          }});
    });
    for (PictureBox* box : {c.distributions, c.curve}) {
        // Tab reaches the pictures, and the menu key (or Shift+F10) opens their menu.
        box->setFocusPolicy(Qt::StrongFocus);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            QMenu* menu = pictures_.CreateMenu(box, box->Current());
            menu->addAction("Print picture…", [this, box] { pictures_.Print(box->Current()); });
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(box->mapToGlobal(at));
        });
    }
}

void PowerWindow::DetermineEffect(NumberField* box, QLabel* note, bool squared) {
    if (effectDialog_) return effectDialog_->raise();
    auto* dialog = new EffectSourceDialog(this);
    effectDialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Deletion waits for the event loop; the window forgets the dialog once it is answered.
    connect(dialog, &QDialog::finished, this, [this] { effectDialog_ = nullptr; });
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
    return kDesigns[std::max(0, controls_.designBox->currentIndex())].first;
}

Analysis PowerWindow::ChosenAnalysis() const {
    return static_cast<Analysis>(std::max(0, controls_.analysisBox->currentIndex()));
}

EffectKind PowerWindow::ChosenEffectKind() const {
    const Design design = ChosenDesign();
    if (!IsRegression(design)) return EffectKind::F;
    switch (controls_.effectKindBox->currentIndex()) {
    case 1:
        return EffectKind::F2;
    case 2:
        return design == Design::Regression ? EffectKind::R2 : EffectKind::R2Change;
    default:
        return EffectKind::F;
    }
}

void PowerWindow::ShowInputsOf(Design design, Analysis analysis, EffectKind effect) {
    std::vector<std::pair<QLabel*, QWidget*>> rows;
    if (IsRegression(design) && analysis != Analysis::Sensitivity)
        rows.emplace_back(effectKindLabel_, controls_.effectKindBox);
    controls_.effectKindBox->setItemText(2, design == Design::Increase ? "ΔR² with R² full" : "R²");
    for (const PowerField& field : fields_) {
        if (Uses(field.input, design, analysis, effect)) rows.emplace_back(field.label, field.row);
        field.why->clear();
        field.why->hide();
    }
    ShowRows(rows);
    controls_.groupsBox->setAccessibleName(FieldName(Input::Groups, design));
    FieldFor(Input::Groups)->label->setText(design == Design::Special ? "Cells &g:" : "&Groups:");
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
    for (const PowerField& field : fields_) {
        field.label->hide();
        field.row->hide();
    }
    for (const auto& [label, field] : rows) {
        form_->addRow(label, field);
        label->show();
        field->show();
    }
    rowsInForm_ = std::move(wanted);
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
        if (!Uses(field.input, in.design.design, in.analysis, effect)) continue;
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
            in.effect.value = v;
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
    if (!Uses(Input::Groups, in.design.design, in.analysis, effect)) in.design.groups = 1;
    return in;
}

QString PowerWindow::InputsShown() const {
    QString shown = QString("%1 %2 %3 %4")
                        .arg(controls_.designBox->currentIndex())
                        .arg(controls_.analysisBox->currentIndex())
                        .arg(controls_.effectKindBox->currentIndex())
                        .arg(locale().name());
    for (const PowerField& field : fields_)
        shown += '|' + field.box->text();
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
    for (QPushButton* button : {c.copyButton, c.methodsButton, c.commandButton, c.saveButton})
        button->setEnabled(false);
    const QString message = RefusalMessage(refusal, inputs, WrittenSeparator(this));
    const PowerField* field = FieldFor(refusal.input);
    if (field && !field->row->isHidden()) {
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
    return controls_.problem->text();
}

QWidget* PowerWindow::ProblemField() const {
    for (const PowerField& field : fields_)
        if (!field.why->text().isEmpty()) return field.box;
    return nullptr;
}

void PowerWindow::Show(const PowerReport& report) {
    PowerControls& c = controls_;
    report_ = report;
    c.command->setText(EquivalentCommand(report));
    // From its start, where the design and the analysis are named.
    c.command->setCursorPosition(0);
    for (QPushButton* button : {c.copyButton, c.methodsButton, c.commandButton, c.saveButton})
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
            text += QString("smallest N before equal groups: %1\n").arg(number(r.nMinimum));
        text += QString("real N at the target power: %1\n")
                    .arg(Text(SignificantText(r.nExact, 8, separator)));
    }
    text += QString("power: %1\nalpha: %2\neffect size f: %3 (f² %4)\n"
                    "degrees of freedom: %5 and %6\nnoncentrality λ: %7\ncritical F: %8")
                .arg(probability(r.power), probability(r.alpha), effect(report.f), effect(r.f2),
                     number(r.df1), number(r.df2), number(r.lambda),
                     Text(SignificantText(r.criticalF, 8, separator)));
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
    return text + "Results:\n" + c.results->toPlainText() + "\n";
}

void PowerWindow::SaveInputs() const {
    if (loading_) return;
    const PowerControls& c = controls_;
    Settings::Write(settings::kPowerDesign, c.designBox->currentIndex());
    Settings::Write(settings::kPowerAnalysis, c.analysisBox->currentIndex());
    Settings::Write(settings::kPowerEffectKind, c.effectKindBox->currentIndex());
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
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i].box->setValue(kFields[i].real
                                     ? Settings::Read(*kFields[i].real)
                                     : static_cast<double>(Settings::Read(*kFields[i].whole)));
    loading_ = false;
}

PowerMapWindow* PowerWindow::OpenMap() {
    if (!report_) return mapWindow_;
    if (!mapWindow_) mapWindow_ = new PowerMapWindow(this);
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
