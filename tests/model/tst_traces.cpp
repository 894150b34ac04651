#include "traces.h"

#include <QtTest>

#include <algorithm>
#include <climits>
#include <random>
#include <cmath>
#include <vector>

namespace {

using Samples = std::vector<int>;

// Samples from..to of a trace, inclusive.
Samples slice(const TTrace &trace, int from, int to)
{
    Samples s;
    for (int i = from; i <= to; ++i)
        s.push_back(trace[i]);
    return s;
}

int maxOf(const TTrace &trace)
{
    int highest = trace[TTrace::First];
    for (int i = TTrace::First; i <= TTrace::Last; ++i)
        highest = std::max(highest, trace[i]);
    return highest;
}

int minOf(const TTrace &trace)
{
    int lowest = trace[TTrace::First];
    for (int i = TTrace::First; i <= TTrace::Last; ++i)
        lowest = std::min(lowest, trace[i]);
    return lowest;
}

// Loop samples after which a spike starts, read back from channel 3: only the first sample of the
// waveform reads -67 mV, and a later spike overwrites an earlier one from its first sample on.
Samples spikeStarts(const TTrace &voie3)
{
    Samples starts;
    for (int i = TTrace::First; i < TTrace::Last; ++i)
        if (voie3[i + 1] == -67)
            starts.push_back(i);
    return starts;
}

} // namespace

class TestTraces : public QObject
{
    Q_OBJECT

private slots:
    void restingWithoutStimulus();
    void receptorPotentialPeaks_data();
    void receptorPotentialPeaks();
    void levelFourSpike();
    void spikePositions_data();
    void spikePositions();
    void levelsAboveTenEqualTen();
    void boundsAndDeterminism();
    void negativeLevels_data();
    void negativeLevels();
    void halfWaveAsWritten();
    void everyInt();
};

void TestTraces::restingWithoutStimulus()
{
    const TTraceSet t = ComputeTraces(0);
    for (const TTrace *trace : {&t.Voie1, &t.Voie2, &t.Voie3}) {
        QCOMPARE(minOf(*trace), -70);
        QCOMPARE(maxOf(*trace), -70);
    }
}

void TestTraces::receptorPotentialPeaks_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("max1");
    QTest::addColumn<int>("max2");
    QTest::newRow("1") << 1 << -65 << -67;
    QTest::newRow("2") << 2 << -60 << -63;
    QTest::newRow("3") << 3 << -55 << -60;
}

void TestTraces::receptorPotentialPeaks()
{
    QFETCH(int, level);
    QFETCH(int, max1);
    QFETCH(int, max2);
    const TTraceSet t = ComputeTraces(level);
    QCOMPARE(maxOf(t.Voie1), max1);
    QCOMPARE(maxOf(t.Voie2), max2);
    QCOMPARE(minOf(t.Voie3), -70);
    QCOMPARE(maxOf(t.Voie3), -70);
    // The half-wave starts at sample 100, lasts 200 + 30 n samples and peaks in its middle.
    const int length = 200 + 30 * level;
    QCOMPARE(t.Voie1[100 + length / 2], max1);
    QCOMPARE(slice(t.Voie1, 1, 100), Samples(100, -70));
    QCOMPARE(slice(t.Voie1, 100 + length, 1000), Samples(static_cast<std::size_t>(901 - length), -70));
    QCOMPARE(minOf(t.Voie1), -70);
}

void TestTraces::levelFourSpike()
{
    const TTraceSet t = ComputeTraces(4);
    const Samples firstToPeak = slice(t.Voie1, 100, 238);
    QCOMPARE(*std::max_element(firstToPeak.begin(), firstToPeak.end()), -50);
    QVERIFY(t.Voie1[237] < -50);
    QCOMPARE(t.Voie1[238], -50);
    QCOMPARE(t.Voie1[260], -50);
    QVERIFY(t.Voie1[417] > -70);
    QCOMPARE(slice(t.Voie1, 418, 1000), Samples(583, -70));

    const Samples spike = {-67, -64, -58, -46, -28, -25, 9,   24,  27,  14,  -10, -46, -55, -66, -70,
                           -71, -73, -74, -74, -74, -76, -76, -76, -74, -74, -73, -71, -70, -70, -70};
    QCOMPARE(slice(t.Voie3, 181, 210), spike);
    QCOMPARE(spikeStarts(t.Voie3), Samples{180});

    QCOMPARE(slice(t.Voie2, 181, 189), (Samples{-57, -54, -48, -36, -18, -15, 19, 27, 27}));
    QCOMPARE(slice(t.Voie2, 190, 210), Samples(spike.begin() + 9, spike.end()));
    QCOMPARE(slice(t.Voie2, 211, 1000), Samples(790, -70));
}

void TestTraces::spikePositions_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Samples>("starts");
    QTest::newRow("4") << 4 << Samples{180};
    QTest::newRow("5") << 5 << Samples{180, 286};
    QTest::newRow("6") << 6 << Samples{180, 254, 336};
    QTest::newRow("7") << 7 << Samples{180, 233, 292, 357, 360};
    QTest::newRow("8") << 8 << Samples{180, 223, 270, 324, 384};
    QTest::newRow("9") << 9 << Samples{180, 212, 248, 288, 332, 385, 438, 444};
    QTest::newRow("10") << 10 << Samples{180, 207, 236, 270, 308, 350, 396, 402, 453, 460};
}

void TestTraces::spikePositions()
{
    QFETCH(int, level);
    QFETCH(Samples, starts);
    const TTraceSet t = ComputeTraces(level);
    QCOMPARE(spikeStarts(t.Voie3), starts);
    // Channel 3 is the last spike's waveform from its start on: a later spike overwrites an earlier one.
    const int last = starts.back();
    QCOMPARE(slice(t.Voie3, last + 1, last + 30), slice(ComputeTraces(4).Voie3, 181, 210));
    QCOMPARE(slice(t.Voie3, last + 31, 1000), Samples(static_cast<std::size_t>(1000 - last - 30), -70));
}

void TestTraces::levelsAboveTenEqualTen()
{
    const TTraceSet ten = ComputeTraces(10);
    for (int level : {11, 12, 15, 1000, INT_MAX})
        QVERIFY2(ComputeTraces(level) == ten, qPrintable(QString::number(level)));
}

void TestTraces::boundsAndDeterminism()
{
    std::vector<TTraceSet> first;
    for (int level = 0; level <= 15; ++level) {
        const TTraceSet t = first.emplace_back(ComputeTraces(level));
        QVERIFY(maxOf(t.Voie2) <= 27);
        QVERIFY(minOf(t.Voie3) >= -76);
        QVERIFY(maxOf(t.Voie3) <= 27);
        QVERIFY(minOf(t.Voie1) >= -70);
    }
    // A level's traces depend on the level alone: computed again, after every other level and in the other
    // order, they are the same.
    for (int level = 15; level >= 0; --level)
        QVERIFY2(ComputeTraces(level) == first[std::size_t(level)], qPrintable(QString::number(level)));
    // Close spike pairs add up on channel 2 and dip below the single spike's trough.
    QCOMPARE(minOf(ComputeTraces(7).Voie2), -80);
}

void TestTraces::negativeLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("min1");
    QTest::newRow("-1") << -1 << -75;
    QTest::newRow("-6") << -6 << -100;
    QTest::newRow("-7: no half-wave") << -7 << -70;
    QTest::newRow("INT_MIN / 30 - 1") << INT_MIN / 30 - 1 << -70;
    QTest::newRow("INT_MIN") << INT_MIN << -70;
}

void TestTraces::negativeLevels()
{
    QFETCH(int, level);
    QFETCH(int, min1);
    const TTraceSet t = ComputeTraces(level);
    QCOMPARE(minOf(t.Voie1), min1);
    QCOMPARE(maxOf(t.Voie1), -70);
    QCOMPARE(maxOf(t.Voie2), -70);
    QCOMPARE(minOf(t.Voie3), -70);
    QCOMPARE(maxOf(t.Voie3), -70);
}

// The receptor potential against its formula evaluated literally, for every level that has one: the
// phase as (i - 100) x pi / L, the amplitude applied before the division by 1.5, halves to even.
void TestTraces::halfWaveAsWritten()
{
    const double pi = 3.14159265358979323846;
    for (int n = -6; n <= 10; ++n) {
        const TTraceSet t = ComputeTraces(n);
        const int L = n * 30 + 200;
        const int lastUnspiked = n > 3 ? 180 : 100 + L; // the first spike adds from sample 181 on
        for (int i = 100; i <= 100 + L; ++i) {
            const double wave = n * 5 * std::sin((i - 100) * pi / L);
            QCOMPARE(t.Voie1[i], -70 + static_cast<int>(std::nearbyint(wave)));
            if (i <= lastUnspiked)
                QCOMPARE(t.Voie2[i], -70 + static_cast<int>(std::nearbyint(wave / 1.5)));
        }
    }
}

// Any int at all: seeded random levels and the extremes. The level never comes from outside the program,
// but the function promises an answer for every int.
void TestTraces::everyInt()
{
    const TTraceSet ten = ComputeTraces(10);
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX);
    std::vector<int> levels = {INT_MIN, INT_MIN + 1, -1000, -7, -6, 11, INT_MAX - 1, INT_MAX};
    for (int i = 0; i < 1'000'000; ++i)
        levels.push_back(anyInt(random));
    for (int level : levels) {
        const TTraceSet t = ComputeTraces(level);
        if (level > 10) {
            if (t != ten)
                QFAIL(qPrintable(QString("level %1 differs from level 10").arg(level)));
            continue;
        }
        const auto [low, high] = level >= 0 ? std::pair{-80, 27} : std::pair{-100, -70};
        for (const TTrace *trace : {&t.Voie1, &t.Voie2, &t.Voie3})
            if (minOf(*trace) < low || maxOf(*trace) > high)
                QFAIL(qPrintable(QString("level %1 leaves %2..%3 mV").arg(level).arg(low).arg(high)));
    }
}

QTEST_GUILESS_MAIN(TestTraces)
#include "tst_traces.moc"
