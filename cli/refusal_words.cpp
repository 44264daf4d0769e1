#include "refusal_words.h"

#include "arguments.h"
#include "rule_words.h"

namespace quotara::cli {

std::string Worded(const Refusal& refusal, const std::string& name, const std::string& typed) {
    switch (refusal.rule) {
    case Rule::Missing:
        return name + " is needed";
    case Rule::NotANumber:
        return name + " must be a number, not '" + typed + "'";
    case Rule::TooLarge:
        return TooLargeMessage(typed, name.c_str());
    default:
        break;
    }
    if (const auto bound = RuleWords(refusal, '.'))
        return name + " must be " + *bound + ", not '" + typed + "'";
    return name + " cannot be '" + typed + "' here";
}

} // namespace quotara::cli
