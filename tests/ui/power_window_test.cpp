// The power window: the reference cases through its fields, both decimal separators, refusals
// beside their fields, one number of decimals everywhere, kept inputs (clamped, moved from old
// keys, and the settings that once locked the window), pictures that grow and save under names
// that say what they show, and a long random session that never shows a NaN or an exception.
#include "power_window.h"
#include "recording_sink.h"
#include "scripted_chooser.h"
#include "settings.h"
#include "tests/support/close_relative.h"

#include <QAbstractButton>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <gtest/gtest.h>

#include <map>
#include <random>

namespace quotara::tests {
namespace {

// Two locales that differ in the decimal mark: the first writes 0.01, the second 0,01. Expected
// texts such as "0.050000" hold under the first alone, so the fixture makes it the default
// whatever the machine's own locale is.
const QLocale kPoint{QLocale::English, QLocale::UnitedStates};
const QLocale kComma{QLocale::German, QLocale::Germany};

// A window takes up the inputs an earlier one left in the settings, so the fixture empties the
// "power" group around a test. Without that a test would start from the fields of the one before
// it, and its results would depend on the order of the run.
class PowerWindowTest : public ::testing::Test {
protected:
    // The locale is set here, before a test builds its window, so the first texts the fields show
    // already carry the point.
    void SetUp() override {
        QLocale::setDefault(kPoint);
        QSettings().remove("power");
    }
    // Runs after a failed ASSERT too, so a test that stopped halfway with the comma locale or with
    // odd settings in the store leaves neither to the next one.
    void TearDown() override {
        QLocale::setDefault(kPoint);
        QSettings().remove("power");
    }
    // gtest builds a fresh fixture for a test, so what has gathered here by the end was reported
    // during that test.
    RecordingSink sink;
};

// Types into a field as a person does: its text replaced, key by key.
void Type(NumberField* field, const QString& text) {
    // Clearing first makes the typed text the whole content, and an empty text leaves the field
    // empty, which the refusal tests use. No Enter and no change of focus follows, so the tests
    // that read the report right afterwards rely on the window taking the text as it stands.
    field->clear();
    QTest::keyClicks(field, text);
}

// Positions in the design box, passed straight to setCurrentIndex. They must follow the order in
// which the window fills that box; a design put in between would make the tests after it run on
// the wrong form.
enum Index { Anova = 0, Special, Regression, Increase, Within, Between, Interaction };
// Positions in the analysis box, under the same rule. APriori solves N, PostHoc power, Sensitivity
// the effect size, Criterion alpha, and Compromise both alpha and power from the ratio beta /
// alpha.
enum AnalysisIndex { APriori = 0, PostHoc, Sensitivity, Criterion, Compromise };

// Picks out the two designs whose effect size the tests also enter as f² or as R².
bool IsRegressionIndex(int design) {
    return design == Regression || design == Increase;
}

// The reference cases of tests/engine, through the window's fields.
TEST_F(PowerWindowTest, ReproducesTheReferenceCases) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(Anova);
    c.analysisBox->setCurrentIndex(PostHoc);
    c.groupsBox->setValue(4);
    c.fBox->setValue(0.28);
    c.alphaBox->setValue(0.05);
    c.nBox->setValue(80);
    ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
    EXPECT_NEAR(window.Report()->result.power, 0.514979292, 1e-9);
    // Changing the analysis keeps the other fields, so 4 groups, f = 0.28 and alpha = 0.05 still
    // stand and the power asked for is the one new input. N comes out as a multiple of the 4
    // groups.
    c.analysisBox->setCurrentIndex(APriori);
    c.powerBox->setValue(0.8);
    ASSERT_TRUE(window.Report());
    EXPECT_EQ(window.Report()->result.n, 144); // 36 a group
    // Equal groups of two at the least: f = 99 with 4 groups is N = 8, not 5.
    c.fBox->setValue(99);
    ASSERT_TRUE(window.Report());
    EXPECT_EQ(window.Report()->result.n, 8);

    // The design changes before the group count because a single group is valid here and refused
    // for the one-way design. The analysis, alpha 0.05 and power 0.8 carry over from the steps
    // above.
    c.designBox->setCurrentIndex(Within);
    c.groupsBox->setValue(1);
    c.measurementsBox->setValue(2);
    c.rhoBox->setValue(0.5);
    c.epsilonBox->setValue(1);
    c.fBox->setValue(0.1);
    ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
    const PowerResult& r = window.Report()->result;
    EXPECT_EQ(r.n, 199);
    EXPECT_NEAR(r.criticalF, 3.8888529, 5e-8);
    const QString text = window.ResultsText();
    // Checked part by part with EXPECT, so one failed run lists each missing line. The power shown
    // is the one reached at N = 199, a little above the 0.8 asked for, as N is whole.
    for (const char* part : {"Design: Repeated measures: within factors", "Measurements: 2",
                             "N: 199", "power: 0.801691", "critical F: 3.8888529"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
}

using Typed = std::pair<NumberField * PowerControls::*, const char*>;

// What a case checks; 0 leaves a value unchecked.
struct Expected {
    // Cases fill these by name and leave the rest at 0, so a case states just what its analysis
    // solves. Designated initialisers must keep the order of declaration: n, power, alpha, f,
    // criticalF.
    double n = 0;
    double power = 0;
    double alpha = 0;
    double f = 0;
    double criticalF = 0;
};

// One row of the table below: which form to show, what to type into it and what must come out.
// Fields are named by pointers to members, so the table needs no window to exist yet.
struct TypedCase {
    // Goes into the trace, so a failure inside the shared loop says which case it belongs to.
    const char* name;
    int design;
    int analysis;
    int effectAs; // f, f² or R² (an increase: ΔR² with the full model's R²)
    // Typed in this order, after the design, the analysis and the kind of effect size have been
    // chosen.
    std::vector<Typed> typed;
    Expected expected;
};

// Epsilon below 1, R² and an R² increase typed key by key in every design and analysis, against
// the mpmath values of tests/support/power_reference.py ("WINDOW" lines); 1e-9 relative, as the
// engine's own reference tests, whole N exactly.
TEST_F(PowerWindowTest, TypedEpsilonAndRSquaredReproduceTheReference) {
    using C = PowerControls;
    // The compromise rows can be checked by hand. With ratio 1, beta = 1 - 0.804866955144 =
    // 0.195133044856, which is alpha; with ratio 2, beta = 1 - 0.723726583134 = 0.276273416866,
    // twice 0.138136708433. Two rows type a comma, "0,15" and "0,7", although the locale writes a
    // point.
    const TypedCase cases[] = {
        {"anova post hoc",
         Anova,
         PostHoc,
         0,
         {{&C::groupsBox, "5"}, {&C::fBox, "0.3"}, {&C::alphaBox, "0.05"}, {&C::nBox, "60"}},
         {.power = 0.393176496441, .criticalF = 2.5396886349}},
        {"special a priori",
         Special,
         APriori,
         0,
         {{&C::groupsBox, "6"},
          {&C::df1Box, "2"},
          {&C::fBox, "0.3"},
          {&C::alphaBox, "0.05"},
          {&C::powerBox, "0.8"}},
         {.n = 111, .power = 0.803160680762, .criticalF = 3.08285201628}},
        {"regression post hoc, R²",
         Regression,
         PostHoc,
         2,
         {{&C::predictorsBox, "4"}, {&C::r2Box, "0.2"}, {&C::alphaBox, "0.05"}, {&C::nBox, "50"}},
         {.power = 0.773091461762, .criticalF = 2.57873918431}},
        {"regression criterion, R²",
         Regression,
         Criterion,
         2,
         {{&C::predictorsBox, "3"}, {&C::r2Box, "0,15"}, {&C::nBox, "60"}, {&C::powerBox, "0.9"}},
         {.alpha = 0.158615981866, .criticalF = 1.79501801005}},
        {"increase a priori, ΔR²",
         Increase,
         APriori,
         2,
         {{&C::predictorsBox, "6"},
          {&C::testedBox, "2"},
          {&C::r2FullBox, "0.25"},
          {&C::r2ChangeBox, "0.05"},
          {&C::alphaBox, "0.05"},
          {&C::powerBox, "0.9"}},
         {.n = 193, .power = 0.900153078419, .criticalF = 3.04450407281}},
        {"increase compromise, ΔR²",
         Increase,
         Compromise,
         2,
         {{&C::predictorsBox, "5"},
          {&C::testedBox, "3"},
          {&C::r2FullBox, "0.3"},
          {&C::r2ChangeBox, "0.04"},
          {&C::nBox, "120"},
          {&C::ratioBox, "1"}},
         {.power = 0.804866955144, .alpha = 0.195133044856, .criticalF = 1.5923173219}},
        {"within post hoc, ε 0.6",
         Within,
         PostHoc,
         0,
         {{&C::groupsBox, "1"},
          {&C::measurementsBox, "4"},
          {&C::rhoBox, "0.5"},
          {&C::epsilonBox, "0.6"},
          {&C::fBox, "0.2"},
          {&C::alphaBox, "0.05"},
          {&C::nBox, "30"}},
         {.power = 0.558063651943, .criticalF = 3.28938224207}},
        {"within a priori, ε 0.7",
         Within,
         APriori,
         0,
         {{&C::groupsBox, "1"},
          {&C::measurementsBox, "3"},
          {&C::rhoBox, "0.6"},
          {&C::epsilonBox, "0,7"},
          {&C::fBox, "0.15"},
          {&C::alphaBox, "0.01"},
          {&C::powerBox, "0.9"}},
         {.n = 139, .power = 0.901074520751, .criticalF = 5.65826219015}},
        {"between criterion",
         Between,
         Criterion,
         0,
         {{&C::groupsBox, "3"},
          {&C::measurementsBox, "3"},
          {&C::rhoBox, "0.4"},
          {&C::fBox, "0.25"},
          {&C::nBox, "45"},
          {&C::powerBox, "0.8"}},
         {.alpha = 0.286979514175, .criticalF = 1.28619461708}},
        {"interaction sensitivity, ε 0.5",
         Interaction,
         Sensitivity,
         0,
         {{&C::groupsBox, "3"},
          {&C::measurementsBox, "4"},
          {&C::rhoBox, "0.5"},
          {&C::epsilonBox, "0.5"},
          {&C::alphaBox, "0.05"},
          {&C::nBox, "60"},
          {&C::powerBox, "0.8"}},
         {.f = 0.218072446662, .criticalF = 2.71128026782}},
        {"interaction compromise, ε 0.4",
         Interaction,
         Compromise,
         0,
         {{&C::groupsBox, "2"},
          {&C::measurementsBox, "5"},
          {&C::rhoBox, "0.3"},
          {&C::epsilonBox, "0.4"},
          {&C::fBox, "0.15"},
          {&C::nBox, "80"},
          {&C::ratioBox, "2"}},
         {.power = 0.723726583134, .alpha = 0.138136708433, .criticalF = 2.08832040575}},
    };
    // One window serves the whole table, so a case inherits whatever the earlier ones left.
    // "between criterion" types no epsilon while 0.7 still stands from the case before it; its
    // expected numbers would be missed if that leftover counted.
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    for (const TypedCase& k : cases) {
        SCOPED_TRACE(k.name);
        // These three choices decide which fields are shown, so they come before the typing and
        // before the check that a field can be reached.
        c.designBox->setCurrentIndex(k.design);
        c.analysisBox->setCurrentIndex(k.analysis);
        c.effectKindBox->setCurrentIndex(k.effectAs);
        for (const auto& [field, text] : k.typed) {
            // The window itself is not shown in this test, so isVisible() would be false for its
            // fields. isVisibleTo asks whether the field would appear if the window did, which is
            // the question here.
            ASSERT_TRUE((c.*field)->isVisibleTo(&window)) << text;
            Type(c.*field, text);
        }
        ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
        const PowerReport& r = *window.Report();
        const Expected& e = k.expected;
        // N is compared exactly, as a relative tolerance would let a neighbouring whole number
        // pass once N is large.
        if (e.n > 0) {
            EXPECT_EQ(r.result.n, e.n);
        }
        for (const auto& [name, actual, wanted] :
             {std::tuple{"power", r.result.power, e.power},
              std::tuple{"alpha", r.result.alpha, e.alpha}, std::tuple{"f", r.f, e.f},
              std::tuple{"critical F", r.result.criticalF, e.criticalF}}) {
            // A 0 marks a value the case does not state. Comparing it would fail against the
            // number the window rightly shows.
            if (wanted == 0) continue;
            EXPECT_TRUE(CloseRelative(actual, wanted, 1e-9)) << name;
        }
    }
}

// Whole degrees of freedom and noncentralities read in full at the largest N, not as 1e+09.
TEST_F(PowerWindowTest, WholeNumbersReadInFull) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(Anova);
    c.analysisBox->setCurrentIndex(PostHoc);
    Type(c.groupsBox, "4");
    Type(c.fBox, "0.01");
    // The largest N the field takes. With 4 groups the second degrees of freedom are 1000000000 -
    // 4 = 999999996, and λ = f² · N = 0.0001 · 1000000000 = 100000. The line break in the expected
    // text proves that nothing follows the last digit.
    Type(c.nBox, "1000000000");
    ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
    const QString results = c.results->toPlainText();
    for (const char* part :
         {"N: 1000000000", "degrees of freedom: 3 and 999999996", "noncentrality λ: 100000\n"})
        EXPECT_TRUE(results.contains(part)) << part << "\n" << results.toStdString();
    // Catches an exponent in a line the list above does not name, such as 1e+09.
    EXPECT_FALSE(results.contains("e+")) << results.toStdString();
}

// README's regression example typed as written, as f² and as R² = f² / (1 + f²).
TEST_F(PowerWindowTest, RegressionTakesFSquaredAndRSquared) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(Regression);
    c.analysisBox->setCurrentIndex(PostHoc);
    c.predictorsBox->setValue(5);
    c.nBox->setValue(110);
    // Index 1 shows the f² field in place of f, index 2 the R² field. The two checks below make
    // sure the text goes into the field a user would see.
    c.effectKindBox->setCurrentIndex(1);
    ASSERT_TRUE(c.f2Box->isVisibleTo(&window));
    EXPECT_FALSE(c.fBox->isVisibleTo(&window));
    Type(c.f2Box, "0.1111");
    ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
    EXPECT_TRUE(c.results->toPlainText().contains("power: 0.751775"))
        << c.results->toPlainText().toStdString();
    c.effectKindBox->setCurrentIndex(2);
    Type(c.r2Box, "0.1");
    ASSERT_TRUE(window.Report());
    // R² = 0.1 means f² = 0.1 / (1 - 0.1) = 0.1111…, the value typed above as 0.1111 but now in
    // full. The tolerance leaves room for rounding in the last place and no more.
    EXPECT_NEAR(window.Report()->result.f2, 0.1 / 0.9, 1e-15);
    // An increase takes the R² it adds with the full model's.
    c.designBox->setCurrentIndex(Increase);
    // The 5 predictors from above stay, and 2 of them are tested, which keeps the tested number
    // within the total.
    c.testedBox->setValue(2);
    ASSERT_TRUE(c.r2ChangeBox->isVisibleTo(&window));
    Type(c.r2FullBox, "0.3");
    Type(c.r2ChangeBox, "0.07");
    ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
    // For an increase the variance left over is the full model's, so f² = 0.07 / (1 - 0.3) = 0.1.
    // Dividing by 1 - 0.07 instead would give about 0.0753 and fail here.
    EXPECT_NEAR(window.Report()->result.f2, 0.1, 1e-15);
}

// A point and a comma alike, in either locale; every number written with the locale's.
TEST_F(PowerWindowTest, ReadsBothSeparatorsAndWritesTheLocales) {
    for (const QLocale& locale : {kPoint, kComma}) {
        // The default locale must change before the window is built. The second window also starts
        // from what the first one kept, so the values pass from a point locale to a comma locale.
        QLocale::setDefault(locale);
        PowerWindow window(nullptr);
        const PowerControls& c = window.Controls();
        c.analysisBox->setCurrentIndex(PostHoc);
        c.nBox->setValue(80);
        // Both spellings must give the same double, hence the exact comparison. The assertion on
        // the report comes first: if the second spelling were refused, no report would stand and
        // the test would stop there.
        for (const char* typed : {"0.01", "0,01"}) {
            Type(c.alphaBox, typed);
            ASSERT_TRUE(window.Report()) << typed << ": " << window.Problem().toStdString();
            EXPECT_EQ(window.Report()->result.alpha, 0.01) << typed;
        }
        // Six decimals in the locale's own writing, whichever mark was typed. The results pane has
        // "alpha" and the copied inputs "Alpha", so the two checks look at different lines.
        const QString written = locale == kComma ? "0,010000" : "0.010000";
        EXPECT_TRUE(c.results->toPlainText().contains("alpha: " + written))
            << c.results->toPlainText().toStdString();
        EXPECT_TRUE(window.ResultsText().contains("Alpha: " + written));
    }
}

// Alpha, power and the effect size read alike in fields, results and "Copy results".
TEST_F(PowerWindowTest, ShowsOneNumberOfDecimalsEverywhere) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.analysisBox->setCurrentIndex(APriori);
    c.alphaBox->setValue(0.05);
    c.powerBox->setValue(0.95);
    c.fBox->setValue(0.25);
    c.groupsBox->setValue(10);
    ASSERT_TRUE(window.Report());
    // Alpha and power carry six decimals and f carries four, padded with zeros, so a value looks
    // the same whether it was typed as 0.05 or as 0.050000.
    EXPECT_EQ(c.alphaBox->text(), "0.050000");
    EXPECT_EQ(c.powerBox->text(), "0.950000");
    EXPECT_EQ(c.fBox->text(), "0.2500");
    const QString results = c.results->toPlainText();
    const QString copied = window.ResultsText();
    // The power here is the one reached. N is rounded up to equal groups, so it is 0.952363 and
    // not the 0.95 asked for, while the copied text below also holds the input "Power: 0.950000".
    for (const char* part : {"alpha: 0.050000", "power: 0.952363", "effect size f: 0.2500"})
        EXPECT_TRUE(results.contains(part)) << part << "\n" << results.toStdString();
    for (const char* part : {"Alpha: 0.050000", "Power: 0.950000", "Effect size f: 0.2500"})
        EXPECT_TRUE(copied.contains(part)) << part << "\n" << copied.toStdString();
    // A solved alpha is shown to the same decimals.
    c.analysisBox->setCurrentIndex(Compromise);
    // Compromise takes N and beta / alpha and solves alpha. With ratio 1 both errors are equal, so
    // alpha 0.159194 goes with a power of 1 - 0.159194 = 0.840806.
    c.nBox->setValue(200);
    c.ratioBox->setValue(1);
    EXPECT_TRUE(c.results->toPlainText().contains("alpha: 0.159194"))
        << c.results->toPlainText().toStdString();
}

// One text a field must refuse, with the form it is typed into. The last member is the start of
// the message and no more, so a range or a hint may follow without breaking the case.
struct RefusedInput {
    int design;
    int analysis;
    NumberField* PowerControls::*field;
    const char* typed;
    const char* says;
};

// An invalid or incomplete input clears the results and both pictures and says beside the field
// what it takes, in the window's words; the next valid input brings them back.
TEST_F(PowerWindowTest, RefusesBesideTheFieldWhatItCannotTake) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    // Three groups and three measurements fix the limits in the table. N must leave at least one
    // degree of freedom for error, so it starts at 3 + 1 = 4 and 3 is refused. The correlation
    // must lie above -1 / (3 - 1) = -0.5, so -0.5 itself is refused.
    c.groupsBox->setValue(3);
    c.measurementsBox->setValue(3);
    const RefusedInput cases[] = {
        {Anova, PostHoc, &PowerControls::alphaBox, "0", "Alpha must lie from 0.000001 to"},
        {Anova, PostHoc, &PowerControls::alphaBox, "", "Alpha must be a number"},
        {Anova, APriori, &PowerControls::powerBox, "1", "Power must lie from"},
        {Anova, APriori, &PowerControls::powerBox, "0.01", "Power must lie above alpha"},
        {Anova, PostHoc, &PowerControls::nBox, "3",
         "Total sample size N must be a whole number from 4"},
        {Anova, PostHoc, &PowerControls::groupsBox, "1", "Groups must be a whole number from 2"},
        {Anova, PostHoc, &PowerControls::groupsBox, "2.5", "Groups must be a whole number"},
        {Within, PostHoc, &PowerControls::measurementsBox, "1",
         "Measurements must be a whole number from 2"},
        {Between, PostHoc, &PowerControls::rhoBox, "-0.5",
         "Correlation ρ must lie between -0.5 and 1"},
        {Anova, Compromise, &PowerControls::ratioBox, "0", "Beta / alpha must lie from"},
    };
    for (const RefusedInput& k : cases) {
        SCOPED_TRACE(k.typed);
        c.designBox->setCurrentIndex(k.design);
        c.analysisBox->setCurrentIndex(k.analysis);
        // One window runs through the table, so N, alpha and power go back to values that work
        // before the next text is typed. The assertion after them proves that the refusal below
        // comes from that text and not from a leftover.
        c.nBox->setValue(30);
        c.alphaBox->setValue(0.05);
        c.powerBox->setValue(0.8);
        ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
        NumberField* field = c.*k.field;
        // The field's own text is kept, not its value, so that typing it again tests the way back
        // from a refusal as a user would take it.
        const QString before = field->text();
        Type(field, k.typed);
        EXPECT_FALSE(window.Report());
        EXPECT_TRUE(window.Problem().startsWith(k.says)) << window.Problem().toStdString();
        // A message beside the wrong field would mislead as much as none, so the owner is checked
        // as well as the words.
        EXPECT_EQ(window.ProblemField(), field);
        // Old numbers must not stay beside a refused input, and the button that copies them must
        // be off for the same reason.
        EXPECT_TRUE(c.results->toPlainText().isEmpty());
        EXPECT_FALSE(c.copyButton->isEnabled());
        EXPECT_FALSE(window.Problem().contains("--")) << "no option names in the window";
        Type(field, before);
        EXPECT_TRUE(window.Report()) << "back to a result after " << k.typed;
        EXPECT_TRUE(window.Problem().isEmpty());
    }
    // What no field owns stands above the results.
    c.designBox->setCurrentIndex(Anova);
    c.analysisBox->setCurrentIndex(Sensitivity);
    // With the 3 groups still set, N = 4 leaves one degree of freedom for error. At alpha 0.000001
    // and power 0.99 the effect needed passes the limit on λ. Each input is in range by itself, so
    // no field is at fault and ProblemField() is null.
    c.nBox->setValue(4);
    Type(c.alphaBox, "0.000001");
    c.powerBox->setValue(0.99);
    EXPECT_FALSE(window.Report());
    EXPECT_TRUE(c.problem->text().contains("noncentrality λ beyond 10^6"))
        << c.problem->text().toStdString();
    EXPECT_EQ(window.ProblemField(), nullptr);
    // A refusal is an ordinary answer to the user, so none of the cases above may reach the sink
    // as an error.
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

// Whichever rows were shown and hidden before, a shown field keeps its full height when a reason
// appears beside another one.
TEST_F(PowerWindowTest, ShownFieldsKeepTheirHeightAsReasonsComeAndGo) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    // Heights mean something only after a real layout pass, which a window that was not shown may
    // not have had; the wait makes sure it is on screen.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A field missing from this list goes unchecked, so a new input of the window belongs here as
    // well. Hidden ones are skipped at the time of the check.
    const std::vector<NumberField*> fields = {
        c.alphaBox,        c.powerBox,        c.nBox,         c.fBox,
        c.f2Box,           c.r2Box,           c.r2ChangeBox,  c.r2FullBox,
        c.ratioBox,        c.groupsBox,       c.df1Box,       c.predictorsBox,
        c.testedBox,       c.measurementsBox, c.rhoBox,       c.epsilonBox,
        c.sdBox,           c.covariatesBox,   c.variablesBox, c.deltaBox,
        c.varianceRatioBox};
    const auto check = [&](const char* when) {
        // Showing or hiding a row posts a layout request that would otherwise wait for the event
        // loop. Sending just these events brings the heights up to date before they are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (NumberField* field : fields) {
            if (!field->isVisibleTo(&window)) continue;
            // Below its minimum size hint a field's text would be cut off, which is how a squeezed
            // row shows itself.
            EXPECT_GE(field->height(), field->minimumSizeHint().height())
                << when << ": " << field->accessibleName().toStdString() << " in design "
                << c.designBox->currentIndex() << ", analysis " << c.analysisBox->currentIndex()
                << ", effect as " << c.effectKindBox->currentIndex();
        }
    };
    // The same window goes through all combinations without a reset, since the height of a row may
    // depend on which rows were shown before it. The counts come from the boxes, so designs not
    // named in the index list above are covered too.
    for (int kind = 0; kind < c.effectKindBox->count(); ++kind)
        for (int design = 0; design < c.designBox->count(); ++design) {
            c.designBox->setCurrentIndex(design);
            for (int analysis = 0; analysis < c.analysisBox->count(); ++analysis) {
                c.analysisBox->setCurrentIndex(analysis);
                if (IsRegressionIndex(design)) c.effectKindBox->setCurrentIndex(kind);
                check("shown");
                // The first number the analysis takes: alpha, N, power or beta / alpha.
                NumberField* refused = nullptr;
                // Takes the first visible field in this order, so the analysis decides which one
                // is emptied. The assertion after it guards against a form that shows none of the
                // four, where there would be nothing to refuse.
                for (NumberField* field : {c.alphaBox, c.nBox, c.powerBox, c.ratioBox})
                    if (!refused && field->isVisibleTo(&window)) refused = field;
                ASSERT_NE(refused, nullptr);
                const QString before = refused->text();
                // An empty text is refused in any of the four fields, whatever their ranges, so
                // one text brings up a reason in every form.
                Type(refused, "");
                ASSERT_FALSE(window.Problem().isEmpty());
                check("refused");
                // Typing the old text again takes the reason away, so the next combination starts
                // from a valid input.
                Type(refused, before);
            }
        }
}

// Alt and a letter reaches one control, whichever design, analysis and effect size are shown.
TEST_F(PowerWindowTest, EachShortcutLetterLeadsToOneControl) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    for (int kind = 0; kind < c.effectKindBox->count(); ++kind)
        for (int design = 0; design < c.designBox->count(); ++design)
            for (int analysis = 0; analysis < c.analysisBox->count(); ++analysis) {
                c.designBox->setCurrentIndex(design);
                c.analysisBox->setCurrentIndex(analysis);
                c.effectKindBox->setCurrentIndex(kind);
                // A new map for each combination: two controls may share a letter as long as they
                // are not on screen together.
                std::map<QString, QString> owners;
                const auto claim = [&](const QString& text) {
                    // For "&Groups" this gives Alt+G. A text without a marked letter gives an
                    // empty sequence and claims nothing.
                    const QString key = QKeySequence::mnemonic(text).toString();
                    if (key.isEmpty()) return;
                    // emplace leaves an existing entry as it is and returns it, so on a clash the
                    // message can name both the first owner and the newcomer.
                    const auto [at, fresh] = owners.emplace(key, text);
                    EXPECT_TRUE(fresh)
                        << key.toStdString() << " is both " << at->second.toStdString() << " and "
                        << text.toStdString() << " in design " << design << ", analysis "
                        << analysis << ", effect as " << kind;
                };
                // A label's letter works only through its buddy, the control that then gets the
                // focus, so labels without one are passed over.
                for (const QLabel* label : window.findChildren<QLabel*>())
                    if (label->buddy() && label->isVisibleTo(&window)) claim(label->text());
                for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
                    if (button->isVisibleTo(&window)) claim(button->text());
                // Guards against an empty success: if the search found no labels or buttons, there
                // would be no clash to report and the test would pass without checking anything.
                EXPECT_GE(owners.size(), 5u);
            }
}

// Tool tips are set whether or not the control is shown at the moment, so no design has to be
// chosen first. A failure prints the accessible name, which must be filled in for the message to
// be of use.
TEST_F(PowerWindowTest, EveryFieldSaysWhatItIs) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    // The element type is spelled out because the controls are of different classes, and a list
    // cannot be deduced from mixed pointers.
    for (QWidget* w : std::initializer_list<QWidget*>{c.designBox,
                                                      c.analysisBox,
                                                      c.effectKindBox,
                                                      c.alphaBox,
                                                      c.powerBox,
                                                      c.nBox,
                                                      c.fBox,
                                                      c.f2Box,
                                                      c.r2Box,
                                                      c.r2ChangeBox,
                                                      c.r2FullBox,
                                                      c.ratioBox,
                                                      c.groupsBox,
                                                      c.df1Box,
                                                      c.predictorsBox,
                                                      c.testedBox,
                                                      c.measurementsBox,
                                                      c.rhoBox,
                                                      c.epsilonBox,
                                                      c.copyButton,
                                                      c.sdBox,
                                                      c.covariatesBox,
                                                      c.variablesBox,
                                                      c.deltaBox,
                                                      c.varianceRatioBox,
                                                      c.oneSidedBox,
                                                      c.cellEffectBox,
                                                      c.groupMeansEdit,
                                                      c.cellMeansEdit,
                                                      c.sizesEdit,
                                                      c.ratiosEdit,
                                                      c.levelsEdit,
                                                      c.contrastEdit,
                                                      c.openButton})
        EXPECT_FALSE(w->toolTip().isEmpty()) << w->accessibleName().toStdString();
    // Entries of a combo box carry their own tips as item data, apart from the tip on the box
    // itself.
    for (int i = 0; i < c.analysisBox->count(); ++i)
        EXPECT_FALSE(c.analysisBox->itemData(i, Qt::ToolTipRole).toString().isEmpty());
}

// Every input comes back as it was left.
TEST_F(PowerWindowTest, KeepsEveryInputBetweenRuns) {
    // The values fit together as well as their ranges: 3 tested of 7 predictors, and an increase
    // of 0.04 within a full R² of 0.4. Fields that the chosen design does not show are set and
    // expected back too.
    std::vector<std::pair<NumberField * PowerControls::*, double>> kept = {
        {&PowerControls::alphaBox, 0.01},    {&PowerControls::powerBox, 0.9},
        {&PowerControls::nBox, 95},          {&PowerControls::fBox, 0.3},
        {&PowerControls::f2Box, 0.2},        {&PowerControls::r2Box, 0.3},
        {&PowerControls::r2ChangeBox, 0.04}, {&PowerControls::r2FullBox, 0.4},
        {&PowerControls::ratioBox, 2},       {&PowerControls::groupsBox, 6},
        {&PowerControls::df1Box, 3},         {&PowerControls::predictorsBox, 7},
        {&PowerControls::testedBox, 3},      {&PowerControls::measurementsBox, 5},
        {&PowerControls::rhoBox, 0.25},      {&PowerControls::epsilonBox, 0.75},
    };
    {
        // The block ends the first window before the second is built, so the values can come back
        // through the settings alone.
        PowerWindow window(nullptr);
        const PowerControls& c = window.Controls();
        c.designBox->setCurrentIndex(Increase);
        c.analysisBox->setCurrentIndex(Criterion);
        c.effectKindBox->setCurrentIndex(2);
        for (const auto& [field, value] : kept)
            (c.*field)->setValue(value);
    }
    PowerWindow again(nullptr);
    const PowerControls& c = again.Controls();
    EXPECT_EQ(c.designBox->currentIndex(), Increase);
    EXPECT_EQ(c.analysisBox->currentIndex(), Criterion);
    EXPECT_EQ(c.effectKindBox->currentIndex(), 2);
    // Compared exactly: a value written with too few digits, or read in another locale than it was
    // written in, would show up here.
    for (const auto& [field, value] : kept)
        EXPECT_EQ((c.*field)->value(), value) << (c.*field)->accessibleName().toStdString();
}

// The settings that once kept the window from opening, values beyond the fields' ranges, and
// values kept under the keys of an older version.
TEST_F(PowerWindowTest, OpensWhateverItRestores) {
    // Has the same scope as the settings the window opens, and QSettings objects of one process
    // see each other's changes at once, so nothing needs to be synced in between.
    QSettings store;
    // The case that no field owns, now met while opening: 3 groups and N = 4 with alpha 0.000001
    // and power 0.99. The constructor must end with a problem shown and the design box usable, so
    // that the user can get out of it.
    store.setValue("power/solve", "effect");
    store.setValue("power/groups", 3);
    store.setValue("power/n", 4);
    store.setValue("power/alpha", 0.000001);
    store.setValue("power/power", 0.99);
    {
        PowerWindow window(nullptr);
        EXPECT_FALSE(window.Report());
        EXPECT_FALSE(window.Problem().isEmpty());
        EXPECT_TRUE(window.Controls().designBox->isEnabled());
    }
    // Builds on the keys above. Three measurements put the lower limit of the correlation at -1 /
    // 2, so the kept -0.5 sits right on the excluded end, and this time the refusal belongs to a
    // field.
    store.setValue("power/design", "between");
    store.setValue("power/solve", "power");
    store.setValue("power/measurements", 3);
    store.setValue("power/rho", -0.5);
    {
        PowerWindow window(nullptr);
        EXPECT_FALSE(window.Report());
        EXPECT_EQ(window.ProblemField(), window.Controls().rhoBox);
    }
    // Drops everything kept so far, so the next window has the four values below and its own
    // defaults and nothing from the earlier blocks.
    store.clear();
    // Stored as text, the form in which a settings file may hand values back. Each is brought to
    // the nearest end of its field's range: N to 1e9, f to 100, groups to 1.
    store.setValue("power/n", "99999999999999");
    store.setValue("power/f", "1e9");
    store.setValue("power/groups", "-7");
    store.setValue("power/Alpha", 0.01); // an older version's key
    {
        PowerWindow window(nullptr);
        const PowerControls& c = window.Controls();
        EXPECT_EQ(c.nBox->value(), 1e9);
        EXPECT_EQ(c.fBox->value(), 100);
        // One group is the field's own lower end, as the repeated measures designs allow it. That
        // a design needs at least two is a refusal shown later and not a clamp.
        EXPECT_EQ(c.groupsBox->value(), 1);
        EXPECT_EQ(c.alphaBox->value(), 0.01);
    }
    // The value is moved, not copied: once it has been taken over, the old key is gone and cannot
    // override a later input at the next start.
    EXPECT_FALSE(store.contains("power/Alpha"));
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

// At 150 or 200 % a screen has fewer pixels to give than the window would like: it opens no
// larger than the screen (the offscreen screen here is 800 by 600).
// Where a control stands as a reader meets it: the inputs' column before the pictures', then
// top to bottom, and left to right within a line.
struct Place {
    // True for what stands in the right-hand column. Like the other two members it is worked out
    // in window coordinates, so controls with different parents can be compared.
    bool pictures;
    // The vertical centre and not the top, since a label, a check box and a field on one line
    // differ in height but share their middle.
    int middle;
    int left;
};
// Middles up to 6 pixels apart count as one line: 100 and 104 are then ordered by their left
// edges, 100 and 110 by height. Because of that tolerance it is no order to sort by (0 ties with 5
// and 5 with 10, yet 0 comes before 10), so it is used on neighbours alone. Two equal places give
// false.
bool Before(const Place& a, const Place& b) {
    if (a.pictures != b.pictures) return b.pictures;
    if (std::abs(a.middle - b.middle) > 6) return a.middle < b.middle;
    return a.left < b.left;
}

// Tab goes through the window as it reads, for designs whose forms differ: every control in
// turn, none twice, back to the first.
TEST_F(PowerWindowTest, TabFollowsTheOrderOnTheScreen) {
    PowerWindow window(nullptr);
    window.show();
    window.activateWindow();
    // Key events reach the focus widget of an active window, and activation arrives through the
    // event loop, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    const PowerControls& c = window.Controls();
    const auto place = [&](const QWidget* w) {
        const QPoint at = w->mapTo(&window, QPoint(0, 0));
        // The left edge of the upper picture divides the columns. It is read anew for each control
        // because a change of design can move it.
        const int split = c.distributions->mapTo(&window, QPoint(0, 0)).x();
        return Place{at.x() >= split, at.y() + w->height() / 2, at.x()};
    };
    for (const int design : {Anova, Regression, Increase, Interaction}) {
        SCOPED_TRACE(design);
        c.designBox->setCurrentIndex(design);
        c.analysisBox->setCurrentIndex(design == Interaction ? Compromise : APriori);
        // The new design shows other rows; without this step the places would be read from the
        // previous layout.
        window.layout()->activate();
        QApplication::processEvents();
        c.designBox->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> seen;
        // The first turn must run although the focus is still on the design box, which is what
        // seen.empty() allows. After that the loop ends when the box has the focus again, or after
        // 80 steps if Tab is caught somewhere.
        for (int k = 0; k < 80 && (seen.empty() || QApplication::focusWidget() != c.designBox);
             ++k) {
            seen.push_back(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), c.designBox) << "Tab never came back";
        // A tab chain that skips most of the form would also return to the start in good order;
        // the minimum length rules that out.
        ASSERT_GE(seen.size(), 12u);
        // The last stop before the start is the lower picture, so both pictures come after the
        // inputs.
        EXPECT_EQ(seen.back(), c.curve);
        for (std::size_t k = 1; k < seen.size(); ++k)
            EXPECT_TRUE(Before(place(seen[k - 1]), place(seen[k])))
                << seen[k - 1]->accessibleName().toStdString() << " before "
                << seen[k]->accessibleName().toStdString();
    }
}

// A focused picture says so plainly: a two-pixel frame in the selection colour all round, gone
// when the focus leaves.
TEST_F(PowerWindowTest, AFocusedPictureShowsAPlainFrame) {
    PowerWindow window(nullptr);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    PictureBox* box = window.Controls().distributions;
    // Taken from the active group of the palette, because the window is active while the frame is
    // drawn.
    const QColor highlight = box->palette().color(QPalette::Active, QPalette::Highlight);
    const auto framed = [&] {
        const QImage shot = box->grab().toImage();
        int hits = 0;
        // Six points on the edge: left and top at depths 0 and 1, which proves a width of two
        // pixels there, right and bottom at the outermost pixel. The comparison is exact, so a
        // blended or dotted line would not count.
        for (const QPoint at :
             {QPoint(0, shot.height() / 2), QPoint(1, shot.height() / 2),
              QPoint(shot.width() - 1, shot.height() / 3), QPoint(shot.width() / 2, 0),
              QPoint(shot.width() / 3, 1), QPoint(shot.width() / 2, shot.height() - 1)})
            hits += shot.pixelColor(at) == highlight;
        return hits;
    };
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(framed(), 6);
    window.Controls().designBox->setFocus(Qt::TabFocusReason);
    // The same points once the focus has moved on. This also shows that the picture itself does
    // not paint its edge in that colour, which would make the first count worthless.
    EXPECT_EQ(framed(), 0);
}

TEST_F(PowerWindowTest, OpensNoLargerThanTheScreen) {
    PowerWindow window(nullptr);
    const QSize room = window.screen()->availableGeometry().size();
    // A condition of the test: on a wide screen the window would fit without any limit and the
    // checks below would prove nothing.
    ASSERT_LT(room.width(), 1000);
    EXPECT_LE(window.width(), room.width());
    EXPECT_LE(window.height(), room.height());
    // Fitting the screen must not squeeze the window below what its layout needs, or controls
    // would overlap.
    EXPECT_GE(window.width(), window.minimumSizeHint().width());
    EXPECT_GE(window.height(), window.minimumSizeHint().height());
}

// The pictures fill their boxes as the window grows; saved, they are the calculator's size,
// under names that say the design and N.
TEST_F(PowerWindowTest, PicturesGrowAndSaveUnderTheirNames) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.analysisBox->setCurrentIndex(APriori);
    c.groupsBox->setValue(10);
    c.powerBox->setValue(0.95);
    c.fBox->setValue(0.25);
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize small = c.distributions->Image().size();
    window.resize(1600, 1100);
    // Lets the resize and the new layout run through the event loop; repaint then draws at once,
    // so the picture is read at its new size and not at the old one.
    QTest::qWait(50);
    c.distributions->repaint();
    EXPECT_GT(c.distributions->Image().width(), small.width());
    EXPECT_GT(c.distributions->Image().height(), small.height());
    // The name is built from the picture, the design and N. Ten groups need N = 390 here, 39 a
    // group, so a change in the solved N shows up in the name as well.
    EXPECT_EQ(c.distributions->Current().name, "power-densities-anova-n390");
    EXPECT_EQ(c.curve->Current().name, "power-curve-anova-n390");

    QTemporaryDir dir;
    QString next;
    ScriptedChooser chooser;
    // Stands in for the print dialog. The lambda refers to the variable that holds the path, so
    // the path must be set before each print; returning true lets the printing go ahead.
    window.Pictures().SetPrintSetup([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(next);
        return true;
    });
    for (PictureBox* box : {c.distributions, c.curve}) {
        for (const char* suffix : {"png", "svg", "pdf"}) {
            next = dir.filePath(box->Current().name + "." + suffix);
            // The answer is laid down before the save that asks for it, as SaveAs would otherwise
            // find no file name waiting.
            chooser.Answer(next);
            window.Pictures().SaveAs(box->Current());
            QFile file(next);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << next.toStdString();
            // Five bytes are enough to tell the formats apart: "%PDF-" and "<?xml" use all of
            // them, the PNG signature is compared on its first four. This shows the content
            // follows the suffix, not the file name alone.
            const QByteArray head = file.read(5);
            EXPECT_TRUE(head.startsWith(suffix == std::string("png")   ? "\x89PNG"
                                        : suffix == std::string("pdf") ? "%PDF-"
                                                                       : "<?xml"))
                << next.toStdString();
        }
        const QImage saved(dir.filePath(box->Current().name + ".png"));
        // The window stands at 1600 by 1100 and its pictures have grown, yet the saved one keeps
        // its fixed size, so a file does not depend on how large the window happened to be.
        EXPECT_EQ(saved.size(), QSize(425, 289));
        next = dir.filePath(box->Current().name + "-printed.pdf");
        window.Pictures().Print(box->Current());
        QFile printed(next);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_EQ(printed.read(5), "%PDF-");
    }
    // The files above were saved and printed without a message of any kind, not just without an
    // error.
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('|').toStdString();
}

// "Copy data" of each picture: the densities at the F values drawn, as Boost computes them, and
// power against N row by row equal to the post hoc analysis of that N to the last digit.
TEST_F(PowerWindowTest, EachPictureCopiesTheNumbersItIsDrawnFrom) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(Anova);
    c.analysisBox->setCurrentIndex(APriori);
    c.groupsBox->setValue(3);
    c.fBox->setValue(0.3);
    ASSERT_TRUE(window.Report());
    const PowerReport report = *window.Report();
    const QStringList densities = window.PictureData(PowerPicture::Densities, TableFormat::Csv)
                                      .split('\n', Qt::SkipEmptyParts);
    // One line for each F value of the report plus the header. Empty parts were skipped when
    // splitting, so the final line break adds no row.
    ASSERT_EQ(densities.size(), static_cast<qsizetype>(report.densities.f.size()) + 1);
    EXPECT_EQ(densities[0], "f,central_density,noncentral_density");
    const boost::math::fisher_f_distribution<double> central(report.result.df1, report.result.df2);
    const boost::math::non_central_f_distribution<double> shifted(
        report.result.df1, report.result.df2, report.result.lambda);
    // First, middle and last row; row 0 is the header. The ends are where a shift by one or a
    // cut-off range would show.
    for (const qsizetype row : {qsizetype{1}, densities.size() / 2, densities.size() - 1}) {
        const QStringList cells = densities[row].split(',');
        ASSERT_EQ(cells.size(), 3);
        const double f = cells[0].toDouble();
        EXPECT_TRUE(CloseRelative(cells[1].toDouble(), boost::math::pdf(central, f), 1e-12))
            << densities[row].toStdString();
        // A wider tolerance than for the central density: the noncentral one is an infinite sum,
        // cut off at some term.
        EXPECT_TRUE(CloseRelative(cells[2].toDouble(), boost::math::pdf(shifted, f), 1e-9))
            << densities[row].toStdString();
    }

    // Taken while the a priori analysis still stands. The switch to post hoc comes afterwards, and
    // the rows are then checked against it one N at a time.
    const QStringList curve =
        window.PictureData(PowerPicture::Curve, TableFormat::Csv).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(curve.size(), static_cast<qsizetype>(report.curve.n.size()) + 1);
    // The N stands in the first two columns, so power is cells[2] and the critical F is cells[8].
    // A new column in front of these would shift both.
    EXPECT_EQ(curve[0], "n,n,power,alpha,f,df1,df2,lambda,critical_f");
    c.analysisBox->setCurrentIndex(PostHoc);
    for (const qsizetype row : {qsizetype{1}, curve.size() / 3, curve.size() - 1}) {
        const QStringList cells = curve[row].split(',');
        // Groups, f and alpha are unchanged since the curve was drawn, so N is the one input that
        // varies from row to row.
        c.nBox->setValue(cells[0].toDouble());
        ASSERT_TRUE(window.Report()) << curve[row].toStdString();
        // Exact equality needs two things: the curve and the analysis must compute power in the
        // same way, and the text must carry enough digits to give back the same double.
        EXPECT_EQ(cells[2].toDouble(), window.Report()->result.power) << curve[row].toStdString();
        EXPECT_EQ(cells[8].toDouble(), window.Report()->result.criticalF);
    }
    // One group is refused in this design. The data must then be empty too, and not the last curve
    // that was valid.
    c.groupsBox->setValue(1);
    ASSERT_FALSE(window.Report());
    EXPECT_TRUE(window.PictureData(PowerPicture::Curve, TableFormat::Csv).isEmpty());
}

// The letters are searched for in any case and inside words, so a label or message holding a word
// such as "dominant" would fail here as well.
bool Clean(const QString& text) {
    return !text.contains("nan", Qt::CaseInsensitive) && !text.contains("?") &&
           !text.contains("--");
}

// Random inputs anywhere in the fields' ranges and beyond, extremes included.
TEST_F(PowerWindowTest, RandomInputsNeverShowNaNOrThrow) {
    // A fixed seed, and the remainder in place of a standard distribution, whose results differ
    // between libraries, give the same session on each platform. The picks also depend on the
    // counts of the boxes and fields, so adding one changes the steps that follow.
    std::mt19937_64 random(20261216);
    const auto pick = [&](int n) { return static_cast<int>(random() % n); };
    PowerWindow power(nullptr);
    const PowerControls& p = power.Controls();
    // Chosen from whether shown or not, since hidden fields keep their values and come into play
    // once the design changes.
    const std::vector<NumberField*> fields = {
        p.alphaBox,    p.powerBox,        p.nBox,     p.fBox,      p.f2Box,  p.r2Box,
        p.r2ChangeBox, p.r2FullBox,       p.ratioBox, p.groupsBox, p.df1Box, p.predictorsBox,
        p.testedBox,   p.measurementsBox, p.rhoBox,   p.epsilonBox};
    // Empty, zero, negative, beyond the range of a double, no number at all, a comma, a fraction
    // where whole numbers are due, and a value below the smallest alpha. The draw below counts on
    // there being eight.
    const char* typed[] = {"", "0", "-1", "1e309", "x", "0,5", "2.5", "1e-7"};
    // Nothing is reset between steps, so refused and extreme values pile up across the fields and
    // meet in combinations no single case would list.
    for (int step = 0; step < 300; ++step) {
        switch (pick(5)) {
        case 0:
            p.designBox->setCurrentIndex(pick(p.designBox->count()));
            break;
        case 1:
            p.analysisBox->setCurrentIndex(pick(p.analysisBox->count()));
            break;
        case 2:
            p.effectKindBox->setCurrentIndex(pick(p.effectKindBox->count()));
            break;
        case 3: {
            NumberField* field = fields[pick(static_cast<int>(fields.size()))];
            Type(field, typed[pick(8)]);
            break;
        }
        default: {
            NumberField* field = fields[pick(static_cast<int>(fields.size()))];
            // The field's own ends first, then common values, of which some lie outside certain
            // fields: 40 is no alpha and 0.5 no group count. Again eight, to match the draw.
            const double choices[] = {
                field->minimum(), field->maximum(), 0.05, 0.5, 0.95, 2, 10, 40};
            field->setValue(choices[pick(8)]);
        }
        }
        ASSERT_TRUE(Clean(p.results->toPlainText())) << p.results->toPlainText().toStdString();
        ASSERT_TRUE(Clean(power.Problem())) << power.Problem().toStdString();
        // A result and a refusal never stand together.
        ASSERT_NE(power.Report().has_value(), !power.Problem().isEmpty());
    }
    // An exception that left the window's code would fail the test by itself. This covers errors
    // that were caught on the way and passed on as a report.
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

} // namespace
} // namespace quotara::tests
