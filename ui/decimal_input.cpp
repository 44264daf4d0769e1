#include "decimal_input.h"

#include "numbers.h"
#include "rule_words.h"
#include "window_style.h"

#include <QRegularExpression>

namespace quotara {

char WrittenSeparator(const QWidget* widget) {
    return DecimalSeparatorOf(widget ? widget->locale() : QLocale());
}

Result<double> ReadDecimal(const QString& text, Input input) {
    // Either separator is taken, so the order of the two attempts does not matter.
    const auto value = ReadFloat(text.toStdString(), '.');
    if (value) return *value;
    return Refuse(
        {.input = input,
         .rule = value.error() == Unreadable::TooLarge ? Rule::TooLarge : Rule::NotANumber});
}

Result<std::vector<double>> ReadDecimalList(const QString& text, Input input) {
    std::vector<double> list;
    for (const QString& item : text.split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts)) {
        const auto value = ReadDecimal(item, input);
        if (!value) return tl::unexpected(value.error());
        list.push_back(*value);
    }
    return list;
}

std::optional<double> ReadDecimal(const QString& text) {
    const auto value = ReadDecimal(text, Input::Ftest);
    return value ? std::optional<double>(*value) : std::nullopt;
}

QString FieldRefusal(const Refusal& refusal, const QString& field, const QString& typed,
                     char separator) {
    QString sentence;
    switch (refusal.rule) {
    case Rule::Missing:
        sentence = field + " is needed";
        break;
    case Rule::NotANumber:
        sentence = field + ": '" + typed + "' is not a number";
        break;
    case Rule::TooLarge:
        sentence = field + ": '" + typed + "' is too large a number";
        break;
    default:
        if (const auto bound = RuleWords(refusal, separator))
            sentence = field + " must be " + QString::fromStdString(*bound);
        else
            sentence = field + " cannot be '" + typed + "'";
    }
    return sentence + ".";
}

} // namespace quotara
