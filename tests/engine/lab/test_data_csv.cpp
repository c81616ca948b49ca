/*
 * Tests the CSV export: csvEscape's quoting, and buildDataCsv, which writes the header
 * "tipo,serie,indice,x,y" and then one row per stored value. Line-series rows are "tiempo" rows
 * whose x repeats the index. xy points are "fase" rows carrying both coordinates. Histogram values
 * are "histograma" rows with x set to 0.
 */
#include "engine/lab/data_csv.h"

#include <QTest>

#include <limits>

using namespace zemarill;

class TestDataCsv : public QObject {
    Q_OBJECT

private slots:
    void escape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "v" << "v";
        QTest::newRow("comma") << "a,b" << "\"a,b\"";
        QTest::newRow("quote doubled") << "di \"hola\"" << "\"di \"\"hola\"\"\"";
        QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
        // A lone carriage return is left unquoted; only a comma, a quote or a line feed triggers
        // quoting here.
        QTest::newRow("carriage return alone") << "a\rb" << "a\rb";
        QTest::newRow("empty") << "" << "";
    }
    void escape()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(csvEscape(text), escaped);
    }

    void table_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<QString>("lines");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("line series, x repeats the index")
            << "plot" << "v" << std::vector<double>{1, 2.5} << "tiempo,v,0,0,1.0\ntiempo,v,1,1,2.5\n";
        // A name containing a comma is quoted on every row. Non-finite values are spelled NaN,
        // Infinity and -Infinity, and very large or small numbers use a short exponent form such
        // as 1e+21 and 1.5e-7.
        QTest::newRow("special values and exponents")
            << "plot" << "a,b" << std::vector<double>{nan, inf, -inf, 1e21, 1.5e-7, -0.5}
            << "tiempo,\"a,b\",0,0,NaN\ntiempo,\"a,b\",1,1,Infinity\ntiempo,\"a,b\",2,2,-Infinity\n"
               "tiempo,\"a,b\",3,3,1e+21\ntiempo,\"a,b\",4,4,1.5e-7\ntiempo,\"a,b\",5,5,-0.5\n";
        QTest::newRow("xy points") << "xy" << "fase" << std::vector<double>{3, 4} << "fase,fase,0,3.0,4.0\n";
        QTest::newRow("histogram") << "histogram" << "h" << std::vector<double>{7} << "histograma,h,0,0,7.0\n";
    }
    void table()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(std::vector<double>, values);
        QFETCH(QString, lines);
        DataCollections data;
        if (kind == u"plot")
            data.plotSeries.insertOrAssign(name, values);
        else if (kind == u"xy")
            data.plotXY.insertOrAssign(name, {PlotPoint{values[0], values[1]}});
        else
            data.histograms.insertOrAssign(name, values);
        QCOMPARE(buildDataCsv(data.plotSeries, data.plotXY, data.histograms), "tipo,serie,indice,x,y\n" + lines);
    }

    void seriesThenPointsThenHistograms()
    {
        DataCollections data;
        data.histograms.insertOrAssign(u"h"_qs, {1});
        data.plotXY.insertOrAssign(u"p"_qs, {PlotPoint{1, 2}});
        data.plotSeries.insertOrAssign(u"s"_qs, {3});
        // Sections come out as series, then points, then histograms, even though they were
        // inserted in the reverse order.
        QCOMPARE(buildDataCsv(data.plotSeries, data.plotXY, data.histograms),
                 u"tipo,serie,indice,x,y\ntiempo,s,0,0,3.0\nfase,p,0,1.0,2.0\nhistograma,h,0,0,1.0\n"_qs);
    }
};

QTEST_MAIN(TestDataCsv)
#include "test_data_csv.moc"
