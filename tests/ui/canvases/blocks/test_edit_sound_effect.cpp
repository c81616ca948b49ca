/*
 * Checks, row by row, that soundEffect maps each edit sound (a join, a lift of a placed block, a
 * drop on the trash) to the effect of the same name, so each new EditSound value needs its own row
 * here.
 */
#include "ui/canvases/blocks/edit_sound_effect.h"

#include <QTest>

using namespace zemarill;

// Both enums must be declared to the meta-type system before a QTest data column can hold them.
Q_DECLARE_METATYPE(zemarill::EditSound)
Q_DECLARE_METATYPE(zemarill::Sfx)

class TestEditSoundEffect : public QObject {
    Q_OBJECT
private slots:
    void eachSoundPlaysItsEffect_data()
    {
        QTest::addColumn<EditSound>("sound");
        QTest::addColumn<Sfx>("effect");
        QTest::newRow("a block joined") << EditSound::unir << Sfx::unir;
        QTest::newRow("a placed block lifted") << EditSound::despegar << Sfx::despegar;
        QTest::newRow("a block on the trash") << EditSound::eliminar << Sfx::eliminar;
    }
    void eachSoundPlaysItsEffect()
    {
        QFETCH(EditSound, sound);
        QFETCH(Sfx, effect);
        QCOMPARE(soundEffect(sound), effect);
    }
};

QTEST_MAIN(TestEditSoundEffect)
#include "test_edit_sound_effect.moc"
