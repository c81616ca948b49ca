/*
 * Finds runs of lines in a program whose order does not matter. lineUse reduces each line to the
 * names it assigns and reads, whether it calls input, and whether it may move at all; freeOrders
 * walks neighbouring movable lines at one indent, links dependent lines into chains, and returns
 * each run of two or more chains as an order group.
 */
#include "tools/course/free_orders.h"

#include <QSet>

#include <algorithm>

namespace zemarill::course {
namespace {

// Functions whose call reads its arguments and nothing else.
bool isPureFunction(const QString &name)
{
    static const QSet<QString> pure{QStringLiteral("int"),   QStringLiteral("float"), QStringLiteral("str"),
                                    QStringLiteral("bool"),  QStringLiteral("len"),   QStringLiteral("abs"),
                                    QStringLiteral("min"),   QStringLiteral("max"),   QStringLiteral("sum"),
                                    QStringLiteral("round"), QStringLiteral("sorted"), QStringLiteral("list"),
                                    QStringLiteral("range")};
    return pure.contains(name);
}

bool isKeyword(const QString &word)
{
    static const QSet<QString> keywords{QStringLiteral("and"),   QStringLiteral("or"),   QStringLiteral("not"),
                                        QStringLiteral("in"),    QStringLiteral("is"),   QStringLiteral("if"),
                                        QStringLiteral("else"),  QStringLiteral("for"),  QStringLiteral("True"),
                                        QStringLiteral("False"), QStringLiteral("None"), QStringLiteral("lambda")};
    return keywords.contains(word);
}

bool isNameChar(QChar c, bool first)
{
    return (c.unicode() < 128 && c.isLetter()) || c == u'_' || (!first && c.unicode() < 128 && c.isDigit());
}

bool isName(const QString &text)
{
    return !text.isEmpty() && isNameChar(text.front(), true)
           && std::all_of(text.begin(), text.end(), [](QChar c) { return isNameChar(c, false); });
}

// What a line does with names, as far as its order is concerned.
struct LineUse {
    bool movable = false;
    bool asks = false;
    QSet<QString> assigns;
    QSet<QString> reads;
};

// Reads the names of an expression's text into use; false when it calls anything that may do more
// than read (a method, a function of the program's own, or one that draws or plays).
bool readNames(const QString &text, LineUse &use)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // Quoted text is skipped whole, a backslash skipping the character after it, so names
        // inside strings are not read.
        if (c == u'"' || c == u'\'') {
            qsizetype end = i + 1;
            while (end < text.size() && text[end] != c)
                end += text[end] == u'\\' ? 2 : 1;
            i = end + 1;
            continue;
        }
        // A name starts only where no name character precedes it, so the tails of numbers such as
        // 1e5 are passed over.
        if (!isNameChar(c, true) || (i > 0 && isNameChar(text[i - 1], false))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isNameChar(text[end], false))
            ++end;
        const QString name = text.mid(i, end - i);
        const bool attribute = i > 0 && text[i - 1] == u'.';
        qsizetype next = end;
        while (next < text.size() && text[next] == u' ')
            ++next;
        const bool call = next < text.size() && text[next] == u'(';
        // input marks the line as asking; a method call or a call outside the pure list makes it
        // unmovable. Called pure functions and attributes are not reads, though the name before a
        // dot is.
        if (call && name == QStringLiteral("input"))
            use.asks = true;
        else if (call && (attribute || !isPureFunction(name)))
            return false;
        else if (!attribute && !call && !isKeyword(name))
            use.reads.insert(name);
        i = end;
    }
    return true;
}

LineUse lineUse(const SolutionLine &line)
{
    LineUse use;
    static const QString assignment = QStringLiteral("{0} = ");
    // Only {0} = templates can move, and every target in the first answer must be a plain name: a,
    // b works, items[0] does not.
    if (!line.templateText.startsWith(assignment) || line.answers.isEmpty())
        return use;
    for (const QString &target : line.answers.front().split(u',')) {
        const QString name = target.trimmed();
        if (!isName(name))
            return use;
        use.assigns.insert(name);
    }
    QString value = line.templateText.mid(assignment.size());
    // Example: {0} = len({1}) with answers n and nombres gives len(nombres), assigning n and
    // reading nombres.
    for (qsizetype j = 1; j < line.answers.size(); ++j)
        value.replace(QStringLiteral("{%1}").arg(j), line.answers[j]);
    use.movable = readNames(value, use);
    return use;
}

bool dependent(const LineUse &a, const LineUse &b)
{
    // Two lines keep their order when either writes a name the other writes or reads, or when both
    // call input.
    return a.assigns.intersects(b.assigns) || a.assigns.intersects(b.reads) || b.assigns.intersects(a.reads)
           || (a.asks && b.asks);
}

} // namespace

std::vector<VariantRules::OrderGroup> freeOrders(const Solution &program)
{
    std::vector<LineUse> uses;
    for (const SolutionLine &line : program)
        uses.push_back(lineUse(line));

    std::vector<VariantRules::OrderGroup> groups;
    VariantRules::OrderGroup chains;
    const auto close = [&] {
        if (chains.size() > 1)
            groups.push_back(chains);
        chains.clear();
    };
    for (std::size_t k = 0; k < program.size(); ++k) {
        // Any other line ends the run, so the lines of a run are always neighbours.
        const bool free = uses[k].movable;
        // An unmovable line, or one at another indent than the run's first line, closes the run; a
        // movable one starts the next.
        if (!free || (!chains.empty() && program[std::size_t(chains.front().front())].indent != program[k].indent)) {
            close();
            if (free)
                chains.push_back({int(k)});
            continue;
        }
        // Example: a = input(), b = input(), c = 5 give chains {0, 1}, as both ask, and {2},
        // allowing 0 1 2, 0 2 1 and 2 0 1.
        std::vector<std::size_t> depending;
        for (std::size_t c = 0; c < chains.size(); ++c)
            if (std::any_of(chains[c].begin(), chains[c].end(),
                            [&](int line) { return dependent(uses[std::size_t(line)], uses[k]); }))
                depending.push_back(c);
        // A line depending on two chains would tie them together, so the run is closed and the
        // line starts a new one.
        if (depending.size() > 1) {
            close();
            chains.push_back({int(k)});
        } else if (depending.size() == 1) {
            chains[depending.front()].push_back(int(k));
        } else {
            chains.push_back({int(k)});
        }
    }
    close();
    return groups;
}

} // namespace zemarill::course
