// The power map window: maps computed off the interface thread, a newer request stopping an older
// one whose late result is dropped, a progress bar for a map held up, the data copied and saved
// as the grid's CSV (the rows quotara-cli's --grid writes for the same grid), the grid as a table
// for screen readers, refusals beside their fields, and the power window's Map… button.
#include "power_grid_table.h"
#include "power_map_window.h"
#include "power_window.h"
#include "recording_sink.h"
#include "scripted_chooser.h"
#include "tests/graphs/design_report.h"
#include "tool_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace quotara::tests {
namespace {

class PowerMapWindowTest : public ToolWindowFixture {
protected:
    void TearDown() override {
        QSettings().remove("power");
        ToolWindowFixture::TearDown();
    }
};

// Runs the event loop until the condition holds, for at most a minute: the maps come from other
// threads through it.
bool WaitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 6000 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

bool MapShown(const PowerMapWindow& window) {
    return WaitUntil([&] { return window.Map() && !window.Computation().Running(); });
}

// Holds each computation until the test lets it go, and notes where and what it computes.
class Gate {
public:
    struct Call {
        std::thread::id thread;
        MapKind kind;
        GridProgress* progress;
    };

    MapComputation::Computer Computer() {
        return [this](const PowerReport& report, const MapPlan& plan, GridProgress* progress) {
            std::size_t me = 0;
            {
                std::unique_lock lock(mutex_);
                me = calls_.size();
                calls_.push_back({std::this_thread::get_id(), plan.kind, progress});
                if (before_) before_(*progress, plan);
                changed_.notify_all();
                changed_.wait(lock, [&] { return open_ || released_.count(me) > 0; });
            }
            auto result = ComputePowerMap(report, plan, progress);
            std::lock_guard lock(mutex_);
            ++finished_;
            return result;
        };
    }
    void Release(std::size_t call) {
        std::lock_guard lock(mutex_);
        released_.insert(call);
        changed_.notify_all();
    }
    // Lets every computation through, now and from now on.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::size_t Calls() {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }
    Call At(std::size_t call) {
        std::lock_guard lock(mutex_);
        return calls_.at(call);
    }
    std::size_t Finished() {
        std::lock_guard lock(mutex_);
        return finished_;
    }
    // Runs in each computation before it waits at the gate.
    void Before(std::function<void(GridProgress&, const MapPlan&)> step) {
        before_ = std::move(step);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
    std::set<std::size_t> released_;
    bool open_ = false;
    std::size_t finished_ = 0;
    std::function<void(GridProgress&, const MapPlan&)> before_;
};

// The window with its computations held at a gate, opened when the test ends so that the window
// can close.
struct GatedWindow {
    Gate gate;
    PowerMapWindow window{nullptr};
    GatedWindow() { window.Computation().SetComputer(gate.Computer()); }
    ~GatedWindow() { gate.Open(); }
};

TEST_F(PowerMapWindowTest, ComputesOffTheInterfaceThreadAndANewerRequestReplacesAnOlderOne) {
    const PowerReport report = DesignReport(Design::Anova, Analysis::APriori);
    auto held = std::make_unique<GatedWindow>();
    Gate& gate = held->gate;
    PowerMapWindow& window = held->window;
    window.SetReport(report);
    ASSERT_TRUE(WaitUntil([&] { return gate.Calls() == 1; }));
    // The interface thread goes on while the first map is held on another.
    EXPECT_NE(gate.At(0).thread, std::this_thread::get_id());
    EXPECT_EQ(window.Map(), nullptr);
    EXPECT_TRUE(window.Computation().Running());

    window.Controls().kindBox->setCurrentIndex(4); // the contour map
    ASSERT_TRUE(WaitUntil([&] { return gate.Calls() == 2; }));
    EXPECT_TRUE(gate.At(0).progress->stop) << "the older map is asked to stop";
    EXPECT_FALSE(gate.At(1).progress->stop);
    EXPECT_NE(gate.At(1).thread, std::this_thread::get_id());

    gate.Release(1);
    ASSERT_TRUE(MapShown(window));
    EXPECT_EQ(window.Map()->plan.kind, MapKind::Contour);
    const auto shown = window.Map();

    // The older map comes late, stopped where it was: it is dropped.
    gate.Release(0);
    ASSERT_TRUE(WaitUntil([&] { return gate.Finished() == 2; }));
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Map(), shown);
    EXPECT_EQ(window.Map()->plan.kind, MapKind::Contour);
}

// A map held up shows how far it has come; one that is done hides the bar again.
TEST_F(PowerMapWindowTest, AMapHeldUpShowsItsProgress) {
    const PowerReport report = DesignReport(Design::Anova, Analysis::APriori);
    auto held = std::make_unique<GatedWindow>();
    held->gate.Before([](GridProgress& progress, const MapPlan& plan) {
        progress.done = plan.across.values.size() * plan.second.values.size() / 2;
    });
    PowerMapWindow& window = held->window;
    window.SetReport(report);
    const QProgressBar* bar = window.Controls().progress;
    ASSERT_TRUE(WaitUntil([&] { return bar->isVisibleTo(&window); }));
    EXPECT_EQ(bar->value(), 50);
    held->gate.Open();
    ASSERT_TRUE(MapShown(window));
    EXPECT_FALSE(bar->isVisibleTo(&window));
}

// The grid quotara-cli's --grid computes for the same plan: the map's second input outermost for
// a family, its horizontal axis outermost for a contour map.
PowerGrid CommandLineGrid(const PowerReport& report, const MapPlan& plan) {
    const bool contour = plan.kind == MapKind::Contour;
    auto grid = ComputePowerGrid(MapBase(report, plan.kind),
                                 contour ? std::vector<GridAxis>{plan.across, plan.second}
                                         : std::vector<GridAxis>{plan.second, plan.across});
    EXPECT_TRUE(grid);
    return grid ? *grid : PowerGrid{};
}

TEST_F(PowerMapWindowTest, CopyAndSaveDataGiveTheCommandLinesGridRows) {
    const PowerReport report = DesignReport(Design::Within, Analysis::APriori);
    for (const auto& [locale, separator] : {std::pair{kPointLocale, '.'}, {kCommaLocale, ','}})
        for (const int kind : {0, 3, 4}) {
            SCOPED_TRACE(std::string(1, separator) + " kind " + std::to_string(kind));
            QLocale::setDefault(locale);
            PowerMapWindow window(nullptr);
            window.Controls().kindBox->setCurrentIndex(kind);
            window.SetReport(report);
            ASSERT_TRUE(MapShown(window));
            const std::string expected = PowerGridTable(CommandLineGrid(report, *window.Plan()),
                                                        TableFormat::Csv, separator);
            window.CopyData();
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);

            QTemporaryDir folder;
            ScriptedChooser chooser;
            chooser.Answer(folder.filePath("grid"), "csv");
            window.SaveData();
            EXPECT_EQ(chooser.offered.front().suffix, "csv");
            EXPECT_TRUE(chooser.SuggestedName().startsWith("power-map-"))
                << chooser.SuggestedName().toStdString();
            QFile file(folder.filePath("grid.csv"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(), expected);
        }
}

// Every cell of the Data tab's table is the CSV's cell, under the CSV's headers.
TEST_F(PowerMapWindowTest, TheDataTableHoldsTheGridsNumbers) {
    const PowerReport report = DesignReport(Design::Anova, Analysis::PostHoc);
    PowerMapWindow window(nullptr);
    window.SetReport(report);
    ASSERT_TRUE(MapShown(window));
    const QTableView* table = window.Controls().table;
    const QAbstractItemModel* model = table->model();
    EXPECT_FALSE(table->accessibleName().isEmpty());
    EXPECT_TRUE(table->focusPolicy() & Qt::TabFocus);
    EXPECT_GE(window.Controls().tabs->indexOf(const_cast<QTableView*>(table)), 0);
    const QStringList lines = window.DataText(TableFormat::Csv).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(model->rowCount(), lines.size() - 1);
    ASSERT_EQ(model->rowCount(), static_cast<int>(window.Map()->grid.points.size()));
    const QStringList header = lines[0].split(',');
    ASSERT_EQ(model->columnCount(), header.size());
    for (int column = 0; column < header.size(); ++column)
        EXPECT_EQ(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  header[column]);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStringList cells = lines[row + 1].split(',');
        for (int column = 0; column < cells.size(); ++column)
            ASSERT_EQ(model->data(model->index(row, column), Qt::DisplayRole).toString(),
                      cells[column])
                << "row " << row << ", column " << column;
    }
}

TEST_F(PowerMapWindowTest, RefusalsStandBesideTheirFieldsAndClearTheMap) {
    const PowerReport report = DesignReport(Design::Anova, Analysis::APriori);
    PowerMapWindow window(nullptr);
    window.SetReport(report);
    ASSERT_TRUE(MapShown(window));
    const PowerMapControls& c = window.Controls();
    const struct {
        QLineEdit* field;
        const char* typed;
        QLabel* why;
        const char* says;
    } cases[] = {
        {c.fromField, "many", c.acrossWhy, "'many' is not a number"},
        {c.toField, "2e9", c.acrossWhy, "To must be"},
        {c.fromField, "5000", c.acrossWhy, "The range must end above where it starts."},
        {c.valuesField, "0.1 0.2 0.3 0.4 0.5 0.6 0.7", c.secondWhy, "Type one to 6 values"},
        {c.valuesField, " ; ", c.secondWhy, "Type one to 6 values"},
        {c.valuesField, "0.1; x", c.secondWhy, "'x' is not a number"},
        {c.valuesField, "0.1 200", c.secondWhy, "Each value must be"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        const QString before = k.field->text();
        k.field->selectAll();
        QTest::keyClicks(k.field, k.typed);
        EXPECT_TRUE(k.why->isVisibleTo(&window));
        EXPECT_TRUE(k.why->text().contains(k.says)) << k.why->text().toStdString();
        EXPECT_EQ(window.Map(), nullptr);
        EXPECT_FALSE(window.Computation().Running());
        EXPECT_FALSE(window.Problem().contains("nan", Qt::CaseInsensitive));
        // Typed back, the map returns and the reason goes.
        k.field->selectAll();
        QTest::keyClicks(k.field, before);
        EXPECT_FALSE(k.why->isVisibleTo(&window));
        ASSERT_TRUE(MapShown(window));
    }
}

// The picture's menu: the picture's three actions, then the data's two.
TEST_F(PowerMapWindowTest, ThePicturesMenuOffersThePictureAndItsData) {
    PowerMapWindow window(nullptr);
    window.SetReport(DesignReport(Design::Anova, Analysis::APriori));
    ASSERT_TRUE(MapShown(window));
    PictureBox* picture = window.Controls().picture;
    emit picture->customContextMenuRequested(QPoint(10, 10));
    const auto menus = picture->findChildren<QMenu*>();
    ASSERT_EQ(menus.size(), 1);
    QStringList texts;
    for (const QAction* action : menus[0]->actions())
        if (!action->isSeparator() && action->isEnabled()) texts << action->text();
    EXPECT_EQ(texts, QStringList({"Copy picture", "Save picture as…", "Print picture…", "Copy data",
                                  "Save data as…"}));
    menus[0]->close();
}

// "Map…" opens the map of the analysis the power window shows, through its own point.
TEST_F(PowerMapWindowTest, ThePowerWindowsMapButtonOpensItsAnalysisMap) {
    QSettings().remove("power");
    PowerWindow power(nullptr);
    ASSERT_TRUE(power.Report());
    power.Controls().mapButton->click();
    PowerMapWindow* window = power.OpenMap();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(MapShown(*window));
    EXPECT_TRUE(window->Map()->analysisShown);
    EXPECT_EQ(window->Map()->analysis.x, power.Report()->result.n);
    EXPECT_EQ(window->Map()->analysis.y, power.Report()->result.power);
}

// An open map follows the power window's analysis as its inputs change; a refused input leaves
// the Map… button off.
TEST_F(PowerMapWindowTest, AnOpenMapFollowsThePowerWindowsAnalysis) {
    QSettings().remove("power");
    PowerWindow power(nullptr);
    const PowerControls& c = power.Controls();
    c.analysisBox->setCurrentIndex(static_cast<int>(Analysis::PostHoc));
    c.nBox->setValue(60);
    ASSERT_TRUE(power.Report());
    PowerMapWindow* window = power.OpenMap();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(MapShown(*window));
    EXPECT_EQ(window->Map()->analysis.x, 60);
    c.nBox->setValue(90);
    ASSERT_TRUE(power.Report());
    ASSERT_TRUE(WaitUntil([&] {
        return window->Map() && !window->Computation().Running() && window->Map()->analysis.x == 90;
    }));
    EXPECT_EQ(window->Map()->analysis.y, power.Report()->result.power);
    // The user's own axis and values stay while only the analysis's numbers change.
    window->Controls().toField->setText("300");
    window->Controls().valuesField->setText("0.2; 0.3");
    c.nBox->setValue(100);
    ASSERT_TRUE(WaitUntil([&] {
        return window->Map() && !window->Computation().Running() &&
               window->Map()->analysis.x == 100;
    }));
    EXPECT_EQ(window->Controls().toField->text(), "300");
    EXPECT_EQ(window->Controls().valuesField->text(), "0.2; 0.3");
    EXPECT_EQ(window->Map()->curves.size(), 2u);
    // Another design starts from its own defaults.
    c.designBox->setCurrentIndex(1);
    ASSERT_TRUE(power.Report()) << power.Problem().toStdString();
    EXPECT_NE(window->Controls().valuesField->text(), "0.2; 0.3");
    c.designBox->setCurrentIndex(0);
    c.groupsBox->setValue(1);
    ASSERT_FALSE(power.Report());
    EXPECT_FALSE(c.mapButton->isEnabled());
}

// On a dark desktop the picture keeps its own silver and blue, as the other pictures do.
TEST_F(PowerMapWindowTest, ThePictureKeepsItsColoursOnADarkDesktop) {
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
    {
        PowerMapWindow window(nullptr);
        window.SetReport(DesignReport(Design::Anova, Analysis::APriori));
        ASSERT_TRUE(MapShown(window));
        window.Controls().picture->resize(500, 320);
        const QImage& image = window.Controls().picture->Image();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelColor(5, 5), QColor(0xC0, 0xC0, 0xC0)) << "the silver panel";
        EXPECT_EQ(image.pixelColor(image.width() / 2, 22), QColor(0, 0, 0xFF)) << "the blue area";
    }
    QApplication::setPalette(saved);
}

} // namespace
} // namespace quotara::tests
