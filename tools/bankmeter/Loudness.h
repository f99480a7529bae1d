#pragma once

#include "bankmeter/Stereo.h"

namespace BankMeter
{

/// Integrated loudness of a stretch of frames, in LUFS (EBU R128, gated). -70 or below reads as silence.
double Loudness(const Stereo& audio, Span span, double sampleRate);

/// The loudest 400 ms of a stretch, in LUFS, stepped every 100 ms.
double LoudestMomentary(const Stereo& audio, Span span, double sampleRate);

/// The true peak of both channels together, in dBTP.
double TruePeak(const Stereo& audio, double sampleRate);

} // namespace BankMeter
