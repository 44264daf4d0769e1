// The pictures of the window kept beyond it: copied to the clipboard or saved to a file.
#include "graph_registry.h"
#include "main_window.h"

#include "message_sink.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>

namespace quotara {

namespace {

constexpr const char* kPictureFolderKey = "pictures/lastFolder";

} // namespace

QString MainWindow::LastPictureFolder() {
    return QSettings().value(kPictureFolderKey).toString();
}

std::function<QString(const QString&)> MainWindow::AskForFileName(QWidget* parent) {
    return [parent](const QString& suggested) {
        QString filter = "PNG image (*.png)";
        const QString folder = LastPictureFolder();
        // Replacing a file is asked about once the extension is settled, not by the dialog.
        const QString path = QFileDialog::getSaveFileName(
            parent, "Save picture as",
            folder.isEmpty() || !QDir(folder).exists() ? suggested
                                                       : QDir(folder).filePath(suggested),
            "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)", &filter,
            QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty()) return path;
        return PictureFileNameFor(path, filter.contains("svg")   ? "svg"
                                        : filter.contains("pdf") ? "pdf"
                                                                 : "png");
    };
}

QString MainWindow::PictureName(GraphKind kind, const Calculation& shown) {
    QString name =
        QString::fromStdString(std::string(GraphOf(kind).fileStem) + "-" + shown.numeratorText +
                               "-" + shown.denominatorText + "-" + shown.ftestText);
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
    if (QFileInfo::exists(path) &&
        !Messages().Ask(QString("%1 already exists.\nDo you want to replace it?")
                            .arg(QDir::toNativeSeparators(path))))
        return;
    if (const auto error = SavePicture(picture, path, devicePixelRatioF())) {
        Messages().ShowMessage("The picture was not saved: " + *error + ".");
        return;
    }
    QSettings().setValue(kPictureFolderKey, QFileInfo(path).absolutePath());
}

void MainWindow::SetFileChooser(std::function<QString(const QString&)> choose) {
    chooseFile_ = choose ? std::move(choose) : AskForFileName(this);
}

} // namespace quotara
