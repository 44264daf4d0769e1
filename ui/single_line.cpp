#include "single_line.h"

#include <QLineEdit>
#include <QObject>
#include <QRegularExpression>

namespace quotara {
namespace {

bool HasLineBreak(const QString& text) {
    return text.contains('\n') || text.contains('\r');
}

// The inserted part of `after` is what lies between the part it shares with `before` at the start
// and the part it shares at the end; that part is cut at its first line break.
QString KeptText(const QString& before, const QString& after, int* cursor) {
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    const qsizetype lineBreak = inserted.indexOf(QRegularExpression("[\r\n]"));
    if (lineBreak >= 0) inserted.truncate(lineBreak);
    QString kept = after.left(prefix) + inserted + after.right(suffix);
    // A line break that came another way (none should) goes as well.
    kept.remove('\r');
    kept.remove('\n');
    *cursor = static_cast<int>(prefix + inserted.size());
    return kept;
}

class SingleLineGuard final : public QObject {
public:
    explicit SingleLineGuard(QLineEdit* edit) : QObject(edit), edit_(edit), kept_(edit->text()) {
        // Connected first, so that it runs before the window's own handlers.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { Check(text); });
    }

private:
    void Check(const QString& text) {
        if (!HasLineBreak(text)) {
            kept_ = text;
            return;
        }
        int cursor = 0;
        const QString kept = KeptText(kept_, text, &cursor);
        kept_ = kept;
        edit_->setText(kept);
        edit_->setCursorPosition(cursor);
    }

    QLineEdit* edit_;
    QString kept_; // the text before the latest change
};

} // namespace

void KeepFirstLineOfInsertions(QLineEdit* edit) {
    new SingleLineGuard(edit);
}

} // namespace quotara
