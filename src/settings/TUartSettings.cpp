/*
 * Carries the serial communication entries between the settings' entry list and a plain record.
 * Read starts from the remembered line and lets the entries override it; Save edits the same list
 * in place and then has the settings write it. After a save the line sits in one place only: in
 * the uart entry while communication is on, in settings.UART while it is off.
 */
#include "TUartSettings.h"

#include "TSettings.h"

#include <QStringList>

namespace {

const QString kYes = QStringLiteral("yes");

} // namespace

QString TUartSettings::Word(TUartFeature feature)
{
    // The enum value is the index, so this order has to follow TUartFeature.
    static const std::array<QString, kUartFeatureCount> words{
        QStringLiteral("main"),  QStringLiteral("scnd"),        QStringLiteral("train"),
        QStringLiteral("local"), QStringLiteral("radiovolume"), QStringLiteral("radiochannel")};
    return words[std::size_t(feature)];
}

void TUartSettings::ApplyFeatureValue(const QString &value, TUartChoices &choices)
{
    if (value.isEmpty() || value.contains(QLatin1Char('|'))) {
        const QStringList words = value.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (int i = 0; i < kUartFeatureCount; ++i)
            choices.Features[i] = words.contains(Word(TUartFeature(i)));
        return;
    }
    // Older form: yes/no by position. Words missing from a short value count as "no"; the radio
    // boxes only exist in values long enough to name them.
    const QStringList words = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // For example, "yes no yes" ticks main and train and unticks the other four; three words are
    // fewer than five, so both radio boxes become unusable as well.
    for (int i = 0; i < kUartFeatureCount; ++i)
        choices.Features[i] = i < words.size() && words[i] == kYes;
    choices.RadioVolumeEnabled = words.size() >= 5;
    choices.RadioChannelEnabled = words.size() >= 6;
}

// A bar follows each word, the last one too. A single ticked instrument therefore gives "main|",
// and that bar is what makes ApplyFeatureValue take the newer form.
QString TUartSettings::FeatureValue(const TUartChoices &choices)
{
    QString value;
    for (int i = 0; i < kUartFeatureCount; ++i)
        if (choices.Features[i])
            value += Word(TUartFeature(i)) + QLatin1Char('|');
    return value;
}

TUartChoices TUartSettings::Read(const TSettings &settings)
{
    TUartChoices choices;
    // The remembered line goes in first, so that a uart entry met in the loop replaces it.
    if (!settings.UART.isEmpty())
        choices.Line = settings.UART;
    for (const TParam &p : settings.Params) {
        if (p.Name == QLatin1String("uart")) {
            choices.Active = true;
            choices.Line = p.Value;
        } else if (p.Name == QLatin1String("uarttune")) {
            choices.Tune = p.Value;
        } else if (p.Name == QLatin1String("uartdebug")) {
            choices.Debug = p.Value == kYes;
        } else if (p.Name == QLatin1String("uartfeature")) {
            ApplyFeatureValue(p.Value, choices);
        }
    }
    return choices;
}

bool TUartSettings::Save(TSettings &settings, const TUartChoices &choices)
{
    // A line of blanks would be written as a bare "uart", which the simulator cannot open.
    const QString line = choices.Line.trimmed();
    const bool active = choices.Active && !line.isEmpty();
    if (active) {
        settings.UART.clear();
        // This has to come before the loop, which fills in the value only of a uart entry that is
        // in the list by then.
        settings.FindParameter(QStringLiteral("uart"), QStringLiteral("komunikacja uart"));
    } else {
        settings.UART = line;
    }

    // Only keys the file already has are updated: the simulator's defaults stand for the others.
    QList<TParam> &params = settings.Params;
    // The index advances only when nothing was removed: removeAt moves the next entry into
    // position i, where the following pass examines it. The reference p must not be used after the
    // removal.
    for (qsizetype i = 0; i < params.size();) {
        TParam &p = params[i];
        if (p.Name == QLatin1String("uart")) {
            if (!active) {
                params.removeAt(i);
                continue;
            }
            p.Value = line;
        } else if (p.Name == QLatin1String("uarttune")) {
            p.Value = choices.Tune;
        } else if (p.Name == QLatin1String("uartdebug")) {
            p.Value = choices.Debug ? kYes : QStringLiteral("no");
        } else if (p.Name == QLatin1String("uartfeature")) {
            p.Value = FeatureValue(choices);
        }
        ++i;
    }
    return settings.SaveSettings(QStringLiteral("rx18.ini"));
}
