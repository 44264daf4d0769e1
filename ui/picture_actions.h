#pragma once

// What a user can do with a picture of any window: copy it, save it through the file dialog
// (which starts in the folder of the last save, kept between runs, and asks before replacing a
// file), and print it through the print dialog. Dialogs can be replaced, for tests and scripts.
#include "picture_file.h"

#include <QMenu>
#include <QPrinter>
#include <QWidget>

#include <functional>

namespace quotara {

class PictureActions {
public:
    explicit PictureActions(QWidget* parent);

    void Copy(const Picture& picture) const;
    void SaveAs(const Picture& picture) const;
    void Print(const Picture& picture) const;

    // The menu of a picture area: "Copy picture" and "Save picture as…". The caller owns it.
    QMenu* CreateMenu(QWidget* area, const Picture& picture) const;

    // Where "Save picture as…" asks for a file name: the file dialog unless another is given.
    // Returns the path, or nothing when the user cancelled.
    void SetFileChooser(std::function<QString(const QString& suggested)> choose);
    // How "Print picture…" sets up the printer: the print dialog unless another is given;
    // false when the user cancelled.
    void SetPrintSetup(std::function<bool(QPrinter&)> setup);

    // The folder the last picture was saved to.
    static QString LastFolder();

private:
    QWidget* parent_;
    std::function<QString(const QString&)> chooseFile_;
    std::function<bool(QPrinter&)> setUpPrinter_;
};

} // namespace quotara
