#include "screendescription.h"

#include <QtTest>

namespace {

const TTrace &channel(const TTraceSet &traces, int n)
{
    return n == 1 ? traces.Voie1 : n == 2 ? traces.Voie2 : traces.Voie3;
}

} // namespace

// The words a screen reader hears for a screen, from the model's own traces.
class TestScreenDescription : public QObject
{
    Q_OBJECT

private slots:
    void oneRecording_data();
    void oneRecording();
    void clearedScreen();
    void recordingsPiledUp();
    void manyRecordingsAreCounted();
    void aboveTheCeilingOnlyWhenTheSame();
};

void TestScreenDescription::oneRecording_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("summary"); // the sentence for the end of a run
    QTest::newRow("0, channel 1") << 0 << 1 << "Voie n°1, 1 enregistrement à 0 µmol/l : repos à -70 mV, aucune réponse."
        << "Voie n°1 : aucune réponse.";
    QTest::newRow("3, channel 1") << 3 << 1
        << "Voie n°1, 1 enregistrement à 3 µmol/l : repos à -70 mV ; potentiel de récepteur de 10 à 39 ms, sommet -55 mV."
        << "Voie n°1 : potentiel de récepteur, sommet -55 mV.";
    QTest::newRow("3, channel 3") << 3 << 3 << "Voie n°3, 1 enregistrement à 3 µmol/l : repos à -70 mV, aucune réponse."
        << "Voie n°3 : aucune réponse.";
    QTest::newRow("4, channel 2") << 4 << 2
        << "Voie n°2, 1 enregistrement à 4 µmol/l : repos à -70 mV ; potentiel de récepteur de 10 à 18 ms, "
           "sommet -61 mV ; 1 potentiel d'action à 18 ms, sommet 27 mV."
        << "Voie n°2 : 1 potentiel d'action, sommet 27 mV.";
    QTest::newRow("4, channel 3") << 4 << 3
        << "Voie n°3, 1 enregistrement à 4 µmol/l : repos à -70 mV ; 1 potentiel d'action à 18 ms, sommet 27 mV."
        << "Voie n°3 : 1 potentiel d'action, sommet 27 mV.";
    QTest::newRow("7, channel 1") << 7 << 1
        << "Voie n°1, 1 enregistrement à 7 µmol/l : repos à -70 mV ; potentiel de récepteur de 10 à 51 ms, sommet -35 mV."
        << "Voie n°1 : potentiel de récepteur, sommet -35 mV.";
    // The spike that follows its predecessor after three samples counts where it starts again.
    QTest::newRow("7, channel 3") << 7 << 3
        << "Voie n°3, 1 enregistrement à 7 µmol/l : repos à -70 mV ; 5 potentiels d'action entre 18 et 36 ms, sommet 27 mV."
        << "Voie n°3 : 5 potentiels d'action, sommet 27 mV.";
    QTest::newRow("10, channel 3") << 10 << 3
        << "Voie n°3, 1 enregistrement à 10 µmol/l : repos à -70 mV ; 10 potentiels d'action entre 18 et 46 ms, sommet 27 mV."
        << "Voie n°3 : 10 potentiels d'action, sommet 27 mV.";
    QTest::newRow("12, channel 1") << 12 << 1
        << "Voie n°1, 1 enregistrement à 12 µmol/l (identique à 10 µmol/l) : repos à -70 mV ; potentiel de récepteur "
           "de 10 à 60 ms, sommet -20 mV."
        << "Voie n°1 : potentiel de récepteur, sommet -20 mV.";
}

void TestScreenDescription::oneRecording()
{
    QFETCH(int, level);
    QFETCH(int, channel);
    QFETCH(QString, words);
    QFETCH(QString, summary);
    ScreenDescription description(channel);
    description.addRecording(level, ::channel(ComputeTraces(level), channel));
    QCOMPARE(description.text(), words);
    QCOMPARE(description.summary(), summary);
}

void TestScreenDescription::clearedScreen()
{
    ScreenDescription description(2);
    QCOMPARE(description.text(), "Voie n°2 : écran effacé.");
    description.addRecording(7, ComputeTraces(7).Voie2);
    description.clear();
    QCOMPARE(description.text(), "Voie n°2 : écran effacé.");
}

void TestScreenDescription::recordingsPiledUp()
{
    ScreenDescription description(1);
    description.addRecording(3, ComputeTraces(3).Voie1);
    description.addRecording(7, ComputeTraces(7).Voie1);
    QCOMPARE(description.text(), "Voie n°1, 2 enregistrements superposés, à 3 et 7 µmol/l ; le dernier, à 7 µmol/l : "
                                 "repos à -70 mV ; potentiel de récepteur de 10 à 51 ms, sommet -35 mV.");
}

void TestScreenDescription::manyRecordingsAreCounted()
{
    ScreenDescription description(3);
    for (int level = 0; level <= 5; ++level)
        description.addRecording(level, ComputeTraces(level).Voie3);
    QCOMPARE(description.text(), "Voie n°3, 6 enregistrements superposés ; le dernier, à 5 µmol/l : repos à -70 mV ; "
                                 "2 potentiels d'action entre 18 et 29 ms, sommet 27 mV.");
}

// A trace said to be drawn at 12 that is not what 10 draws is told as it is.
void TestScreenDescription::aboveTheCeilingOnlyWhenTheSame()
{
    ScreenDescription description(1);
    description.addRecording(12, ComputeTraces(5).Voie1);
    QVERIFY(!description.text().contains("identique"));
    QVERIFY(description.text().contains("sommet -45 mV"));
}

QTEST_APPLESS_MAIN(TestScreenDescription)
#include "tst_screendescription.moc"
