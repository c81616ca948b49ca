#include "paint/raster/capsule_raster.h"
#include "paint/world/chart_painters.h"
#include "paint/world/number_labels.h"
#include "paint/world/patch_legend.h"
#include "paint/world/turtle_world_painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace zemarill;

namespace {

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb blue = 0xFF0000FF;

void render(QImage &image, const std::function<void(QPainter &)> &paint)
{
    QPainter painter(&image);
    paint(painter);
}

QImage render(QSize size, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    render(image, paint);
    return image;
}

QRgb at(const QImage &image, double x, double y)
{
    return image.pixel(int(x), int(y)) | 0xFF000000;
}

// An icon whose upper half is red and lower half blue: its rotation shows where the red half went.
QImage halvedIcon()
{
    QImage icon(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            icon.setPixel(x, y, y < 32 ? red : blue);
    return icon;
}

std::shared_ptr<TurtleState> turtleAt(double x, double y, const QString &shape, double heading = 0)
{
    auto turtle = std::make_shared<TurtleState>();
    turtle->position = {x, y};
    turtle->shape = shape;
    turtle->heading = heading;
    turtle->variant = 0; // a new turtle draws its own at random
    return turtle;
}

bool near(QRgb a, QRgb b, int tolerance = 12)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The full drawing of a line chart: every segment of every series stroked in order, and a lone
// finite value between values that are not finite as a dot.
QImage everyPoint(QSize size, const std::vector<std::vector<double>> &values)
{
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const auto &v : values)
        for (const double x : v)
            if (std::isfinite(x)) {
                low = std::min(low, x);
                high = std::max(high, x);
            }
    for (std::size_t s = 0; s < values.size(); ++s) {
        const auto &v = values[s];
        const auto point = [&](std::size_t k) {
            return QPointF(double(k) / double(v.size() - 1) * size.width(),
                           size.height() - (v[k] - low) / (high - low) * size.height());
        };
        for (std::size_t k = 0; k < v.size(); ++k) {
            const bool here = std::isfinite(v[k]);
            const bool next = k + 1 < v.size() && std::isfinite(v[k + 1]);
            const bool before = k > 0 && std::isfinite(v[k - 1]);
            if (here && next)
                strokeCapsule(expected, point(k), point(k + 1), 1, seriesColor(s).rgba());
            else if (here && !before)
                strokeCapsule(expected, point(k), point(k), 1, seriesColor(s).rgba());
        }
    }
    return expected;
}

} // namespace

class TestTurtleWorldPainter : public QObject {
    Q_OBJECT

private slots:
    void worldFitsTheShorterSide()
    {
        const WorldView view = WorldView::of(QSizeF(320, 130));
        QCOMPARE(view.scale, 0.40625);
        QCOMPARE(view.toCanvas({0, 0}), QPointF(160, 65));
        QCOMPARE(view.toCanvas({0, 160}), QPointF(160, 0));
        QCOMPARE(view.toCanvas({0, -160}), QPointF(160, 130));
        QVERIFY(std::abs(view.toWorld(QPointF(0, 65)).x + 393.85) < 0.01);
    }

    void iconTable_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<qint64>("variant");
        QTest::addColumn<QString>("icon");
        QTest::newRow("sheep wraps its seven") << "sheep" << qint64(9) << "assets/images/obeja_icono_cafe.png";
        QTest::newRow("unknown is a turtle, by six") << "dragon" << qint64(7) << "assets/images/tortuga_icono_azul.png";
        QTest::newRow("negative variant") << "wolf" << qint64(-1) << "assets/images/lobo_icono_negro.png";
        QTest::newRow("server has one") << "servidor" << qint64(3) << "assets/images/servidor_computadora.png";
    }
    void iconTable()
    {
        QFETCH(QString, shape);
        QFETCH(qint64, variant);
        QFETCH(QString, icon);
        QCOMPARE(turtleIconFor(shape, variant).toString(), icon);
        QCOMPARE(turtleCanvasImages()[turtleStampIndex].toString(), u"assets/images/huella_icono_stamp.png"_qs);
    }

    // A 320 x 320 canvas: scale 1, the world's origin at (160, 160).
    void iconsStandWhereTheTurtlesAreAndTurnWithTheirShape()
    {
        TurtleWorldPainter painter;
        painter.icons().insert(turtleIconFor(u"bee", 0), halvedIcon());
        painter.icons().insert(turtleIconFor(u"wolf", 0), halvedIcon());
        const TurtleList turtles{turtleAt(-80, 0, u"bee"_qs, 90), turtleAt(80, 0, u"wolf"_qs, 90),
                                 turtleAt(0, 80, u"bee"_qs, 0)};
        const QImage image = render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), turtles, {}); });
        // The bee heading right has its top half (red) on the right.
        QCOMPARE(at(image, 80 + 8, 160), red);
        QCOMPARE(at(image, 80 - 8, 160), blue);
        // The wolf stays upright: red above.
        QCOMPARE(at(image, 240, 160 - 8), red);
        QCOMPARE(at(image, 240, 160 + 8), blue);
        // The bee heading up is upright too, 28 px wide and no more.
        QCOMPARE(at(image, 160, 80 - 8), red);
        QCOMPARE(at(image, 160 + 16, 80 - 8), QRgb(0xFFFFFFFF));
    }

    void turtlesFarAwayDrawNothingOnTheCanvas()
    {
        // 2^32 px out would wrap onto the canvas if a corner were cut to an int as it is.
        TurtleWorldPainter painter;
        painter.icons().insert(turtleIconFor(u"bee", 0), halvedIcon());
        const double wrapsOntoTheCentre = 4294967296.0;
        const TurtleList turtles{turtleAt(wrapsOntoTheCentre, 0, u"bee"_qs), turtleAt(0, -wrapsOntoTheCentre, u"bee"_qs),
                                 turtleAt(1e300, 1e300, u"bee"_qs),
                                 turtleAt(std::numeric_limits<double>::infinity(), 0, u"bee"_qs)};
        const QImage empty = render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), {}, {}); });
        // The second frame finds the rotations in the cache that the first one made.
        for (int frame = 0; frame < 2; ++frame)
            QCOMPARE(render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), turtles, {}); }), empty);
    }

    void aShapeThePainterDrawsKeepsItsPlaceAmongTheIcons()
    {
        TurtleWorldPainter painter;
        painter.icons().insert(turtleIconFor(u"bee", 0), halvedIcon());
        QImage yellow(64, 64, QImage::Format_ARGB32);
        yellow.fill(0xFFFFFF00);
        painter.icons().insert(turtleIconFor(u"wolf", 0), yellow);
        auto square = turtleAt(0, 0, u"point"_qs);
        square->colorHex = 0xFF00FF00;
        square->penWidth = 4;
        // The bee from x = 146 to 174, the square from 155 to 165, the wolf from 160 to 188.
        const TurtleList turtles{turtleAt(0, 0, u"bee"_qs), square, turtleAt(14, 0, u"wolf"_qs)};
        const QImage image = render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), turtles, {}); });
        QCOMPARE(at(image, 150, 162), blue);
        QCOMPARE(at(image, 157, 162), QRgb(0xFF00FF00));
        QCOMPARE(at(image, 163, 162), QRgb(0xFFFFFF00));
    }

    void theCardsCornersShowWhatIsBeneath()
    {
        TurtleWorldPainter painter;
        const QImage image = render({320, 200}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 200), {}, {}); });
        for (const QPoint corner : {QPoint(0, 0), QPoint(319, 0), QPoint(0, 199), QPoint(319, 199)})
            QCOMPARE(at(image, corner.x(), corner.y()), QRgb(0xFF000000));
        QCOMPARE(at(image, 3, 3), QRgb(0xFFFFFFFF));
        QCOMPARE(at(image, 160, 0), QRgb(0xFFFFFFFF));
        QCOMPARE(at(image, 319, 100), QRgb(0xFFFFFFFF));
        const int edge = qRed(at(image, 1, 4)); // the arc passes through this pixel
        QVERIFY2(edge > 0 && edge < 255, qPrintable(QString::number(edge)));
    }

    void arrowPointsAlongTheHeadingAndHiddenTurtlesLeaveTheirDrawing()
    {
        TurtleWorldPainter painter;
        auto arrow = turtleAt(0, 0, u"flecha"_qs, 0);
        arrow->colorHex = red;
        auto hidden = turtleAt(80, 0, u"point"_qs);
        hidden->visible = false;
        hidden->colorHex = blue;
        hidden->penWidth = 8;
        hidden->dots.push_back({{80, -80}, 20, blue});
        const QImage image =
            render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), TurtleList{arrow, hidden}, {}); });
        // Tip 9.6 px above the turtle, base 6.4 px below it.
        QCOMPARE(at(image, 160, 160), red);
        QCOMPARE(at(image, 160, 160 + 10), QRgb(0xFFFFFFFF));
        QCOMPARE(at(image, 240, 160), QRgb(0xFFFFFFFF));
        QCOMPARE(at(image, 240, 240), blue);
    }

    void trailsFillsAndFading()
    {
        TurtleWorldPainter painter;
        auto drawer = std::make_shared<TurtleState>();
        drawer->visible = false;
        drawer->trail.push_back({{-160, 100}, {160, 100}, red, 2});
        drawer->fills.push_back({{{-100, -100}, {-60, -100}, {-60, -60}, {-100, -60}}, blue});
        auto fading = std::make_shared<TurtleState>();
        fading->visible = false;
        fading->fadeLimit = 4;
        for (int i = 0; i < 4; ++i)
            fading->trail.push_back({{40.0 + 20 * i, -100}, {60.0 + 20 * i, -100}, 0xFF000000, 4});
        const TurtleList turtles{drawer, fading};
        const QImage image = render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), turtles, {}); });
        // A width of 2 is a stroke 5 px wide at any scale.
        QCOMPARE(at(image, 100, 60), red);
        QCOMPARE(at(image, 100, 60 - 2), red);
        QCOMPARE(at(image, 100, 60 - 4), QRgb(0xFFFFFFFF));
        QCOMPARE(at(image, 80, 240), blue);
        // Oldest first at 1/4, newest opaque.
        const int oldest = qRed(at(image, 210, 260));
        const int newest = qRed(at(image, 270, 260));
        QVERIFY2(std::abs(oldest - 191) <= 6, qPrintable(QString::number(oldest)));
        QCOMPARE(newest, 0);
    }

    void fadingTrailsAreTheirSegmentsEachAtItsOpacity()
    {
        // Comets that cross themselves and each other, in two colours and widths, one see-through.
        TurtleList turtles;
        for (int t = 0; t < 3; ++t) {
            auto turtle = std::make_shared<TurtleState>();
            turtle->visible = false;
            turtle->fadeLimit = 60;
            const std::uint32_t color = t == 0 ? 0xFF1B5E20 : t == 1 ? 0xFFD03030 : 0x803050C0;
            for (int i = 0; i < 60; ++i) {
                const double a = i * 0.21 + t;
                const double b = (i + 1) * 0.21 + t;
                turtle->trail.push_back({{std::cos(a) * (40 + i) - 30 + 30 * t, std::sin(a * 1.3) * 60},
                                         {std::cos(b) * (41 + i) - 30 + 30 * t, std::sin(b * 1.3) * 60},
                                         color, t == 1 ? 3.0 : 1.0});
            }
            turtles.push_back(turtle);
        }
        TurtleWorldPainter painter;
        const QImage drawn = render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), turtles, {}); });
        // Each segment stroked on its own by the painter, at its opacity, over the white card.
        const QImage expected = render({320, 320}, [&](QPainter &p) {
            p.fillRect(QRect(0, 0, 320, 320), Qt::white);
            p.setRenderHint(QPainter::Antialiasing);
            const WorldView view = WorldView::of(QSizeF(320, 320));
            for (const auto &turtle : turtles) {
                const std::size_t n = turtle->trail.size();
                for (std::size_t i = 0; i < n; ++i) {
                    const TurtleSegment &segment = turtle->trail[i];
                    p.setOpacity(double(i + 1) / double(n));
                    p.setPen(QPen(QColor::fromRgba(segment.colorHex), segment.width * 2.5, Qt::SolidLine, Qt::RoundCap));
                    p.drawLine(view.toCanvas(segment.from), view.toCanvas(segment.to));
                }
            }
        });
        // The tolerance: the painter's and our strokes cover edge pixels a little differently, so
        // no channel differs by more than 40 and the mean difference over the pixels either one
        // touches stays under 3.
        double total = 0;
        int touched = 0;
        for (int y = 20; y < 300; ++y) {
            for (int x = 20; x < 300; ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                if (a == 0xFFFFFFFF && b == 0xFFFFFFFF)
                    continue;
                const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                 std::abs(qBlue(a) - qBlue(b))});
                QVERIFY2(difference <= 40, qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(difference)));
                total += difference;
                ++touched;
            }
        }
        QVERIFY(touched > 1000);
        QVERIFY2(total / touched < 3, qPrintable(QString::number(total / touched)));
    }

    void trailLayerOnlyAddsNewSegmentsUntilATrailShrinks()
    {
        TurtleWorldPainter painter;
        auto turtle = std::make_shared<TurtleState>();
        turtle->visible = false;
        const TurtleList turtles{turtle};
        const auto frame = [&] {
            return render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), turtles, {}); });
        };
        frame();
        const int first = painter.trailLayer().rebuilds();
        turtle->trail.push_back({{-100, 0}, {0, 0}, red, 1});
        frame();
        turtle->trail.push_back({{0, 0}, {0, 100}, blue, 1});
        QImage image = frame();
        QCOMPARE(painter.trailLayer().rebuilds(), first);
        QCOMPARE(at(image, 110, 160), red);
        QCOMPARE(at(image, 160, 110), blue);
        turtle->trail.clear();
        image = frame();
        QCOMPARE(painter.trailLayer().rebuilds(), first + 1);
        QCOMPARE(at(image, 110, 160), QRgb(0xFFFFFFFF));
    }

    void aTrailLayerDrawnFrameByFrameIsTheOneDrawnAtOnce()
    {
        // Thousands of turtles, each in a cell of its own so that no two trails meet: segments
        // added frame by frame, one of them see-through, turtles joining late and one leaving
        // its pen's colour half seen, must come out as a fresh layer drawn from the whole trails.
        const QSize size(800, 600);
        const WorldView view = WorldView::of(QSizeF(size));
        const auto world = [&](double x, double y) { return view.toWorld(QPointF(x, y)); };
        TurtleList turtles;
        for (int row = 0; row < 60; ++row) {
            for (int column = 0; column < 80; ++column) {
                auto turtle = std::make_shared<TurtleState>();
                turtle->visible = false;
                turtle->position = world(column * 10 + 5, row * 10 + 5);
                turtles.push_back(turtle);
            }
        }
        const auto step = [&](int frame, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                TurtleState &turtle = *turtles[i];
                const QPointF at = view.toCanvas(turtle.position);
                const QPointF to = at + QPointF(frame == 1 ? 0 : 3, frame == 0 ? 0 : 3) * (frame == 2 ? -1 : 1);
                const std::uint32_t color = frame == 1 && i == 777 ? 0x80D03030 : 0xFF1B5E20 + std::uint32_t(i % 7) * 0x20;
                turtle.trail.push_back({turtle.position, world(to.x(), to.y()), color, 1});
                turtle.position = world(to.x(), to.y());
            }
        };
        TurtleWorldPainter byFrames;
        const auto frame = [&](TurtleWorldPainter &painter, const TurtleList &shown) {
            return render(size, [&](QPainter &p) { painter.paint(p, QSizeF(size), shown, {}); });
        };
        const TurtleList early(turtles.begin(), turtles.end() - 500);
        for (int f = 0; f < 3; ++f) {
            step(f, early.size());
            frame(byFrames, early);
        }
        step(0, turtles.size());
        const QImage drawn = frame(byFrames, turtles);
        QCOMPARE(byFrames.trailLayer().rebuilds(), 1);
        TurtleWorldPainter atOnce;
        QCOMPARE(drawn, frame(atOnce, turtles));
    }

    void patchGridRowZeroIsTheBottomAndLegendsSitBottomLeft()
    {
        auto grid = std::make_shared<PatchGrid>(2, 1, PatchEdgeMode::wrap);
        grid->setColor(0, 0, red);
        grid->setColor(1, 0, blue);
        grid->legend = PatchLegend{u"calor"_qs, 2.5, 0};
        TurtleWorldPainter painter;
        const QImage image =
            render({320, 320}, [&](QPainter &p) { painter.paint(p, QSizeF(320, 320), {}, PatchGridList{grid}); });
        QCOMPARE(at(image, 300, 300), red);
        QCOMPARE(at(image, 300, 20), blue);
        // The legend's dark box over the red lower half, 8 px in from the corner.
        const QSizeF legend = patchLegendSize(*grid->legend);
        const QRgb box = at(image, 8 + 4, 320 - 8 - legend.height() + 3);
        QVERIFY(near(box, qRgb(int(255 * 0.45), 0, 0)));
        QCOMPARE(at(image, 4, 320 - 8 - legend.height() + 3), red);
    }

    void numbersRoundHalfAwayFromZeroOnTheStoredValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.25 tie") << 0.25 << 1 << "0.3";
        QTest::newRow("0.15 is below") << 0.15 << 1 << "0.1";
        QTest::newRow("0.125 tie") << 0.125 << 2 << "0.13";
        QTest::newRow("negative tie") << -2.5 << 0 << "-3";
        QTest::newRow("whole") << 12.0 << 1 << "12.0";
    }
    void numbersRoundHalfAwayFromZeroOnTheStoredValue()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(roundedText(value, decimals), text);
        QCOMPARE(wholeOrRounded(2.5, 1), u"2.5"_qs);
        QCOMPARE(wholeOrRounded(7, 2), u"7"_qs);
    }

    void histogramBinsAtTheEdges_data()
    {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<QList<int>>("counts");
        std::vector<double> thirteen;
        for (int i = 0; i <= 12; ++i)
            thirteen.push_back(i);
        QTest::newRow("0 to 12: the last bin holds 11 and 12")
            << thirteen << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
        QTest::newRow("one repeated value") << std::vector<double>{4, 4, 4} << QList<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("not finite left out") << std::vector<double>{0, nan, 12, inf, -inf}
                                             << QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    }
    void histogramBinsAtTheEdges()
    {
        QFETCH(std::vector<double>, values);
        QFETCH(QList<int>, counts);
        const std::optional<HistogramBins> bins = histogramBins(values);
        QVERIFY(bins);
        QCOMPARE(QList<int>(bins->counts.begin(), bins->counts.end()), counts);
        QCOMPARE(bins->maxCount, *std::max_element(counts.begin(), counts.end()));
        QVERIFY(!histogramBins({std::numeric_limits<double>::quiet_NaN()}));
    }

    void histogramBarFillsItsBin()
    {
        const std::vector<double> values{4, 4, 4};
        // W = 258: bins of 20 px from x = 18; H = 178: bars up to y = 160.
        const QImage image = render({258, 178}, [&](QPainter &p) { paintHistogram(p, QSizeF(258, 178), values); });
        QCOMPARE(at(image, 28, 100), QRgb(histogramColor));
        QCOMPARE(at(image, 28, 2), QRgb(histogramColor));
        QCOMPARE(at(image, 48, 100), QRgb(0xFF000000));
    }

    // A label ends inside the chart and stands over what the chart draws; a dot on the plot's edge
    // stays whole inside it. The image is wider than the chart, so that what passes it shows.
    void chartLabelsAndEdgeDotsStayInside_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<std::vector<double>>("values");
        QTest::newRow("XY: an x maximum of 150") << u"xy"_qs << std::vector<double>{0, 0, 150, 100};
        QTest::newRow("histogram: a maximum of 1234.5") << u"histogram"_qs << std::vector<double>{0, 1234.5};
        QTest::newRow("histogram: a four-digit count") << u"histogram"_qs << std::vector<double>(1500, 7.0);
        QTest::newRow("line: a one-value series at the top") << u"line"_qs << std::vector<double>{0, 10};
    }
    void chartLabelsAndEdgeDotsStayInside()
    {
        QFETCH(QString, chart);
        QFETCH(std::vector<double>, values);
        const QSizeF size(240, 160);
        QImage image(300, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        // On the labels' rows under the plot's base line.
        const auto inkBeyondTheChart = [&] {
            for (int y = int(size.height()) - 18 + 2; y < image.height(); ++y)
                for (int x = int(size.width()); x < image.width(); ++x)
                    if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                        return true;
            return false;
        };
        if (chart == u"xy") {
            const std::vector<PlotPoint> points{{values[0], values[1]}, {values[2], values[3]}};
            render(image, [&](QPainter &p) { paintXYChart(p, size, points); });
            QVERIFY(!inkBeyondTheChart());
            // The last point, at the top right corner, is a dot of radius 4 whole inside the plot.
            QCOMPARE(at(image, size.width() - 4, 4), QRgb(xyChartColor));
            QCOMPARE(at(image, size.width() - 4, 1), QRgb(xyChartColor));
        } else if (chart == u"histogram") {
            render(image, [&](QPainter &p) { paintHistogram(p, size, values); });
            QVERIFY(!inkBeyondTheChart());
            // The count's last digit lies over the first bar, which does not hide it.
            bool digitOverBar = false;
            for (int y = 0; y < 12; ++y)
                for (int x = 19; x < 26; ++x)
                    digitOverBar = digitOverBar || (qAlpha(image.pixel(x, y)) && at(image, x, y) != QRgb(histogramColor)
                                                    && at(image, x, y) != QRgb(0xFF000000));
            QCOMPARE(digitOverBar, values.size() > 1000);
        } else {
            const std::vector<double> single{values[1]};
            image.fill(Qt::transparent);
            paintLineChart(image, size, {&values, &single});
            // The maximum is the top edge: the dot of radius 3 stands below it, whole.
            QCOMPARE(at(image, size.width() / 2, 3), QRgb(seriesPalette[1]));
            QCOMPARE(at(image, size.width() / 2, 1), QRgb(seriesPalette[1]));
        }
    }

    void lineChartScaleIgnoresValuesThatAreNotFinite()
    {
        const std::vector<double> flat{std::numeric_limits<double>::quiet_NaN(), 5, 5,
                                       std::numeric_limits<double>::infinity(), 5};
        const std::vector<double> single{5};
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        paintLineChart(image, QSizeF(200, 100), {&flat, &single});
        // A constant series lies on the bottom edge; the single value is a dot in the middle.
        QCOMPARE(at(image, 75, 99), QRgb(seriesPalette[0]));
        QCOMPARE(at(image, 100, 98), QRgb(seriesPalette[1]));
        QCOMPARE(at(image, 75, 50), QRgb(0xFF000000));
    }

    // Every point's stroke is drawn: the chart stays within a few levels of each stroke laid over
    // the last in turn. A pixel of a dense chart's edge takes dozens of faint covers, and laying
    // them in turn rounds down at each; the chart blends each pixel once at their product, which
    // lies nearer the exact blend, so there the two differ the most.
    void aLineChartDrawsEveryPoint_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("largest"); // difference of a channel, of 255
        QTest::addColumn<double>("mean");  // of the pixels' largest differences
        QTest::newRow("a few points a column") << 1'200 << 6 << 0.75;
        QTest::newRow("a hundred points a column") << 30'000 << 20 << 3.0;
    }

    void aLineChartDrawsEveryPoint()
    {
        QFETCH(int, points);
        QFETCH(int, largest);
        QFETCH(double, mean);
        // Enough points for several bands of columns; a gap of values that are not finite in the
        // middle, a lone value inside it, and series that cross so that their order shows.
        std::vector<std::vector<double>> values(3);
        for (std::size_t s = 0; s < values.size(); ++s)
            for (int k = 0; k < points; ++k)
                values[s].push_back(std::sin(k * 60.0 / points * double(s + 1)) * 40 + std::fmod(k * 0.37, 3));
        const std::size_t middle = std::size_t(points / 2);
        values[1][middle] = std::numeric_limits<double>::quiet_NaN();
        values[1][middle + 2] = std::numeric_limits<double>::infinity();
        const std::vector<const std::vector<double> *> series{&values[0], &values[1], &values[2]};
        QImage drawn(301, 80, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        paintLineChart(drawn, QSizeF(301, 80), series);
        const QImage expected = everyPoint(drawn.size(), values);
        int worst = 0;
        double sum = 0; // of each pixel's largest difference
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                 std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                worst = std::max(worst, difference);
                sum += difference;
            }
        }
        const double average = sum / (drawn.width() * drawn.height());
        QVERIFY2(worst <= largest, qPrintable(QString::number(worst)));
        QVERIFY2(average <= mean, qPrintable(QString::number(average)));
    }
};

QTEST_MAIN(TestTurtleWorldPainter)
#include "test_turtle_world_painter.moc"
