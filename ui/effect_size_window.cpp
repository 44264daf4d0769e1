#include "effect_size_window.h"

#include "decimal_input.h"
#include "error_boundary.h"
#include "numbers.h"
#include "result_details.h"
#include "save_file.h"
#include "settings.h"
#include "window_style.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quotara {
namespace {

QString Written(const std::string& text) {
    return QString::fromStdString(text);
}

bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

Result<double> ReadLevel(const QString& text) {
    QString number = text.trimmed();
    if (number.isEmpty()) return quotara::Refuse({.input = Input::Level, .rule = Rule::Missing});
    const bool percent = number.endsWith('%');
    if (percent) number.chop(1);
    const auto value = ReadDecimal(number, Input::Level);
    if (!value) return value;
    // 90 is a percentage; a level is never 1 or more as a fraction.
    return percent || *value >= 1 ? *value / 100 : *value;
}

EffectSizeWindow::EffectSizeWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("Effect size");
    setAccessibleName("Effect size");
    CreateControls();
    Restore();
    Update();
}

void EffectSizeWindow::CreateControls() {
    EffectSizeControls& c = controls_;
    c.ftestEdit = new QLineEdit(this);
    c.ftestEdit->setAccessibleName("F-test value");
    c.df1Edit = new QLineEdit(this);
    c.df1Edit->setAccessibleName("Numerator degrees of freedom");
    c.df2Edit = new QLineEdit(this);
    c.df2Edit->setAccessibleName("Denominator degrees of freedom");
    c.levelBox = new QComboBox(this);
    c.levelBox->setEditable(true);
    // Typing 0 must stay 0, not be completed to an offered level.
    c.levelBox->setCompleter(nullptr);
    c.levelBox->setInsertPolicy(QComboBox::NoInsert);
    c.levelBox->setAccessibleName("Confidence level");
    c.levelBox->setToolTip("A level such as 95 %, 95 or 0.95");
    c.levelBox->addItems({"90 %", "95 %", "99 %"});
    c.oneSidedBox = new QCheckBox("&One-sided (lower limit only)", this);
    c.problem = new QLabel(this);
    c.problem->setWordWrap(true);
    c.problem->setAccessibleName("Why there are no results");
    c.results = new QPlainTextEdit(this);
    c.results->setReadOnly(true);
    c.results->setAccessibleName("Effect sizes");
    c.results->setTabChangesFocus(true);
    c.results->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c.copyButton = new QPushButton("&Copy results", this);
    c.saveButton = new QPushButton("&Save results as…", this);

    auto* form = new QFormLayout;
    form->addRow("&F-test value:", c.ftestEdit);
    form->addRow("DF-&numerator:", c.df1Edit);
    form->addRow("DF-&denominator:", c.df2Edit);
    form->addRow("Confidence &level:", c.levelBox);
    form->addRow(QString(), c.oneSidedBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.copyButton);
    buttons->addWidget(c.saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(c.problem);
    layout->addWidget(c.results, 1);
    layout->addLayout(buttons);
    ResizeWithinScreen(this, {520, 420});

    const auto update = [this] { RunGuarded([this] { Update(); }); };
    for (QLineEdit* edit : {c.ftestEdit, c.df1Edit, c.df2Edit})
        connect(edit, &QLineEdit::textChanged, this, update);
    connect(c.levelBox, &QComboBox::currentTextChanged, this, update);
    connect(c.oneSidedBox, &QCheckBox::toggled, this, update);
    connect(c.copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(controls_.results->toPlainText()); });
    connect(c.saveButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { SaveAs(); }); });
}

void EffectSizeWindow::Restore() {
    const EffectSizeControls& c = controls_;
    restoring_ = true;
    c.ftestEdit->setText(Settings::Read(settings::kEffectFtest));
    c.df1Edit->setText(Settings::Read(settings::kEffectNumerator));
    c.df2Edit->setText(Settings::Read(settings::kEffectDenominator));
    c.levelBox->setEditText(Settings::Read(settings::kEffectLevel));
    c.oneSidedBox->setChecked(Settings::Read(settings::kEffectOneSided) == 1);
    restoring_ = false;
}

void EffectSizeWindow::Keep() const {
    const EffectSizeControls& c = controls_;
    Settings::Write(settings::kEffectFtest, c.ftestEdit->text());
    Settings::Write(settings::kEffectNumerator, c.df1Edit->text());
    Settings::Write(settings::kEffectDenominator, c.df2Edit->text());
    Settings::Write(settings::kEffectLevel, c.levelBox->currentText());
    Settings::Write(settings::kEffectOneSided, c.oneSidedBox->isChecked() ? 1 : 0);
}

void EffectSizeWindow::Prefill(const QString& ftest, int df1, int df2) {
    controls_.ftestEdit->setText(ftest);
    controls_.df1Edit->setText(QString::number(df1));
    controls_.df2Edit->setText(QString::number(df2));
}

void EffectSizeWindow::ShowNone(const QString& why) {
    report_.reset();
    controls_.problem->setText(why);
    controls_.results->clear();
    controls_.copyButton->setEnabled(false);
    controls_.saveButton->setEnabled(false);
}

void EffectSizeWindow::Update() {
    if (restoring_) return;
    const EffectSizeControls& c = controls_;
    const char separator = WrittenSeparator(this);
    if (IsBlank(c.ftestEdit->text()) && IsBlank(c.df1Edit->text()) && IsBlank(c.df2Edit->text()))
        return ShowNone("Type an F-test value and its degrees of freedom, or calculate in the "
                        "main window and open this window again.");
    struct Field {
        const QLineEdit* edit;
        Input input;
        const char* label;
    };
    const Field fields[] = {{c.ftestEdit, Input::Ftest, "F-test value"},
                            {c.df1Edit, Input::Numerator, "DF-numerator"},
                            {c.df2Edit, Input::Denominator, "DF-denominator"}};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString text = fields[i].edit->text();
        const auto value =
            IsBlank(text)
                ? Result<double>(quotara::Refuse({.input = fields[i].input, .rule = Rule::Missing}))
                : ReadDecimal(text, fields[i].input);
        if (!value) return ShowNone(FieldRefusal(value.error(), fields[i].label, text, separator));
        values[i] = *value;
    }
    const QString levelText = c.levelBox->currentText();
    const auto level = ReadLevel(levelText);
    if (!level)
        return ShowNone(FieldRefusal(level.error(), "Confidence level", levelText, separator));
    const auto report = ReportEffectSizes({.ftest = values[0],
                                           .numerator = values[1],
                                           .denominator = values[2],
                                           .level = *level,
                                           .oneSided = c.oneSidedBox->isChecked()});
    if (!report) {
        const Refusal& refusal = report.error();
        if (refusal.rule == Rule::BeyondLimit)
            return ShowNone(
                QString("The intervals need DF-numerator times F of at most %1; "
                        "these give %2.")
                    .arg(Written(SignificantText(refusal.high, 15, separator)),
                         Written(SignificantText(values[0] * values[1], 15, separator))));
        if (refusal.input == Input::Level)
            return ShowNone("Confidence level must lie between 0 and 100 %, both excluded, such "
                            "as 95 %.");
        for (const Field& field : fields)
            if (field.input == refusal.input)
                return ShowNone(FieldRefusal(refusal, field.label, field.edit->text(), separator));
        return ShowNone(FieldRefusal(refusal, "F-test value", c.ftestEdit->text(), separator));
    }

    const EffectSizeRequest& r = report->request;
    const EffectSizes& e = report->sizes;
    const std::string list = ListSeparator(separator);
    const auto line = [&](const char* name, const EffectInterval& interval, bool clamped) {
        return std::string(name) + ": " +
               EffectIntervalText(interval, r.level, clamped, separator) + "\n";
    };
    std::string text = "F(" + SignificantText(r.numerator, 8, separator) + list +
                       SignificantText(r.denominator, 8, separator) +
                       ") = " + SignificantText(r.ftest, 8, separator) + ", " +
                       (r.oneSided ? "one-sided" : "two-sided") + " intervals\n";
    text += line("Partial eta squared", e.eta2, false);
    text += line("Cohen's f", e.cohensF, false);
    text += line("Partial omega squared", e.omega2, e.omega2Clamped);
    text += line("Partial epsilon squared", e.epsilon2, e.epsilon2Clamped);
    text += "Noncentrality interval [" + EffectSizeFigure(e.lambdaLow, separator) + list +
            EffectSizeFigure(e.lambdaHigh, separator) + "]\n";
    report_ = *report;
    c.problem->clear();
    c.results->setPlainText(Written(text));
    c.copyButton->setEnabled(true);
    c.saveButton->setEnabled(true);
    Keep();
}

void EffectSizeWindow::SaveAs() {
    if (!report_) return;
    const EffectSizeRequest& r = report_->request;
    // Numbers in a file name keep a point whatever the locale, as the pictures' do.
    const std::string name = "effect-sizes-" + Shortest(r.numerator) + "-" +
                             Shortest(r.denominator) + "-" + Shortest(r.ftest);
    const QString text = controls_.results->toPlainText();
    SaveFileAs(this, {.title = "Save results as",
                      .failure = "The results were not saved",
                      .suggestedName = Written(name),
                      .types = {{"Text", "txt"}},
                      .content = [text](const FileType&) -> std::optional<QByteArray> {
                          return text.toUtf8();
                      }});
}

void EffectSizeWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) RunGuarded([this] { Update(); });
    QWidget::changeEvent(event);
}

} // namespace quotara
