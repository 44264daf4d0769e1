#include "effect_size_window.h"

#include "effect_size.h"
#include "numbers.h"
#include "result_details.h"
#include "window_style.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace quotara {
namespace {

std::optional<double> ReadIn(const QLineEdit* edit, char separator) {
    try {
        return StringToFloat(edit->text().toStdString(), separator);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

EffectSizeWindow::EffectSizeWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("Effect size");
    setAccessibleName("Effect size");
    EffectSizeControls& c = controls_;
    c.ftestEdit = new QLineEdit(this);
    c.ftestEdit->setAccessibleName("F-test value");
    c.df1Edit = new QLineEdit(this);
    c.df1Edit->setAccessibleName("Numerator degrees of freedom");
    c.df2Edit = new QLineEdit(this);
    c.df2Edit->setAccessibleName("Denominator degrees of freedom");
    c.levelBox = new QComboBox(this);
    c.levelBox->setEditable(true);
    c.levelBox->setAccessibleName("Confidence level");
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

    auto* form = new QFormLayout;
    form->addRow("&F-test value:", c.ftestEdit);
    form->addRow("DF-&numerator:", c.df1Edit);
    form->addRow("DF-&denominator:", c.df2Edit);
    form->addRow("Confidence &level:", c.levelBox);
    form->addRow(QString(), c.oneSidedBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.copyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(c.problem);
    layout->addWidget(c.results, 1);
    layout->addLayout(buttons);
    resize(520, 420);

    const char separator = Separator();
    for (const char* level : {"0.90", "0.95", "0.99"}) {
        QString text(level);
        text.replace('.', QChar(separator));
        c.levelBox->addItem(text);
    }
    c.levelBox->setCurrentIndex(1);
    for (QLineEdit* edit : {c.ftestEdit, c.df1Edit, c.df2Edit})
        connect(edit, &QLineEdit::textChanged, this, [this] { Update(); });
    connect(c.levelBox, &QComboBox::currentTextChanged, this, [this] { Update(); });
    connect(c.oneSidedBox, &QCheckBox::toggled, this, [this] { Update(); });
    connect(c.copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(controls_.results->toPlainText()); });
    Update();
}

char EffectSizeWindow::Separator() const {
    return DecimalSeparatorOf(locale());
}

void EffectSizeWindow::Prefill(const QString& ftest, int df1, int df2) {
    controls_.ftestEdit->setText(ftest);
    controls_.df1Edit->setText(QString::number(df1));
    controls_.df2Edit->setText(QString::number(df2));
}

void EffectSizeWindow::Update() {
    const EffectSizeControls& c = controls_;
    const char separator = Separator();
    const auto refuse = [&](const QString& why) {
        c.problem->setText(why);
        c.results->clear();
        c.copyButton->setEnabled(false);
    };
    const auto F = ReadIn(c.ftestEdit, separator);
    const auto df1 = ReadIn(c.df1Edit, separator);
    const auto df2 = ReadIn(c.df2Edit, separator);
    std::optional<double> level;
    try {
        level = StringToFloat(c.levelBox->currentText().toStdString(), separator);
    } catch (const std::exception&) {
    }
    if (!F || !(*F >= 0) || std::isinf(*F)) return refuse("The F-test value must be 0 or more.");
    if (!df1 || !(*df1 > 0) || std::isinf(*df1))
        return refuse("The numerator degrees of freedom must be a number above 0.");
    if (!df2 || !(*df2 > 0) || std::isinf(*df2))
        return refuse("The denominator degrees of freedom must be a number above 0.");
    if (!level || !(*level > 0 && *level < 1))
        return refuse("The level must lie between 0 and 1, both excluded, such as 0" +
                      QString(QChar(separator)) + "95.");
    const bool oneSided = c.oneSidedBox->isChecked();
    const auto sizes = EffectSizesFor(*F, *df1, *df2, *level, oneSided);
    if (!sizes)
        return refuse("The intervals need DF-numerator times F of at most 10^7; these give " +
                      QString::fromStdString(SignificantText(*df1 * *F, 4, separator)) + ".");

    const auto number = [separator](double v) {
        return std::isinf(v) ? std::string("infinity") : Format(0, 4, v, separator);
    };
    const std::string list = ListSeparator(separator);
    const std::string percent = SignificantText(100 * *level, 6, separator);
    const auto line = [&](const char* name, const EffectInterval& e, bool clamped) {
        return std::string(name) + ": " + number(e.estimate) + (clamped ? " (clamped at 0)" : "") +
               ", " + percent + " % interval [" + number(e.low) + list + number(e.high) + "]\n";
    };
    std::string text = "F(" + SignificantText(*df1, 8, separator) + list +
                       SignificantText(*df2, 8, separator) +
                       ") = " + SignificantText(*F, 8, separator) + ", " +
                       (oneSided ? "one-sided" : "two-sided") + " intervals\n";
    text += line("Partial eta squared", sizes->eta2, false);
    text += line("Cohen's f", sizes->cohensF, false);
    text += line("Partial omega squared", sizes->omega2, sizes->omega2Clamped);
    text += line("Partial epsilon squared", sizes->epsilon2, sizes->epsilon2Clamped);
    text += "Noncentrality interval [" + number(sizes->lambdaLow) + list +
            number(sizes->lambdaHigh) + "]\n";
    c.problem->clear();
    c.results->setPlainText(QString::fromStdString(text));
    c.copyButton->setEnabled(true);
}

void EffectSizeWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) Update();
    QWidget::changeEvent(event);
}

} // namespace quotara
