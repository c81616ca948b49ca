/*
 * Checks conversions of script values into world settings: turtle colours from names, "#RRGGBB"
 * text or (r, g, b) sequences, turtle shapes, patch edge modes, and note names to frequencies.
 * Most slots use the same table pattern as the value tests. Each row's closure turns the
 * conversion result into a `Value`, so `checkOperation` can compare either the result or the error
 * message.
 */
#include "engine/world/conversions.h"

#include "support/value_builders.h"

#include <QtTest>

#include <limits>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// A colour as its hex text, or the error message.
Operation color(Value v)
{
    // Prints the colour number in uppercase base 16. Every accepted row here expects FF in the top
    // byte.
    return [v] { return Value::fromText(QString::number(turtleColorFrom(v), 16).toUpper()); };
}

} // namespace

// Groups the conversion tests. Each slot with a `_data` companion runs once per row.
class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void colors_data()
    {
        operationColumns();
        // The shared tail of the message for an unrecognised colour text.
        const QString unknown = QStringLiteral("\" — usa un nombre como \"red\"/\"blue\"/\"green\", un texto \"#RRGGBB\", o "
                                               "una tupla (r, g, b).");
        // Colour names match regardless of case.
        addRow("RED", color(S(u"RED")), "=> 'FFE53935'");
        addRow("Grey", color(S(u"Grey")), "=> 'FF757575'");
        addRow("lower hex", color(S(u"#ff8800")), "=> 'FFFF8800'");
        addRow("upper hex", color(S(u"#FF8800")), "=> 'FFFF8800'");
        // Only the six-digit form with "#" is accepted. Short hex, a missing "#" and a leading
        // blank are all rejected; blanks are not trimmed.
        addRow("three digits", color(S(u"#f80")), "ValueError: color(...) no reconoce \"#f80" + unknown);
        addRow("no hash sign", color(S(u"ff8800")), "ValueError: color(...) no reconoce \"ff8800" + unknown);
        addRow("leading blank", color(S(u" red")), "ValueError: color(...) no reconoce \" red" + unknown);
        // Channels are rounded: 128.6 becomes 129, which is 0x81.
        addRow("rounded channel", color(T({I(255), F(128.6), I(0)})), "=> 'FFFF8100'");
        // 254.5 rounds away from zero to 255 (FF). Both 0.4 and −0.4 round to 0.
        addRow("halves away from zero", color(T({F(254.5), F(0.4), F(-0.4)})), "=> 'FFFF0000'");
        // A list works like a tuple: 10, 20 and 30 become 0A, 14 and 1E.
        addRow("list like tuple", color(L({I(10), I(20), I(30)})), "=> 'FF0A141E'");
        addRow("256", color(T({I(256), I(0), I(0)})), "ValueError: color(...) con (r, g, b) necesita valores entre 0 y 255.");
        // 255.5 rounds to 256, which is out of range. The range is checked after rounding.
        addRow("255.5", color(T({F(255.5), I(0), I(0)})), "ValueError: color(...) con (r, g, b) necesita valores entre 0 y 255.");
        addRow("huge float", color(T({F(1e300), I(0), I(0)})), "ValueError: color(...) con (r, g, b) necesita valores entre 0 y 255.");
        addRow("two elements", color(T({I(1), I(2)})),
               "TypeError: color(...) con (r, g, b) necesita exactamente 3 números entre 0 y 255.");
        // Elements are checked in order, so the text fails before 300 is range-checked.
        addRow("first failing element decides", color(T({S(u"a"), I(300), I(0)})),
               "TypeError: color(...) con (r, g, b) necesita 3 números entre 0 y 255, no texto.");
        addRow("bool element", color(T({I(0), B(true), I(0)})),
               "TypeError: color(...) con (r, g, b) necesita 3 números entre 0 y 255, no un booleano.");
        // NaN and the infinities are reported as "unexpected" rather than as a ValueError.
        addRow("NaN element", color(T({F(std::numeric_limits<double>::quiet_NaN()), I(0), I(0)})),
               "unexpected: color(...) recibió NaN, que no se puede redondear a un entero.");
        addRow("infinite element", color(T({I(0), F(std::numeric_limits<double>::infinity()), I(0)})),
               "unexpected: color(...) recibió Infinity, que no se puede redondear a un entero.");
        addRow("number", color(I(3)), "TypeError: color(...) necesita un texto o una tupla (r, g, b), no un número.");
    }
    void colors() { checkOperation(); }

    void colorTuple()
    {
        // The top byte is dropped, and the rest splits into channels: 0xFF, 0x88 and 0x00 give
        // 255, 136 and 0.
        QCOMPARE(reprValue(colorHexToTuple(0x80FF8800)), QStringLiteral("(255, 136, 0)"));
    }

    void shapesAndEdgeModes_data()
    {
        operationColumns();
        // Shape names match regardless of case and come back in lower case.
        addRow("Wolf", [] { return Value::fromText(turtleShapeFrom(S(u"Wolf"))); }, "=> 'wolf'");
        addRow("lobo", [] { return Value::fromText(turtleShapeFrom(S(u"lobo"))); },
               "ValueError: shape(...) no reconoce \"lobo\" — usa \"turtle\", \"wolf\", \"sheep\", \"bee\", \"ant\", "
               "\"bird\", \"point\", \"arbol\", \"vehiculo\", \"persona\", \"flecha\", \"computadora\" o \"servidor\".");
        addRow("shape number", [] { return Value::fromText(turtleShapeFrom(I(1))); },
               "TypeError: shape(...) necesita un texto, no un número.");
        // Edge mode names also match regardless of case.
        addRow("WRAP", [] { return B(patchEdgeModeFrom(S(u"WRAP")) == PatchEdgeMode::wrap); }, "=> True");
        addRow("Wall", [] { return B(patchEdgeModeFrom(S(u"Wall")) == PatchEdgeMode::wall); }, "=> True");
        addRow("mode text", [] { return B(patchEdgeModeFrom(S(u"bounce")) == PatchEdgeMode::wall); },
               "ValueError: Patches(filas, columnas, modo) no reconoce \"bounce\" — usa \"wrap\" o \"wall\".");
        addRow("mode number", [] { return B(patchEdgeModeFrom(I(3)) == PatchEdgeMode::wall); },
               "TypeError: Patches(filas, columnas, modo) necesita un texto en \"modo\", no un número.");
    }
    void shapesAndEdgeModes() { checkOperation(); }

    void notes_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<double>("hertz");
        QTest::newRow("la4") << "la4" << 440.0;
        // do4 is nine semitones below la4 at 440 Hz: 440 × 2^(−9/12) ≈ 261.6256.
        QTest::newRow("do4") << "do4" << 261.6255653005986;
        // Unlike colour texts, note texts are trimmed and matched regardless of case. Sol#3 is 13
        // semitones below la4.
        QTest::newRow("Sol#3 with blanks") << "  Sol#3 " << 207.65234878997256;
        QTest::newRow("do0") << "do0" << 16.351597831287414;
        QTest::newRow("si8") << "si8" << 7902.132820097988;
        // A sharp on si carries into the next octave, giving twice do4.
        QTest::newRow("si#4 is do5") << "si#4" << 523.2511306011972;
        // "silencio" gives 0 Hz.
        QTest::newRow("SILENCIO") << "SILENCIO" << 0.0;
    }
    void notes()
    {
        QFETCH(QString, note);
        QFETCH(double, hertz);
        // `QCOMPARE` on doubles uses Qt's fuzzy comparison, not exact equality.
        QCOMPARE(noteFrequencyHz(note), hertz);
    }

    void noteErrors_data()
    {
        operationColumns();
        const auto note = [](const char16_t *text) {
            return [text] { return F(noteFrequencyHz(QString::fromUtf16(text))); };
        };
        // Octaves run from 0 to 8, and both ends are checked.
        addRow("do9", note(u"do9"), "ValueError: play_note(...) necesita una octava entre 0 y 8, no 9.");
        addRow("do-1", note(u"do-1"), "ValueError: play_note(...) necesita una octava entre 0 y 8, no -1.");
        addRow("re without octave", note(u" re "),
               "ValueError: play_note(...) no reconoce \" re \" — usa una nota de solfeo con octava (ej. \"do4\", "
               "\"sol#3\") o \"silencio\".");
        // Octave digits too long for a 64-bit integer are reported as "unexpected". The next row
        // shows that leading zeros alone do not count as too long.
        addRow("overlong octave", note(u"do99999999999999999999"),
               "unexpected: play_note(...) recibió una octava demasiado larga: 99999999999999999999");
        addRow("long octave in range of int64", note(u"do0000000000000000000000004"), "=> 261.6255653005986");
    }
    void noteErrors() { checkOperation(); }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "test_conversions.moc"
