#pragma once

// The one way the program asks for a file to open: the open dialog in the folder last saved to,
// listing the types given; replaced in tests and scripts.
#include "save_file.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quotara {

// The file chosen, or nothing when the user cancelled.
std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& title,
                                        const std::vector<FileType>& types);

using OpenChooser = std::function<std::optional<QString>(
    QWidget* parent, const QString& title, const QString& folder, const std::vector<FileType>&)>;
// An empty chooser puts the open dialog back.
void SetOpenChooser(OpenChooser chooser);

} // namespace quotara
