/*
 * Answers questions about the product's identity with constants: names, codes, class ids, paths
 * and the editor's size. The getters read no instance data, so an answer is the same at any time.
 * Two of them also guard the custom data that the transform takes, by its unique ID and its chunk
 * id.
 */
#pragma once

#include "ProductVersion.h"
#include "plugin/PluginDefinition.h"

/// Fractavo's identity. Hosts find saved projects' plug-ins by these codes, so none of them may ever change.
class PluginDefinitionImpl : public PluginDefinition
{
public:
    String GetMakerName() const override { return "Qvortex"; }
    String GetCompanyName() const override { return "Qvortex, Inc."; }
    String GetPreferencesDomain() const override { return "com.qvortex.audioplugins"; }
    String GetProductName() const override { return "Fractavo"; }
    String GetDisplayName() const override { return "Fractavo"; }
    String GetFullName() const override { return "Qvortex Fractavo"; }
    // The version getters pass on ProductVersion, so a new version is set there and not here.
    String GetVersionText() const override { return ProductVersion::kText; }
    uint32_t GetVersionNumber() const override { return ProductVersion::kNumber; }
    uint32_t GetBuildNumber() const override { return ProductVersion::kBuild; }
    // Custom data must carry this ID in its header or the transform refuses it, so a change would
    // also cut off a sender that uses the old value.
    uint32_t GetUniqueID() const override { return 0x00D61B57; }
    // An exclusive bound: custom chunk ids 0 to 11 pass the transform's envelope check and 12 does
    // not.
    uint32_t GetChunkIdLimit() const override { return 12; }

    String GetFolderName() const override { return "Fractavo"; }
    String GetPresetFolderTemplate() const override { return "%USERDOCS%Qvortex Fractavo Presets"; }
    String GetHelpPath() const override { return "Fractavo/Help/en_mac/index.html"; }
    String GetDebugMapPath() const override { return "build/release/QvFractavo.map"; }

    uint32_t GetEditorWidth() const override { return 1000; }
    uint32_t GetEditorHeight() const override { return 704; }

    // The three class ids differ, and each is spelled out byte by byte.
    ClassId GetClassId1() const override
    {
        return {0x5E, 0x91, 0x0C, 0x27, 0xD4, 0x8A, 0x16, 0xF3, 0xB2, 0x6D, 0x40, 0xE9, 0x71, 0xC5, 0x38, 0x0A};
    }
    ClassId GetClassId2() const override
    {
        return {0x27, 0xC8, 0xE1, 0x5B, 0x03, 0x9F, 0xA6, 0x4D, 0x18, 0x72, 0xBB, 0x0E, 0xD9, 0x34, 0x6A, 0xC1};
    }
    ClassId GetClassId3() const override
    {
        return {0x9A, 0x06, 0x73, 0xE2, 0x4F, 0xB1, 0x28, 0xD5, 0xC0, 0x5E, 0x17, 0x8B, 0x34, 0xF9, 0x62, 0xAD};
    }
    String GetManufacturerNames() const override { return "Qvortex, Inc.\nQvortex Inc\nQvortex\nQvtx\nQv"; }
    // Newlines separate the entries. This list also ends with one, unlike the list above, so
    // cutting it at each newline gives three names and an empty fourth piece.
    String GetProductNames() const override { return "Fractavo\nFrcTv\nFrTv\n"; }
    uint32_t GetPrefixCode() const override { return FourCharCode("QvFV"); }
    uint32_t GetManufacturerCode() const override { return FourCharCode("Qvtx"); }
    uint32_t GetManufacturerCode2() const override { return FourCharCode("Qvtx"); }
    uint32_t GetPluginTypeId1() const override { return FourCharCode("Qvd1"); }
    uint32_t GetPluginTypeId2() const override { return FourCharCode("Qvd2"); }
    uint32_t GetPluginTypeId3() const { return FourCharCode("Qvd3"); }
    uint32_t GetPluginTypeId4() const { return FourCharCode("Qvd4"); }
    // Case counts in these codes: FRTV and FrTv are two different values.
    uint32_t GetProductCode() const override { return FourCharCode("FRTV"); }
    uint32_t GetProductCode2() const override { return FourCharCode("FrTv"); }
    uint32_t GetProductCode3() const override { return FourCharCode("FrTv"); }
    // An Audio Unit is found by its type, subtype and manufacturer together. The type aumf is an
    // effect that also receives MIDI, which the transform passes to the engine.
    uint32_t GetAUComponentType() const override { return FourCharCode("aumf"); }
    uint32_t GetAUManufacturer() const override { return FourCharCode("Qvtx"); }
    uint32_t GetAUSubtype() const override { return FourCharCode("FrTv"); }
    String GetAUName() const override { return "Fractavo"; }

    bool GetDescribeFlag4() const override { return true; }
    bool GetDescribeFlag10() const override { return true; }
    bool GetDescribeFlag11() const override { return true; }
    uint32_t GetDescribeValue4() const override { return 0; }
    uint32_t GetDescribeValue5() const override { return 0; }
    uint32_t GetDescribeValue9() const override { return 0; }
    uint32_t GetDescribeValue10() const override { return 8192; }
    uint32_t GetDescribeValue11() const override { return 106; }
    uint32_t GetSpareValue1() const { return 0; }
    uint32_t GetSpareValue2() const { return 0; }
};
