#pragma once

#include <QString>

// Quantities as screen readers are given them: in words that a French speech synthesizer reads as words.
// A synthesizer spells out unit symbols ("mV" as two letters, "µmol/l" letter by letter) and drops the
// minus of a negative number, so the unit is written in full, agreeing with its number as French has it
// (singular below 2: "0 millivolt", "1 micromole"), and a number below zero is read with "moins" before it.
enum class Unit { MicromolesPerLitre, Millivolts, Milliseconds };

// "moins 70", "27".
QString SpokenNumber(int value);
// The unit alone as it follows value: "millivolt" or "millivolts".
QString SpokenUnit(Unit unit, int value);
// "moins 70 millivolts", "7 micromoles par litre".
QString Spoken(int value, Unit unit);
// "Voie numéro 1".
QString SpokenChannel(int channel);
