#pragma once

#include "bankmeter/Stereo.h"

namespace BankMeter
{

/// The mean square of the part of a stretch between two frequencies, in dB re full scale; both channels averaged.
double BandLevel(const Stereo& audio, Span span, double sampleRate, double lowHz, double highHz);

/// The power-weighted mean frequency of a stretch in Hz; 0 for silence.
double Centroid(const Stereo& audio, Span span, double sampleRate);

} // namespace BankMeter
