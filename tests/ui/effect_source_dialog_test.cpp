// The power window's "Determine…": the effect from each source fills f (or f² for a regression)
// and the line under the field says where it came from; a refused source names its field and
// offers nothing to use; typing over the value takes the note away. Expected values by hand from
// each conversion's formula.
#include "effect_source_dialog.h"
#include "power_window.h"
#include "recording_sink.h"

#include <QApplication>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace quotara::tests {
namespace {

const QLocale kPoint{QLocale::English, QLocale::UnitedStates};

class EffectSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(kPoint);
        QSettings().remove("power");
    }
    void TearDown() override { QSettings().remove("power"); }
    RecordingSink sink;
};

enum SourceIndex { Means = 0, Eta2, R2, R2Change, CohensD, ObservedF };

struct SourceCase {
    const char* name;
    int source;
    std::function<void(const EffectSourceControls&)> fill;
    double f2;
    const char* from; // what the note names
};

TEST_F(EffectSourceTest, EachSourceFillsFAndSaysWhereItCameFrom) {
    const SourceCase cases[] = {
        {"means, equal groups", Means,
         [](const EffectSourceControls& c) {
             c.meansEdit->setText("1; 2; 3");
             c.sdEdit->setText("2");
         },
         2.0 / 3 / 4, "means 1; 2; 3, SD 2"},
        {"means weighted by n", Means,
         [](const EffectSourceControls& c) {
             c.meansEdit->setText("1 2 3");
             c.sdEdit->setText("2");
             c.sizesEdit->setText("10 20 10");
         },
         0.5 / 4, "sizes 10 20 10"},
        {"partial eta squared with a comma", Eta2,
         [](const EffectSourceControls& c) { c.valueEdit->setText("0,06"); }, 0.06 / 0.94,
         "partial η² = 0,06"},
        {"R squared", R2, [](const EffectSourceControls& c) { c.valueEdit->setText("0.2"); }, 0.25,
         "R² = 0.2"},
        {"R squared increase", R2Change,
         [](const EffectSourceControls& c) {
             c.valueEdit->setText("0.05");
             c.r2FullEdit->setText("0.25");
         },
         0.05 / 0.75, "ΔR² = 0.05 with R² = 0.25"},
        {"Cohen's d", CohensD, [](const EffectSourceControls& c) { c.valueEdit->setText("0.5"); },
         0.0625, "d = 0.5"},
        {"observed F", ObservedF,
         [](const EffectSourceControls& c) {
             c.valueEdit->setText("15.572");
             c.df1Edit->setText("1");
             c.df2Edit->setText("54");
         },
         15.572 / 54, "F(1, 54) = 15.572"},
    };
    for (const SourceCase& k : cases) {
        SCOPED_TRACE(k.name);
        PowerWindow window(nullptr);
        const PowerControls& c = window.Controls();
        c.designBox->setCurrentIndex(0); // one-way ANOVA: the effect as f
        c.determineF->click();
        EffectSourceDialog* dialog = window.EffectDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->Controls().sourceBox->setCurrentIndex(k.source);
        k.fill(dialog->Controls());
        ASSERT_TRUE(dialog->Conversion()) << dialog->Controls().result->text().toStdString();
        EXPECT_NEAR(dialog->Conversion()->f2, k.f2, 1e-14);
        dialog->Controls().buttons->button(QDialogButtonBox::Ok)->click();
        // The field shows f at its decimals.
        EXPECT_NEAR(c.fBox->value(), std::sqrt(k.f2), 0.5e-4);
        EXPECT_TRUE(c.effectSourceF->isVisibleTo(&window));
        EXPECT_TRUE(c.effectSourceF->text().contains(k.from))
            << c.effectSourceF->text().toStdString();
        EXPECT_EQ(window.EffectDialog(), nullptr);
    }
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

// Each source keeps its own value (an R² is no ΔR²), the dialog keeps its width whichever source
// it shows, and a reopened dialog holds what was typed when it closed.
TEST_F(EffectSourceTest, EachSourceKeepsItsValueAndTheDialogWhatWasTyped) {
    PowerWindow window(nullptr);
    window.show();
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(0);
    c.determineF->click();
    EffectSourceDialog* dialog = window.EffectDialog();
    ASSERT_NE(dialog, nullptr);
    const EffectSourceControls& d = dialog->Controls();
    std::vector<int> widths;
    const auto choose = [&](int source) {
        d.sourceBox->setCurrentIndex(source);
        dialog->layout()->activate();
        QApplication::processEvents();
        widths.push_back(dialog->width());
    };
    choose(R2);
    d.valueEdit->setText("0.13");
    choose(R2Change);
    EXPECT_EQ(d.valueEdit->text(), "") << "an R² became a ΔR²";
    d.valueEdit->setText("0.05");
    d.r2FullEdit->setText("0.25");
    choose(CohensD);
    EXPECT_EQ(d.valueEdit->text(), "");
    d.valueEdit->setText("0.5");
    choose(ObservedF);
    EXPECT_EQ(d.valueEdit->text(), "") << "a d became an F";
    choose(R2);
    EXPECT_EQ(d.valueEdit->text(), "0.13");
    ASSERT_TRUE(dialog->Conversion());
    EXPECT_NEAR(dialog->Conversion()->f2, 0.13 / 0.87, 1e-14);
    choose(Means);
    d.meansEdit->setText("1 2 3");
    d.sdEdit->setText("2");
    choose(Eta2);
    for (const int width : widths)
        EXPECT_EQ(width, widths.front()) << "the dialog's width jumped";
    d.buttons->button(QDialogButtonBox::Cancel)->click();
    ASSERT_EQ(window.EffectDialog(), nullptr);

    c.determineF->click();
    EffectSourceDialog* again = window.EffectDialog();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Controls().sourceBox->currentIndex(), Eta2);
    again->Controls().sourceBox->setCurrentIndex(Means);
    EXPECT_EQ(again->Controls().meansEdit->text(), "1 2 3");
    EXPECT_EQ(again->Controls().sdEdit->text(), "2");
    again->Controls().sourceBox->setCurrentIndex(R2Change);
    EXPECT_EQ(again->Controls().valueEdit->text(), "0.05");
    EXPECT_EQ(again->Controls().r2FullEdit->text(), "0.25");
    again->Controls().sourceBox->setCurrentIndex(CohensD);
    EXPECT_EQ(again->Controls().valueEdit->text(), "0.5");
    ASSERT_TRUE(again->Conversion());
    EXPECT_NEAR(again->Conversion()->f2, 0.0625, 1e-14);
    again->Controls().buttons->button(QDialogButtonBox::Cancel)->click();
}

// Power of the within design (one group, m measurements, correlation rho, sphericity) at N, from
// Boost's distributions: lambda = f^2 N m / (1 - rho), df (m - 1) and (N - 1)(m - 1).
double WithinPower(double f2, double n, double m, double rho, double alpha) {
    const double df1 = m - 1;
    const double df2 = (n - 1) * (m - 1);
    const double critical =
        boost::math::quantile(boost::math::fisher_f_distribution<double>(df1, df2), 1 - alpha);
    return boost::math::cdf(boost::math::complement(
        boost::math::non_central_f_distribution<double>(df1, df2, f2 * n * m / (1 - rho)),
        critical));
}

// The smallest N whose within power reaches the target.
double WithinN(double f2, double m, double rho, double alpha, double power) {
    double n = 2;
    while (WithinPower(f2, n, m, rho, alpha) < power)
        ++n;
    return n;
}

// A package's repeated-measures partial eta² in a within design: the f the design expects,
// f² (m − 1)(1 − ρ)/m, fills the field, and the dialog says the N each reading gives; unchecked,
// the eta² is read as the design's own.
TEST_F(EffectSourceTest, ARepeatedMeasuresEtaSquaredGivesTheDesignsF) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(4); // within
    c.analysisBox->setCurrentIndex(0);
    c.measurementsBox->setValue(3);
    c.rhoBox->setValue(0.5);
    c.epsilonBox->setValue(1);
    c.alphaBox->setValue(0.05);
    c.powerBox->setValue(0.8);
    c.determineF->click();
    EffectSourceDialog* dialog = window.EffectDialog();
    ASSERT_NE(dialog, nullptr);
    const EffectSourceControls& d = dialog->Controls();
    d.sourceBox->setCurrentIndex(Eta2);
    d.valueEdit->setText("0.2");
    ASSERT_TRUE(d.repeatedBox->isVisibleTo(dialog));
    ASSERT_TRUE(dialog->Conversion()) << d.result->text().toStdString();
    const double designF2 = 0.25 * 2 * 0.5 / 3;
    EXPECT_NEAR(dialog->Conversion()->f2, designF2, 1e-15);
    const QString said = d.result->text();
    const auto n = [](double f2) { return QString("N %1").arg(WithinN(f2, 3, 0.5, 0.05, 0.8)); };
    EXPECT_TRUE(said.contains(n(designF2)))
        << said.toStdString() << " " << n(designF2).toStdString();
    EXPECT_TRUE(said.contains(n(0.25))) << said.toStdString() << " " << n(0.25).toStdString();
    d.repeatedBox->setChecked(false);
    ASSERT_TRUE(dialog->Conversion());
    EXPECT_NEAR(dialog->Conversion()->f2, 0.25, 1e-15);
    d.repeatedBox->setChecked(true);
    d.buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_NEAR(c.fBox->value(), std::sqrt(designF2), 0.5e-4);
    EXPECT_TRUE(c.effectSourceF->text().contains(
        "a package's repeated-measures partial η² = 0.2, for 3 measurements at ρ = 0.5"))
        << c.effectSourceF->text().toStdString();
    // The one-way ANOVA has no such reading.
    c.designBox->setCurrentIndex(0);
    c.determineF->click();
    ASSERT_NE(window.EffectDialog(), nullptr);
    window.EffectDialog()->Controls().sourceBox->setCurrentIndex(Eta2);
    EXPECT_FALSE(window.EffectDialog()->Controls().repeatedBox->isVisibleTo(window.EffectDialog()));
}

TEST_F(EffectSourceTest, RegressionTakesFSquaredAndTypingTakesTheNoteAway) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(2);     // regression
    c.effectKindBox->setCurrentIndex(1); // f²
    c.determineF2->click();
    EffectSourceDialog* dialog = window.EffectDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Controls().sourceBox->setCurrentIndex(R2);
    dialog->Controls().valueEdit->setText("0.2");
    dialog->Controls().buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_NEAR(c.f2Box->value(), 0.25, 1e-12);
    ASSERT_TRUE(c.effectSourceF2->isVisibleTo(&window));
    c.f2Box->Editor()->selectAll();
    QTest::keyClicks(c.f2Box->Editor(), "0.3");
    EXPECT_FALSE(c.effectSourceF2->isVisibleTo(&window));
}

TEST_F(EffectSourceTest, RefusedSourcesNameTheirFieldAndOfferNothing) {
    const struct {
        int source;
        std::function<void(const EffectSourceControls&)> fill;
        const char* says;
    } cases[] = {
        {Eta2, [](const EffectSourceControls& c) { c.valueEdit->setText("1"); }, "Partial η²"},
        {Eta2, [](const EffectSourceControls& c) { c.valueEdit->setText("x"); },
         "Partial η²: 'x' is not a number."},
        // Nothing typed yet is something still to type, never "'' is not a number".
        {Means, [](const EffectSourceControls&) {}, "A list of means is needed."},
        {Means, [](const EffectSourceControls& c) { c.meansEdit->setText("1; 2"); },
         "SD is needed."},
        {Eta2, [](const EffectSourceControls&) {}, "Partial η² is needed."},
        // Commas are decimal separators in these fields.
        {Means,
         [](const EffectSourceControls& c) {
             c.meansEdit->setText("10,12,15");
             c.sdEdit->setText("5");
         },
         "Means: '10,12,15' is not a list of numbers: separate them with spaces or semicolons."},
        {Means,
         [](const EffectSourceControls& c) {
             c.meansEdit->setText("1; 2");
             c.sdEdit->setText("0");
         },
         "SD must be a number above 0."},
        {Means,
         [](const EffectSourceControls& c) {
             c.meansEdit->setText("1; 2");
             c.sdEdit->setText("1");
             c.sizesEdit->setText("10");
         },
         "Group sizes"},
        {R2Change,
         [](const EffectSourceControls& c) {
             c.valueEdit->setText("0.3");
             c.r2FullEdit->setText("0.2");
         },
         "ΔR²"},
        {ObservedF,
         [](const EffectSourceControls& c) {
             c.valueEdit->setText("3");
             c.df1Edit->setText("1");
             c.df2Edit->setText("0");
         },
         "Denominator df must be a number above 0."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.says);
        EffectSourceDialog dialog(nullptr);
        dialog.Controls().sourceBox->setCurrentIndex(k.source);
        k.fill(dialog.Controls());
        EXPECT_FALSE(dialog.Conversion());
        EXPECT_FALSE(dialog.Controls().buttons->button(QDialogButtonBox::Ok)->isEnabled());
        const QString said = dialog.Controls().result->text();
        EXPECT_TRUE(said.contains(QString::fromUtf8(k.says))) << said.toStdString();
        EXPECT_FALSE(said.contains("nan", Qt::CaseInsensitive)) << said.toStdString();
    }
}

} // namespace
} // namespace quotara::tests
