#pragma once

#include "Audio/Decode/Stream.h"
#include "Support/Common/Sandbox.h"

#include <string>
#include <vector>

namespace Testing
{

/// `value` in `width` bytes.
std::string Little(unsigned long long value, unsigned width);
std::string Big(unsigned long long value, unsigned width);

/// Writes a file into the sandbox and returns its path.
String MakeFile(const std::string& bytes, const char* name = "sample");

/// Has libsndfile write `frames` of noise at 48 kHz in one of its formats, and returns the path.
String MakeNoiseFile(int format, int channels, unsigned frames, const char* name = "noise");

/// All the samples, interleaved, as libsndfile reads them.
std::vector<float> ReadWithSndfile(const String& path);

/// The remaining samples, interleaved.
std::vector<float> ReadFloats(Audio::Decode::Stream& decoder);

/// The markers as "start[-end] label/note;" each.
std::string DescribeMarkers(Audio::Decode::Stream& decoder);

} // namespace Testing
