#include "open_file.h"

#include <QFileDialog>
#include <QStringList>

namespace quotara {
namespace {

std::optional<QString> AskWithOpenDialog(QWidget* parent, const QString& title,
                                         const QString& folder,
                                         const std::vector<FileType>& types) {
    QStringList filters = FileFilters(types);
    filters << "All files (*)";
    const QString path = QFileDialog::getOpenFileName(parent, title, folder, filters.join(";;"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

OpenChooser& Chooser() {
    static OpenChooser chooser = AskWithOpenDialog;
    return chooser;
}

} // namespace

std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& title,
                                        const std::vector<FileType>& types) {
    return Chooser()(parent, title, LastSaveFolder(), types);
}

void SetOpenChooser(OpenChooser chooser) {
    Chooser() = chooser ? std::move(chooser) : AskWithOpenDialog;
}

} // namespace quotara
