/*
 * Feeds bytes to the ways by which gestures are loaded: preset documents, the clipboard, legacy
 * bank files, the saved state and custom data. What loads is played, and audio that is not finite
 * throws. ModelTarget's constructor cuts the bank down to two gestures before any seed is made,
 * and its Play passes over pairs already heard; the two targets that go through a host instance
 * play there instead, by Perform. The preset shape target plays nothing and compares two ways of
 * finding a document's shape.
 */
#include "DSP/Fractavo/Legacy/PropertyTree.h"
#include "Model/Storage/BinaryForm.h"
#include "Model/Storage/PresetDocument.h"
#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Support/Engine/EngineRig.h"
#include "Support/Host/Performance.h"
#include "Support/Model/ModelRig.h"
#include "Support/Model/ParsedShape.h"
#include "Target.h"
#include "Util/Files/ByteStream.h"
#include "Util/System/Clipboard.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

namespace Fuzz
{
namespace
{

// Of the default bank, a stutter with many effects and a generator. The seeds hold only these two.
constexpr uint8_t kStutter = 60;
constexpr uint8_t kGenerator = 72;
constexpr uint32_t kFramesPlayed = 4096;
// So fast that a few blocks hold many repeats.
constexpr double kTempo = 999.0;
// The 4096 frames played are eight of these blocks.
constexpr uint32_t kBlockSize = 512;

// No target here catches this exception, so libFuzzer reports it as a crash and GoogleTest as a
// failed test. An empty span passes.
void ExpectFinite(std::span<const float> samples)
{
    if (!std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); }))
        throw std::logic_error("What was loaded plays audio that is not finite");
}

/// The model state `state` of `bank` with the records of the played slots alone. Its reader takes any number of
/// slots and gives the rest the default record; so the fuzzer has a few kilobytes to change in place of all 128
/// records, and what it changes is heard.
Bytes WithPlayedSlotsOnly(const Bytes& state, const Model::Bank& bank)
{
    // The model's header (magic, version, build, format), then the bank's magic, current slot and slot count.
    constexpr size_t kHeadSize = 7 * sizeof(uint32_t);
    // The count is the last of the seven words: the head takes 28 bytes, and the count lies in
    // bytes 24 to 27.
    constexpr size_t kCountAt = kHeadSize - sizeof(uint32_t);
    // Has to equal the number of slots that the loop below keeps, since the count is written
    // before any record is copied.
    constexpr uint32_t kKept = 2;

    if (state.size() < kHeadSize)
        throw std::logic_error("The model state has no header");
    Bytes kept(state.begin(), state.begin() + kHeadSize);
    std::memcpy(kept.data() + kCountAt, &kKept, sizeof kKept);
    size_t position = kHeadSize;
    // An entry is the slot's 32-bit number followed by its record. The record's length is found by
    // writing the gesture again, so `bank` has to be the very bank that the state was saved from.
    for (uint32_t slot = 0; slot < bank.size(); ++slot)
    {
        Util::ByteStream record;
        Model::WriteBinary(record, bank[slot]);
        const size_t end = position + sizeof slot + record.GetSize();
        // A state that ends inside an entry leaves `position` short of its size, and the check
        // after the loop throws. The same check finds bytes left over behind the last record.
        if (end > state.size())
            break;
        if (slot == kStutter || slot == kGenerator)
            kept.insert(kept.end(), state.begin() + position, state.begin() + end);
        position = end;
    }
    if (position != state.size())
        throw std::logic_error("The model state is not laid out as its records are");
    return kept;
}

/// `chunk`, which holds `blob` behind its length, with `replacement` in its place.
Bytes ReplaceBlob(const Bytes& chunk, const Bytes& blob, const Bytes& replacement)
{
    // The blob must not be empty. If it is not found, or has no room for a length before it,
    // `length` stays 0 and the comparison below throws. A blob at offset 40 has its length in
    // bytes 36 to 39.
    const auto found = std::ranges::search(chunk, blob);
    const auto at = static_cast<size_t>(found.begin() - chunk.begin());
    uint32_t length = 0;
    if (!found.empty() && at >= sizeof length)
        std::memcpy(&length, &chunk[at - sizeof length], sizeof length);
    if (length != blob.size())
        throw std::logic_error("The state chunk does not hold the model's blob");

    // This copies everything before the blob, the old length included, which is then overwritten
    // in place. Only after that may the replacement and the rest of the chunk be added.
    Bytes replaced(chunk.begin(), found.begin());
    length = static_cast<uint32_t>(replacement.size());
    std::memcpy(replaced.data() + at - sizeof length, &length, sizeof length);
    replaced.insert(replaced.end(), replacement.begin(), replacement.end());
    replaced.insert(replaced.end(), found.end(), chunk.end());
    return replaced;
}

class ModelTarget : public Target
{
protected:
    // Both gestures are copied out of the rig's bank before SetBank replaces it. Derived targets
    // can therefore count on a bank with these two alone when their own constructors run.
    ModelTarget()
    {
        Model::Bank bank = m_rig.gestures.MakeEmptyBank();
        for (const uint8_t note : {kStutter, kGenerator})
            bank[note] = *m_rig.gestures.GetGesture(note);
        m_rig.gestures.SetBank(std::move(bank));
    }

    /// Gestures that have been heard once need not be heard again: most inputs that load differ from an earlier one
    /// only where nothing is played, or where the load repairs them. A fresh process replaying a finding plays it.
    void Play(uint8_t first, uint8_t second)
    {
        // The key is the stored form of both gestures in order, so different inputs that load as
        // the same pair are played once.
        Util::ByteStream played;
        for (const uint8_t slot : {first, second})
            Model::WriteBinary(played, *m_rig.gestures.GetGesture(slot));
        // Only the hash is kept, not the bytes, which keeps the set small over a long run; a pair
        // whose hash equals an earlier one counts as heard.
        if (!m_played.insert(std::hash<std::string_view>()(TextOf(played.GetBytes()))).second)
            return;

        Testing::EngineRig engine(m_rig.top, kBlockSize);
        engine.tempo = kTempo;
        engine.NoteOn(0, first);
        engine.NoteOn(0, second);
        // Both notes end on frame 4095, the last one played, so they are held throughout and their
        // release is still handled within the run.
        engine.NoteOff(kFramesPlayed - 1, first);
        engine.NoteOff(kFramesPlayed - 1, second);
        engine.RunTo(kFramesPlayed);
        ExpectFinite(engine.Output(0));
        ExpectFinite(engine.Output(1));
    }

    Testing::ModelRig m_rig{Testing::ModelRig::Sounds::Installed};

private:
    std::unordered_set<size_t> m_played;
};

class PresetTarget final : public ModelTarget
{
    std::vector<Bytes> MakeSeeds() override
    {
        return {BytesOf(Model::WritePresetDocument({m_rig.gestures.GetBank(), 0.25f},
                                                   m_rig.gestures.GetDefaultGesture(), m_rig.top.GetEngine()))};
    }

    bool Run(Input input) override
    {
        // The document is read into a local preset, so a refused one leaves the rig's bank as it
        // was.
        Model::Preset preset;
        if (!Model::ReadPresetDocument(TextOf(input), m_rig.gestures.GetDefaultGesture(), preset))
            return false;

        m_rig.gestures.SetBank(std::move(preset.bank));
        Play(kStutter, kGenerator);
        return true;
    }
};

/// The check that keeps deep and wide documents from the parser must find the very tree that the parser builds,
/// whatever the document holds. Inputs are small, so the parser may be given every one of them.
class PresetShapeTarget final : public Target
{
    std::vector<Bytes> MakeSeeds() override
    {
        Testing::ModelRig rig;
        std::vector<Bytes> seeds = {BytesOf(Model::WritePresetDocument(
            {rig.gestures.GetBank(), 0.25f}, rig.gestures.GetDefaultGesture(), rig.top.GetEngine()))};
        // Documents with markup characters where they open or close no element: in quoted values,
        // an entity, CDATA, a comment and a processing instruction. A scan that merely counted
        // angle brackets would go wrong on them; the first, for one, holds just two elements, one
        // inside the other.
        const std::string_view documents[] = {
            "<?xml version=\"><!--\" ?><a><a></a></a>",
            "<?xml version=\"1.0\" encoding=\"><!--\" ?><a><a></a></a>",
            "\xEF\xBB\xBF<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e '<a>'>]><a b='/>'><![CDATA[<a>]]><!--<a>--></a>",
            "<a><?pi >?><!x '>'><b c=d/>&#x3c;</a >",
        };
        for (const std::string_view document : documents)
            seeds.push_back(BytesOf(document));
        return seeds;
    }

    bool Run(Input input) override
    {
        // With no limit to reach, the shape covers the whole document and can be compared in full.
        constexpr Model::XmlLimits kUnlimited{SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
        // Both sides are given this same text, so a difference can come only from how they read
        // it.
        const std::string text = Model::WithValidCharacters(TextOf(input));
        const Model::XmlShape shape = Model::ShapeAsParsed(text, kUnlimited);
        if (shape != Testing::ParsedShape(text))
            throw std::logic_error("The parser builds a tree of another shape than the one that was checked");
        // The product's limits are applied after the comparison, so documents that exceed them
        // have been compared as well.
        return !Model::Exceeds(shape, Model::kPresetLimits);
    }
};

class ClipboardTarget final : public ModelTarget
{
public:
    // The backend has to be in place before the copy, so that the gestures land in its block. They
    // are kept as the seed at once, because Run writes over the block.
    ClipboardTarget()
    {
        Util::Clipboard::SetBackend(m_pClipboard);
        m_rig.gestures.CopyGesturesToPasteboard(std::vector<uint32_t>{kStutter, kGenerator});
        m_seed = m_pClipboard->block;
    }

    ~ClipboardTarget() override { Util::Clipboard::SetBackend(nullptr); }

private:
    struct Clipboard final : Util::ClipboardBackend
    {
        // One block is kept whatever its type, and GetBlock ignores the type asked for, so the
        // fuzzed bytes reach the paste under any name.
        void Set(const Contents& contents) override { block = contents.block; }
        Bytes GetBlock(const String& /*type*/) override { return block; }
        String GetText() override { return {}; }

        Bytes block;
    };

    std::vector<Bytes> MakeSeeds() override { return {m_seed}; }

    bool Run(Input input) override
    {
        constexpr uint8_t kTop = 2;
        // Clears slots 1 and 2, since a gesture left there by an earlier input would otherwise
        // count as this one's. The unary plus turns kTop into an int like kTop - 1; a braced list
        // of two different types would not compile here.
        for (const uint32_t slot : {kTop - 1, +kTop})
            m_rig.gestures.SetGesture(slot, m_rig.gestures.GetDefaultGesture());

        m_pClipboard->block = BytesOf(input);
        m_rig.gestures.PasteGestures(kTop);
        // Acceptance is judged by slot 2 alone: if that is still empty after the paste, the input
        // counts as refused, whatever slot 1 holds.
        if (m_rig.gestures.GetGestureType(kTop) == Model::KeyType::Empty)
            return false;

        Play(kTop - 1, kTop);
        return true;
    }

    // The target keeps its own pointer to the backend, so that Run can put the input into the
    // block directly.
    std::shared_ptr<Clipboard> m_pClipboard = std::make_shared<Clipboard>();
    Bytes m_seed;
};

class LegacyBankTarget final : public ModelTarget
{
    std::vector<Bytes> MakeSeeds() override
    {
        constexpr int kOldStutter = 1;
        constexpr int kOldGenerator = 8;

        // A key's settings have names that the fuzzer would not find by itself, so each effect is named once.
        DSP::Fractavo::PropertyTree file;
        auto& patch = file.GetOrCreateChild("Patches").GetOrCreateChild("Patch 0");
        // Keys 60 and 72 are the slots kStutter and kGenerator, which Run plays after the import.
        auto& stutter = patch.GetOrCreateChild("Key 60");
        stutter.SetInt("Type", kOldStutter);
        for (const char* effect :
             {"Step", "Crusher", "Lofi", "Micro Amp", "Bandpass", "Lowpass", "Highpass", "Jump Pan"})
            stutter.GetOrCreateChild(effect).SetInt("Active", 1);
        stutter.GetOrCreateChild("Crusher").SetFloat("Start", 8.0f);
        stutter.GetOrCreateChild("Lowpass").SetFloat("Start Cutoff", 2000.0f);
        stutter.GetOrCreateChild("Delay").SetInt("In Gesture", 1);
        stutter.GetOrCreateChild("Delay").SetFloat("Start Feedback Left", 0.7f);
        auto& rate = stutter.GetOrCreateChild("Rate");
        rate.SetInt("Number of Items", 2);
        rate.SetIntArray("Note Type", std::vector{7, 8});
        rate.SetInt("Start Length", 0);
        rate.SetInt("End Length", 1);

        auto& generator = patch.GetOrCreateChild("Key 72");
        generator.SetInt("Type", kOldGenerator);
        auto& noise = generator.GetOrCreateChild("Noise");
        noise.SetFloat("Start", -6.0f);
        for (const char* effect : {"Lofi", "Bandpass", "Micro Amp"})
            noise.GetOrCreateChild(effect).SetInt("Active", 1);
        // Without these two the seed would hold integers, floats and an integer array, but no
        // string and no float array.
        patch.SetString("Text", "text");
        patch.SetFloatArray("Floats", std::vector{0.5f, 2.0f});
        return {file.WriteFile(String(m_path), 0) ? BytesOf(Testing::ReadFile(m_path)) : Bytes()};
    }

    bool Run(Input input) override
    {
        Testing::WriteFile(m_path, TextOf(input));
        if (!m_rig.presets.ImportLegacyBank(String(m_path)))
            return false;

        Play(kStutter, kGenerator);
        return true;
    }

    // One file serves the seed and every input. Its path is taken when the target is made, so the
    // sandbox has to be entered by then.
    std::string m_path = Testing::Sandbox::PathOf("old bank");
};

/// Through the entry, as a host's project comes in.
class StateTarget : public ModelTarget
{
protected:
    std::vector<Bytes> MakeSeeds() override
    {
        const Bytes model = m_rig.SaveState();
        // The instance has a model of its own, so the rig's is sent to it first. The result is not
        // looked at: ReplaceBlob throws if the chunk saved next does not hold these bytes.
        SendCustomData(MakeCustomData(model));
        return {ReplaceBlob(m_instance.SaveState().value(), model, PlayedSlotsOnly(model))};
    }

    bool Run(Input input) override { return m_instance.LoadState(input) && Perform(); }

    Bytes PlayedSlotsOnly(const Bytes& model) { return WithPlayedSlotsOnly(model, m_rig.gestures.GetBank()); }

    static Bytes MakeCustomData(const Bytes& state)
    {
        constexpr uint32_t kCustomDataId = 0x00D61B57;
        const auto size = static_cast<uint32_t>(state.size());
        // Four 32-bit words precede the model: the identifier, the chunk's type, the chunk's size
        // and the model's size. The third counts the fourth as well, so a model of 100 bytes gives
        // 104 there and a message of 16 + 100 = 116 bytes.
        const uint32_t head[] = {kCustomDataId, FRACTAVO_CHUNK_MODEL_STATE, size + uint32_t{sizeof size}, size};

        Bytes data(sizeof head);
        std::memcpy(data.data(), head, sizeof head);
        data.insert(data.end(), state.begin(), state.end());
        return data;
    }

    bool SendCustomData(Input input)
    {
        FractavoCustomDataRecord record{.size = static_cast<uint32_t>(input.size()), .data = input.data()};
        // Two things have to hold: the call returns FRACTAVO_OK, and the record's `failed` is not
        // set afterwards.
        return m_instance.Call(FRACTAVO_OP_CUSTOM_DATA, FRACTAVO_THREAD_UI, &record) == FRACTAVO_OK && !record.failed;
    }

    // Returns true whenever it returns, so that it can follow the load in one expression; bad
    // audio shows as an exception.
    bool Perform()
    {
        constexpr uint8_t kNoteOn = 0x90;
        const Host::MidiEvent notes[] = {{0, kNoteOn, kStutter, 100}, {0, kNoteOn, kGenerator, 100}};
        // A steady level on both channels, so that the gestures have more than silence to work on.
        const std::vector<float> level(kFramesPlayed, 0.5f);

        m_instance.Start();
        for (const auto& channel : Testing::Perform(m_instance, {level, level}, notes, kBlockSize, kTempo))
            ExpectFinite(channel);
        m_instance.Stop();
        m_instance.Pump();
        return true;
    }

private:
    // Declared before the instance that is built on it: members are destroyed in reverse order, so
    // the core outlives the instance.
    Host::Core m_core{Testing::BundleFolder(), PluginCoreCallback};
    Host::Instance m_instance{m_core, {}};
};

// The input is the whole message, so the identifier and the sizes at its head are open to change
// as well as the model behind them.
class CustomDataTarget final : public StateTarget
{
    std::vector<Bytes> MakeSeeds() override { return {MakeCustomData(PlayedSlotsOnly(m_rig.SaveState()))}; }
    bool Run(Input input) override { return SendCustomData(input) && Perform(); }
};

} // namespace

std::vector<TargetInfo> GestureTargets()
{
    return {{"preset", Make<PresetTarget>},       {"preset_shape", Make<PresetShapeTarget>},
            {"clipboard", Make<ClipboardTarget>}, {"legacy_bank", Make<LegacyBankTarget>},
            {"state", Make<StateTarget>},         {"custom_data", Make<CustomDataTarget>}};
}

} // namespace Fuzz
