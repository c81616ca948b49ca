// The lint of the shipped course over the pack in assets/content/python: the rules checked on the
// pack's text. Each failure names the challenge (or world) and the rule. The rules on what the
// programs do when they run are in test_course_runs.cpp.
#include "course_lint.h"

#include "engine/base/py_runtime_error.h"
#include "engine/expr/tokenizer.h"
#include "engine/program/block_tables.h"
#include "tools/course/accepted_programs.h"
#include "tools/course/spelling_measure.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>

using namespace zemarill;
using namespace zemarill::lint;

namespace {

// The tables whose statements the interpreter knows by template, holes and all.
std::vector<BlockDefPtr> builtInStatements()
{
    // Only the four statement tables are gathered here; paletteBlocksAreUsable compares palette
    // statements against them.
    std::vector<BlockDefPtr> all;
    for (const BlockTable *table : {&turtleMethodBlocks(), &dataBlocks(), &soundBlocks(), &listLiteralBlocks()})
        all.insert(all.end(), table->begin(), table->end());
    return all;
}

QSet<QString> builtInTemplates()
{
    // Unites the templates of all eleven tables, reporters included, so that a story card may show
    // any built-in block.
    QSet<QString> templates;
    for (const BlockTable *table :
         {&turtleMethodBlocks(), &turtleMethodReporterBlocks(), &turtleReporterBlocks(), &soundBlocks(), &dataBlocks(),
          &listLiteralBlocks(), &listBlocks(), &textBlocks(), &valueBlocks(), &operatorBlocks(), &comparisonBlocks()})
        for (const BlockDefPtr &def : *table)
            templates.insert(def->templateText);
    return templates;
}

bool readsInput(const Solution &solution)
{
    // Only the templates are searched for "input(", so an answer typed into a hole that calls
    // input is not counted.
    return std::any_of(solution.begin(), solution.end(),
                       [](const SolutionLine &line) { return line.templateText.contains(QStringLiteral("input(")); });
}

bool isComment(const SolutionLine &line)
{
    // Comment lines are recognised by their exact template "# {0}", and their single hole holds
    // free text.
    return line.templateText == QStringLiteral("# {0}");
}

// The tokens of a hole, or none for a comment or a hole that does not read (another rule's to report).
std::vector<Tok> holeTokens(const SolutionLine &line, qsizetype hole)
{
    if (isComment(line))
        return {};
    try {
        // The caller must pass a hole index below line.answers.size(), since the index is not
        // checked here.
        return tokenize(line.answers[hole]);
    } catch (const PyRuntimeError &) {
        return {};
    }
}

QString rendered(const SolutionLine &line)
{
    // Fills {0}, {1} and so on with the answers in order, e.g. "print({0})" with answer "i" gives
    // "print(i)". Placeholders beyond the answer count stay as written.
    QStringList values;
    for (const QString &answer : line.answers)
        values << answer;
    QString text = line.templateText;
    for (qsizetype j = 0; j < values.size(); ++j)
        text.replace(QStringLiteral("{%1}").arg(j), values[j]);
    return text;
}

// Lines whose template the palette lacks, and drop-down answers the learner could never choose.
Failures lineFaults(const Challenge &challenge, const Solution &solution, const QString &what)
{
    Failures failures;
    for (const SolutionLine &line : solution) {
        // The line's template is looked up in the challenge's palette. A line whose template is
        // missing is reported once and its holes are not checked.
        const BlockDefPtr def = paletteBlock(challenge, line.templateText);
        if (!def) {
            failures << QStringLiteral("%1: %2 usa \"%3\", que no está en la paleta")
                            .arg(challenge.id, what, line.templateText);
            continue;
        }
        // Only holes that have both an answer and a slot definition are compared; surplus answers
        // or slots are ignored.
        for (qsizetype j = 0; j < line.answers.size() && j < qsizetype(def->slotDefs.size()); ++j) {
            const SlotDef &slot = *def->slotDefs[std::size_t(j)];
            if (slot.dropdown && !slot.options.contains(line.answers[j]))
                failures << QStringLiteral("%1: %2 elige \"%3\" en un desplegable de \"%4\" que no lo ofrece")
                                .arg(challenge.id, what, line.answers[j], line.templateText);
        }
    }
    return failures;
}

Failures uniqueIds(const Course &course)
{
    Failures failures;
    QSet<QString> worlds;
    QSet<QString> challenges;
    // World ids and challenge ids are tracked in separate sets, so a world may share an id with a
    // challenge. Each extra occurrence of a repeated id adds one failure.
    for (const WorldPtr &world : course.pack->worlds) {
        if (worlds.contains(world->worldId))
            failures << QStringLiteral("%1: el id de mundo está repetido").arg(world->worldId);
        worlds.insert(world->worldId);
    }
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        if (challenges.contains(challenge.id))
            failures << QStringLiteral("%1: el id de reto está repetido").arg(challenge.id);
        challenges.insert(challenge.id);
    });
    return failures;
}

// Each accepted program is built from the palette as the learner would build it, is complete
// (the workspace runs and verifies only complete programs) and validates against its challenge.
Failures solutionsBuildAndValidate(const Course &course)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        const std::vector<Solution> solutions = challenge.allSolutions();
        // An empty main solution is reported, but the alternatives are still checked one by one
        // below.
        if (challenge.solution.empty())
            failures << QStringLiteral("%1: no tiene solución").arg(challenge.id);
        for (std::size_t k = 0; k < solutions.size(); ++k) {
            const QString what = solutionName(k);
            const Failures faults = lineFaults(challenge, solutions[k], what);
            failures << faults;
            // A program whose lines fail the palette check is not built, so the same fault is not
            // reported again as a build error.
            if (!faults.isEmpty())
                continue;
            try {
                const BlockList blocks = CodeEngine::buildTree(solutions[k], challenge.palette);
                // flattenAll lists nested blocks too, so a hole left empty inside a loop body
                // still counts as incomplete.
                const BlockList lines = CodeEngine::flattenAll(blocks);
                if (!std::all_of(lines.begin(), lines.end(), [](const PlacedBlockPtr &b) { return b->isComplete(); }))
                    failures << QStringLiteral("%1: %2 deja huecos vacíos").arg(challenge.id, what);
                else if (!CodeEngine::validate(blocks, challenge, course.pack->indentSize))
                    failures << QStringLiteral("%1: %2 no valida contra su reto").arg(challenge.id, what);
            } catch (const EngineError &error) {
                failures << QStringLiteral("%1: %2 no se construye: %3").arg(challenge.id, what, error.message());
            }
        }
    });
    return failures;
}

// Every hole of an accepted program reads as Python tokens; a comment holds free text.
Failures solutionHolesTokenize(const Course &course)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        const std::vector<Solution> solutions = challenge.allSolutions();
        for (std::size_t k = 0; k < solutions.size(); ++k)
            for (const SolutionLine &line : solutions[k]) {
                // Comment holes hold free text, so they are never tokenized.
                if (isComment(line))
                    continue;
                for (const QString &answer : line.answers) {
                    try {
                        tokenize(answer);
                    } catch (const PyRuntimeError &error) {
                        failures << QStringLiteral("%1: %2 tiene un hueco ilegible (%3): %4")
                                        .arg(challenge.id, solutionName(k), answer, error.message());
                    }
                }
            }
    });
    return failures;
}

// Each answer of every accepted program stands for its spellings: typed tight, spaced, in the
// other quote or mixed, one hole, two or three at a time, the program is told it is correct; with
// a changed letter or digit, a doubled blank or a blank where none may go, it is not.
Failures spellingsFollowTheRule(const Course &course)
{
    Failures failures;
    const int indentSize = course.pack->indentSize;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        // refused holds respellings that should pass but fail, and accepted holds changed programs
        // that should fail but pass. spelled and changed count how many of each were tried; only
        // the first offender of each kind is shown.
        const course::SpellingMeasure measure = course::measureSpellings(challenge, indentSize);
        if (!measure.refused.empty())
            failures << QStringLiteral("%1: rechaza %2 de sus %3 programas escritos de otra manera, como:\n%4")
                            .arg(challenge.id)
                            .arg(measure.refused.size())
                            .arg(measure.spelled)
                            .arg(CodeEngine::renderSolution(measure.refused.front(), indentSize));
        if (!measure.accepted.empty())
            failures << QStringLiteral("%1: acepta %2 de sus %3 programas cambiados, como:\n%4")
                            .arg(challenge.id)
                            .arg(measure.accepted.size())
                            .arg(measure.changed)
                            .arg(CodeEngine::renderSolution(measure.accepted.front(), indentSize));
    });
    return failures;
}

// The alternatives are exactly what tools/make_alternatives derives from the main solution and the
// challenge's variant rules: none typed by hand, none left behind by a change.
Failures alternativesAreGenerated(const Course &course)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        const auto rules = course.variants.find(challenge.id);
        try {
            std::vector<Solution> expected = course::acceptedPrograms(
                challenge.solution, rules == course.variants.end() ? course::VariantRules{} : rules->second);
            expected.erase(expected.begin());
            if (challenge.altSolutions != expected)
                failures << QStringLiteral("%1: sus alternativas no son las que genera tools/make_alternatives "
                                           "(%2 en vez de %3)")
                                .arg(challenge.id)
                                .arg(challenge.altSolutions.size())
                                .arg(expected.size());
        } catch (const ContentError &error) {
            failures << QStringLiteral("%1: sus variantes no se generan: %2").arg(challenge.id, error.message());
        }
    });
    return failures;
}

// The value picker offers every value the main solution needs, so that typing is the exception.
Failures answersAreOffered(const Course &course)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        // Only the main solution is checked; lines outside the palette are skipped, because
        // lineFaults reports them.
        for (const SolutionLine &line : challenge.solution) {
            const BlockDefPtr def = paletteBlock(challenge, line.templateText);
            if (!def)
                continue;
            for (qsizetype j = 0; j < line.answers.size() && j < qsizetype(def->slotDefs.size()); ++j)
                if (!def->slotDefs[std::size_t(j)]->options.contains(line.answers[j]))
                    failures << QStringLiteral("%1: el hueco %2 de \"%3\" no sugiere \"%4\"")
                                    .arg(challenge.id)
                                    .arg(j)
                                    .arg(line.templateText, line.answers[j]);
        }
    });
    return failures;
}

// The names a line gives a value to: loop variables, assignment targets, functions and parameters.
QStringList boundNames(const SolutionLine &line)
{
    // The pattern matches a template that starts with {0} and then an assignment or augmented
    // operator followed by whitespace, e.g. "{0} = {1}" or "{0} += {1}". "{0} == {1}" does not
    // match, because the "=" must be followed by a blank.
    static const QRegularExpression assigns(QStringLiteral("^\\{0\\}\\s*(=|\\+=|-=|\\*=|//=|/=|%=)\\s"));
    QList<qsizetype> holes;
    if (line.templateText.startsWith(QStringLiteral("for {0} in")) || assigns.match(line.templateText).hasMatch())
        holes << 0;
    if (line.templateText == QStringLiteral("def {0}({1}):"))
        holes << 0 << 1;
    if (line.templateText.contains(QStringLiteral("lambda {1}:")))
        holes << 1;
    QStringList names;
    for (const qsizetype hole : holes)
        if (hole < line.answers.size())
            for (const QString &name : line.answers[hole].split(u','))
                if (!name.trimmed().isEmpty())
                    names << name.trimmed();
    return names;
}

bool mentions(const QString &prompt, const QString &word)
{
    // The look-arounds keep the word whole, so "i" is not found inside "fin"; escape lets names
    // with regex symbols be searched literally.
    const QRegularExpression whole(QStringLiteral("(?<![\\w])") + QRegularExpression::escape(word)
                                   + QStringLiteral("(?![\\w])"));
    return whole.match(prompt).hasMatch();
}

// The prompt names what the learner cannot guess: every name the main solution gives a value to
// (unless the variant rules leave it free) and every text it holds.
Failures promptsNameWhatCannotBeGuessed(const Course &course)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        const auto rules = course.variants.find(challenge.id);
        QSet<QString> free;
        // Names the variant rules leave free may be chosen by the learner, so the prompt need not
        // state them.
        if (rules != course.variants.end())
            for (const course::VariantRules::FreeName &name : rules->second.names)
                free.insert(name.name);
        QStringList missing;
        for (const SolutionLine &line : challenge.solution) {
            for (const QString &name : boundNames(line))
                if (!free.contains(name) && !mentions(challenge.prompt, name) && !missing.contains(name))
                    missing << name;
            // A comment's text must appear verbatim somewhere in the prompt.
            if (isComment(line) && !line.answers.isEmpty() && !challenge.prompt.contains(line.answers.front()))
                missing << line.answers.front();
            for (qsizetype j = 0; j < line.answers.size(); ++j)
                for (const Tok &token : holeTokens(line, j))
                    if (token.kind == TokKind::strLit && !token.text.trimmed().isEmpty()
                        && !challenge.prompt.contains(token.text) && !missing.contains(token.text))
                        missing << token.text;
        }
        if (!missing.isEmpty())
            failures << QStringLiteral("%1: el enunciado no nombra «%2»")
                            .arg(challenge.id, missing.join(QStringLiteral("», «")));
    });
    return failures;
}

// A prompt that offers a name as an example ("una variable auxiliar, como temp") invites the
// learner to choose another, which the checker refuses: it must name the variable outright.
Failures promptsInviteNoOtherName(const Course &course)
{
    static const QRegularExpression example(
        QStringLiteral("\\b(?:como|por ejemplo|p\\. ej\\.)\\s+«?([A-Za-z_]\\w*)»?\\s*(?=[.,;:)]|$)"));
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        QSet<QString> bound;
        // Names bound by any accepted program count, not only those of the main solution.
        for (const Solution &solution : challenge.allSolutions())
            for (const SolutionLine &line : solution)
                for (const QString &name : boundNames(line))
                    bound.insert(name);
        for (auto match = example.globalMatch(challenge.prompt); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (bound.contains(name))
                failures << QStringLiteral("%1: el enunciado da «%2» como ejemplo de nombre; nómbrala sin dejar elegir")
                                .arg(challenge.id, name);
        }
    });
    return failures;
}

// Code in a prompt is read in a proportional font, where a text of spaces looks empty
// (end=" " reads as end=""): a text whose spaces matter is said in words.
Failures promptsShowNoHiddenSpaces(const Course &course)
{
    // Captures the body of a double- or single-quoted text that stays on one line; only one of the
    // two groups is set for each match.
    static const QRegularExpression literal(QStringLiteral("\"([^\"\\n]*)\"|'([^'\\n]*)'"));
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        for (auto match = literal.globalMatch(challenge.prompt); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString body = found.captured(1).isNull() ? found.captured(2) : found.captured(1);
            // A body with leading or trailing blanks, or with two blanks in a row, is flagged: " "
            // and " - " both fail, while "a b" passes.
            if (body != body.trimmed() || body.contains(QStringLiteral("  ")))
                failures << QStringLiteral("%1: el enunciado muestra %2, cuyos espacios no se ven; dilos con palabras")
                                .arg(challenge.id, found.captured());
        }
    });
    return failures;
}

// In challenge mode the learner sees neither the turtle world nor the data panel: a challenge that
// draws or charts prints a value that a wrong program would change, not only fixed texts.
Failures drawingsPrintTheirResult(const Course &course)
{
    QSet<QString> unseen;
    // Every turtle method block and every data block in the category "salida" counts as output the
    // learner cannot see in challenge mode.
    for (const BlockDefPtr &def : turtleMethodBlocks())
        unseen.insert(def->templateText);
    for (const BlockDefPtr &def : dataBlocks())
        if (def->category == QStringLiteral("salida"))
            unseen.insert(def->templateText);
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        const Solution &main = challenge.solution;
        // A main solution that uses none of these blocks is skipped.
        if (std::none_of(main.begin(), main.end(),
                         [&](const SolutionLine &l) { return unseen.contains(l.templateText); }))
            return;
        const bool printsAValue = std::any_of(main.begin(), main.end(), [](const SolutionLine &line) {
            if (line.templateText != QStringLiteral("print({0})") || line.answers.isEmpty())
                return false;
            const std::vector<Tok> tokens = holeTokens(line, 0);
            return std::any_of(tokens.begin(), tokens.end(), [](const Tok &token) {
                // A print counts as showing a value when its hole has a token other than a string
                // literal, a comma, "=", sep or end. For example, print("Listo", end="") shows
                // only fixed text, while print(total) shows a value.
                return token.kind != TokKind::strLit && token.kind != TokKind::comma
                       && token.text != QStringLiteral("=") && token.text != QStringLiteral("sep")
                       && token.text != QStringLiteral("end");
            });
        });
        if (!printsAValue)
            failures << QStringLiteral("%1: dibuja o grafica pero solo muestra textos fijos").arg(challenge.id);
    });
    return failures;
}

// What a program uses that a learner must have met: its blocks, keywords, built-in functions,
// methods, operators and keyword arguments, and four shapes (a loop in a loop, a while that asks,
// a function that calls itself, positions walked with range(len(…))).
QSet<QString> concepts(const Solution &program)
{
    static const QSet<QString> keywords{QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"),
                                        QStringLiteral("in"),  QStringLiteral("is"), QStringLiteral("lambda")};
    static const QRegularExpression augmented(QStringLiteral("^\\{0\\} (\\S+)= \\{1\\}$"));
    QSet<QString> defined;
    // Names given by def lines and lambda lines are collected first, so a call to the program's
    // own function is not taken for a built-in function.
    for (const SolutionLine &line : program)
        if ((line.templateText == QStringLiteral("def {0}({1}):")
             || line.templateText.contains(QStringLiteral("lambda")))
            && !line.answers.isEmpty())
            defined.insert(line.answers.front());

    QSet<QString> found;
    struct Open {
        int indent;
        bool loop;
        bool whileLoop;
        QString function;
    };
    std::vector<Open> open;
    for (const SolutionLine &line : program) {
        // Popping every open line whose indent is at least this line's leaves only the lines that
        // enclose it under Python indentation.
        while (!open.empty() && open.back().indent >= line.indent)
            open.pop_back();
        const QString text = rendered(line);
        const bool loop = line.templateText.startsWith(QStringLiteral("for "))
                          || line.templateText.startsWith(QStringLiteral("while "));
        found.insert(QStringLiteral("el bloque «%1»").arg(line.templateText));
        // An augmented assignment records its operator, e.g. "{0} //= {1}" adds «//».
        if (const auto match = augmented.match(line.templateText); match.hasMatch())
            found.insert(QStringLiteral("«%1»").arg(match.captured(1)));
        if (loop && std::any_of(open.begin(), open.end(), [](const Open &o) { return o.loop; }))
            found.insert(QStringLiteral("un ciclo dentro de otro"));
        if (text.contains(QStringLiteral("input("))
            && std::any_of(open.begin(), open.end(), [](const Open &o) { return o.whileLoop; }))
            found.insert(QStringLiteral("un while que pregunta con input"));
        for (const Open &o : open)
            if (!o.function.isEmpty() && line.answers.join(u' ').contains(o.function + u'('))
                found.insert(QStringLiteral("una función que se llama a sí misma"));
        // Spaces are removed first, so "range( len(" is also found.
        if (QString(text).remove(u' ').contains(QStringLiteral("range(len(")))
            found.insert(QStringLiteral("range(len(…))"));
        for (qsizetype j = 0; j < line.answers.size(); ++j) {
            const std::vector<Tok> tokens = holeTokens(line, j);
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                const Tok &token = tokens[k];
                // Token kinds are decided from the neighbours: "(" after the token makes it a
                // call, "." before it makes a method, and "=" after it makes a keyword argument.
                // Operators other than plain "=" are recorded whatever their neighbours.
                const bool call = k + 1 < tokens.size() && tokens[k + 1].kind == TokKind::lparen;
                const bool method = k > 0 && tokens[k - 1].kind == TokKind::dot;
                const bool keywordArgument = k + 1 < tokens.size() && tokens[k + 1].text == QStringLiteral("=");
                if (token.kind == TokKind::op && token.text != QStringLiteral("="))
                    found.insert(QStringLiteral("«%1»").arg(token.text));
                else if (token.kind != TokKind::ident)
                    continue;
                else if (keywords.contains(token.text))
                    found.insert(QStringLiteral("«%1»").arg(token.text));
                else if (call && method)
                    found.insert(QStringLiteral("«.%1()»").arg(token.text));
                else if (call && !defined.contains(token.text))
                    found.insert(QStringLiteral("«%1()»").arg(token.text));
                else if (keywordArgument)
                    found.insert(QStringLiteral("«%1=»").arg(token.text));
            }
        }
        // Each line is pushed after it is examined, so it never counts as enclosing itself. The
        // function name is kept only for def lines, and value(0) gives an empty name if the line
        // has no answers.
        open.push_back({line.indent, loop, line.templateText.startsWith(QStringLiteral("while ")),
                        line.templateText == QStringLiteral("def {0}({1}):") ? line.answers.value(0) : QString()});
    }
    return found;
}

// A boss (whose time-out wipes the workspace) and a world's last level (which opens the next
// world) only ask for what an earlier level of the path taught.
Failures conceptsComeBeforeTests(const Course &course)
{
    Failures failures;
    QSet<QString> taught;
    // Worlds and challenges are walked in pack order, and taught grows across worlds, so a concept
    // met in an earlier world counts as taught.
    for (const WorldPtr &world : course.pack->worlds)
        for (const ChallengePtr &challenge : world->challenges) {
            const QSet<QString> used = concepts(challenge->solution);
            // The last level is found by comparing pointers with the world's final challenge; a
            // boss that is also the last level yields a single failure.
            const bool test = challenge->boss || challenge == world->challenges.back();
            QStringList fresh;
            for (const QString &idea : used)
                if (!taught.contains(idea))
                    fresh << idea;
            // Sorting keeps the message the same from run to run, since a QSet has no fixed order.
            fresh.sort();
            if (test && !fresh.isEmpty())
                failures << QStringLiteral("%1: %2 %3 por primera vez en %4")
                                .arg(challenge->id, fresh.join(QStringLiteral(", ")),
                                     fresh.size() == 1 ? QStringLiteral("aparece") : QStringLiteral("aparecen"),
                                     challenge->boss ? QStringLiteral("un jefe")
                                                     : QStringLiteral("el último nivel del mundo"));
            // The test's own concepts join taught only after the check, so a level never teaches
            // itself what it tests.
            taught.unite(used);
        }
    return failures;
}

// Every text the learner reads, with where it is.
std::vector<std::pair<QString, QString>> courseTexts(const ContentPack &pack)
{
    std::vector<std::pair<QString, QString>> texts;
    for (const WorldPtr &world : pack.worlds) {
        // Each text is paired with the world or challenge id that locates it; optional texts that
        // are absent add empty strings.
        texts.emplace_back(world->worldId, world->title);
        texts.emplace_back(world->worldId, world->description);
        if (world->story) {
            texts.emplace_back(world->worldId, world->story->chapterTitle);
            texts.emplace_back(world->worldId, world->story->intro);
            for (const StoryElement &card : world->story->elements)
                for (const QString &text :
                     {card.name, card.conceptText, card.explanation, card.example.value_or(QString())})
                    texts.emplace_back(world->worldId, text);
        }
        for (const ChallengePtr &challenge : world->challenges) {
            for (const QString &text : {challenge->title, challenge->prompt, challenge->recap.value_or(QString())})
                texts.emplace_back(challenge->id, text);
            if (challenge->boss)
                for (const QString &text : {challenge->boss->name, challenge->boss->tagline})
                    texts.emplace_back(challenge->id, text);
        }
    }
    return texts;
}

// One word for one thing, in the Spanish of Latin America: a loop is a «ciclo» and its turn a
// «vuelta» (a «giro» is a turtle's); code in prompts is Python, not translated.
Failures courseUsesItsWords(const Course &course)
{
    // Each pair holds a pattern and the wording to use instead; only some patterns ignore case.
    static const std::vector<std::pair<QRegularExpression, QString>> words{
        {QRegularExpression(QStringLiteral("\\bbucles?\\b"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("ciclo")},
        {QRegularExpression(QStringLiteral("cuenta atrás"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("cuenta regresiva")},
        {QRegularExpression(QStringLiteral("siguiente giro|giro del ciclo")), QStringLiteral("siguiente vuelta")},
        {QRegularExpression(QStringLiteral("de a cuánto")), QStringLiteral("de cuánto en cuánto")},
        {QRegularExpression(QStringLiteral("\\bpara \\w+ en range")), QStringLiteral("for … in range")},
        {QRegularExpression(QStringLiteral("se devuelve solo\\b")), QStringLiteral("se devuelve automáticamente")},
        {QRegularExpression(QStringLiteral("\\bsu largo\\b")), QStringLiteral("su longitud")},
        {QRegularExpression(QStringLiteral("Vénceala")), QStringLiteral("Véncela")},
    };
    Failures failures;
    for (const auto &[where, text] : courseTexts(*course.pack))
        for (const auto &[word, instead] : words)
            if (const QRegularExpressionMatch match = word.match(text); match.hasMatch())
                failures << QStringLiteral("%1: dice «%2», no «%3»").arg(where, match.captured(), instead);
    return failures;
}

// A faulty start must build into blocks and must not already be an accepted answer.
Failures faultyStartsBuild(const Course &course)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        // Challenges without a buggy start are skipped.
        if (!challenge.buggyStart)
            return;
        const QString what = QStringLiteral("el arranque con errores");
        const Failures faults = lineFaults(challenge, *challenge.buggyStart, what);
        failures << faults;
        if (!faults.isEmpty())
            return;
        try {
            const BlockList blocks = CodeEngine::buildTree(*challenge.buggyStart, challenge.palette);
            // A buggy start that already validates would let the learner pass without fixing
            // anything.
            if (CodeEngine::validate(blocks, challenge, course.pack->indentSize))
                failures << QStringLiteral("%1: %2 ya es una respuesta correcta").arg(challenge.id, what);
        } catch (const EngineError &error) {
            failures << QStringLiteral("%1: %2 no se construye: %3").arg(challenge.id, what, error.message());
        }
    });
    return failures;
}

// A faulty start fails where its fault is: a text without quotes whose first complaint is an
// accented letter teaches the learner to remove the accent instead of closing the quote.
Failures faultyStartsFailAtTheirFault(const Course &course)
{
    // Captures the symbol that the tokenizer's message complains about.
    static const QRegularExpression symbol(QStringLiteral("no entiendo el símbolo \"(.+?)\""));
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        if (!challenge.buggyStart)
            return;
        for (const SolutionLine &line : *challenge.buggyStart)
            for (qsizetype j = 0; j < line.answers.size() && !isComment(line); ++j) {
                try {
                    tokenize(line.answers[j]);
                } catch (const PyRuntimeError &error) {
                    const QRegularExpressionMatch match = symbol.match(error.message());
                    // Only a complaint about a letter is flagged, e.g. the «í» of «Buenos días»
                    // when the quotes were left off.
                    if (match.hasMatch() && match.captured(1).front().isLetter())
                        failures << QStringLiteral("%1: el arranque con errores se queja de la letra «%2» en «%3», "
                                                   "no de lo que hay que arreglar")
                                        .arg(challenge.id, match.captured(1), line.answers[j]);
                }
            }
    });
    return failures;
}

Failures secretIdsNameTheirWorld(const Course &course)
{
    Failures failures;
    // A secret id must name a challenge of the same world; a challenge with that id in another
    // world does not count.
    for (const WorldPtr &world : course.pack->worlds)
        for (const QString &id : world->secretChallengeIds)
            if (std::none_of(world->challenges.begin(), world->challenges.end(),
                             [&](const ChallengePtr &challenge) { return challenge->id == id; }))
                failures << QStringLiteral("%1: el reto secreto \"%2\" no es de este mundo").arg(world->worldId, id);
    return failures;
}

Failures storyCardsNameRealBlocks(const Course &course)
{
    Failures failures;
    const QSet<QString> builtIn = builtInTemplates();
    for (const WorldPtr &world : course.pack->worlds) {
        if (!world->story)
            continue;
        // Besides the built-in templates, a card may show any palette block of this world's
        // challenges, but not of other worlds.
        QSet<QString> templates = builtIn;
        for (const ChallengePtr &challenge : world->challenges)
            for (const BlockDefPtr &def : challenge->palette)
                templates.insert(def->templateText);
        for (const StoryElement &element : world->story->elements)
            if (element.blockTemplate && !templates.contains(*element.blockTemplate))
                failures << QStringLiteral("%1: la tarjeta \"%2\" muestra \"%3\", que no es ningún bloque")
                                .arg(world->worldId, element.name, *element.blockTemplate);
    }
    return failures;
}

// A palette may copy a built-in statement only with the table's holes (their number and, for a
// drop-down, its choices; the suggestions are the challenge's own), and never in the category
// "tortuga": the challenge workspace hides that category, so the learner could not place it.
Failures paletteBlocksAreUsable(const Course &course)
{
    Failures failures;
    const std::vector<BlockDefPtr> tables = builtInStatements();
    // Two holes match when both are or both are not drop-downs and, for drop-downs, offer the same
    // choices; options of free holes are suggestions and are not compared.
    const auto sameHole = [](const SlotDefPtr &a, const SlotDefPtr &b) {
        return a->dropdown == b->dropdown && (!a->dropdown || a->options == b->options);
    };
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        for (const BlockDefPtr &def : challenge.palette) {
            // The "tortuga" category is flagged on its own; a block in it is still compared with
            // the tables below.
            if (def->category == QStringLiteral("tortuga"))
                failures << QStringLiteral("%1: \"%2\" es de la categoría \"tortuga\", que un reto no muestra")
                                .arg(challenge.id, def->templateText);
            // Reporters are not compared with the statement tables.
            if (def->isReporter)
                continue;
            for (const BlockDefPtr &table : tables) {
                if (table->templateText != def->templateText)
                    continue;
                // The four-iterator std::equal also requires both blocks to have the same number
                // of holes.
                const bool sameHoles = std::equal(def->slotDefs.begin(), def->slotDefs.end(), table->slotDefs.begin(),
                                                  table->slotDefs.end(), sameHole);
                if (!sameHoles || def->isContainer != table->isContainer)
                    failures << QStringLiteral("%1: \"%2\" no tiene los huecos del bloque incorporado")
                                    .arg(challenge.id, def->templateText);
            }
        }
    });
    return failures;
}

// The answers beside the test are what the run of each solution will type into its prompts.
Failures inputAnswersAreListed(const Course &course)
{
    Failures failures;
    QSet<QString> known;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        known.insert(challenge.id);
        const std::vector<Solution> solutions = challenge.allSolutions();
        // A challenge reads input when any of its accepted programs does, and it must then have
        // test answers listed under its id.
        const bool reads = std::any_of(solutions.begin(), solutions.end(), readsInput);
        const bool listed = course.inputs.count(challenge.id) > 0;
        if (reads && !listed)
            failures
                << QStringLiteral("%1: lee respuestas con input pero no tiene respuestas de prueba").arg(challenge.id);
        if (!reads && listed)
            failures << QStringLiteral("%1: tiene respuestas de prueba pero no lee input").arg(challenge.id);
    });
    // known is filled while the challenges are walked, so test answers for an id that no challenge
    // has are caught afterwards.
    for (const auto &[id, answers] : course.inputs)
        if (!known.contains(id))
            failures << QStringLiteral("%1: hay respuestas de prueba para un reto que no existe").arg(id);
    return failures;
}

// What the course promises each world: 8 to 14 levels, a story of 3 to 6 cards, a boss and one or
// two secret levels.
Failures worldsHaveTheirParts(const Course &course)
{
    Failures failures;
    for (const WorldPtr &world : course.pack->worlds) {
        const std::size_t levels = world->challenges.size();
        // One level uses the singular "nivel", so the message reads "tiene 1 nivel".
        if (levels < 8 || levels > 14)
            failures << QStringLiteral("%1: tiene %2 %3 (se esperan de 8 a 14)")
                            .arg(world->worldId)
                            .arg(levels)
                            .arg(levels == 1 ? QStringLiteral("nivel") : QStringLiteral("niveles"));
        // A world without a story counts as zero cards and fails the 3-to-6 check.
        const std::size_t cards = world->story ? world->story->elements.size() : 0;
        if (cards < 3 || cards > 6)
            failures << QStringLiteral("%1: la historia tiene %2 tarjetas (se esperan de 3 a 6)")
                            .arg(world->worldId)
                            .arg(cards);
        if (std::none_of(world->challenges.begin(), world->challenges.end(),
                         [](const ChallengePtr &challenge) { return challenge->boss.has_value(); }))
            failures << QStringLiteral("%1: no tiene jefe").arg(world->worldId);
        const qsizetype secrets = world->secretChallengeIds.size();
        // Zero secret levels fail as well as three or more.
        if (secrets < 1 || secrets > 2)
            failures
                << QStringLiteral("%1: tiene %2 retos secretos (se esperan 1 o 2)").arg(world->worldId).arg(secrets);
    }
    return failures;
}

const Rules &rules()
{
    // Maps each rule's name to its function. The names feed the test rows through addRuleRows and
    // are looked up again with at(), so a row naming no rule cannot pass.
    static const Rules all{
        {QStringLiteral("uniqueIds"), uniqueIds},
        {QStringLiteral("solutionsBuildAndValidate"), solutionsBuildAndValidate},
        {QStringLiteral("solutionHolesTokenize"), solutionHolesTokenize},
        {QStringLiteral("spellingsFollowTheRule"), spellingsFollowTheRule},
        {QStringLiteral("alternativesAreGenerated"), alternativesAreGenerated},
        {QStringLiteral("answersAreOffered"), answersAreOffered},
        {QStringLiteral("promptsNameWhatCannotBeGuessed"), promptsNameWhatCannotBeGuessed},
        {QStringLiteral("promptsInviteNoOtherName"), promptsInviteNoOtherName},
        {QStringLiteral("promptsShowNoHiddenSpaces"), promptsShowNoHiddenSpaces},
        {QStringLiteral("drawingsPrintTheirResult"), drawingsPrintTheirResult},
        {QStringLiteral("conceptsComeBeforeTests"), conceptsComeBeforeTests},
        {QStringLiteral("courseUsesItsWords"), courseUsesItsWords},
        {QStringLiteral("faultyStartsBuild"), faultyStartsBuild},
        {QStringLiteral("faultyStartsFailAtTheirFault"), faultyStartsFailAtTheirFault},
        {QStringLiteral("secretIdsNameTheirWorld"), secretIdsNameTheirWorld},
        {QStringLiteral("storyCardsNameRealBlocks"), storyCardsNameRealBlocks},
        {QStringLiteral("paletteBlocksAreUsable"), paletteBlocksAreUsable},
        {QStringLiteral("inputAnswersAreListed"), inputAnswersAreListed},
        {QStringLiteral("worldsHaveTheirParts"), worldsHaveTheirParts},
    };
    return all;
}

} // namespace

class TestCoursePack : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        try {
            // All three courses are loaded once before any test function runs; an EngineError from
            // any of them fails the whole test case.
            m_courses["shipped"] = shippedCourse();
            for (const QString &fixture : {QStringLiteral("faulty_course"), QStringLiteral("faulty_lessons")})
                m_courses[fixture] = fixtureCourse(fixture);
        } catch (const EngineError &error) {
            QFAIL(qPrintable(QStringLiteral("a pack does not load: ") + error.message()));
        }
    }

    void theShippedPackHasWorlds() { QVERIFY(!m_courses.at("shipped").pack->worlds.empty()); }

    // One data row per rule, so each rule passes or fails on its own.
    void theShippedPackPassesEveryRule_data() { addRuleRows(rules()); }

    void theShippedPackPassesEveryRule()
    {
        QFETCH(QString, rule);
        // Each rule runs on the shipped course, which must give no failures at all.
        const Failures failures = rules().at(rule)(m_courses.at("shipped"));
        verifyNoFailures(failures);
    }

    // Small packs with one fault of each kind: each rule must name the challenge and the fault,
    // and nothing beyond the planted faults.
    void eachRuleCatchesItsFault_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("expected");
        const QString course = QStringLiteral("faulty_course");
        const QString lessons = QStringLiteral("faulty_lessons");
        // The expected texts stop short of the full messages, e.g. "la historia tiene 2 tarjetas"
        // leaves off "(se esperan de 3 a 6)".
        QTest::newRow("repeated id") << course << "uniqueIds" << QStringList{"bien: el id de reto está repetido"};
        QTest::newRow("solutions") << course << "solutionsBuildAndValidate"
                                   << QStringList{
                                          "fuera_de_paleta: la alternativa 1 usa \"# {0}\", que no está en la paleta",
                                          "hueco_vacio: la solución deja huecos vacíos",
                                          "demasiado_adentro: la solución no se construye",
                                          "desplegable: la solución elige \"jump\" en un desplegable",
                                      };
        QTest::newRow("hole texts") << course << "solutionHolesTokenize"
                                    << QStringList{"comillas_abiertas: la solución tiene un hueco ilegible (\"hola)"};
        QTest::newRow("faulty starts") << course << "faultyStartsBuild"
                                       << QStringList{
                                              "arranque_correcto: el arranque con errores ya es una respuesta correcta",
                                              "arranque_roto: el arranque con errores usa \"while {0}:\"",
                                          };
        QTest::newRow("faulty start's complaint")
            << course << "faultyStartsFailAtTheirFault"
            << QStringList{"arranque_con_acento: el arranque con errores se queja de la letra «í» en «Buenos días»"};
        QTest::newRow("invited names") << course << "promptsInviteNoOtherName"
                                       << QStringList{"enunciado_confuso: el enunciado da «n» como ejemplo de nombre"};
        QTest::newRow("hidden spaces") << course << "promptsShowNoHiddenSpaces"
                                       << QStringList{"enunciado_confuso: el enunciado muestra \" \", cuyos espacios",
                                                      "enunciado_confuso: el enunciado muestra \" - \", cuyos espacios"};
        QTest::newRow("secret ids") << course << "secretIdsNameTheirWorld"
                                    << QStringList{"m: el reto secreto \"perdido\" no es de este mundo"};
        QTest::newRow("story cards") << course << "storyCardsNameRealBlocks"
                                     << QStringList{"m: la tarjeta \"Inventado\" muestra \"imprime({0})\""};
        QTest::newRow("palette blocks") << course << "paletteBlocksAreUsable"
                                        << QStringList{
                                               "desplegable: \"{0}.{1}()\" no tiene los huecos del bloque incorporado",
                                               "tortuga_oculta: \"{0} = Turtle()\" es de la categoría \"tortuga\"",
                                           };
        QTest::newRow("input answers") << course << "inputAnswersAreListed"
                                       << QStringList{
                                              "pregunta_sin_respuestas: lee respuestas con input",
                                              "fuera_de_paleta: tiene respuestas de prueba pero no lee input",
                                              "desconocido: hay respuestas de prueba para un reto que no existe",
                                          };
        QTest::newRow("world parts") << course << "worldsHaveTheirParts"
                                     << QStringList{"m: la historia tiene 2 tarjetas", "m: no tiene jefe"};
        QTest::newRow("level count") << lessons << "worldsHaveTheirParts" << QStringList{"corto: tiene 1 nivel "};
        QTest::newRow("spellings") << lessons << "spellingsFollowTheRule"
                                   << QStringList{"espacios: rechaza ", "cambiado: acepta 1 de sus "};
        QTest::newRow("generated alternatives")
            << lessons << "alternativesAreGenerated"
            << QStringList{"espacios: sus variantes no se generan",
                           "separador: sus alternativas no son las que genera",
                           "cambiado: sus alternativas no son las que genera",
                           "a_mano: sus alternativas no son las que genera", "regla_rota: sus variantes no se generan"};
        QTest::newRow("offered answers") << lessons << "answersAreOffered"
                                         << QStringList{"a_mano: el hueco 0 de \"print({0})\" no sugiere \"n * 2\""};
        QTest::newRow("prompts name") << lessons << "promptsNameWhatCannotBeGuessed"
                                      << QStringList{"sin_nombres: el enunciado no nombra «paso», «listo»"};
        QTest::newRow("drawings print") << lessons << "drawingsPrintTheirResult"
                                        << QStringList{"dibujo_mudo: dibuja o grafica pero solo muestra textos fijos"};
        // The second expectation lists two blocks in one message, in the sorted order
        // conceptsComeBeforeTests gives them.
        QTest::newRow("concepts first") << lessons << "conceptsComeBeforeTests"
                                        << QStringList{
                                               "jefe: «%» aparece por primera vez en un jefe",
                                               "dibujo_mudo: el bloque «{0} = Turtle()», el bloque «{0}.{1}({2})» "
                                               "aparecen por primera vez en el último nivel del mundo"};
        QTest::newRow("words") << lessons << "courseUsesItsWords"
                               << QStringList{"jefe: dice «bucle», no «ciclo»",
                                              "sin_nombres: dice «cuenta atrás», no «cuenta regresiva»"};
    }

    void eachRuleCatchesItsFault()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, rule);
        QFETCH(QStringList, expected);
        const Failures failures = rules().at(rule)(m_courses.at(fixture));
        // The rule is looked up by the row's name and run on the row's fixture course.
        verifyPlantedFaults(failures, expected);
    }

private:
    // Holds the courses under "shipped", "faulty_course" and "faulty_lessons"; the map is filled
    // in initTestCase and only read afterwards.
    std::map<QString, Course> m_courses;
};

QTEST_GUILESS_MAIN(TestCoursePack)
#include "test_course_pack.moc"
