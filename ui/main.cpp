// Quotara: starts the window (the calculator with its menus) and the hidden closing window and
// runs the event loop.
#include "application_window.h"
#include "closing_window.h"

#include "quotara_version.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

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
    // Settings live in ~/.config/quotara/.
    application.setOrganizationName("quotara");
    // Taskbars match the window to its desktop entry by this name.
    application.setDesktopFileName("org.example.quotara");
    // The main window refuses to close; the closing window ends the program.
    application.setQuitOnLastWindowClosed(false);
    application.setWindowIcon(QIcon(":/quotara.png"));

    ApplicationWindow window;
    ClosingWindow closingWindow;
    window.SetClosingWindow(&closingWindow);
    window.show();
    return application.exec();
}
