#pragma once

// A shown, active main window with its closing window, message boxes recorded, the separator in
// force a point.
#include "platform/numbers.h"
#include "recording_sink.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace quotara::testing {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        DecimalSeparator = '.';
        form = std::make_unique<TForm1>();
        closing = std::make_unique<TForm2>();
        form->SetClosingWindow(closing.get());
        form->show();
        Activate();
    }
    void TearDown() override {
        form.reset();
        closing.reset();
        DecimalSeparator = '.';
    }

    void Activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Puts the focus in a control, as a click or Tab would, running leave handlers on the way.
    void Focus(QWidget* control) {
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(control->hasFocus()) << "the focus did not arrive";
    }

    // Types into a field as the user would: focus it, select all, type.
    void Type(QLineEdit* edit, const QString& text) {
        Focus(edit);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        ASSERT_EQ(edit->text(), text);
    }

    QRgb PicturePixel(int x, int y) const { return form->Image1->Image().pixel(x, y) & 0xFFFFFF; }

    RecordingSink sink;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> closing;
};

} // namespace quotara::testing
