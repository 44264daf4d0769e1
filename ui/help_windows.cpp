#include "help_windows.h"

#include "quotara_version.h"
#include "window_style.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <boost/version.hpp>

namespace quotara {
namespace {

// A dialog that stays open beside the others: Return presses Close, its default button, and Esc
// closes it too.
QWidget* MakeTextWindow(QWidget* parent, const QString& title, QWidget* content) {
    auto* window = new QDialog(parent);
    window->setWindowTitle(title);
    window->setAccessibleName(title);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(content);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    layout->addWidget(buttons);
    return window;
}

} // namespace

QWidget* MakeReadingHelpWindow(QWidget* parent) {
    QFile file(":/how-to-read-the-result.md");
    file.open(QIODevice::ReadOnly);
    auto* text = new QTextBrowser;
    text->setMarkdown(QString::fromUtf8(file.readAll()));
    text->setOpenExternalLinks(false);
    text->setAccessibleName("How to read the result");
    QWidget* window = MakeTextWindow(parent, "How to read the result", text);
    ResizeWithinScreen(window, {640, 560});
    return window;
}

QWidget* MakeAboutWindow(QWidget* parent) {
    auto* text = new QLabel(
        QString("<h3>Quotara %1</h3>"
                "<p>A calculator for the F distribution: the cumulative probability of an F-test "
                "value, its graphs, the F table, power and sample size, and effect sizes.</p>"
                "<p>Licence: GNU General Public License, version 3 or later.</p>"
                "<p>Built with Qt %2 (running on %3) and Boost %4 (Boost.Math for the incomplete "
                "beta function and the noncentral distribution's components); pictures are "
                "measured in the Liberation fonts.</p>")
            .arg(QUOTARA_VERSION, QT_VERSION_STR, qVersion(),
                 QString(BOOST_LIB_VERSION).replace('_', '.')));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setAccessibleName("About Quotara");
    QWidget* window = MakeTextWindow(parent, "About Quotara", text);
    ResizeWithinScreen(window, {420, 240});
    return window;
}

} // namespace quotara
