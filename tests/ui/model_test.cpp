// Long random sessions on the real main window, checked after every action against a small model
// of what a user relies on. QUOTARA_MODEL_STEPS sets the length, QUOTARA_MODEL_SEED the seed; a
// failure prints both and the last actions, so that the same run can be made again.
#include "engine/parity_rule.h"
#include "main_window_fixture.h"
#include "ui/degrees_of_freedom.h"

#include <QRegularExpression>

#include <array>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>

namespace quotara::tests {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// What leaving a degree-of-freedom field makes of its text; nothing when the text cannot be read
// (an error box, the text kept).
std::optional<QString> Corrected(const QString& text, const char* replacement) {
    try {
        const std::int32_t value = RoundDegreesOfFreedom(text.toStdString(), '.');
        return value <= 0 ? QString(replacement) : QString::number(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The model: the texts the three entry fields must hold, whether the result may be shown and
// whether the graph buttons may be on.
class ModelTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        fields_ = {form->Controls().numeratorEdit, form->Controls().denominatorEdit,
                   form->Controls().ftestEdit};
        buttons_ = {form->Controls().calculateButton, form->Controls().probabilityGraphButton,
                    form->Controls().ftestGraphButton, form->Controls().densityGraphButton};
        // A real box takes the focus while it is open; another box meanwhile would be nested.
        sink.onBox = [this] {
            ++openBoxes_;
            if (openBoxes_ > 1) nestedBox_ = true;
            box_.show();
            box_.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box_));
            box_.hide();
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
            --openBoxes_;
        };
    }

    int Boxes() const { return sink.messages.size() + sink.errors.size(); }

    // An input field changed: the result and the graph buttons go until the next calculation.
    void Expect(int field, const QString& text) {
        if (expected_[field] == text) return;
        expected_[field] = text;
        resultShown_ = false;
        graphsOn_ = false;
    }

    // Moves the focus as a click or Tab does; leaving a degree-of-freedom field corrects it or
    // shows exactly one error box.
    void MoveFocus(QWidget* to) {
        QWidget* from = QApplication::focusWidget();
        const int before = Boxes();
        to->setFocus(Qt::OtherFocusReason);
        if (from == to) return;
        for (int field : {0, 1}) {
            if (from != fields_[field]) continue;
            const auto corrected = Corrected(expected_[field], field == 0 ? "1" : "10");
            if (corrected) Expect(field, *corrected);
            EXPECT_EQ(Boxes() - before, corrected ? 0 : 1) << "leaving field " << field + 1;
            return;
        }
        EXPECT_EQ(Boxes(), before);
    }

    void Type(int field, char key) {
        QLineEdit* edit = fields_[field];
        MoveFocus(edit);
        if (!edit->hasFocus()) return;
        QTest::keyClick(edit, Qt::Key_End);
        const QString text = expected_[field];
        if (key == '\b') {
            QTest::keyClick(edit, Qt::Key_Backspace);
            Expect(field, text.left(text.size() - 1));
        } else if (text.size() < 7) { // numbers of the length a user types
            QTest::keyClick(edit, key);
            Expect(field, text + QChar(key));
        }
    }

    // Replaces a field's text by typing, as a user who selects all and types a number does.
    void Enter(int field, const std::string& text) {
        QLineEdit* edit = fields_[field];
        MoveFocus(edit);
        if (!edit->hasFocus()) return;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        Expect(field, "");
        for (char key : text) {
            QTest::keyClick(edit, key);
            Expect(field, expected_[field] + QChar(key));
        }
    }

    void Press(QPushButton* button) {
        if (!button->isVisible() || !button->isEnabled()) return;
        MoveFocus(button);
        if (!button->isVisible() || !button->isEnabled()) return;
        const int before = Boxes();
        const int messagesBefore = sink.messages.size();
        button->click();
        EXPECT_LE(Boxes() - before, 1) << "one press, one box at most";
        if (button != form->Controls().calculateButton) return;
        // A calculation that was not refused; one that failed reading keeps what it did first.
        if (sink.messages.size() == messagesBefore) graphsOn_ = true;
        resultShown_ = Boxes() == before;
        if (resultShown_) {
            ExpectEnginesResult();
            ++results_;
        }
    }

    void ExpectEnginesResult() {
        const std::int32_t n = ParseInteger(expected_[0].toStdString());
        const std::int32_t d = ParseInteger(expected_[1].toStdString());
        const double F = StringToFloat(expected_[2].toStdString(), '.');
        EXPECT_EQ(form->Controls().resultEdit->text().toStdString(),
                  ResultText(ParityProbability(n, d, F), '.'))
            << n << "/" << d << " at " << F;
    }

    void AskToClose() {
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(closing->isVisible());
        closing->hide();
        Activate();
    }

    void CheckInvariants() {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fields_[i]->text().toStdString(), expected_[i].toStdString())
                << "field " << i + 1;
        const QString result = form->Controls().resultEdit->text();
        static const QRegularExpression shown("^( \\d|\\d\\d)\\.\\d$");
        if (!result.isEmpty() && result != "93") {
            EXPECT_TRUE(shown.match(result).hasMatch()) << "result " << result.toStdString();
            EXPECT_LE(result.toDouble(), 99.9);
        }
        if (!resultShown_) {
            EXPECT_EQ(result.toStdString(), "");
            EXPECT_TRUE(form->Controls().resultEdit->toolTip().isEmpty())
                << "details without a result";
        }
        if (!graphsOn_) {
            for (QPushButton* b : {buttons_[1], buttons_[2], buttons_[3]})
                EXPECT_FALSE(b->isEnabled()) << "a graph button is on before a calculation";
        }
        EXPECT_EQ(form->Controls().calculateButton->isEnabled(), !expected_[2].isEmpty());
        EXPECT_FALSE(nestedBox_) << "a box opened while another was open";
    }

    std::array<QLineEdit*, 3> fields_{};
    std::array<QPushButton*, 4> buttons_{};
    std::array<QString, 3> expected_{"1", "10", "4.11"};
    bool resultShown_ = true;
    bool graphsOn_ = true;
    int results_ = 0;
    int openBoxes_ = 0;
    bool nestedBox_ = false;
    QWidget box_;
};

TEST_F(ModelTest, RandomSessionsKeepTheWindowConsistent) {
    const std::uint64_t seed = EnvNumber("QUOTARA_MODEL_SEED", 20261216);
    const std::uint64_t steps = EnvNumber("QUOTARA_MODEL_STEPS", 2000);
    std::mt19937_64 random(seed);
    const auto pick = [&](std::size_t n) { return static_cast<int>(random() % n); };
    static const char keys[] = "0123456789012345.,-e x\b\b\b\b";

    std::deque<std::string> log;
    for (std::uint64_t step = 0; step < steps; ++step) {
        std::string action;
        const int kind = pick(20);
        if (kind < 8) {
            // Mostly numbers a user means, now and then one a user mistypes.
            static const char* const numbers[] = {"1",   "2",   "3",    "5",   "10",   "12",
                                                  "25",  "120", "0",    "1.5", "4,11", "0.3",
                                                  "7.5", "19",  "20.5", "-2",  "1e1",  "2,5e0"};
            const int field = pick(3);
            const std::string number = numbers[pick(std::size(numbers))];
            action = "enter " + number + " in field " + std::to_string(field + 1);
            Enter(field, number);
        } else if (kind < 13) {
            const int field = pick(3);
            const char key = keys[pick(sizeof keys - 1)];
            action = "type " + (key == '\b' ? std::string("<bs>") : std::string(1, key)) +
                     " in field " + std::to_string(field + 1);
            Type(field, key);
        } else if (kind < 15) {
            QWidget* targets[] = {form->Controls().numeratorEdit, form->Controls().denominatorEdit,
                                  form->Controls().ftestEdit, form->Controls().introText,
                                  form->Controls().resultEdit};
            const int t = pick(std::size(targets));
            action = std::string("focus ") + targets[t]->metaObject()->className();
            MoveFocus(targets[t]);
        } else if (kind < 19) {
            const int b = pick(buttons_.size());
            action = "press button " + std::to_string(b);
            Press(buttons_[b]);
        } else {
            action = "ask to close";
            AskToClose();
        }
        CheckInvariants();

        log.push_back(action + " -> [" + expected_[0].toStdString() + "|" +
                      expected_[1].toStdString() + "|" + expected_[2].toStdString() + "] '" +
                      form->Controls().resultEdit->text().toStdString() + "'");
        if (log.size() > 12) log.pop_front();
        if (HasFailure()) {
            std::string tail;
            for (const std::string& line : log)
                tail += "\n  " + line;
            FAIL() << "seed " << seed << ", step " << step + 1 << " of " << steps
                   << "; last actions:" << tail;
        }
    }
    std::printf("%llu actions from seed %llu: %d results, %d boxes\n",
                static_cast<unsigned long long>(steps), static_cast<unsigned long long>(seed),
                results_, Boxes());
    // A session that never reaches a result or a box has checked little.
    EXPECT_GT(results_, 0);
    EXPECT_GT(Boxes(), 0);
}

} // namespace
} // namespace quotara::tests
