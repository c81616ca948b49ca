/*
 * Checks the single table of statement kinds. Each statementTemplates entry must go from its kind
 * to its text and back to the same kind, and statementTemplate must return that same table
 * element. statementKindOf must match only exact texts, statementKindOfMethod must map a method
 * name plus an argument flag to a kind, and worldMethodNames must list method names in menu order,
 * split by whether they take an argument.
 */
#include "engine/program/statement_templates.h"

#include <QTest>

using namespace zemarill;

// The one table of statement kinds, their templates and the names that the method blocks use.
class TestStatementTemplates : public QObject {
    Q_OBJECT
private slots:
    void everyTemplateGivesItsKind()
    {
        for (const StatementTemplate &statement : statementTemplates) {
            QCOMPARE(statementKindOf(statementTemplateText(statement.kind)), statement.kind);
            // Comparing addresses rather than values shows that statementTemplate returns a
            // reference to the table element itself.
            QCOMPARE(&statementTemplate(statement.kind), &statement);
        }
        QCOMPARE(statementKindOf(QStringLiteral("{0}.forward({1})")), StatementKind::turtleForward);
        // Exact texts only.
        QCOMPARE(statementKindOf(QStringLiteral("{0}.forward({1}) ")), StatementKind::unknown);
        QCOMPARE(statementKindOf(QStringLiteral("{0} = {1} ")), StatementKind::unknown);
        QCOMPARE(statementKindOf(QString()), StatementKind::unknown);
    }

    void methodsByName_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("withArgument");
        QTest::addColumn<StatementKind>("kind");
        QTest::newRow("forward") << "forward" << true << StatementKind::turtleForward;
        QTest::newRow("circle") << "circle" << true << StatementKind::turtleCircle;
        QTest::newRow("diffusevalue") << "diffusevalue" << true << StatementKind::patchesDiffuseValue;
        QTest::newRow("penup") << "penup" << false << StatementKind::turtlePenUp;
        QTest::newRow("append") << "append" << true << StatementKind::listAppend;
        QTest::newRow("remove") << "remove" << true << StatementKind::listRemove;
        QTest::newRow("sort") << "sort" << false << StatementKind::listSort;
        QTest::newRow("reverse") << "reverse" << false << StatementKind::listReverse;
        // The name and the argument flag must both fit. Penup with an argument or forward without
        // one gives unknown, and so do names that aren't listed and names written in another case.
        QTest::newRow("penup takes none") << "penup" << true << StatementKind::unknown;
        QTest::newRow("forward takes one") << "forward" << false << StatementKind::unknown;
        QTest::newRow("insert is no name") << "insert" << true << StatementKind::unknown;
        QTest::newRow("goto has its own block") << "goto" << true << StatementKind::unknown;
        QTest::newRow("case matters") << "Forward" << true << StatementKind::unknown;
    }
    void methodsByName()
    {
        QFETCH(QString, method);
        QFETCH(bool, withArgument);
        QFETCH(StatementKind, kind);
        QCOMPARE(statementKindOfMethod(method, withArgument), kind);
    }

    void worldMethodsInMenuOrder()
    {
        // The true list holds methods that take an argument and the false list those that take
        // none, matching the withArgument flag in methodsByName.
        QCOMPARE(worldMethodNames(true),
                 QStringList({"forward", "backward", "right", "left", "color", "fillcolor", "pensize", "setheading",
                              "fadetrail", "shape", "dot", "write", "circle", "diffuse", "diffusevalue"}));
        QCOMPARE(worldMethodNames(false),
                 QStringList({"penup", "pendown", "hideturtle", "showturtle", "stamp", "clearstamps"}));
    }
};

QTEST_GUILESS_MAIN(TestStatementTemplates)
#include "test_statement_templates.moc"
