// Quotara: starts the main window and the hidden closing window and runs the event loop.
#include "platform/form_style.h"
#include "platform/numbers.h"
#include "unit1.h"
#include "unit2.h"

#include "quotara_version.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace quotara {

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;

} // namespace quotara

int main(int argc, char** argv) {
    using namespace quotara;
    // Answered before the application starts, so that no display is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quotara %s\n", QUOTARA_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: quotara [--version]\n"
                        "F-distribution calculator: starts its window on the desktop.\n");
            return 0;
        }
    }
    QApplication application(argc, argv);
    application.setApplicationName("quotara");
    // The main window refuses to close; the closing window ends the program.
    application.setQuitOnLastWindowClosed(false);
    application.setWindowIcon(QIcon(":/quotara.png"));
    DecimalSeparator = SystemDecimalSeparator();

    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->SetClosingWindow(Form2);
    Form1->show();
    const int status = application.exec();
    delete Form2;
    delete Form1;
    return status;
}
