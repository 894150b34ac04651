/*
 * Checks the French sentences that describe one scope screen, and the spoken form of single
 * quantities. ComputeTraces gives the traces for a level, one channel of them goes into a
 * ScreenDescription through addRecording, and the resulting words are compared with literals. A
 * description gathers recordings until clear(), and the one added last is told in detail, so the
 * order of the addRecording calls matters.
 */
#include "screendescription.h"
#include "spokenwords.h"

#include <QtTest>

#include <limits>

namespace {

// Returns a reference into the given set, which must outlive its use. A number other than 1 or 2
// gives Voie3.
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
    void quantitiesInWords_data();
    void quantitiesInWords();
};

// On channel 1 the expected peaks rise from rest by 5 mV per micromole: level 3 gives -70 + 15 =
// -55, and level 7 gives -70 + 35 = -35.
void TestScreenDescription::oneRecording_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("summary"); // the sentence for the end of a run
    // A flat trace has only its rest potential and the lack of a response to tell, and the zero
    // takes the singular.
    QTest::newRow("0, channel 1") << 0 << 1
        << "Voie numéro 1, 1 enregistrement à 0 micromole par litre : repos à moins 70 millivolts, aucune réponse."
        << "Voie numéro 1 : aucune réponse.";
    QTest::newRow("3, channel 1") << 3 << 1
        << "Voie numéro 1, 1 enregistrement à 3 micromoles par litre : repos à moins 70 millivolts ; "
           "potentiel de récepteur de 10 à 39 millisecondes, sommet moins 55 millivolts."
        << "Voie numéro 1 : potentiel de récepteur, sommet moins 55 millivolts.";
    // Channel 1 already responds at this level while channel 3 does not, so the words have to come
    // from the channel's own trace and not from the level.
    QTest::newRow("3, channel 3") << 3 << 3
        << "Voie numéro 3, 1 enregistrement à 3 micromoles par litre : repos à moins 70 millivolts, aucune "
           "réponse."
        << "Voie numéro 3 : aucune réponse.";
    // Both kinds of response occur here. The full text tells both and keeps the peaks apart, -61
    // for the receptor potential and 27 for the spike; the summary names the spike alone.
    QTest::newRow("4, channel 2") << 4 << 2
        << "Voie numéro 2, 1 enregistrement à 4 micromoles par litre : repos à moins 70 millivolts ; "
           "potentiel de récepteur de 10 à 18 millisecondes, "
           "sommet moins 61 millivolts ; 1 potentiel d'action à 18 millisecondes, sommet 27 millivolts."
        << "Voie numéro 2 : 1 potentiel d'action, sommet 27 millivolts.";
    // A single spike is given one time, "à 18"; several are given as a count and a range, as in
    // "entre 18 et 36" at level 7.
    QTest::newRow("4, channel 3") << 4 << 3
        << "Voie numéro 3, 1 enregistrement à 4 micromoles par litre : repos à moins 70 millivolts ; 1 "
           "potentiel d'action à 18 millisecondes, sommet 27 millivolts."
        << "Voie numéro 3 : 1 potentiel d'action, sommet 27 millivolts.";
    QTest::newRow("7, channel 1") << 7 << 1
        << "Voie numéro 1, 1 enregistrement à 7 micromoles par litre : repos à moins 70 millivolts ; "
           "potentiel de récepteur de 10 à 51 millisecondes, sommet moins 35 millivolts."
        << "Voie numéro 1 : potentiel de récepteur, sommet moins 35 millivolts.";
    // The spike that follows its predecessor after three samples counts where it starts again.
    QTest::newRow("7, channel 3") << 7 << 3
        << "Voie numéro 3, 1 enregistrement à 7 micromoles par litre : repos à moins 70 millivolts ; 5 "
           "potentiels d'action entre 18 et 36 millisecondes, sommet 27 millivolts."
        << "Voie numéro 3 : 5 potentiels d'action, sommet 27 millivolts.";
    QTest::newRow("10, channel 3") << 10 << 3
        << "Voie numéro 3, 1 enregistrement à 10 micromoles par litre : repos à moins 70 millivolts ; 10 "
           "potentiels d'action entre 18 et 46 millisecondes, sommet 27 millivolts."
        << "Voie numéro 3 : 10 potentiels d'action, sommet 27 millivolts.";
    // The peak stays at the -20 mV of level 10, where 5 mV per micromole would give -10. The full
    // text points out the likeness in brackets and the summary leaves it out.
    QTest::newRow("12, channel 1") << 12 << 1
        << "Voie numéro 1, 1 enregistrement à 12 micromoles par litre (identique à 10 micromoles par litre) "
           ": repos à moins 70 millivolts ; potentiel de récepteur "
           "de 10 à 60 millisecondes, sommet moins 20 millivolts."
        << "Voie numéro 1 : potentiel de récepteur, sommet moins 20 millivolts.";
}

void TestScreenDescription::oneRecording()
{
    QFETCH(int, level);
    QFETCH(int, channel);
    QFETCH(QString, words);
    QFETCH(QString, summary);
    ScreenDescription description(channel);
    // The local variable hides the function of the same name, hence the leading ::. The trace set
    // is a temporary that lives until the end of this statement, so the reference into it is valid
    // during the call.
    description.addRecording(level, ::channel(ComputeTraces(level), channel));
    QCOMPARE(description.text(), words);
    QCOMPARE(description.summary(), summary);
}

// A new description and one emptied by clear() must read the same; the recording added in between
// gives clear() something to remove.
void TestScreenDescription::clearedScreen()
{
    ScreenDescription description(2);
    QCOMPARE(description.text(), "Voie numéro 2 : écran effacé.");
    description.addRecording(7, ComputeTraces(7).Voie2);
    description.clear();
    QCOMPARE(description.text(), "Voie numéro 2 : écran effacé.");
}

// With two recordings both levels are listed, but the details come from the last one alone: the
// peak is the -35 of level 7, not the -55 of level 3.
void TestScreenDescription::recordingsPiledUp()
{
    ScreenDescription description(1);
    description.addRecording(3, ComputeTraces(3).Voie1);
    description.addRecording(7, ComputeTraces(7).Voie1);
    QCOMPARE(description.text(), "Voie numéro 1, 2 enregistrements superposés, à 3 et 7 micromoles par litre "
                                 "; le dernier, à 7 micromoles par litre : "
                                 "repos à moins 70 millivolts ; potentiel de récepteur de 10 à 51 "
                                 "millisecondes, sommet moins 35 millivolts.");
}

// With six recordings, at levels 0 to 5, a bare count replaces the list of levels. The details are
// still those of the last, with its 2 spikes.
void TestScreenDescription::manyRecordingsAreCounted()
{
    ScreenDescription description(3);
    for (int level = 0; level <= 5; ++level)
        description.addRecording(level, ComputeTraces(level).Voie3);
    QCOMPARE(description.text(), "Voie numéro 3, 6 enregistrements superposés ; le dernier, à 5 micromoles "
                                 "par litre : repos à moins 70 millivolts ; "
                                 "2 potentiels d'action entre 18 et 29 millisecondes, sommet 27 millivolts.");
}

// A trace said to be drawn at 12 that is not what 10 draws is told as it is.
void TestScreenDescription::aboveTheCeilingOnlyWhenTheSame()
{
    ScreenDescription description(1);
    // Level 5 peaks at -70 + 25 = -45 mV, not at the -20 of level 10, so wording chosen from the
    // number 12 alone would fail here.
    description.addRecording(12, ComputeTraces(5).Voie1);
    QVERIFY(!description.text().contains("identique"));
    QVERIFY(description.text().contains("sommet moins 45 millivolts"));
}

// French takes the singular below 2, and a synthesizer reads no minus sign.
void TestScreenDescription::quantitiesInWords_data()
{
    QTest::addColumn<int>("value");
    // Test data columns are stored through Qt's meta-type system, so Unit has to be a type it can
    // handle.
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<QString>("words");
    QTest::newRow("no odorant") << 0 << Unit::MicromolesPerLitre << "0 micromole par litre";
    QTest::newRow("one micromole") << 1 << Unit::MicromolesPerLitre << "1 micromole par litre";
    QTest::newRow("micromoles") << 7 << Unit::MicromolesPerLitre << "7 micromoles par litre";
    // Plural although -70 is below 2 as a signed number: the size without the sign decides, which
    // also keeps -1 singular.
    QTest::newRow("rest") << -70 << Unit::Millivolts << "moins 70 millivolts";
    QTest::newRow("minus one") << -1 << Unit::Millivolts << "moins 1 millivolt";
    QTest::newRow("zero volts") << 0 << Unit::Millivolts << "0 millivolt";
    QTest::newRow("peak") << 27 << Unit::Millivolts << "27 millivolts";
    QTest::newRow("one millisecond") << 1 << Unit::Milliseconds << "1 milliseconde";
    QTest::newRow("milliseconds") << 99 << Unit::Milliseconds << "99 millisecondes";
    // The size of this value, 2147483648, is one more than an int can hold, so negating it as an
    // int would overflow.
    QTest::newRow("lowest int") << std::numeric_limits<int>::min() << Unit::Millivolts
                                << "moins 2147483648 millivolts";
}

void TestScreenDescription::quantitiesInWords()
{
    QFETCH(int, value);
    QFETCH(Unit, unit);
    QFETCH(QString, words);
    QCOMPARE(Spoken(value, unit), words);
}

// Makes no application object, so the code under test has to work without one and without an event
// loop.
QTEST_APPLESS_MAIN(TestScreenDescription)
#include "tst_screendescription.moc"
