/*
 * Builds French phrases from integers, the unit's form following the same value as its number.
 */
#include "spokenwords.h"

QString SpokenNumber(int value)
{
    // The magnitude as an unsigned number: the lowest int has no positive counterpart.
    const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // For -70 the unsigned subtraction wraps to 70, giving "moins 70".
    return (value < 0 ? QStringLiteral("moins ") : QString()) + QString::number(magnitude);
}

QString SpokenUnit(Unit unit, int value)
{
    // Singular for -1, 0 and 1; testing both ends avoids negating the lowest int.
    const bool plural = value <= -2 || value >= 2;
    switch (unit) {
    case Unit::MicromolesPerLitre:
        return plural ? QStringLiteral("micromoles par litre") : QStringLiteral("micromole par litre");
    case Unit::Millivolts:
        return plural ? QStringLiteral("millivolts") : QStringLiteral("millivolt");
    case Unit::Milliseconds:
        return plural ? QStringLiteral("millisecondes") : QStringLiteral("milliseconde");
    }
    // Reached only by a value that is no enumerator.
    return {};
}

QString Spoken(int value, Unit unit)
{
    return SpokenNumber(value) + ' ' + SpokenUnit(unit, value);
}

QString SpokenChannel(int channel)
{
    return QStringLiteral("Voie numéro %1").arg(channel);
}
