// The F table window: the report's table in a grid, its refusals beside the fields, the locale's
// separator in cells, copies and files alike, the calculator's pair marked, and the keyboard.
#include "critical_table.h"
#include "f_table_window.h"
#include "save_file.h"
#include "scripted_chooser.h"
#include "tool_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace quotara::tests {
namespace {

Calculation Pair(std::int32_t numerator, std::int32_t denominator) {
    return Calculate(numerator, denominator, 1.5, std::to_string(numerator),
                     std::to_string(denominator), "1.5", '.');
}

class FTableWindowTest : public ToolWindowFixture {
protected:
    // Types into a field and lets the typing pause.
    static void Enter(FTableWindow& window, QLineEdit* edit, const QString& text) {
        edit->setText(text);
        window.Rebuild();
    }
    static QString Cell(const FTableWindow& window, int row, int column) {
        return window.Model().index(row, column).data().toString();
    }
};

TEST_F(FTableWindowTest, IsTheClassicTableWithTheCalculatorsPairMarked) {
    FTableWindow window(nullptr, [] { return std::optional<Calculation>(Pair(10, 10)); });
    const FTableModel& model = window.Model();
    ASSERT_TRUE(window.Table());
    EXPECT_EQ(model.rowCount(), 34);
    EXPECT_EQ(model.columnCount(), 19);
    EXPECT_EQ(Cell(window, 0, 0), "161.4476");
    EXPECT_EQ(model.headerData(18, Qt::Horizontal, Qt::DisplayRole).toString(), "inf");
    EXPECT_EQ(model.headerData(33, Qt::Vertical, Qt::DisplayRole).toString(), "inf");
    EXPECT_EQ(model.MarkedCell(), model.index(9, 9));
    EXPECT_TRUE(model.index(9, 9).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model.index(9, 8).data(Qt::FontRole).isValid());
    // Told apart from a selection, which takes the selection colour itself.
    const QColor mark = model.index(9, 9).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_TRUE(mark.isValid());
    EXPECT_NE(mark, window.palette().color(QPalette::Highlight));
    const QLabel* line = window.Controls().calculatorLine;
    EXPECT_TRUE(line->text().contains("critical F at alpha 0.05: 2.97824"))
        << line->text().toStdString();
    // Copy is what quotara-cli prints.
    EXPECT_EQ(
        window.CopyText().toStdString(),
        FormatCriticalTable(BuildCriticalTable(0.05, ClassicNumerators(), ClassicDenominators()), 4,
                            TableFormat::Tsv));
}

TEST_F(FTableWindowTest, TheCalculatorsPairIsScrolledIntoView) {
    FTableWindow window(nullptr, [] { return std::optional<Calculation>(Pair(120, 120)); });
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QModelIndex marked = window.Model().MarkedCell();
    ASSERT_EQ(marked, window.Model().index(32, 17));
    const QTableView* grid = window.Controls().grid;
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(marked)))
        << "the cell of 120 and 120 is out of sight: " << grid->viewport()->width() << "x"
        << grid->viewport()->height() << " " << grid->visualRect(marked).x() << ","
        << grid->visualRect(marked).y() << " " << grid->visualRect(marked).width() << "x"
        << grid->visualRect(marked).height() << " scroll " << grid->horizontalScrollBar()->value()
        << " " << grid->verticalScrollBar()->value();
}

TEST_F(FTableWindowTest, RefusesWhatIsNoTableAndSaysWhyBesideTheFields) {
    FTableWindow window(nullptr, [] { return std::nullopt; });
    const FTableControls& c = window.Controls();
    struct Case {
        QLineEdit* edit;
        const char* text;
        const char* says;
    };
    for (const Case& k : {
             Case{c.alphaEdit, "1", "Alpha must be a number between 0 and 1, both excluded."},
             {c.alphaEdit, "x", "Alpha: 'x' is not a number."},
             {c.alphaEdit, "1e309", "Alpha: '1e309' is too large a number."},
             {c.numeratorsEdit, "1-3,zero",
              "Numerators must be a list like 1-10,12,15,inf of numbers above 0."},
             {c.denominatorsEdit, "0",
              "Denominators must be a list like 1-10,12,15,inf of numbers above 0."},
             {c.numeratorsEdit, "1-400",
              "A table holds at most 10000 cells; numerators times denominators are more."},
             {c.denominatorsEdit, "1-2000000000",
              "A table holds at most 10000 cells; numerators times denominators are more."},
         }) {
        const QString before = k.edit->text();
        Enter(window, k.edit, k.text);
        EXPECT_FALSE(window.Table()) << k.text;
        EXPECT_EQ(c.problem->text().toStdString(), k.says);
        EXPECT_EQ(window.Model().rowCount(), 0);
        EXPECT_FALSE(c.copyButton->isEnabled());
        EXPECT_FALSE(c.saveButton->isEnabled());
        Enter(window, k.edit, before);
        EXPECT_TRUE(window.Table()) << "back to a table after " << k.text;
        EXPECT_TRUE(c.problem->isHidden());
    }
    EXPECT_TRUE(c.calculatorLine->text().startsWith("Calculate in the main window"));
}

// Typing asks for a table once it pauses; until then the old table is set aside, never shown as
// the table of the new inputs.
TEST_F(FTableWindowTest, TypingRebuildsOnceItPauses) {
    FTableWindow window(nullptr, [] { return std::nullopt; });
    const FTableControls& c = window.Controls();
    ASSERT_FALSE(window.RebuildPending());
    for (const char* typed : {"1", "1-", "1-5"})
        c.numeratorsEdit->setText(typed);
    EXPECT_TRUE(window.RebuildPending());
    EXPECT_EQ(window.Table()->numerators.size(), 19u) << "rebuilt before the typing paused";
    EXPECT_FALSE(c.grid->isEnabled());
    EXPECT_FALSE(c.copyButton->isEnabled());
    window.Rebuild();
    EXPECT_FALSE(window.RebuildPending());
    EXPECT_EQ(window.Table()->numerators.size(), 5u);
    EXPECT_TRUE(c.grid->isEnabled());
}

TEST_F(FTableWindowTest, CellsCopiesAndFilesTakeTheLocalesSeparator) {
    QLocale::setDefault(kCommaLocale);
    FTableWindow window(nullptr, [] { return std::nullopt; });
    const FTableControls& c = window.Controls();
    EXPECT_EQ(c.alphaEdit->text(), "0,05");
    Enter(window, c.numeratorsEdit, "1,2.5");
    Enter(window, c.denominatorsEdit, "1,inf");
    c.digitsBox->setValue(2);
    EXPECT_EQ(Cell(window, 0, 0), "161,45");
    EXPECT_EQ(window.Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "2,5");
    const QString copied = window.CopyText();
    EXPECT_TRUE(copied.startsWith("den\\num\t1\t2,5\n1\t161,45\t")) << copied.toStdString();
    // Alpha reads a point as well as a comma.
    Enter(window, c.alphaEdit, "0.05");
    EXPECT_EQ(window.CopyText(), copied);

    ScriptedChooser chooser;
    QTemporaryDir dir;
    for (const char* name : {"t.csv", "t.md", "t.tsv"}) {
        chooser.Answer(dir.filePath(name));
        window.SaveAs();
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString saved = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(saved.contains("161,45")) << name << "\n" << saved.toStdString();
        EXPECT_FALSE(saved.contains("161.45")) << name;
    }
    QFile csv(dir.filePath("t.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readLine(), "den\\num;1;2,5\n") << "a comma in the numbers needs semicolons";
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('|').toStdString();
}

TEST_F(FTableWindowTest, CtrlCCopiesTheSelectedCellsAndTheMenuSelectsAll) {
    FTableWindow window(nullptr, [] { return std::nullopt; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const FTableControls& c = window.Controls();
    QTableView* grid = c.grid;
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    grid->selectionModel()->select(
        QItemSelection(window.Model().index(0, 0), window.Model().index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "den\\num\t1\t2\n1\t161.4476\t199.5000\n2\t18.5128\t19.0000\n");

    QStringList entries;
    for (QAction* action : grid->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{"&Copy", "Select &all"}));
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), window.CopyText());

    // Tab leaves the grid for the buttons, instead of walking its cells.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), c.copyButton);
}

TEST_F(FTableWindowTest, SaveAsGivesTheChosenTypesExtensionAndAsksAboutTheFileWritten) {
    FTableWindow window(nullptr, [] { return std::nullopt; });
    const FTableControls& c = window.Controls();
    Enter(window, c.numeratorsEdit, "1");
    Enter(window, c.denominatorsEdit, "1");
    ScriptedChooser chooser;
    QTemporaryDir dir;

    chooser.Answer(dir.filePath("t1.csv"));
    window.SaveAs();
    EXPECT_EQ(chooser.SuggestedName(), "f-table-0.05.csv");
    EXPECT_EQ(chooser.lastTitle, "Save table as");
    ASSERT_EQ(chooser.offered.size(), 3u);
    ASSERT_TRUE(QFile::exists(dir.filePath("t1.csv")));
    // The dialog opens where the last file went.
    window.SaveAs();
    EXPECT_EQ(chooser.suggested, dir.filePath("f-table-0.05.csv"));

    // TSV chosen with t1.csv typed: the file is t1.tsv, and only a t1.tsv that exists is asked
    // about, by its own name.
    sink.questions.clear();
    chooser.Answer(dir.filePath("t1.csv"), "tsv");
    window.SaveAs();
    EXPECT_TRUE(sink.questions.isEmpty()) << sink.questions.join('|').toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("t1.tsv")));
    EXPECT_FALSE(QFile::exists(dir.filePath("t1.csv.tsv")));
    sink.answer = false;
    window.SaveAs();
    ASSERT_EQ(sink.questions.size(), 1);
    EXPECT_TRUE(sink.questions[0].startsWith(dir.filePath("t1.tsv") + " already exists"))
        << sink.questions[0].toStdString();

    // A declined replacement leaves the old file as it was.
    Enter(window, c.numeratorsEdit, "1,2");
    chooser.Answer(dir.filePath("t1.csv"));
    window.SaveAs();
    QFile csv(dir.filePath("t1.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), "den\\num,1\n1,161.4476\n");
    EXPECT_EQ(sink.questions.size(), 2);

    // A folder that is not there: one line with the system's reason, no file.
    chooser.Answer(dir.filePath("missing/t.csv"));
    window.SaveAs();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0], "The table was not saved: No such file or directory.");
    EXPECT_EQ(sink.titles[0], "Quotara");
}

} // namespace
} // namespace quotara::tests
