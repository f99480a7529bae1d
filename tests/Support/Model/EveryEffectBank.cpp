/*
 * Builds a bank whose gestures have their effects switched on, and turns any bank into a state
 * chunk by passing it through a real model.
 */
#include "Support/Model/EveryEffectBank.h"

#include "Model/Storage/BinaryForm.h"
#include "Support/Engine/GestureBuilder.h"
#include "Support/Model/ModelRig.h"
#include "Util/Files/ByteStream.h"

#include <stdexcept>

namespace Testing
{
namespace
{

using namespace DSP::Fractavo;

// The count must be that of the gesture's own kind, since On looks up the element on that side.
GestureBuilder WithEveryEffect(GestureBuilder gesture, uint32_t elements)
{
    for (uint32_t element = 0; element < elements; ++element)
        gesture.On(element);
    return gesture;
}

} // namespace

Model::Bank EveryEffectBank()
{
    return MakeBank(
        {{kEveryEffectStutterNote, WithEveryEffect(GestureBuilder::Stutter(), StutterElement::Count)},
         {kEveryEffectGeneratorNote, WithEveryEffect(GestureBuilder::Generator(), GeneratorElement::Count)}});
}

std::vector<uint8_t> ModelStateOf(const Model::Bank& bank, uint32_t currentSlot)
{
    Util::ByteStream stream;
    Model::WriteBinary(stream, bank, currentSlot);
    // Writing leaves the position at the end, and ReadState has to start from the first byte.
    stream.SetPosition(0);

    ModelRig rig;
    if (!rig.gestures.ReadState(stream))
        throw std::runtime_error("the model refused the bank");
    return rig.SaveState();
}

} // namespace Testing
