#include "batch/Header.h"

#include "batch/Messages.h"
#include "values/NumberGrammar.h"
#include "values/Cp1251.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace elvix::batch {

std::string FoldName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool blank = false;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\t' || c == 0xA0 || c == '\r' || c == '\n') {
            blank = !out.empty();
            continue;
        }
        if (blank) out.push_back(' ');
        blank = false;
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        else if (c >= 0xC0 && c <= 0xDF) c = static_cast<unsigned char>(c + 0x20);  // А–Я
        else if (c == 0xA8 || c == 0xB8) c = 0xE5;                                  // Ё, ё as е
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    const std::size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > limit) return limit + 1;
    // Three rows of the table of distances between prefixes.
    std::vector<std::size_t> before(m + 1), previous(m + 1), row(m + 1);
    std::iota(previous.begin(), previous.end(), std::size_t{0});
    for (std::size_t i = 1; i <= n; ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, row);
    }
    return std::min(previous[m], limit + 1);
}

std::string HeaderText(std::string_view bytes, bool utf8) {
    if (!utf8) return std::string(bytes);
    static constexpr std::pair<std::string_view, std::string_view> Spelled[] = {
        {"\xC2\xB2", "2"},     {"\xC2\xB3", "3"},     {"\xCF\x83", "sigma"}, {"\xCE\xA3", "sigma"},
        {"\xCE\xB3", "gamma"}, {"\xCE\x93", "gamma"}, {"\xCE\xB4", "delta"}, {"\xCE\x94", "delta"},
        {"\xC2\xB5", "mu"},    {"\xCE\xBC", "mu"},    {"\xE2\x80\xAF", " "}, {"\xE2\x80\x89", " "},
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        bool replaced = false;
        for (const auto& [from, to] : Spelled)
            if (bytes.substr(i).starts_with(from)) {
                text += to;
                i += from.size();
                replaced = true;
                break;
            }
        if (!replaced) text.push_back(bytes[i++]);
    }
    return Cp1251FromUtf8(text);
}

namespace {

struct TName {
    std::string folded;
    int target;
    std::string written;  // as the table of inputs writes it (UTF-8)
};

// Every name a column may carry: each input's column name and caption,
// then the grade's.
const std::vector<TName>& Names() {
    static const std::vector<TName> names = [] {
        std::vector<TName> all;
        auto add = [&](const char* name, int target) {
            std::string caption = name;
            while (!caption.empty() && caption.back() == ' ') caption.pop_back();
            all.push_back({FoldName(Cp(name)), target, caption});
        };
        for (std::size_t i = 0; i < InputCount; ++i) {
            add(Inputs[i].column, static_cast<int>(i));
            add(Inputs[i].caption, static_cast<int>(i));
        }
        add(GradeColumn, GradeTarget);
        add(GradeCaption, GradeTarget);
        return all;
    }();
    return names;
}

// The folded spellings of an input's unit; none for coefficients and grade.
std::vector<std::string> Units(int target) {
    std::vector<std::string> units;
    if (target == GradeTarget || *Inputs[static_cast<std::size_t>(target)].unit == '\0') return units;
    const TInputRow& row = Inputs[static_cast<std::size_t>(target)];
    units.push_back(FoldName(Cp(row.unit)));
    std::string_view aliases = row.unitAliases;
    while (!aliases.empty()) {
        const std::size_t bar = aliases.find('|');
        units.push_back(FoldName(Cp(aliases.substr(0, bar))));
        aliases = bar == std::string_view::npos ? std::string_view() : aliases.substr(bar + 1);
    }
    return units;
}

// An input's name for messages: the column name and the window's caption.
std::string Described(int target) {
    if (target == GradeTarget) return Quoted(GradeColumn) + " (" + GradeCaption + ")";
    const TInputRow& row = Inputs[static_cast<std::size_t>(target)];
    std::string caption = row.caption;
    while (caption.ends_with(' ')) caption.pop_back();
    return Quoted(row.column) + " (" + caption + (*row.unit != '\0' ? std::string(", ") + row.unit : "") + ")";
}

// A header cell or a name as the shell takes it back in an option.
std::string ShellWord(const std::string& text) {
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::strchr("_.,=/+-:", c) != nullptr;
    });
    if (plain) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (std::strchr("\"$`\\", c) != nullptr) quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

// The options that settle a column: placed as `target` (-1: as an input
// left to the user) or kept unread.
std::string PlaceOrPass(const std::string& shown, int target) {
    const std::string name = target >= 0 ? TargetName(target) : "NAME";
    return Fmt(Tr("run with --column %1 or keep it unread with --pass %2"),
               {ShellWord(name + "=" + shown), ShellWord(shown)});
}

bool Separator(char c) { return c == ' ' || c == ',' || c == '(' || c == '['; }

// The target of a name that is an input's name, with a unit if it has
// one; -1 when it is none. `fail` reports a name with a wrong unit.
template <class TFail>
int KnownName(const std::string& f, TFail fail) {
    if (f.empty()) return -1;
    const TName* prefix = nullptr;
    for (const TName& name : Names()) {
        if (f == name.folded) return name.target;
        if (f.size() > name.folded.size() && f.compare(0, name.folded.size(), name.folded) == 0 &&
            Separator(f[name.folded.size()]) && (prefix == nullptr || name.folded.size() > prefix->folded.size()))
            prefix = &name;
    }
    if (prefix == nullptr) return -1;
    // A name followed by a unit: the unit must be the one the input is
    // read in, or the numbers would be taken in a unit they are not in.
    std::string unit = f.substr(prefix->folded.size());
    unit.erase(0, unit.find_first_not_of(" ,(["));
    while (!unit.empty() && (unit.back() == ')' || unit.back() == ']' || unit.back() == ' ')) unit.pop_back();
    const std::vector<std::string> units = Units(prefix->target);
    if (std::find(units.begin(), units.end(), unit) != units.end()) return prefix->target;
    const std::string name = Quoted(TargetName(prefix->target));
    if (units.empty())
        fail(Fmt(Tr("the name of %1, which has no unit, followed by %2; name the column %1 alone"),
                 {name, Quoted(Utf8FromCp1251(unit))}));
    std::string known;
    for (const std::string& u : units) known += (known.empty() ? "" : ", ") + Utf8FromCp1251(u);
    fail(Fmt(Tr("%1 is read in %2, not in %3 (units accepted: %4)"),
             {name, Inputs[static_cast<std::size_t>(prefix->target)].unit, Quoted(Utf8FromCp1251(unit)), known}));
    return -1;
}

// Folded text with the Cyrillic letters that look like Latin ones made
// Latin, so that «Dн», «Dh» and «Дн» typed in either alphabet compare.
std::string Skeleton(std::string_view folded) {
    static constexpr char Cyrillic[] = "\xE0\xE2\xE5\xEA\xEC\xED\xEE\xF0\xF1\xF2\xF3\xF5";  // а в е к м н о р с т у х
    static constexpr char Latin[] = "abekmhopctyx";
    std::string s(folded);
    for (char& c : s)
        if (const char* at = c != '\0' ? std::strchr(Cyrillic, c) : nullptr; at != nullptr) c = Latin[at - Cyrillic];
    s.erase(std::remove(s.begin(), s.end(), '_'), s.end());
    return s;
}

constexpr int OuterDiameter = -2;  // a short name for an outer or nominal diameter
constexpr int AnyCoefficient = -3;

// Short names engineers give the inputs in their tables.
struct TShortName {
    const char* name;
    int target, second;
};
constexpr TShortName ShortNames[] = {
    {"P", Pressure, -1},        {"p", Pressure, -1},         {"D", Diameter, -1},        {"Д", Diameter, -1},
    {"Dвн", Diameter, -1},      {"Dв", Diameter, -1},        {"Di", Diameter, -1},       {"Dвнутр", Diameter, -1},
    {"Ду", OuterDiameter, -1},  {"Dу", OuterDiameter, -1},   {"DN", OuterDiameter, -1},  {"Dн", OuterDiameter, -1},
    {"Дн", OuterDiameter, -1},  {"Dнар", OuterDiameter, -1}, {"OD", OuterDiameter, -1},  {"Da", OuterDiameter, -1},
    {"σт", Yield, -1},          {"Rт", Yield, -1},           {"ReH", Yield, -1},         {"ReL", Yield, -1},
    {"Rp0.2", Yield, -1},       {"Rp0,2", Yield, -1},        {"Fy", Yield, -1},          {"Ry", Yield, -1},
    {"σв", Tensile, -1},        {"Rв", Tensile, -1},         {"Rm", Tensile, -1},        {"Fu", Tensile, -1},
    {"Ru", Tensile, -1},        {"σ", Yield, Tensile},       {"R", Yield, Tensile},      {"Rн", Yield, Tensile},
    {"k", AnyCoefficient, -1},  {"kн", AnyCoefficient, -1},  {"k1", AnyCoefficient, -1}, {"k2", AnyCoefficient, -1},
    {"m", AnyCoefficient, -1},  {"m1", AnyCoefficient, -1},  {"n", AnyCoefficient, -1},  {"n1", AnyCoefficient, -1},
    {"γ", AnyCoefficient, -1},  {"γm", AnyCoefficient, -1},  {"γn", AnyCoefficient, -1}, {"γf", AnyCoefficient, -1},
    {"γc", AnyCoefficient, -1},
};

// Words that say a diameter is not the inner one.
constexpr const char* OuterWords[] = {"наружн", "внешн", "outer", "outsid", "extern", "условн", "номинал", "nomina"};

// Units a column of an input's numbers may carry, with the inputs they
// belong to; the spellings of other pressure units stop a column too,
// since the inputs are read in МПа only.
struct TUnit {
    const char* spelling;
    bool pressure, length, strength;
};
constexpr TUnit UnitSpellings[] = {
    {"МПа", true, false, true},      {"MPa", true, false, true},     {"Н/мм2", false, false, true},
    {"N/mm2", false, false, true},   {"Н/мм", false, false, true},   {"N/mm", false, false, true},
    {"ГПа", true, false, true},      {"GPa", true, false, true},     {"кПа", true, false, false},
    {"kPa", true, false, false},     {"Па", true, false, false},     {"Pa", true, false, false},
    {"бар", true, false, false},     {"bar", true, false, false},    {"атм", true, false, false},
    {"atm", true, false, false},     {"ат", true, false, false},     {"psi", true, false, false},
    {"кгс/см2", true, false, true},  {"kgf/cm2", true, false, true}, {"кгс/мм2", false, false, true},
    {"kgf/mm2", false, false, true}, {"мм", false, true, false},     {"mm", false, true, false},
};

// The words of the names and captions, with the inputs they come from;
// the words for a pipe itself name no input of their own.
struct TWord {
    std::string folded;
    std::vector<int> targets;
};
const std::vector<TWord>& CaptionWords() {
    static const std::vector<TWord> words = [] {
        std::vector<TWord> all;
        auto add = [&](const std::string& word, int target) {
            if (word.size() < 4) return;
            for (const char* generic : {"труб", "трубопровода", "pipe"})
                if (word == FoldName(Cp(generic))) return;
            for (TWord& w : all)
                if (w.folded == word) {
                    if (std::find(w.targets.begin(), w.targets.end(), target) == w.targets.end())
                        w.targets.push_back(target);
                    return;
                }
            all.push_back({word, {target}});
        };
        auto split = [&](const char* text, int target) {
            std::string word;
            for (char c : FoldName(Cp(text)) + " ") {
                if (c == ' ' || c == ',' || c == '_') {
                    add(word, target);
                    word.clear();
                } else {
                    word.push_back(c);
                }
            }
        };
        for (std::size_t i = 0; i < InputCount; ++i) {
            split(Inputs[i].column, static_cast<int>(i));
            split(Inputs[i].caption, static_cast<int>(i));
        }
        split(GradeColumn, GradeTarget);
        split(GradeCaption, GradeTarget);
        split("сталь steel", GradeTarget);
        return all;
    }();
    return words;
}

// A word of the header matches a caption's word when they share a stem:
// the first six letters, or all of the shorter one (four at least).
bool SameStem(std::string_view a, std::string_view b) {
    std::size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
    return common >= 4 && common >= std::min({std::size_t{6}, a.size(), b.size()});
}

std::vector<std::string> Tokens(const std::string& folded) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : folded + " ") {
        if (std::strchr(" ,;()[]{}:=", c) != nullptr) {
            while (token.ends_with('.')) token.pop_back();
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token.push_back(c);
        }
    }
    return tokens;
}

void AddTarget(std::vector<int>& targets, int target) {
    if (target == AnyCoefficient) {
        for (int k = Material; k < static_cast<int>(InputCount); ++k) AddTarget(targets, k);
        return;
    }
    if (target >= 0 && std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
}

// Why a header that is none of the names looks like an input's column,
// with the inputs it may mean; empty when it looks like none.
std::string Suspicion(const std::string& folded, const std::string& shown, std::vector<int>& meant) {
    const std::vector<std::string> tokens = Tokens(folded);
    if (tokens.empty()) return {};
    const std::string first = Skeleton(tokens[0]);
    bool outer = false;
    for (const std::string& t : tokens)
        for (const char* word : OuterWords)
            if (t.starts_with(FoldName(Cp(word)))) outer = true;
    std::string why;
    for (const TShortName& s : ShortNames)
        if (first == Skeleton(FoldName(HeaderText(s.name, true)))) {
            if (s.target == OuterDiameter) outer = true;
            AddTarget(meant, s.target);
            AddTarget(meant, s.second);
            if (s.target != OuterDiameter) why = Tr("it is a usual short name for an input");
        }
    if (outer) {
        meant.clear();
        return Fmt(Tr("an outer or nominal diameter is not the inner diameter the calculation needs: give the "
                      "pipe's inner diameter in a column %1, and keep this one unread with --pass %2"),
                   {Described(Diameter), ShellWord(shown)});
    }
    for (const std::string& t : tokens)
        for (const TUnit& u : UnitSpellings)
            if (t == FoldName(Cp(u.spelling))) {
                if (why.empty()) why = Fmt(Tr("it carries the unit %1 of an input"), {Quoted(u.spelling)});
                if (u.pressure) AddTarget(meant, Pressure);
                if (u.length) AddTarget(meant, Diameter);
                if (u.strength) AddTarget(meant, Yield), AddTarget(meant, Tensile);
            }
    for (const std::string& t : tokens)
        for (const TWord& w : CaptionWords())
            if (SameStem(t, w.folded)) {
                if (why.empty()) why = Fmt(Tr("it has the word %1 of an input's name"), {Quoted(Utf8FromCp1251(t))});
                for (int target : w.targets) AddTarget(meant, target);
            }
    return why;
}

std::string DidYouMean(const std::vector<int>& meant) {
    std::string text;
    for (std::size_t k = 0; k < meant.size(); ++k)
        text = k == 0                  ? Described(meant[k])
               : k + 1 == meant.size() ? Fmt(Tr("%1 or %2"), {text, Described(meant[k])})
                                       : text + ", " + Described(meant[k]);
    return Fmt(Tr("did you mean %1?"), {text});
}

// The result columns as this program writes them, in their order.
bool ResultsAt(const std::vector<THeaderCell>& header, std::size_t at) {
    if (at + ResultCount + 1 > header.size()) return false;
    for (std::size_t k = 0; k < ResultCount; ++k)
        if (header[at + k].name != Formulas[k].column) return false;
    return header[at + ResultCount].name == "status";
}

}  // namespace

std::string TargetName(int target) {
    return target == GradeTarget ? GradeColumn : Inputs[static_cast<std::size_t>(target)].column;
}

bool NamesAnInput(const std::string& name) {
    bool wrongUnit = false;
    return KnownName(FoldName(name), [&](const std::string&) { wrongUnit = true; }) >= 0 || wrongUnit;
}

int NameTarget(const std::string& name) {
    return KnownName(FoldName(name), [](const std::string& why) { throw TCsvError{why}; });
}

TColumns MatchHeader(const std::vector<THeaderCell>& header, const std::vector<TPlacement>& placements) {
    TColumns columns;
    columns.input.fill(-1);
    // Every problem of the header, to be named in one message.
    std::vector<std::string> problems;
    auto problem = [&](std::size_t c, const std::string& why) {
        problems.push_back(Fmt(Tr("column %1 %2: %3"), {std::to_string(c + 1), Quoted(header[c].shown), why}));
    };
    auto place = [&](std::size_t c, int target) {
        int& slot = target == GradeTarget ? columns.grade : columns.input[static_cast<std::size_t>(target)];
        if (slot >= 0) {
            problem(c, Fmt(Tr("column %1 %2 already gives %3; keep one of them unread with --pass %4"),
                           {std::to_string(slot + 1), Quoted(header[static_cast<std::size_t>(slot)].shown),
                            Quoted(TargetName(target)), ShellWord(header[c].shown)}));
            return;
        }
        slot = static_cast<int>(c);
    };
    std::vector<const TPlacement*> placed(header.size(), nullptr);
    std::vector<std::string> missing;
    for (const TPlacement& p : placements) {
        bool found = false;
        for (std::size_t c = 0; c < header.size(); ++c)
            if (FoldName(header[c].name) == FoldName(p.header) && placed[c] == nullptr) {
                placed[c] = &p;
                found = true;
                break;
            }
        if (!found) missing.push_back(Fmt(Tr("the header has no column %1 to place or keep"), {Quoted(p.shown)}));
    }
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (placed[c] != nullptr) {
            if (placed[c]->target >= 0) place(c, placed[c]->target);
            continue;
        }
        if (columns.results < 0 && ResultsAt(header, c)) {
            columns.results = static_cast<int>(c);
            c += ResultCount;
            continue;
        }
        const std::string f = FoldName(header[c].name);
        bool wrongUnit = false;
        const int target = KnownName(f, [&](const std::string& why) {
            if (!wrongUnit)
                problem(c, why + "; " +
                               Fmt(Tr("give the numbers in that unit, or keep the column unread with --pass %1"),
                                   {ShellWord(header[c].shown)}));
            wrongUnit = true;
        });
        if (target >= 0) {
            place(c, target);
            continue;
        }
        if (wrongUnit || f.empty()) continue;
        // A line of numbers is no header at all: one message says so.
        if (IsRealNumber(f))
            throw TCsvError{Fmt(Tr("header, column %1 %2: %3"),
                                {std::to_string(c + 1), Quoted(header[c].shown),
                                 Tr("a number where the first line should name the columns; the table needs a "
                                    "header line")})};
        // A near miss of a name is a typing error, not a column of its own:
        // one letter away for short names, two for longer ones.
        const std::string base = f.substr(0, f.find_first_of(",(["));
        const TName* nearest = nullptr;
        std::size_t best = 3;
        for (const TName& name : Names()) {
            const std::size_t allowed = name.folded.size() >= 6 ? 2 : 1;
            const std::size_t d =
                std::min(EditDistance(f, name.folded, allowed), EditDistance(base, name.folded, allowed));
            if (d <= allowed && d < best) {
                best = d;
                nearest = &name;
            }
        }
        if (nearest != nullptr) {
            problem(c, Fmt(Tr("did you mean %1? Correct the name, or %2"),
                           {Quoted(nearest->written), PlaceOrPass(header[c].shown, nearest->target)}));
            continue;
        }
        std::vector<int> meant;
        const std::string why = Suspicion(f, header[c].shown, meant);
        if (why.empty()) continue;
        if (meant.empty()) {
            problem(c, why);
            continue;
        }
        problem(c, Fmt(Tr("not a name this program reads, but %1; %2 Name the column so (pipestrength-batch --help "
                          "lists the names), or %3"),
                       {why, DidYouMean(meant), PlaceOrPass(header[c].shown, meant.size() == 1 ? meant[0] : -1)}));
    }
    problems.insert(problems.end(), missing.begin(), missing.end());
    if (problems.size() == 1) throw TCsvError{missing.empty() ? Fmt(Tr("header, %1"), {problems[0]}) : problems[0]};
    if (!problems.empty()) {
        std::string message = Fmt(TrN("the header has %1 problem:", "the header has %1 problems:",
                                      static_cast<unsigned long>(problems.size())),
                                  {std::to_string(problems.size())});
        for (const std::string& p : problems) message += "\n  " + p;
        throw TCsvError{message};
    }
    return columns;
}

}  // namespace elvix::batch
