#include "effect_source_dialog.h"

#include "decimal_input.h"
#include "numbers.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quotara {
namespace {

struct SourceEntry {
    EffectSourceKind kind;
    const char* name;
    const char* valueLabel; // the one number this source takes; nullptr for the means
};

const SourceEntry kSources[] = {
    {EffectSourceKind::Means, "Group means and their SD", nullptr},
    {EffectSourceKind::Eta2, "Partial η²", "Partial η²:"},
    {EffectSourceKind::R2, "R²", "R²:"},
    {EffectSourceKind::R2Change, "R² increase ΔR²", "ΔR²:"},
    {EffectSourceKind::CohensD, "Cohen's d (two groups)", "d:"},
    {EffectSourceKind::ObservedF, "An observed F with its df", "F:"},
};

// A field's number, or why there is none, as a refusal of `input`: an empty field is one still to
// be filled, not a number typed wrong.
Result<double> Read(const QLineEdit* edit, Input input) {
    if (edit->text().trimmed().isEmpty()) return Refuse({.input = input, .rule = Rule::Missing});
    return ReadDecimal(edit->text(), input);
}

QLineEdit* Edit(QWidget* parent, const QString& name, const QString& tip) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(name);
    edit->setToolTip(tip);
    return edit;
}

} // namespace

EffectSourceDialog::EffectSourceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Determine effect size");
    EffectSourceControls& c = controls_;
    c.sourceBox = new QComboBox(this);
    for (const SourceEntry& s : kSources)
        c.sourceBox->addItem(s.name);
    c.sourceBox->setAccessibleName("From");
    c.meansEdit = Edit(this, "Means", "The group means, separated by semicolons or spaces.");
    c.sdEdit = Edit(this, "Standard deviation", "The common standard deviation within groups.");
    c.sizesEdit = Edit(this, "Group sizes",
                       "The group sizes, separated by semicolons or spaces; empty for equal "
                       "groups. Unequal groups weight each mean by its size.");
    c.valueEdit = Edit(this, "Value", "The effect size as reported.");
    c.r2FullEdit = Edit(this, "R² of the full model", "The R² of the model with every predictor.");
    c.df1Edit = Edit(this, "Numerator df", "The F test's numerator degrees of freedom.");
    c.df2Edit = Edit(this, "Denominator df", "The F test's denominator degrees of freedom.");
    c.repeatedBox = new QCheckBox("From a repeated-measures output of this design (its error term "
                                  "holds the correlation ρ)",
                                  this);
    c.repeatedBox->setToolTip("A statistics package's partial η² of a repeated-measures effect "
                              "is not the f the power window's design expects; checked, the "
                              "design's f is found from it.");
    c.repeatedBox->setChecked(true);
    c.repeatedBox->hide();
    c.result = new QLabel(this);
    c.result->setWordWrap(true);
    c.result->setAccessibleName("Effect size found");
    c.buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    c.buttons->button(QDialogButtonBox::Ok)->setText("Use this f");

    auto* form = new QFormLayout;
    form->addRow("&From:", c.sourceBox);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"&Means:", c.meansEdit},
        {"&SD:", c.sdEdit},
        {"Group si&zes:", c.sizesEdit},
        {"&Value:", c.valueEdit},
        {"R² of the f&ull model:", c.r2FullEdit},
        {"Numerator d&f:", c.df1Edit},
        {"&Denominator df:", c.df2Edit},
    };
    for (const auto& [label, edit] : rows) {
        auto* name = new QLabel(label, this);
        name->setBuddy(edit);
        form->addRow(name, edit);
        rows_.emplace_back(name, edit);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(c.repeatedBox);
    layout->addWidget(c.result);
    layout->addWidget(c.buttons);

    connect(c.buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(c.buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    valueOfKind_.resize(std::size(kSources));
    // The value field belongs to the source it was typed for: another source shows its own.
    connect(c.sourceBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QSignalBlocker quiet(controls_.valueEdit);
        valueOfKind_[static_cast<std::size_t>(shownSource_)] = controls_.valueEdit->text();
        shownSource_ = std::max(0, index);
        controls_.valueEdit->setText(valueOfKind_[static_cast<std::size_t>(shownSource_)]);
        Update();
    });
    connect(c.repeatedBox, &QCheckBox::toggled, this, [this] { Update(); });
    for (const auto& [label, edit] : rows_)
        connect(static_cast<QLineEdit*>(edit), &QLineEdit::textChanged, this, [this] { Update(); });
    // As wide as the widest source's form from the start, so that choosing another does not
    // make the dialog jump.
    int widest = 0;
    for (int k = 0; k < c.sourceBox->count(); ++k) {
        c.sourceBox->setCurrentIndex(k);
        layout->activate();
        widest = std::max(widest, sizeHint().width());
    }
    c.sourceBox->setCurrentIndex(0);
    setMinimumWidth(widest);
    Update();
}

EffectSourceDialog::Typed EffectSourceDialog::TypedNow() const {
    Typed typed;
    typed.source = controls_.sourceBox->currentIndex();
    for (const auto& [label, edit] : rows_)
        typed.fields.push_back(static_cast<const QLineEdit*>(edit)->text());
    typed.valueOfKind = valueOfKind_;
    typed.valueOfKind[static_cast<std::size_t>(shownSource_)] = controls_.valueEdit->text();
    return typed;
}

void EffectSourceDialog::Restore(const Typed& typed) {
    if (typed.fields.size() != rows_.size() || typed.valueOfKind.size() != valueOfKind_.size())
        return;
    controls_.sourceBox->setCurrentIndex(typed.source);
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        auto* edit = static_cast<QLineEdit*>(rows_[k].second);
        const QSignalBlocker quiet(edit);
        edit->setText(typed.fields[k]);
    }
    valueOfKind_ = typed.valueOfKind;
    Update();
}

void EffectSourceDialog::SetRepeatedDesign(const RepeatedDesign& repeated) {
    repeated_ = repeated;
    Update();
}

EffectSourceKind EffectSourceDialog::Kind() const {
    return kSources[std::max(0, controls_.sourceBox->currentIndex())].kind;
}

void EffectSourceDialog::Update() {
    const EffectSourceControls& c = controls_;
    const EffectSourceKind kind = Kind();
    const SourceEntry& entry = kSources[std::max(0, c.sourceBox->currentIndex())];
    // Only the fields this source takes are shown.
    for (const auto& [label, edit] : rows_) {
        bool shown = false;
        if (edit == c.meansEdit || edit == c.sdEdit || edit == c.sizesEdit)
            shown = kind == EffectSourceKind::Means;
        else if (edit == c.valueEdit)
            shown = kind != EffectSourceKind::Means;
        else if (edit == c.r2FullEdit)
            shown = kind == EffectSourceKind::R2Change;
        else
            shown = kind == EffectSourceKind::ObservedF;
        label->setVisible(shown);
        edit->setVisible(shown);
    }
    if (entry.valueLabel) rows_[3].first->setText(entry.valueLabel);
    const bool packageEta2 = kind == EffectSourceKind::Eta2 || kind == EffectSourceKind::ObservedF;
    c.repeatedBox->setVisible(repeated_.has_value() && packageEta2);
    fromRepeated_ = false;

    // Each field read in turn; the first refused one is named.
    const auto named = [&](const Refusal& r, const QLineEdit* edit, const QString& field) {
        conversion_.reset();
        // A comma is a decimal separator here as everywhere in the window, so a list written
        // with commas reads as no number at all: say how a list is written.
        const bool list = edit == c.meansEdit || edit == c.sizesEdit;
        c.result->setText(list && r.rule == Rule::NotANumber
                              ? field + ": '" + edit->text() +
                                    "' is not a list of numbers: separate them with spaces or "
                                    "semicolons."
                              : FieldRefusal(r, field, edit->text(), WrittenSeparator(this)));
        c.buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    };
    EffectSource source;
    source.kind = kind;
    if (kind == EffectSourceKind::Means) {
        const auto means = ReadDecimalList(c.meansEdit->text(), Input::Means);
        if (!means) return named(means.error(), c.meansEdit, "Means");
        if (means->empty())
            return named({.input = Input::Means, .rule = Rule::Missing}, c.meansEdit,
                         "A list of means");
        const auto sd = Read(c.sdEdit, Input::Sd);
        if (!sd) return named(sd.error(), c.sdEdit, "SD");
        const auto sizes = ReadDecimalList(c.sizesEdit->text(), Input::Allocation);
        if (!sizes) return named(sizes.error(), c.sizesEdit, "Group sizes");
        source.means = *means;
        source.sd = *sd;
        source.sizes = *sizes;
    } else {
        const QString field = QString(entry.valueLabel).chopped(1);
        const auto value = Read(c.valueEdit, Input::Ftest);
        if (!value) return named(value.error(), c.valueEdit, field);
        source.value = *value;
        if (kind == EffectSourceKind::R2Change) {
            const auto full = Read(c.r2FullEdit, Input::EffectR2Full);
            if (!full) return named(full.error(), c.r2FullEdit, "R² of the full model");
            source.r2Full = *full;
        }
        if (kind == EffectSourceKind::ObservedF) {
            const auto df1 = Read(c.df1Edit, Input::Numerator);
            if (!df1) return named(df1.error(), c.df1Edit, "Numerator df");
            const auto df2 = Read(c.df2Edit, Input::Denominator);
            if (!df2) return named(df2.error(), c.df2Edit, "Denominator df");
            source.df1 = *df1;
            source.df2 = *df2;
        }
    }
    const auto converted = ConvertEffect(source);
    if (!converted) {
        const Refusal& r = converted.error();
        const std::pair<Input, std::pair<QLineEdit*, const char*>> owners[] = {
            {Input::Means, {c.meansEdit, "Means"}},
            {Input::Sd, {c.sdEdit, "SD"}},
            {Input::Allocation, {c.sizesEdit, "Group sizes"}},
            {Input::EffectR2Full, {c.r2FullEdit, "R² of the full model"}},
            {Input::Numerator, {c.df1Edit, "Numerator df"}},
            {Input::Denominator, {c.df2Edit, "Denominator df"}},
        };
        for (const auto& [input, owner] : owners)
            if (r.input == input) return named(r, owner.first, owner.second);
        return named(r, c.valueEdit,
                     QString(entry.valueLabel ? entry.valueLabel : "Value:").chopped(1));
    }
    conversion_ = *converted;
    const char sep = WrittenSeparator(this);
    const auto text = [sep](double v) { return QString::fromStdString(Format(0, 4, v, sep)); };
    QString said = QString("f = %1, f² = %2, partial η² = %3")
                       .arg(text(converted->f), text(converted->f2), text(converted->eta2));
    if (c.repeatedBox->isVisibleTo(this) && c.repeatedBox->isChecked()) {
        const DesignParameters& d = repeated_->design;
        const auto designF2 = DesignF2FromPackageF2(converted->f2, d);
        if (!designF2) {
            conversion_.reset();
            c.result->setText("The power window's design has no result yet, so the f it "
                              "expects cannot be found: fill its fields first.");
            c.buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
            return;
        }
        // The N each reading gives, at the window's alpha and power.
        const auto n = [&](double f2) {
            const auto found = APriori(d, repeated_->alpha, repeated_->power, f2);
            return found ? QString::fromStdString(Format(0, 0, found->n, sep)) : QString("none");
        };
        said = QString("As reported: %1 (N %2 if taken as this design's f).\nFor this design: "
                       "f = %3, f² = %4 (N %5).")
                   .arg(said, n(converted->f2), text(std::sqrt(*designF2)), text(*designF2),
                        n(*designF2));
        conversion_ =
            EffectConversion{std::sqrt(*designF2), *designF2, *designF2 / (1 + *designF2)};
        fromRepeated_ = true;
    }
    c.result->setText(said);
    c.buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
}

QString EffectSourceDialog::SourceText() const {
    if (fromRepeated_) {
        const DesignParameters& d = repeated_->design;
        const char sep = WrittenSeparator(this);
        const auto text = [sep](double v) {
            return QString::fromStdString(Shortest(v)).replace('.', sep);
        };
        return QString("a package's repeated-measures %1, for %2 measurements at ρ = %3")
            .arg(PlainSourceText(), text(d.measurements), text(d.rho));
    }
    return PlainSourceText();
}

QString EffectSourceDialog::PlainSourceText() const {
    const EffectSourceControls& c = controls_;
    switch (Kind()) {
    case EffectSourceKind::Means:
        return "means " + c.meansEdit->text() + ", SD " + c.sdEdit->text() +
               (c.sizesEdit->text().trimmed().isEmpty() ? QString()
                                                        : ", sizes " + c.sizesEdit->text());
    case EffectSourceKind::R2Change:
        return "ΔR² = " + c.valueEdit->text() + " with R² = " + c.r2FullEdit->text();
    case EffectSourceKind::ObservedF:
        return "F(" + c.df1Edit->text() + ", " + c.df2Edit->text() + ") = " + c.valueEdit->text();
    default: {
        // Inside a sentence: "f from partial η² = 0.06".
        QString name = QString(kSources[std::max(0, c.sourceBox->currentIndex())].valueLabel);
        if (name.startsWith("Partial")) name[0] = name[0].toLower();
        return name.chopped(1) + " = " + c.valueEdit->text();
    }
    }
}

} // namespace quotara
