/*
 * Tests ChallengeScreenState without any widgets. Sound calls and activityReset signals go into
 * one log, so a test can check which of them happened and in what order. The tests check three
 * things. Opening builds the workspace from the challenge's faulty start, indented by the pack,
 * and does so only once. A start that cannot be built from the palette leaves the document empty
 * and logs a warning. A closed state emits closing once, and after that it plays and calls
 * nothing.
 */
#include "support/block_builders.h"
#include "ui/screens/challenge/challenge_screen_state.h"

#include <QSignalSpy>
#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// Holds the state together with one log of every track, effect and reset in call order. state is
// declared after log, so it is destroyed first and its callbacks never write into a destroyed log.
struct Opened {
    std::vector<QString> log;
    std::unique_ptr<ChallengeScreenState> state;

    explicit Opened(ChallengeOpening opening)
    {
        state = std::make_unique<ChallengeScreenState>(
            std::move(opening), ChallengeScreenState::Sound{
                                    [this](MusicTrack track) { log.push_back(QStringLiteral("music %1").arg(int(track))); },
                                    [this](Sfx effect) { log.push_back(QStringLiteral("sfx %1").arg(int(effect))); },
                                });
        QObject::connect(state.get(), &ChallengeScreenState::activityReset, [this] { log.push_back(QStringLiteral("reset")); });
    }
};

// The palette holds only print and while, so a start that uses any other template cannot be built.
// The indent size of 2 is what the expected text in the first test shows.
ChallengeOpening withFaultyStart(Solution start)
{
    auto challenge = std::make_shared<Challenge>();
    challenge->id = QStringLiteral("w1_hola");
    challenge->buggyStart = std::move(start);
    ChallengeOpening opening;
    opening.challenge = challenge;
    opening.pack = std::make_shared<const ContentPack>(ContentPack{.indentSize = 2});
    opening.palette = {statement(QStringLiteral("print({0})"), 1), container(QStringLiteral("while {0}:"), 1)};
    return opening;
}

} // namespace

class TestChallengeScreenState : public QObject {
    Q_OBJECT
private slots:
    void openingFillsTheWorkspaceFromTheFaultyStart()
    {
        // The trailing 0 and 1 put the print one level inside the while. That is why the rendered
        // text indents it by two spaces.
        Opened opened(withFaultyStart({{QStringLiteral("while {0}:"), {QStringLiteral("True")}, 0},
                                       {QStringLiteral("print({0})"), {QStringLiteral("\"hola\"")}, 1}}));
        // Before open() the workspace shows the placeholder text, not the faulty start.
        QCOMPARE(opened.state->codeText(), ChallengeScreenState::emptyCodeText.toString());
        opened.state->open();
        opened.state->open(); // the sequence runs once
        // Exactly one music entry and one reset after two opens: the second open adds nothing to
        // the log.
        QCOMPARE(opened.log, (std::vector<QString>{QStringLiteral("music %1").arg(int(MusicTrack::focus)), "reset"}));
        // Rendered with the pack's indent size.
        QCOMPARE(opened.state->codeText(), QStringLiteral("while True:\n  print(\"hola\")"));
        QVERIFY(opened.state->hasChallenge() && !opened.state->isFreeMode());
    }

    void aFaultyStartThatDoesNotFitOpensEmptyAndGoesOn()
    {
        // The second block's template is not in the palette, so the start as a whole cannot be
        // built.
        Opened opened(withFaultyStart({{QStringLiteral("print({0})"), {QStringLiteral("1")}, 0},
                                       {QStringLiteral("no_está_en_la_paleta()"), {}, 0}}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("w1_hola.*no se pudo armar")));
        opened.state->open();
        QVERIFY(opened.state->document().isEmpty());
        QCOMPARE(opened.log.size(), std::size_t(2)); // music and idle timer as always
    }

    void nothingReachesAClosedState()
    {
        // A default opening has no challenge, which makes the state free mode.
        Opened opened(ChallengeOpening{});
        QVERIFY(opened.state->isFreeMode());
        opened.state->open();
        QSignalSpy closing(opened.state.get(), &ChallengeScreenState::closing);
        opened.state->close();
        opened.state->close();
        QCOMPARE(closing.count(), 1);
        opened.log.clear();
        // A late edit still changes the tree (a run may share it), but plays and calls nothing.
        opened.state->editor().appendAtEnd(statement(QStringLiteral("pass"), 0));
        // The block lands in the document even though the log stays empty.
        QCOMPARE(opened.state->document().blocks().size(), std::size_t(1));
        opened.state->open();
        QVERIFY(opened.log.empty());
    }
};

QTEST_MAIN(TestChallengeScreenState)
#include "test_challenge_screen_state.moc"
