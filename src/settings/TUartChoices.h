#pragma once

#include <QString>

#include <array>

// The desk instruments of the uartfeature key, in the order of its words and of the older form's
// yes/no positions.
enum class TUartFeature { main, scnd, train, local, radiovolume, radiochannel };

inline constexpr int kUartFeatureCount = 6;

// What the UART window shows and edits: the serial keys of rx18.ini and the remembered line, as a
// plain record read and written by TUartSettings.
struct TUartChoices
{
    bool Active = false; // chUART: serial communication switched on
    QString Line;        // edUART: the uart value, or the remembered line while switched off
    QString Tune;        // edUARTTune
    bool Debug = false;  // chUARTDebug
    std::array<bool, kUartFeatureCount> Features{};
    // An older-form uartfeature too short to hold the radio words leaves those boxes unusable.
    bool RadioVolumeEnabled = true;
    bool RadioChannelEnabled = true;

    bool Feature(TUartFeature f) const { return Features[std::size_t(f)]; }
    void SetFeature(TUartFeature f, bool on) { Features[std::size_t(f)] = on; }
};
