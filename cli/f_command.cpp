#include "f_command.h"

#include "answer.h"
#include "answer_row.h"
#include "arguments.h"
#include "design_lists.h"
#include "effect_source.h"
#include "refusal_words.h"

#include <cmath>
#include <tuple>

namespace quotara::cli {
namespace {

struct Source {
    const char* name;
    EffectSourceKind kind;
    const char* values; // what follows the name
};

const Source kSources[] = {
    {"from-means", EffectSourceKind::Means, "M1,M2,..."},
    {"from-eta2", EffectSourceKind::Eta2, "ETA2"},
    {"from-r2", EffectSourceKind::R2, "R2"},
    {"from-delta-r2", EffectSourceKind::R2Change, "DELTA"},
    {"from-d", EffectSourceKind::CohensD, "D"},
    {"from-f", EffectSourceKind::ObservedF, "F DF1 DF2"},
};

const Source& SourceNamed(const std::string& name) {
    for (const Source& s : kSources)
        if (name == s.name) return s;
    throw UsageError("f takes from-means, from-eta2, from-r2, from-delta-r2, from-d or from-f, "
                     "not '" +
                     name + "'");
}

// The name a refused input was typed as.
std::string NameOf(Input input, const Source& s) {
    switch (input) {
    case Input::Means:
        return "M1,M2,...";
    case Input::Sd:
        return "--sd";
    case Input::Allocation:
        return "--n";
    case Input::EffectR2Full:
        return "--r2-full";
    case Input::Ftest:
        return "F";
    case Input::Numerator:
        return "DF1";
    case Input::Denominator:
        return "DF2";
    case Input::Measurements:
        return "--measurements";
    case Input::Rho:
        return "--rho";
    case Input::Epsilon:
        return "--epsilon";
    case Input::Groups:
        return "--groups";
    default:
        return s.values;
    }
}

std::string Typed(Input input, const std::vector<std::string>& values, const FOptions& o) {
    switch (input) {
    case Input::Sd:
        return o.sd.value_or("");
    case Input::Allocation:
        return o.n.value_or("");
    case Input::EffectR2Full:
        return o.r2Full.value_or("");
    case Input::Numerator:
        return values.size() > 2 ? values[2] : "";
    case Input::Denominator:
        return values.size() > 3 ? values[3] : "";
    case Input::Measurements:
        return o.measurements.value_or("");
    case Input::Rho:
        return o.rho.value_or("");
    case Input::Epsilon:
        return o.epsilon.value_or("");
    case Input::Groups:
        return o.groups.value_or("");
    default:
        return values.size() > 1 ? values[1] : "";
    }
}

std::string Refused(const Refusal& r, const Source& s, const std::vector<std::string>& values,
                    const FOptions& o) {
    const std::string name = NameOf(r.input, s);
    // Values each within the doubles whose f^2 is not.
    if (r.rule == Rule::TooLarge && (r.input == Input::EffectF2 || r.input == Input::Means))
        return std::string("f from ") + s.values + " would be too large to compute";
    switch (r.rule) {
    case Rule::Count:
        if (r.input == Input::Means) return "M1,M2,... must list at least two means";
        return "--n must list one size a mean";
    case Rule::AtMost:
        if (r.input == Input::EffectR2Change) return "DELTA must be at most --r2-full";
        break;
    case Rule::Whole:
        if (r.input == Input::Allocation)
            return "--n must list whole group sizes from 1 to " + Format(0, 0, r.high, '.') +
                   ", not '" + Typed(r.input, values, o) + "'";
        break;
    case Rule::Range:
        return name + " must lie from " + Shortest(r.low) + " up to " + Shortest(r.high) +
               ", 1 excluded, not '" + Typed(r.input, values, o) + "'";
    default:
        break;
    }
    return Worded(r, name, Typed(r.input, values, o));
}

// The a priori N of each reading of a package's repeated-measures eta^2: the design's f with
// lambda = f^2 N (what Quotara's designs expect), the package's f taken as if it were that f (too
// small an N where the design's factor exceeds 1), and the package's f under Cohen's lambda =
// f^2 (df1 + df2 + 1) and under lambda = f^2 df2, which carry the factor in f already.
void AddSampleSizes(Answer& answer, const DesignParameters& design, double packageF2,
                    double designF2, const FOptions& o) {
    const double alpha = o.alpha ? ReadReal(*o.alpha, "--alpha") : 0.05;
    const double power = o.power ? ReadReal(*o.power, "--power") : 0.8;
    for (const auto& [value, name, given] :
         {std::tuple{alpha, "--alpha", o.alpha}, std::tuple{power, "--power", o.power}})
        if (!(value > 0 && value < 1))
            throw UsageError(std::string(name) + " must lie between 0 and 1, both excluded, not '" +
                             given.value_or("") + "'");
    // As the power command has it: a power at or below alpha needs no sample at all.
    if (!(power > alpha))
        throw UsageError(o.power ? "--power must lie above --alpha, not '" + *o.power + "'"
                                 : "--alpha must lie below the power of 0.8, not '" +
                                       o.alpha.value_or("") + "'");
    answer["alpha"] = AnswerNumber(alpha);
    answer["power"] = AnswerNumber(power);
    // An N beyond the largest the solves reach is no N: null, as --conventions gives it.
    const auto n = [&](LambdaConvention convention, double f2) -> Answer {
        DesignParameters d = design;
        d.convention = convention;
        const auto found = APriori(d, alpha, power, f2);
        return found ? AnswerNumber(found->n) : Answer(nullptr);
    };
    answer["n_design"] = n(LambdaConvention::TotalN, designF2);
    answer["n_package_f"] = n(LambdaConvention::TotalN, packageF2);
    answer["n_cohen"] = n(LambdaConvention::CohenDf, packageF2);
    answer["n_error_df"] = n(LambdaConvention::ErrorDf, packageF2);
}

Answer FAnswer(const std::vector<std::string>& values, const FOptions& o) {
    if (values.empty())
        throw UsageError("f needs a source: from-means, from-eta2, from-r2, "
                         "from-delta-r2, from-d or from-f");
    const Source& s = SourceNamed(values[0]);
    const std::size_t count = s.kind == EffectSourceKind::ObservedF ? 4 : 2;
    if (values.size() != count) throw UsageError(std::string("f ") + s.name + " takes " + s.values);
    const auto only = [&](bool used, const std::optional<std::string>& option, const char* name) {
        if (option && !used) throw UsageError(std::string(name) + " is not used by f " + s.name);
        if (!option && used && std::string(name) != "--n")
            throw UsageError(std::string(name) + " is needed by f " + s.name);
    };
    only(s.kind == EffectSourceKind::Means, o.sd, "--sd");
    only(s.kind == EffectSourceKind::Means, o.n, "--n");
    only(s.kind == EffectSourceKind::R2Change, o.r2Full, "--r2-full");
    const bool repeated = o.design.has_value();
    if (repeated && s.kind != EffectSourceKind::Eta2 && s.kind != EffectSourceKind::ObservedF)
        throw UsageError("--design is used only with from-eta2 and from-f, whose partial eta "
                         "squared a package reports");
    for (const auto& [option, name] : {std::pair{&o.measurements, "--measurements"},
                                       {&o.rho, "--rho"},
                                       {&o.epsilon, "--epsilon"},
                                       {&o.groups, "--groups"},
                                       {&o.alpha, "--alpha"},
                                       {&o.power, "--power"}})
        if (option->has_value() && !repeated)
            throw UsageError(std::string(name) + " goes with --design");

    EffectSource source;
    source.kind = s.kind;
    if (s.kind == EffectSourceKind::Means) {
        source.means = NumberList(values[1], "M1,M2,...");
        source.sd = ReadReal(*o.sd, "--sd");
        if (o.n) source.sizes = NumberList(*o.n, "--n");
    } else {
        source.value = ReadReal(values[1], s.values);
    }
    if (o.r2Full) source.r2Full = ReadReal(*o.r2Full, "--r2-full");
    if (s.kind == EffectSourceKind::ObservedF) {
        source.value = ReadReal(values[1], "F");
        source.df1 = ReadReal(values[2], "DF1");
        source.df2 = ReadReal(values[3], "DF2");
    }
    const auto converted = ConvertEffect(source);
    if (!converted) throw UsageError(Refused(converted.error(), s, values, o));
    Answer answer;
    answer["f"] = AnswerNumber(converted->f);
    answer["f2"] = AnswerNumber(converted->f2);
    answer["eta2_partial"] = AnswerNumber(converted->eta2);
    if (repeated) {
        DesignParameters d;
        if (*o.design == "within")
            d.design = Design::Within;
        else if (*o.design == "between")
            d.design = Design::Between;
        else if (*o.design == "interaction")
            d.design = Design::Interaction;
        else
            throw UsageError("--design is within, between or interaction, not '" + *o.design + "'");
        if (!o.measurements || !o.rho) throw UsageError("--design needs --measurements and --rho");
        d.groups = d.design == Design::Within ? 1 : 2;
        if (o.groups) {
            if (d.design == Design::Within)
                throw UsageError("--groups goes with --design between or interaction");
            d.groups = ReadReal(*o.groups, "--groups");
        }
        d.measurements = ReadReal(*o.measurements, "--measurements");
        d.rho = ReadReal(*o.rho, "--rho");
        // Between subjects there is no sphericity to correct.
        if (o.epsilon && d.design == Design::Between)
            throw UsageError("--epsilon is not used by --design " + *o.design +
                             ", whose effect lies between subjects");
        d.epsilon = o.epsilon ? ReadReal(*o.epsilon, "--epsilon") : 1;
        if (const auto checked = CheckDesign(d); !checked)
            throw UsageError(Refused(checked.error(), s, values, o));
        const auto designF2 = DesignF2FromPackageF2(converted->f2, d);
        if (!designF2) throw UsageError(Refused(designF2.error(), s, values, o));
        answer["f_design"] = AnswerNumber(std::sqrt(*designF2));
        answer["f2_design"] = AnswerNumber(*designF2);
        AddSampleSizes(answer, d, converted->f2, *designF2, o);
    }
    return answer;
}

} // namespace

void CohensF(const std::vector<std::string>& values, const FOptions& o, std::ostream& out) {
    PrintAnswer(FAnswer(values, o), o.format, out);
}

std::string CohensFRow(const std::vector<std::string>& values, const FOptions& o) {
    return AnswerRow(FAnswer(values, o), o.format);
}

} // namespace quotara::cli
