// The pictures of the window kept beyond it: copied to the clipboard or saved to a file.
#include "main_window.h"

#include "platform/message_sink.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

namespace quotara {

std::function<QString(const QString&)> MainWindow::AskForFileName(QWidget* parent) {
    return [parent](const QString& suggested) {
        QString filter = "PNG image (*.png)";
        QString path = QFileDialog::getSaveFileName(
            parent, "Save picture as", suggested,
            "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)", &filter);
        // A name typed without an extension takes the chosen format's.
        if (!path.isEmpty() && !IsPictureFileName(path))
            path += filter.contains("svg") ? ".svg" : filter.contains("pdf") ? ".pdf" : ".png";
        return path;
    };
}

QString MainWindow::PictureName(GraphKind kind, const FieldTexts& fields) {
    const char* what = kind == GraphKind::Probability ? "probability"
                       : kind == GraphKind::Ftest     ? "ftest"
                                                      : "density";
    QString name = QString::fromStdString(std::string(what) + "-" + fields.numerator + "-" +
                                          fields.denominator + "-" + fields.ftest);
    // A name any file system takes: typed texts may hold anything.
    name.replace(',', '.');
    for (QChar& ch : name)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 0x80) && ch != '-' && ch != '.') ch = '_';
    return name;
}

Picture MainWindow::PictureOf(const QWidget* area) const {
    if (area == controls_.examplePicture)
        return {{}, controls_.examplePicture->pixmap().toImage(), "example-density"};
    return controls_.graphView->Current();
}

QMenu* MainWindow::CreatePictureMenu(QWidget* area) {
    auto* menu = new QMenu(area);
    const Picture picture = PictureOf(area);
    menu->addAction("Copy picture", [this, picture] {
        QGuiApplication::clipboard()->setImage(RenderBitmap(picture, devicePixelRatioF()));
    });
    menu->addAction("Save picture as…", [this, picture] { SavePictureAs(picture); });
    return menu;
}

void MainWindow::SavePictureAs(const Picture& picture) {
    const QString path = chooseFile_(picture.name + ".png");
    if (path.isEmpty()) return;
    if (const auto error = SavePicture(picture, path, devicePixelRatioF()))
        Messages().ShowMessage("The picture was not saved: " + *error + ".");
}

void MainWindow::SetFileChooser(std::function<QString(const QString&)> choose) {
    chooseFile_ = choose ? std::move(choose) : AskForFileName(this);
}

} // namespace quotara
