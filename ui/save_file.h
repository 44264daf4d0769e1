#pragma once

// The one way the program saves a file, whatever it holds (a picture, a table, results): the save
// dialog opens in the folder last saved to, with a name that says what the file holds; the chosen
// type's extension takes the place of a known extension typed, or is added; an existing file is
// replaced only after a question that names the file really written; the file is written whole or
// not at all, and a failure is told in one line with the system's reason; the folder is kept for
// the next save, also between runs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quotara {

struct FileType {
    QString description; // as the dialog lists it: "CSV", "PNG image"
    QString suffix;      // without the point: "csv"
};

struct SaveRequest {
    QString title;               // the dialog's: "Save table as"
    QString failure;             // how a failure's message begins: "The table was not saved"
    QString suggestedName;       // without extension: "f-table-0.05"
    std::vector<FileType> types; // in the dialog's order; the first is chosen unless the user
                                 // picks another
    // The file's bytes for the chosen type; nothing when they cannot be made.
    std::function<std::optional<QByteArray>(const FileType& type)> content;
};

// The file dialogs' filters: "PNG image (*.png)" for each type, in order.
QStringList FileFilters(const std::vector<FileType>& types);

// Asks, writes and tells as above. Returns the path written; nothing when the user cancelled or
// declined to replace a file, or the file could not be written (the user was told why).
std::optional<QString> SaveFileAs(QWidget* parent, const SaveRequest& request);

// What the save dialog gives back: the name as typed and the suffix of the type chosen.
struct ChosenFile {
    QString typed;
    QString suffix;
};
// The save dialog, or what a test puts in its place: nothing when the user cancelled.
using FileChooser = std::function<std::optional<ChosenFile>(QWidget* parent, const QString& title,
                                                            const QString& suggestedPath,
                                                            const std::vector<FileType>& types)>;
// An empty chooser puts the file dialog back.
void SetFileChooser(FileChooser chooser);

// The file a typed name stands for once a type is chosen: the name with that type's extension,
// which takes the place of any known extension typed (pic.jpg, pic.svg and t.csv become pic.png,
// pic.png and t.tsv) and is added to any other name (pic, pic3. and my.plot become pic.png,
// pic3.png and my.plot.png), never doubled.
QString FileNameFor(const QString& typed, const QString& suffix);

// The folder the last file was saved to; empty before the first save.
QString LastSaveFolder();

} // namespace quotara
