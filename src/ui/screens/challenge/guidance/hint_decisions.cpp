/*
 * Decides what a hint press offers before any gems are spent: nothing, a plain message, or a
 * priced question that holds the answer. Each decision first checks whether the program already
 * has what it needs, and only then checks the balance through Guidance::canAffordHint, so a
 * learner who needs no hint is not told to earn gems.
 */
#include "ui/screens/challenge/guidance/hint_decisions.h"

#include "engine/program/code_engine.h"
#include "models/challenge_check.h"
#include "ui/screens/challenge/guidance/guidance.h"

#include <algorithm>

namespace zemarill {
namespace {

QString askText(qint64 gems, const QString &what)
{
    // The price first, then the balance, then what the hint gives.
    return QStringLiteral("Le cuesta %1 💎 de combustible (tienes %2). ").arg(Guidance::hintPrice).arg(gems) + what;
}

bool matches(const SolutionLine &line, const FlatLine &row)
{
    // A hole typed in a spelling of its answer is right, as the verdict has it.
    return row.block->def()->templateText == line.templateText && row.indent == line.indent
           && CodeEngine::wrongAnswers(*row.block, line) == 0;
}

} // namespace

QString notEnoughGemsText(qint64 gems)
{
    return QStringLiteral("A Vor le faltan gemas para responder: necesita %1 💎 como combustible (tienes %2). Abre "
                          "cofres en el camino de niveles para conseguir más.")
        .arg(Guidance::hintPrice)
        .arg(gems);
}

HintDecision nextBlockHint(const Challenge &challenge, const BlockList &blocks, qint64 gems)
{
    // The count of placed statements indexes the solution line that comes next: three placed in a
    // five-line solution point at its fourth.
    const std::size_t placed = CodeEngine::flattenAll(blocks).size();
    if (placed >= challenge.solution.size())
        return {HintDecision::Kind::message,
                QStringLiteral("Ya tienes todas las líneas — revisa los valores de los huecos.")};
    // Without a palette no block can be shown, so the decision stays nothing.
    if (challenge.palette.empty())
        return {};
    if (!Guidance::canAffordHint(gems))
        return {HintDecision::Kind::message, notEnoughGemsText(gems)};
    const QString &wanted = challenge.solution[placed].templateText;
    const auto found = std::find_if(challenge.palette.begin(), challenge.palette.end(),
                                    [&wanted](const BlockDefPtr &def) { return def->templateText == wanted; });
    // A template missing from the palette falls back to the palette's first block.
    return {HintDecision::Kind::ask,
            askText(gems, QStringLiteral("A cambio te dirá qué tipo de bloque va después de lo que ya colocaste.")),
            found == challenge.palette.end() ? challenge.palette.front() : *found};
}

std::optional<int> lineToReport(const Solution &solution, const BlockList &blocks)
{
    const std::vector<FlatLine> rows = CodeEngine::flattenLines(blocks);
    // With a four-line solution and five rows whose first four match, the loop finds nothing and
    // the extra row gives index 4.
    for (std::size_t k = 0; k < solution.size(); ++k) {
        if (k >= rows.size() || !matches(solution[k], rows[k]))
            return int(k);
    }
    if (rows.size() > solution.size())
        return int(solution.size());
    return std::nullopt;
}

HintDecision lineHint(const Challenge &challenge, const BlockList &blocks, qint64 gems)
{
    const std::optional<int> k = lineToReport(challenge.solution, blocks);
    if (!k)
        return {HintDecision::Kind::message,
                QStringLiteral("A Vor esto ya le parece correcto — capaz solo hace falta ejecutarlo.")};
    if (!Guidance::canAffordHint(gems))
        return {HintDecision::Kind::message, notEnoughGemsText(gems)};
    return {HintDecision::Kind::ask,
            askText(gems, QStringLiteral("A cambio te dice en qué línea buscar — no qué está mal ahí.")), nullptr,
            *k + 1};
}

} // namespace zemarill
