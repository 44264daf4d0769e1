// The designs from means, ANCOVA, Hotelling's T² and two variances in the power window: the
// published examples through its fields, each list's refusal beside it, and analyses saved and
// opened again (File ▸ Open analysis… as well) with every result as it was; a broken, newer or
// too precise file is refused and changes nothing.
#include "open_file.h"
#include "power_citation.h"
#include "power_fields.h"
#include "power_window.h"
#include "recording_sink.h"
#include "scripted_chooser.h"
#include "tests/support/hostile_files.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace quotara::tests {
namespace {

class PowerDesignsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QSettings().remove("power");
    }
    void TearDown() override {
        SetOpenChooser({});
        QSettings().remove("power");
    }
    RecordingSink sink;
};

int DesignIndex(Design design) {
    for (int i = 0; i < static_cast<int>(std::size(kPowerDesignEntries)); ++i)
        if (kPowerDesignEntries[i].design == design) return i;
    return -1;
}

// A value as printed to `digits` decimals.
bool Printed(double value, double printed, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) == std::round(printed * scale);
}

using Setup = std::function<void(const PowerControls&)>;

// The twelve cell means of a 2 x 2 x 3 design whose main effect A is +-0.25 (f = 0.25 at SD 1).
QString MeansOfAOnly() {
    QStringList means;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 6; ++k)
            means << (i == 0 ? "0.25" : "-0.25");
    return means.join(' ');
}

struct PublishedCase {
    const char* source;
    Design design;
    Analysis analysis;
    Setup setup;
    std::function<void(const PowerReport&)> check;
};

// The examples tests/engine/designs_test.cpp takes from their sources, typed into the window.
TEST_F(PowerDesignsWindowTest, PublishedExamplesThroughTheFields) {
    const PublishedCase cases[] = {
        {"G*Power manual, variance test: ratio 1.5, two-sided", Design::Variances,
         Analysis::APriori,
         [](const PowerControls& c) {
             c.alphaBox->setValue(0.05);
             c.powerBox->setValue(0.8);
             c.varianceRatioBox->setValue(1.5);
             c.oneSidedBox->setChecked(false);
         },
         [](const PowerReport& r) {
             EXPECT_EQ(r.result.n, 386);
             EXPECT_TRUE(Printed(r.result.criticalFLow, 0.752964, 6)) << r.result.criticalFLow;
             EXPECT_TRUE(Printed(r.result.criticalF, 1.328085, 6)) << r.result.criticalF;
         }},
        {"two-sample t as Hotelling's T²: d = 0.5, power .90", Design::HotellingTwo,
         Analysis::APriori,
         [](const PowerControls& c) {
             c.powerBox->setValue(0.9);
             c.variablesBox->setValue(1);
             c.deltaBox->setValue(0.5);
         },
         [](const PowerReport& r) {
             EXPECT_EQ(r.result.n, 172);
             EXPECT_TRUE(Printed(r.result.power, 0.9032, 4)) << r.result.power;
         }},
        {"one-group Hotelling's T², 3 variables, Δ = 0.5, N = 50", Design::HotellingOne,
         Analysis::PostHoc,
         [](const PowerControls& c) {
             c.nBox->setValue(50);
             c.variablesBox->setValue(3);
             c.deltaBox->setValue(0.5);
         },
         [](const PowerReport& r) { EXPECT_TRUE(Printed(r.result.power, 0.823, 3)); }},
        {"2 x 2 x 3 handout: a 2-df effect, f = .25", Design::Ancova, Analysis::APriori,
         [](const PowerControls& c) {
             c.powerBox->setValue(0.8);
             c.df1Box->setValue(2);
             c.groupsBox->setValue(12);
             c.covariatesBox->setValue(0);
             c.fBox->setValue(0.25);
         },
         [](const PowerReport& r) {
             EXPECT_EQ(r.result.n, 158);
             EXPECT_TRUE(Printed(r.result.criticalF, 3.0580504, 7));
         }},
        {"2 x 2 x 3 handout: main effect A from cell means", Design::Cells, Analysis::APriori,
         [](const PowerControls& c) {
             c.powerBox->setValue(0.8);
             c.levelsEdit->setText("2x2x3");
             c.cellMeansEdit->setText(MeansOfAOnly());
             c.sdBox->setValue(1);
             c.cellEffectBox->setCurrentIndex(0);
             c.cellRatiosEdit->clear();
         },
         [](const PowerReport& r) {
             EXPECT_EQ(r.result.n, 132);
             EXPECT_NEAR(r.result.f2, 0.0625, 1e-12);
         }},
    };
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    for (const PublishedCase& k : cases) {
        SCOPED_TRACE(k.source);
        c.designBox->setCurrentIndex(DesignIndex(k.design));
        c.analysisBox->setCurrentIndex(static_cast<int>(k.analysis));
        c.alphaBox->setValue(0.05);
        k.setup(c);
        ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
        k.check(*window.Report());
    }
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

// Unequal groups: lambda is sum n_i (m_i - weighted mean)^2 / SD^2, worked out here by hand.
TEST_F(PowerDesignsWindowTest, UnequalGroupsGiveTheirWeightedNoncentrality) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(DesignIndex(Design::Means));
    c.analysisBox->setCurrentIndex(static_cast<int>(Analysis::PostHoc));
    c.groupMeansEdit->setText("10 12 14 16");
    c.sdBox->setValue(5);
    c.sizesEdit->setText("20; 30 50  20");
    ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
    const double weighted = (20 * 10 + 30 * 12 + 50 * 14 + 20 * 16) / 120.0;
    const double sum = 20 * std::pow(10 - weighted, 2) + 30 * std::pow(12 - weighted, 2) +
                       50 * std::pow(14 - weighted, 2) + 20 * std::pow(16 - weighted, 2);
    const PowerResult& r = window.Report()->result;
    EXPECT_NEAR(r.lambda, sum / 25, 1e-12 * sum);
    EXPECT_EQ(r.n, 120);
    EXPECT_EQ(r.df1, 3);
    EXPECT_EQ(r.df2, 116);
    EXPECT_TRUE(window.ResultsText().contains("group sizes: 20 30 50 20"))
        << window.ResultsText().toStdString();
    // One size is every group's.
    c.sizesEdit->setText("30");
    ASSERT_TRUE(window.Report());
    EXPECT_EQ(window.Report()->result.n, 120);
    // A priori keeps the ratios in whole groups.
    c.analysisBox->setCurrentIndex(static_cast<int>(Analysis::APriori));
    c.ratiosEdit->setText("1 2 1 1");
    ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
    const std::vector<double>& sizes = window.Report()->groupSizes;
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[1], 2 * sizes[0]);
    EXPECT_EQ(sizes[0] + sizes[1] + sizes[2] + sizes[3], window.Report()->result.n);
}

// The one-sided variance test rejects in one tail at the whole alpha: more power for a ratio
// on its side, and the lower critical F gone.
TEST_F(PowerDesignsWindowTest, OneSidedVarianceTestKeepsOneTail) {
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(DesignIndex(Design::Variances));
    c.analysisBox->setCurrentIndex(static_cast<int>(Analysis::PostHoc));
    c.nBox->setValue(100);
    c.varianceRatioBox->setValue(2);
    c.oneSidedBox->setChecked(false);
    ASSERT_TRUE(window.Report());
    const double twoSided = window.Report()->result.power;
    EXPECT_GT(window.Report()->result.criticalFLow, 0);
    c.oneSidedBox->setChecked(true);
    ASSERT_TRUE(window.Report());
    EXPECT_GT(window.Report()->result.power, twoSided);
    EXPECT_EQ(window.Report()->result.criticalFLow, 0);
    EXPECT_TRUE(window.ResultsText().contains("critical F: lower none"))
        << window.ResultsText().toStdString();
    // A sensitivity analysis finds the ratio, says so, and still asks which tails.
    c.analysisBox->setCurrentIndex(static_cast<int>(Analysis::Sensitivity));
    EXPECT_EQ(c.analysisBox->currentText(), "Sensitivity: the variance ratio");
    EXPECT_TRUE(c.oneSidedBox->isVisibleTo(&window));
    EXPECT_FALSE(c.varianceRatioBox->isVisibleTo(&window));
    ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
    EXPECT_GT(window.Report()->result.varianceRatio, 1);
    c.designBox->setCurrentIndex(0);
    EXPECT_EQ(c.analysisBox->currentText(), "Sensitivity: the effect size f");
}

struct ListRefusal {
    const char* name;
    Design design;
    Analysis analysis;
    QLineEdit* PowerControls::*field;
    const char* typed;
    const char* message;
};

TEST_F(PowerDesignsWindowTest, ListsAreRefusedBesideThemselves) {
    using C = PowerControls;
    const ListRefusal cases[] = {
        {"commas", Design::Means, Analysis::PostHoc, &C::groupMeansEdit, "10,12,15",
         "Group means: '10,12,15' is not a list of numbers: separate them with spaces or "
         "semicolons."},
        {"empty", Design::Means, Analysis::APriori, &C::groupMeansEdit, "  ",
         "Group means are needed: numbers apart by spaces or semicolons."},
        {"one mean", Design::Means, Analysis::APriori, &C::groupMeansEdit, "10,5",
         "Means must list at least 2 values."},
        {"half a subject", Design::Means, Analysis::PostHoc, &C::sizesEdit, "20 20.5 20 20",
         "Group sizes must be a whole number from 1 to 1000000000."},
        {"sizes of other groups", Design::Means, Analysis::PostHoc, &C::sizesEdit, "20 20",
         "Group sizes must list 4 values."},
        {"levels in words", Design::Cells, Analysis::APriori, &C::levelsEdit, "two by three",
         "Levels must read like 2x3 or 2x2x3: each factor's number of levels."},
        {"four factors", Design::Cells, Analysis::APriori, &C::levelsEdit, "2x2x2x2",
         "Levels must name two or three factors, like 2x3 or 2x2x3."},
        {"no levels", Design::Cells, Analysis::APriori, &C::levelsEdit, "x",
         "Levels must read like 2x3 or 2x2x3: each factor's number of levels."},
        {"a subject a group", Design::Means, Analysis::PostHoc, &C::sizesEdit, "1",
         "Group sizes must add up to a total N from 5 to 1000000000."},
        {"one group's size in a sensitivity analysis", Design::Means, Analysis::Sensitivity,
         &C::sizesEdit, "20", "Group sizes must list at least 2 values."},
        {"cell means of another design", Design::Cells, Analysis::APriori, &C::cellMeansEdit,
         "1 2 3 4", "Cell means must list 6 values."},
        {"ratios past six decimals", Design::Cells, Analysis::APriori, &C::cellRatiosEdit,
         "1 1 1 1 1 1.00000001",
         "Allocation ratios must stand in the proportions of whole numbers, such as 1 1.5 2."},
    };
    for (const ListRefusal& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case from the defaults: a list is kept as typed, refused or not.
        QSettings().remove("power");
        PowerWindow window(nullptr);
        const PowerControls& c = window.Controls();
        c.designBox->setCurrentIndex(DesignIndex(k.design));
        c.analysisBox->setCurrentIndex(static_cast<int>(k.analysis));
        ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
        (c.*k.field)->setText(QString::fromUtf8(k.typed));
        EXPECT_FALSE(window.Report());
        EXPECT_EQ(window.Problem().toStdString(), k.message);
        EXPECT_EQ(window.ProblemField(), c.*k.field);
    }
}

// Saves what the window shows into a file; the path.
QString Saved(PowerWindow& window, const QTemporaryDir& folder, const QString& name) {
    ScriptedChooser chooser;
    chooser.Answer(folder.filePath(name));
    window.SaveAnalysis();
    return folder.filePath(name);
}

void OpenNext(const QString& path) {
    SetOpenChooser([path](QWidget*, const QString&, const QString&,
                          const std::vector<FileType>&) -> std::optional<QString> { return path; });
}

struct SavedCase {
    const char* name;
    Design design;
    Analysis analysis;
    Setup setup;
};

// Every new design, and a regression given as an R² increase, saved and opened in a window that
// shows something else: the same inputs, fields and results to the last digit.
TEST_F(PowerDesignsWindowTest, AnOpenedAnalysisIsTheOneSaved) {
    const SavedCase cases[] = {
        {"unequal groups", Design::Means, Analysis::PostHoc,
         [](const PowerControls& c) {
             c.groupMeansEdit->setText("10 12.5 14 16");
             c.sizesEdit->setText("20 30 50 21");
         }},
        {"contrast with ratios", Design::Cells, Analysis::APriori,
         [](const PowerControls& c) {
             c.cellEffectBox->setCurrentIndex(7);
             c.cellRatiosEdit->setText("1 2 1 1 2 1");
         }},
        {"interaction", Design::Cells, Analysis::Criterion,
         [](const PowerControls& c) { c.cellEffectBox->setCurrentIndex(3); }},
        {"means, sensitivity", Design::Means, Analysis::Sensitivity,
         [](const PowerControls& c) { c.sizesEdit->setText("20 30 25"); }},
        {"ancova", Design::Ancova, Analysis::Sensitivity,
         [](const PowerControls& c) { c.covariatesBox->setValue(3); }},
        {"hotelling, compromise", Design::HotellingTwo, Analysis::Compromise,
         [](const PowerControls& c) { c.ratioBox->setValue(2); }},
        {"one-sided variances", Design::Variances, Analysis::Sensitivity,
         [](const PowerControls& c) { c.oneSidedBox->setChecked(true); }},
        {"R² increase", Design::Increase, Analysis::PostHoc,
         [](const PowerControls& c) { c.effectKindBox->setCurrentIndex(2); }},
    };
    QTemporaryDir folder;
    for (const SavedCase& k : cases) {
        SCOPED_TRACE(k.name);
        QSettings().remove("power");
        PowerWindow window(nullptr);
        const PowerControls& c = window.Controls();
        c.designBox->setCurrentIndex(DesignIndex(k.design));
        c.analysisBox->setCurrentIndex(static_cast<int>(k.analysis));
        k.setup(c);
        ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
        const PowerReport before = *window.Report();
        const QString text = window.ResultsText();
        const QString path = Saved(window, folder, QString(k.name) + ".json");

        c.designBox->setCurrentIndex(0);
        c.analysisBox->setCurrentIndex(1);
        c.oneSidedBox->setChecked(false);
        c.cellEffectBox->setCurrentIndex(0);
        c.ratiosEdit->clear();
        c.cellRatiosEdit->clear();
        OpenNext(path);
        c.openButton->click();
        ASSERT_TRUE(window.Report()) << window.Problem().toStdString();
        const PowerResult& r = window.Report()->result;
        EXPECT_EQ(r.n, before.result.n);
        EXPECT_EQ(r.power, before.result.power);
        EXPECT_EQ(r.alpha, before.result.alpha);
        EXPECT_EQ(r.f2, before.result.f2);
        EXPECT_EQ(r.criticalF, before.result.criticalF);
        EXPECT_EQ(window.ResultsText().toStdString(), text.toStdString());
        EXPECT_EQ(AnalysisFileBytes(*window.Report()).toStdString(),
                  AnalysisFileBytes(before).toStdString());
    }
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

// A file the window cannot show exactly is refused in a message that names it and the reason,
// and the window keeps what it showed.
TEST_F(PowerDesignsWindowTest, RefusedFilesChangeNothing) {
    QTemporaryDir folder;
    const auto write = [&](const char* name, const std::string& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.c_str());
        return folder.filePath(name);
    };
    const std::string inputs =
        R"("inputs": {"design": "anova", "solve": "power", "alpha": 0.05, "n": 120, "groups": 4, )";
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {write("broken.json", "{\"version\": \"0.1\", \"inputs\": {"), "stops being JSON"},
        {write("newer.json", "{\"version\": \"999.0\", " + inputs + "\"f\": 0.25}}"),
         "newer version 999.0"},
        {write("precise.json", "{\"version\": \"0.1\", " + inputs + "\"f\": 0.123456}}"),
         "effect size f 0.123456, which the window's field cannot hold exactly"},
        {write("unequal.json", "{\"version\": \"0.1\", \"inputs\": {\"design\": \"means\", "
                               "\"solve\": \"n\", \"means\": \"10,12\", \"sd\": 5, "
                               "\"ratios\": \"2,1,1\"}}"),
         "has no result: Allocation ratios must list 2 values"},
        {write("grid.json", "{\"version\": \"0.1\", " + inputs +
                                "\"f\": 0.25, \"grid\": "
                                "\"n=10:20:5\"}}"),
         "option grid is not one the window has"},
        {folder.filePath("missing.json"), "cannot be read"},
    };
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(DesignIndex(Design::Means));
    ASSERT_TRUE(window.Report());
    const QString shown = window.ResultsText();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.reason);
        sink.errors.clear();
        OpenNext(k.path);
        c.openButton->click();
        ASSERT_EQ(sink.errors.size(), 1);
        EXPECT_TRUE(sink.errors[0].startsWith("The analysis was not opened: " +
                                              QFileInfo(k.path).fileName()))
            << sink.errors[0].toStdString();
        EXPECT_TRUE(sink.errors[0].contains(k.reason)) << sink.errors[0].toStdString();
        EXPECT_EQ(window.ResultsText(), shown);
        EXPECT_EQ(c.designBox->currentIndex(), DesignIndex(Design::Means));
    }
}

// Files from anywhere, opened in the window: each refused in one short message naming the
// reason, the window left showing what it showed; none crashes it or is read whole.
TEST_F(PowerDesignsWindowTest, HostileFilesAreRefusedAndChangeNothing) {
    QTemporaryDir folder;
    PowerWindow window(nullptr);
    const PowerControls& c = window.Controls();
    c.designBox->setCurrentIndex(DesignIndex(Design::Cells));
    ASSERT_TRUE(window.Report());
    const QString shown = window.ResultsText();
    for (const HostileFile& file : WriteHostileFiles(folder.path().toStdString())) {
        SCOPED_TRACE(file.name);
        sink.errors.clear();
        OpenNext(QString::fromStdString(file.path));
        c.openButton->click();
        ASSERT_EQ(sink.errors.size(), 1);
        const QString& message = sink.errors[0];
        const std::string& reason = file.windowReason.empty() ? file.reason : file.windowReason;
        EXPECT_TRUE(message.startsWith("The analysis was not opened: ")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromStdString(reason))) << message.toStdString();
        EXPECT_FALSE(message.contains('\n')) << message.toStdString();
        EXPECT_LT(message.size(), 240) << message.toStdString();
        EXPECT_EQ(sink.titles.last(), "Quotara")
            << "a file's box is the program's, not the calculator's";
        EXPECT_EQ(window.ResultsText(), shown);
        EXPECT_EQ(c.designBox->currentIndex(), DesignIndex(Design::Cells));
    }
}

} // namespace
} // namespace quotara::tests
