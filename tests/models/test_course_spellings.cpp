// What the shipped course tells a learner who types the holes of a correct program each in a
// spelling of their own, as the result dialog would tell it (through the check that
// tools/check_program prints): correct, and with one value really wrong, a hint on that line.
#include "course_lint.h"

#include "tools/course/program_check.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::lint;

namespace {

// A hole of the main solution typed as the learner typed it.
struct Typed {
    // Zero-based index into the main solution's lines, while the hint names lines from one, so a
    // wrong value at index 4 is expected to produce "línea 5" in the hint.
    std::size_t line;
    // Index into that line's answers, for lines that hold more than one hole.
    qsizetype hole;
    QString text;
};

using TypedHoles = QList<Typed>;

} // namespace

// Registering both types lets QTest::addColumn and QFETCH carry them through the data rows.
Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(TypedHoles)

class TestCourseSpellings : public QObject {
    Q_OBJECT
private slots:
    // Loads the shipped course once for every row; a load error fails the whole test case with its
    // message instead of escaping as an exception.
    void initTestCase()
    {
        try {
            m_course = shippedCourse();
        } catch (const EngineError &error) {
            QFAIL(qPrintable(QStringLiteral("the pack does not load: ") + error.message()));
        }
    }

    // Each row types some holes of a challenge's main solution in another spelling, then makes one
    // further change that must be refused, with the one-based line the hint must name.
    void typedHolesAreRight_data()
    {
        QTest::addColumn<QString>("challenge");
        QTest::addColumn<TypedHoles>("typed");
        QTest::addColumn<Typed>("wrong");
        QTest::addColumn<int>("wrongLine");

        QTest::newRow("w3_par") << "w3_par" << TypedHoles{{2, 0, "'par'"}, {4, 0, "'impar'"}}
                                << Typed{4, 0, "'inpar'"} << 5;
        QTest::newRow("w1_sin_salto") << "w1_sin_salto" << TypedHoles{{0, 0, "'Ondre', end = ''"}, {1, 0, "\"lia\""}}
                                      << Typed{1, 0, "\"lía\""} << 2;
        QTest::newRow("w1_jefe") << "w1_jefe"
                                 << TypedHoles{{0, 0, "'============'"},
                                               {1, 0, "\"Ondre\" + \"lia\", \"habla\", sep=\" ~ \""},
                                               {2, 0, "'============'"}}
                                 << Typed{2, 0, "'==========='"} << 3;
        QTest::newRow("w1_amigos") << "w1_amigos" << TypedHoles{{0, 0, "\"Py tiene\",3, \"amigos\""}}
                                   << Typed{0, 0, "\"Py tiene\",3, \"amigo\""} << 1;
        // The typed hole keeps its trailing space, and the wrong value goes into a different line
        // from the typed one, so the hint's line comes only from the wrong hole.
        QTest::newRow("w2_caja") << "w2_caja" << TypedHoles{{0, 1, "5 "}} << Typed{1, 0, "manzana"} << 2;
        QTest::newRow("w6_jefe") << "w6_jefe" << TypedHoles{{3, 0, "n<0"}, {6, 0, "'cero'"}, {7, 1, "[3,-1,0]"}}
                                 << Typed{4, 0, "'negatvo'"} << 5;
        QTest::newRow("w9_arpegio") << "w9_arpegio"
                                    << TypedHoles{{5, 0, "arpegio(\"do4\",\"mi4\",\"sol4\")"},
                                                  {6, 0, "arpegio('fa4', 'la4', 'do5')"}}
                                    << Typed{6, 0, "arpegio('fa4', 'la4', 'do6')"} << 7;
    }

    // Runs in two stages on one program: the typed spellings alone must pass the check, and then
    // the same program with the single wrong hole must fail with the hint on that hole's line.
    void typedHolesAreRight()
    {
        QFETCH(QString, challenge);
        QFETCH(TypedHoles, typed);
        QFETCH(Typed, wrong);
        QFETCH(int, wrongLine);
        const ChallengePtr found = course::findChallenge(*m_course.pack, challenge);
        QVERIFY(found);
        Solution program = found->solution;
        // Indices are taken as they stand in the rows, so each row must name a line and hole that
        // exist in the solution.
        for (const Typed &hole : typed)
            program[hole.line].answers[hole.hole] = hole.text;
        const std::optional<BlockList> right = builtProgram(*found, program);
        QVERIFY(right);
        const course::ProgramVerdict verdict = course::checkProgram(*right, *found, m_course.pack->indentSize);
        QVERIFY2(verdict.valid, qPrintable(verdict.hint));

        // Applied on top of the typed holes, so the refused program differs from the accepted one
        // in this single hole and the hint can only point at it.
        program[wrong.line].answers[wrong.hole] = wrong.text;
        const std::optional<BlockList> faulty = builtProgram(*found, program);
        QVERIFY(faulty);
        const course::ProgramVerdict refused = course::checkProgram(*faulty, *found, m_course.pack->indentSize);
        QVERIFY(!refused.valid);
        // The expected hint is the full sentence, with only the line number filled in.
        QCOMPARE(refused.hint, QStringLiteral("En la línea %1, revisa el valor que elegiste en el hueco \u2014 no es "
                                              "el que se espera ahí.")
                                   .arg(wrongLine));
    }

    // The free order of independent neighbouring lines: the total before the list.
    void independentLinesComeInEitherOrder()
    {
        // Swapping the first two lines of this solution must still be accepted, because the two
        // lines do not depend on each other.
        const ChallengePtr notas = course::findChallenge(*m_course.pack, QStringLiteral("w5_notas"));
        QVERIFY(notas);
        Solution program = notas->solution;
        std::swap(program[0], program[1]);
        const std::optional<BlockList> blocks = builtProgram(*notas, program);
        QVERIFY(blocks);
        QVERIFY(course::checkProgram(*blocks, *notas, m_course.pack->indentSize).valid);
    }

private:
    Course m_course;
};

QTEST_GUILESS_MAIN(TestCourseSpellings)
#include "test_course_spellings.moc"
