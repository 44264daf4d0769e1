#include "save_file.h"

#include "file_writing.h"
#include "message_sink.h"
#include "settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quotara {
namespace {

// The extensions a typed name may end in that stand for a file type rather than for a part of the
// name: those the program writes, and the usual picture and text ones a user might type.
const QStringList kKnownSuffixes = {"png", "svg", "pdf",  "jpg",  "jpeg", "gif",
                                    "bmp", "tif", "tiff", "webp", "eps",  "ps",
                                    "csv", "tsv", "tab",  "md",   "txt",  "json"};

std::optional<ChosenFile> AskWithFileDialog(QWidget* parent, const QString& title,
                                            const QString& suggestedPath,
                                            const std::vector<FileType>& types) {
    const QStringList filters = FileFilters(types);
    QString chosenFilter = filters.value(0);
    // Replacing a file is asked about once the extension is settled, not by the dialog.
    const QString typed =
        QFileDialog::getSaveFileName(parent, title, suggestedPath, filters.join(";;"),
                                     &chosenFilter, QFileDialog::DontConfirmOverwrite);
    if (typed.isEmpty()) return std::nullopt;
    const auto index = std::max<qsizetype>(0, filters.indexOf(chosenFilter));
    return ChosenFile{typed, types[static_cast<std::size_t>(index)].suffix};
}

FileChooser& Chooser() {
    static FileChooser chooser = AskWithFileDialog;
    return chooser;
}

} // namespace

QStringList FileFilters(const std::vector<FileType>& types) {
    QStringList filters;
    for (const FileType& type : types)
        filters << QString("%1 (*.%2)").arg(type.description, type.suffix);
    return filters;
}

void SetFileChooser(FileChooser chooser) {
    Chooser() = chooser ? std::move(chooser) : AskWithFileDialog;
}

QString LastSaveFolder() {
    return Settings::Read(settings::kSaveFolder);
}

QString FileNameFor(const QString& typed, const QString& suffix) {
    QString name = typed;
    const QFileInfo info(name);
    const QString typedSuffix = info.suffix().toLower();
    if (!info.completeBaseName().isEmpty() && kKnownSuffixes.contains(typedSuffix))
        name.chop(typedSuffix.size() + 1);
    // "pic3." is pic3 with nothing after its point.
    while (name.endsWith('.') && QFileInfo(name).fileName().size() > 1)
        name.chop(1);
    return name + "." + suffix;
}

std::optional<QString> SaveFileAs(QWidget* parent, const SaveRequest& request) {
    if (request.types.empty()) return std::nullopt;
    const QString folder = LastSaveFolder();
    const QString suggested = request.suggestedName + "." + request.types.front().suffix;
    const auto chosen = Chooser()(
        parent, request.title,
        folder.isEmpty() || !QDir(folder).exists() ? suggested : QDir(folder).filePath(suggested),
        request.types);
    if (!chosen || chosen->typed.isEmpty()) return std::nullopt;
    const auto type = std::find_if(request.types.begin(), request.types.end(),
                                   [&](const FileType& t) { return t.suffix == chosen->suffix; });
    const FileType& chosenType = type == request.types.end() ? request.types.front() : *type;
    const QString path = FileNameFor(chosen->typed, chosenType.suffix);

    if (QFileInfo::exists(path) &&
        !Messages().Ask(QString("%1 already exists.\nDo you want to replace it?")
                            .arg(QDir::toNativeSeparators(path))))
        return std::nullopt;
    const QString failed = request.failure + ": ";
    const std::optional<QByteArray> bytes = request.content(chosenType);
    if (!bytes) {
        Messages().ShowMessage(failed + "it could not be made as " + chosenType.description + ".",
                               kProgramTitle);
        return std::nullopt;
    }
    if (const auto reason = WriteWholeFile(path, *bytes)) {
        Messages().ShowMessage(failed + *reason + ".", kProgramTitle);
        return std::nullopt;
    }
    Settings::Write(settings::kSaveFolder, QFileInfo(path).absolutePath());
    return path;
}

} // namespace quotara
