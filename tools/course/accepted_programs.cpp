/*
 * Expands a main solution and its VariantRules into the programs a challenge accepts. basePrograms
 * turns hole and line rules into Dimensions (runs of main lines with their fill-ins), order groups
 * into full line orders and free names into rename choices. It then walks every combination,
 * splices the chosen fragments in each order and renames, while a ProgramList drops repeats.
 * acceptedPrograms checks the main solution's style and, unless the order is fixed, feeds each
 * base program back through basePrograms with only the order groups freeOrders finds in it. Each
 * choice list holds the main option first, so the main solution comes out first.
 */
#include "tools/course/accepted_programs.h"

#include "engine/base/model_error.h"
#include "tools/course/free_orders.h"
#include "tools/course/hole_style.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

namespace zemarill::course {
namespace {

using Fragment = Solution;

// Throws rather than returns, so any bad rule stops the whole expansion; the ContentError is
// tagged with the variants field.
[[noreturn]] void fail(const QString &problem)
{
    throw ContentError(QStringLiteral("variants"), problem);
}

// Comments hold free text, so no style reaches into them.
bool isFreeText(const SolutionLine &line)
{
    return line.templateText.startsWith(QStringLiteral("# "));
}

// Programs in first-seen order, without repeats.
class ProgramList {
public:
    void add(Solution program)
    {
        // The key spells out each line's indent, template and answers, kept apart by three
        // different control characters: between fields, between answers and after each line.
        QString key;
        for (const SolutionLine &line : program)
            key += QString::number(line.indent) + u'\x1e' + line.templateText + u'\x1e' + line.answers.join(u'\x1f')
                   + u'\x1d';
        if (!m_seen.contains(key)) {
            m_seen.insert(key);
            m_programs.push_back(std::move(program));
        }
    }
    std::vector<Solution> take() { return std::move(m_programs); }

private:
    QSet<QString> m_seen;
    std::vector<Solution> m_programs;
};

// The program with every hole spelled in `style`.
Solution inStyle(const Solution &program, const HoleStyle &style)
{
    Solution result = program;
    for (SolutionLine &line : result)
        if (!isFreeText(line))
            for (QString &answer : line.answers)
                answer = restyled(answer, style);
    return result;
}

// Calls visit once for every way of taking one element from each list, the first elements first.
template <typename T> void forEachCombination(const std::vector<std::vector<T>> &lists,
                                              const std::function<void(const std::vector<T> &)> &visit)
{
    // chosen is a stack shared by every level of the walk: each depth pushes one item, recurses
    // and pops. Example: lists {a,b} and {x,y,z} give ax, ay, az, bx, by, bz. No lists at all
    // calls visit once with nothing; any empty list means visit is never called.
    std::vector<T> chosen;
    std::function<void(std::size_t)> walk = [&](std::size_t depth) {
        if (depth == lists.size()) {
            visit(chosen);
            return;
        }
        for (const T &item : lists[depth]) {
            chosen.push_back(item);
            walk(depth + 1);
            chosen.pop_back();
        }
    };
    walk(0);
}

// One past the last of the lines nested under the main solution's line head.
std::size_t unitEnd(const Solution &main, std::size_t head)
{
    // Lines after head belong to its unit while they are indented deeper. Example: indents 0,4,4,0
    // with head 0 give 3.
    std::size_t end = head + 1;
    while (end < main.size() && main[end].indent > main[head].indent)
        ++end;
    return end;
}

// One way to fill a run of main lines: at index first the lines that replace first..last.
struct Dimension {
    std::size_t first = 0;
    std::size_t last = 0;
    std::vector<Fragment> options; // the main solution's own lines first
};

std::vector<Dimension> lineDimensions(const Solution &main, const VariantRules &rules)
{
    const auto lineIndex = [&](int line) {
        if (line < 0 || std::size_t(line) >= main.size())
            fail(QStringLiteral("la línea %1 no existe en la solución").arg(line));
        return std::size_t(line);
    };
    // Hole rules are grouped by line, so several holes on one line form a single Dimension of all
    // their combinations; std::map keeps the lines ascending.
    std::map<std::size_t, std::vector<const VariantRules::HoleChoice *>> holesByLine;
    for (const VariantRules::HoleChoice &choice : rules.holes) {
        const std::size_t line = lineIndex(choice.line);
        if (choice.hole < 0 || choice.hole >= main[line].answers.size())
            fail(QStringLiteral("la línea %1 no tiene el hueco %2").arg(choice.line).arg(choice.hole));
        holesByLine[line].push_back(&choice);
    }
    std::vector<Dimension> dimensions;
    for (const auto &[line, choices] : holesByLine) {
        std::vector<std::vector<QString>> texts;
        for (const VariantRules::HoleChoice *choice : choices) {
            // Each hole's texts start with the main answer, so the first combination is the main
            // line unchanged. Example: hole 0 also b and hole 1 also x give a/p, a/x, b/p, b/x.
            std::vector<QString> options{main[line].answers[choice->hole]};
            options.insert(options.end(), choice->also.begin(), choice->also.end());
            texts.push_back(std::move(options));
        }
        Dimension dimension{line, line, {}};
        forEachCombination<QString>(texts, [&](const std::vector<QString> &chosen) {
            SolutionLine changed = main[line];
            for (std::size_t k = 0; k < chosen.size(); ++k)
                changed.answers[choices[k]->hole] = chosen[k];
            dimension.options.push_back({changed});
        });
        dimensions.push_back(std::move(dimension));
    }
    for (const VariantRules::LineChoice &choice : rules.lines) {
        const std::size_t first = lineIndex(choice.first);
        const std::size_t last = lineIndex(choice.last);
        if (last < first)
            fail(QStringLiteral("las líneas %1 a %2 están al revés").arg(choice.first).arg(choice.last));
        // A line rule's first option is the main lines first..last themselves, followed by the
        // rule's alternative fragments for that run.
        Dimension dimension{
            first, last, {Fragment(main.begin() + qsizetype(first), main.begin() + qsizetype(last) + 1)}};
        dimension.options.insert(dimension.options.end(), choice.also.begin(), choice.also.end());
        dimensions.push_back(std::move(dimension));
    }
    std::sort(dimensions.begin(), dimensions.end(),
              [](const Dimension &a, const Dimension &b) { return a.first < b.first; });
    for (std::size_t k = 1; k < dimensions.size(); ++k)
        if (dimensions[k].first <= dimensions[k - 1].last)
            fail(QStringLiteral("dos reglas cambian la línea %1").arg(dimensions[k].first));
    return dimensions;
}

// Every sequence of the chains' elements that keeps each chain's order.
void interleave(std::vector<std::vector<int>> chains, std::vector<int> &sequence, std::vector<std::vector<int>> &all)
{
    // When every chain is used up, sequence holds one full interleaving; otherwise each non-empty
    // chain in turn gives up its front, on a copy of the chains. Example: chains {1} and {3,5}
    // give 1 3 5, 3 1 5 and 3 5 1.
    if (std::all_of(chains.begin(), chains.end(), [](const std::vector<int> &chain) { return chain.empty(); })) {
        all.push_back(sequence);
        return;
    }
    for (std::size_t c = 0; c < chains.size(); ++c) {
        if (chains[c].empty())
            continue;
        std::vector<std::vector<int>> rest = chains;
        sequence.push_back(rest[c].front());
        rest[c].erase(rest[c].begin());
        interleave(std::move(rest), sequence, all);
        sequence.pop_back();
    }
}

// One group's ways to order its lines, as sequences of unit heads, the main solution's order first;
// also the run of main lines the group occupies.
struct Ordering {
    std::size_t first = 0;
    std::size_t end = 0;
    std::vector<std::vector<int>> sequences;
};

Ordering ordering(const Solution &main, const VariantRules::OrderGroup &group)
{
    std::vector<int> heads;
    for (const std::vector<int> &chain : group)
        for (const int head : chain) {
            if (head < 0 || std::size_t(head) >= main.size())
                fail(QStringLiteral("la línea %1 no existe en la solución").arg(head));
            heads.push_back(head);
        }
    std::sort(heads.begin(), heads.end());
    // The heads must be distinct and at least one; sorted ascending they are also the main
    // solution's own order of the group.
    if (heads.empty() || std::adjacent_find(heads.begin(), heads.end()) != heads.end())
        fail(QStringLiteral("un grupo de orden repite o no nombra líneas"));
    // Each head must start exactly where the previous head's unit ends, at the first head's
    // indent, so the group is one unbroken run of sibling units.
    for (std::size_t k = 1; k < heads.size(); ++k)
        if (unitEnd(main, std::size_t(heads[k - 1])) != std::size_t(heads[k])
            || main[std::size_t(heads[k])].indent != main[std::size_t(heads.front())].indent)
            fail(QStringLiteral("las líneas %1 y %2 no son vecinas").arg(heads[k - 1]).arg(heads[k]));
    Ordering result{std::size_t(heads.front()), unitEnd(main, std::size_t(heads.back())), {}};
    std::vector<int> sequence;
    interleave(group, sequence, result.sequences);
    // Moves the sequence equal to the sorted heads, the main order, to the front, keeping the
    // others in interleave's order.
    std::stable_partition(result.sequences.begin(), result.sequences.end(),
                          [&](const std::vector<int> &s) { return s == heads; });
    return result;
}

// The orders of the main lines that the groups allow, the main solution's order first.
std::vector<std::vector<std::size_t>> lineOrders(const Solution &main, const VariantRules &rules,
                                                 const std::vector<Dimension> &dimensions)
{
    std::vector<Ordering> orderings;
    for (const VariantRules::OrderGroup &group : rules.orders) {
        orderings.push_back(ordering(main, group));
        const Ordering &added = orderings.back();
        // A rule must lie wholly outside the group or inside a single unit of it, so that
        // reordering units carries the rule's fragment with its unit.
        for (const Dimension &dimension : dimensions) {
            const bool inside = dimension.first >= added.first && dimension.last < added.end;
            const bool apart = dimension.last < added.first || dimension.first >= added.end;
            const auto unitOf = [&](std::size_t line) {
                std::size_t head = added.first;
                while (unitEnd(main, head) <= line)
                    head = unitEnd(main, head);
                return head;
            };
            if (!apart && !(inside && unitOf(dimension.first) == unitOf(dimension.last)))
                fail(QStringLiteral("una regla de líneas cruza un grupo de orden en la línea %1")
                         .arg(dimension.first));
        }
    }
    std::vector<std::vector<std::vector<int>>> choices;
    for (const Ordering &o : orderings)
        choices.push_back(o.sequences);
    std::vector<std::vector<std::size_t>> orders;
    // Lines outside any group keep their place; at a group's first line the chosen heads expand
    // into their whole units and the walk jumps to the group's end. With no groups, choices is
    // empty and the single identity order results.
    forEachCombination<std::vector<int>>(choices, [&](const std::vector<std::vector<int>> &chosen) {
        std::vector<std::size_t> order;
        std::size_t line = 0;
        while (line < main.size()) {
            const auto group =
                std::find_if(orderings.begin(), orderings.end(), [&](const Ordering &o) { return o.first == line; });
            if (group == orderings.end()) {
                order.push_back(line++);
                continue;
            }
            for (const int head : chosen[std::size_t(group - orderings.begin())])
                for (std::size_t k = std::size_t(head); k < unitEnd(main, std::size_t(head)); ++k)
                    order.push_back(k);
            line = group->end;
        }
        orders.push_back(std::move(order));
    });
    return orders;
}

// Renames in every answer outside free-text lines, using the first consistent style; from equal to
// to returns an unchanged copy.
Solution withName(const Solution &program, const QString &from, const QString &to)
{
    Solution result = program;
    if (from == to)
        return result;
    const HoleStyle &courseStyle = consistentStyles().front();
    for (SolutionLine &line : result)
        if (!isFreeText(line))
            for (QString &answer : line.answers)
                answer = renamed(answer, from, to, courseStyle);
    return result;
}

} // namespace

std::vector<Solution> basePrograms(const Solution &main, const VariantRules &rules)
{
    const std::vector<Dimension> dimensions = lineDimensions(main, rules);
    const std::vector<std::vector<std::size_t>> orders = lineOrders(main, rules, dimensions);
    std::vector<std::vector<std::size_t>> optionIndices;
    for (const Dimension &dimension : dimensions) {
        std::vector<std::size_t> indices(dimension.options.size());
        std::iota(indices.begin(), indices.end(), 0);
        optionIndices.push_back(std::move(indices));
    }
    std::vector<std::vector<QString>> nameChoices;
    for (const VariantRules::FreeName &name : rules.names) {
        std::vector<QString> choices{name.name};
        choices.insert(choices.end(), name.also.begin(), name.also.end());
        nameChoices.push_back(std::move(choices));
    }

    ProgramList programs;
    forEachCombination<std::size_t>(optionIndices, [&](const std::vector<std::size_t> &chosen) {
        // Each main line starts as its own fragment; a Dimension empties its run and puts the
        // chosen option at the run's first line, so an order over main indices still places it.
        // Example: a rule over 2..4 leaves 3 and 4 empty.
        std::vector<Fragment> fragments;
        for (const SolutionLine &line : main)
            fragments.push_back({line});
        for (std::size_t d = 0; d < dimensions.size(); ++d) {
            const Dimension &dimension = dimensions[d];
            for (std::size_t line = dimension.first; line <= dimension.last; ++line)
                fragments[line].clear();
            fragments[dimension.first] = dimension.options[chosen[d]];
        }
        for (const std::vector<std::size_t> &order : orders) {
            Solution program;
            for (const std::size_t line : order)
                program.insert(program.end(), fragments[line].begin(), fragments[line].end());
            forEachCombination<QString>(nameChoices, [&](const std::vector<QString> &names) {
                Solution named = program;
                // Renames apply one after another on the running result, each from the rule's own
                // name to its chosen text.
                for (std::size_t k = 0; k < names.size(); ++k)
                    named = withName(named, rules.names[k].name, names[k]);
                programs.add(std::move(named));
            });
        }
    });
    return programs.take();
}

std::vector<Solution> acceptedPrograms(const Solution &main, const VariantRules &rules)
{
    // Restyling the main solution with the first consistent style must leave it equal, that is, it
    // must already be in the course style.
    if (inStyle(main, consistentStyles().front()) != main)
        fail(QStringLiteral("la solución no está escrita con comillas dobles y espacios alrededor de los operadores "
                            "y después de las comas"));
    std::vector<Solution> bases = basePrograms(main, rules);
    if (rules.fixedOrder)
        return bases;
    ProgramList programs;
    for (Solution &base : bases) {
        VariantRules orders;
        // Each base gets rules holding only its free order groups; basePrograms lists the base
        // itself first, and ProgramList drops programs already reached from an earlier base.
        orders.orders = freeOrders(base);
        for (Solution &program : basePrograms(base, orders))
            programs.add(std::move(program));
    }
    return programs.take();
}

} // namespace zemarill::course
