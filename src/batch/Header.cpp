#include "batch/Header.h"

#include "elements/RealNumberFilter.h"
#include "values/Cp1251.h"

#include <algorithm>
#include <numeric>

namespace elvix::batch {

std::string FoldName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool blank = false;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\t' || c == 0xA0) {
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

namespace {

constexpr int GradeTarget = static_cast<int>(InputCount);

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

std::string TargetName(int target) {
    return target == GradeTarget ? GradeColumn : Inputs[static_cast<std::size_t>(target)].column;
}

std::string Quoted(const std::string& cp1251) {
    std::string quoted(1, '"');
    quoted += Utf8FromCp1251(cp1251);
    quoted += '"';
    return quoted;
}

[[noreturn]] void Fail(std::size_t column, const std::string& cell, const std::string& why) {
    throw TCsvError{"header, column " + std::to_string(column + 1) + " " + Quoted(cell) + ": " + why};
}

bool Separator(char c) { return c == ' ' || c == ',' || c == '(' || c == '['; }

// The column's target, or -1 for a column that passes through.
int Match(std::size_t column, const std::string& cell) {
    const std::string f = FoldName(cell);
    if (f.empty()) return -1;
    const TName* prefix = nullptr;
    for (const TName& name : Names()) {
        if (f == name.folded) return name.target;
        if (f.size() > name.folded.size() && f.compare(0, name.folded.size(), name.folded) == 0 &&
            Separator(f[name.folded.size()]) && (prefix == nullptr || name.folded.size() > prefix->folded.size()))
            prefix = &name;
    }
    if (prefix != nullptr) {
        // A name followed by a unit: the unit must be the one the input is
        // read in, or the numbers would be taken in a unit they are not in.
        std::string unit = f.substr(prefix->folded.size());
        unit.erase(0, unit.find_first_not_of(" ,(["));
        while (!unit.empty() && (unit.back() == ')' || unit.back() == ']' || unit.back() == ' ')) unit.pop_back();
        const std::vector<std::string> units = Units(prefix->target);
        if (std::find(units.begin(), units.end(), unit) != units.end()) return prefix->target;
        const std::string name = TargetName(prefix->target);
        if (units.empty())
            Fail(column, cell,
                 "the name of " + name + ", which has no unit, followed by " + Quoted(unit) + "; name the column " +
                     name + " alone");
        std::string known;
        for (const std::string& u : units) known += (known.empty() ? "" : ", ") + Utf8FromCp1251(u);
        Fail(column, cell,
             name + " is read in " + Utf8FromCp1251(Cp(Inputs[static_cast<std::size_t>(prefix->target)].unit)) +
                 ", not in " + Quoted(unit) + " (units accepted: " + known + ")");
    }
    if (IsRealNumber(f))
        Fail(column, cell, "a number where the first line should name the columns; the table needs a header line");
    // A near miss of a name is a typing error, not a column of its own:
    // one letter away for short names, two for longer ones.
    const std::string base = f.substr(0, f.find_first_of(",(["));
    const TName* nearest = nullptr;
    std::size_t best = 3;
    for (const TName& name : Names()) {
        const std::size_t allowed = name.folded.size() >= 6 ? 2 : 1;
        const std::size_t d = std::min(EditDistance(f, name.folded, allowed), EditDistance(base, name.folded, allowed));
        if (d <= allowed && d < best) {
            best = d;
            nearest = &name;
        }
    }
    if (nearest != nullptr) Fail(column, cell, "did you mean \"" + nearest->written + "\"?");
    return -1;
}

}  // namespace

TColumns MatchHeader(const std::vector<std::string>& header) {
    TColumns columns;
    columns.input.fill(-1);
    for (std::size_t c = 0; c < header.size(); ++c) {
        const int target = Match(c, header[c]);
        if (target < 0) continue;
        int& slot = target == GradeTarget ? columns.grade : columns.input[static_cast<std::size_t>(target)];
        if (slot >= 0)
            Fail(c, header[c], "column " + std::to_string(slot + 1) + " already gives " + TargetName(target));
        slot = static_cast<int>(c);
    }
    return columns;
}

}  // namespace elvix::batch
