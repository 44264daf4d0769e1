#include "picture_actions.h"

#include "message_sink.h"
#include "picture_print.h"
#include "save_file.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrintDialog>

namespace quotara {
namespace {

std::function<bool(QPrinter&)> AskForPrinter(QWidget* parent) {
    return [parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle("Print picture");
        return dialog.exec() == QDialog::Accepted;
    };
}

double RatioOf(const QWidget* widget) {
    return widget ? widget->devicePixelRatioF() : 1.0;
}

} // namespace

PictureActions::PictureActions(QWidget* parent)
    : parent_(parent), setUpPrinter_(AskForPrinter(parent)) {}

void PictureActions::Copy(const Picture& picture) const {
    QGuiApplication::clipboard()->setImage(RenderBitmap(picture, RatioOf(parent_)));
}

void PictureActions::SaveAs(const Picture& picture) const {
    const double scale = RatioOf(parent_);
    SaveFileAs(parent_,
               {.title = "Save picture as",
                .failure = "The picture was not saved",
                .suggestedName = picture.name,
                .types = {{"PNG image", "png"}, {"SVG drawing", "svg"}, {"PDF document", "pdf"}},
                .content = [&picture, scale](const FileType& type) {
                    return PictureBytes(picture, type.suffix, scale);
                }});
}

void PictureActions::Print(const Picture& picture) const {
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog offers to print to a file named after the document, its last extension
    // replaced by .pdf: with one given, density-10-10-1.5 does not become density-10-10-1.pdf.
    printer.setDocName(picture.name + ".pdf");
    if (!setUpPrinter_(printer)) return;
    if (const auto error = PrintPicture(picture, printer))
        Messages().ShowMessage("The picture was not printed: " + *error + ".", kProgramTitle);
}

QMenu* PictureActions::CreateMenu(QWidget* area, const Picture& picture) const {
    auto* menu = new QMenu(area);
    menu->addAction("Copy picture", [this, picture] { Copy(picture); });
    menu->addAction("Save picture as…", [this, picture] { SaveAs(picture); });
    return menu;
}

void PictureActions::SetPrintSetup(std::function<bool(QPrinter&)> setup) {
    setUpPrinter_ = setup ? std::move(setup) : AskForPrinter(parent_);
}

} // namespace quotara
