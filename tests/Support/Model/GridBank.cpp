/*
 * Makes a bank with one gesture for each grid, and finds where such a gesture starts by comparing
 * the output with a ramp.
 */
#include "Support/Model/GridBank.h"

#include "Support/Engine/GestureBuilder.h"
#include "Support/Model/EveryEffectBank.h"

namespace Testing
{

std::vector<uint8_t> GridBankState()
{
    using namespace DSP::Fractavo;
    std::vector<GestureRecord> bank(128, GestureBuilder::Empty().Record());
    for (uint32_t grid = 0; grid < Grid::Count; ++grid)
    {
        bank[kGridBankFirstNote + grid] = GestureBuilder::Stutter()
                                              .Choice(GestureParam::Grid, grid)
                                              .On(StutterElement::AmpEnvelope)
                                              .Float(StutterElement::AmpEnvelope, AmpEnvelopeParam::Start, -3.0f)
                                              .Float(StutterElement::AmpEnvelope, AmpEnvelopeParam::End, -3.0f);
    }
    return ModelStateOf(bank, kGridBankFirstNote);
}

float Ramp(uint32_t frame)
{
    // Dividing by a power of two changes only the exponent, so no digits are lost.
    return static_cast<float>(frame) / (1 << 20);
}

double Began(const std::vector<float>& output, uint32_t note)
{
    // The note must lie at 1 or later. If the output first differs at 24001, the answer is 24000;
    // if it never differs, the answer is the last frame.
    uint32_t heard = note - 1;
    while (heard < output.size() && output[heard] == Ramp(heard))
        ++heard;
    return static_cast<double>(heard) - 1.0;
}

} // namespace Testing
