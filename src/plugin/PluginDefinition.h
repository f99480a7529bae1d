#pragma once

#include "Util/Object/Pointers.h"
#include "Util/Text/String.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Util
{
class StringTable;
}

/// Four characters as one number, the first in the top byte.
consteval uint32_t FourCharCode(const char (&text)[5])
{
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i)
        code = code << 8 | static_cast<uint8_t>(text[i]);
    return code;
}

/// A plug-in's identity: names, version, identifiers, folders and editor size. It never changes once it is made.
/// The numbered flags and values only travel to the wrapper, in the description record.
class PluginDefinition
{
public:
    using ClassId = std::array<uint8_t, 16>;

    /// Also loads the resource archive of the bundle that this code is in.
    PluginDefinition();
    virtual ~PluginDefinition() = default;

    /// Translates the names of parameters. May be null.
    const shared_ptr<Util::StringTable>& GetStringTable() const { return m_pStringTable; }

    // Names and version

    virtual String GetMakerName() const = 0;
    virtual String GetCompanyName() const = 0;
    virtual String GetPreferencesDomain() const = 0;
    /// One word, for file names and keys.
    virtual String GetProductName() const = 0;
    virtual String GetDisplayName() const = 0;
    virtual String GetFullName() const = 0;
    virtual String GetVersionText() const = 0;
    virtual uint32_t GetVersionNumber() const = 0;
    virtual uint32_t GetBuildNumber() const = 0;

    /// Custom data must carry this identifier and a chunk id below the limit.
    virtual uint32_t GetUniqueID() const = 0;
    virtual uint32_t GetChunkIdLimit() const = 0;

    // Files

    virtual String GetFolderName() const { return ""; }
    /// May begin with "%USERDOCS%" or "%FULLPATH%".
    virtual String GetPresetFolderTemplate() const { return ""; }
    virtual String GetHelpFullPath() const { return {}; }
    /// Below the maker's support folder unless it begins with "%FULLPATH%". May contain "%LANGUAGE".
    virtual String GetHelpPath() const { return {}; }
    virtual String GetDebugMapPath() const { return {}; }

    // The editor

    /// In milliseconds; 0 for no idle work.
    virtual uint32_t GetIdleInterval() const { return 100; }
    virtual uint32_t GetEditorWidth() const { return 0; }
    virtual uint32_t GetEditorHeight() const { return 0; }

    // The extension table

    virtual uint32_t GetExtensionCount() const { return 0; }
    virtual uint32_t GetExtensionValueA(uint32_t /*index*/) const { return 0; }
    virtual uint32_t GetExtensionValueB(uint32_t /*index*/) const { return 0; }
    virtual void GetExtensionEntry(uint32_t /*index*/, String* /*name*/, std::vector<uint8_t>* /*data*/) const {}
    virtual uint32_t GetExtensionValueC() const { return 0; }
    virtual String GetExtensionText() const { return ""; }

    // How the plug-in formats know the product

    virtual ClassId GetClassId1() const = 0;
    virtual ClassId GetClassId2() const = 0;
    virtual ClassId GetClassId3() const = 0;
    /// Ever shorter forms, one to a line.
    virtual String GetManufacturerNames() const = 0;
    virtual String GetProductNames() const = 0;
    virtual uint32_t GetPrefixCode() const = 0;
    virtual uint32_t GetManufacturerCode() const = 0;
    virtual uint32_t GetManufacturerCode2() const = 0;
    virtual uint32_t GetPluginTypeId1() const = 0;
    virtual uint32_t GetPluginTypeId2() const = 0;
    virtual uint32_t GetProductCode() const = 0;
    virtual uint32_t GetProductCode2() const = 0;
    virtual uint32_t GetProductCode3() const = 0;
    virtual uint32_t GetAUComponentType() const { return FourCharCode("aufx"); }
    virtual uint32_t GetAUManufacturer() const = 0;
    virtual uint32_t GetAUSubtype() const = 0;
    virtual String GetAUName() const { return ""; }

    // For the wrappers alone

    virtual bool GetDescribeFlag1() const { return true; }
    virtual bool GetDescribeFlag2() const { return false; }
    virtual bool GetDescribeFlag3() const { return false; }
    virtual bool GetDescribeFlag4() const { return false; }
    virtual bool GetDescribeFlag5() const { return true; }
    virtual bool GetDescribeFlag6() const { return true; }
    virtual bool GetDescribeFlag7() const { return true; }
    virtual bool GetDescribeFlag8() const { return false; }
    virtual bool GetDescribeFlag9() const { return false; }
    virtual bool GetDescribeFlag10() const { return false; }
    virtual bool GetDescribeFlag11() const { return false; }
    virtual bool GetDescribeFlag12() const { return false; }
    virtual bool GetDescribeFlag13() const { return false; }
    virtual uint32_t GetDescribeValue1() const { return 0; }
    virtual uint32_t GetDescribeValue2() const { return 0; }
    virtual uint32_t GetDescribeValue3() const { return 0; }
    virtual uint32_t GetDescribeValue4() const { return 0xFFFFFFFF; }
    virtual uint32_t GetDescribeValue5() const = 0;
    virtual uint32_t GetDescribeValue6() const { return 0; }
    virtual uint32_t GetDescribeValue7() const { return 0; }
    virtual uint32_t GetDescribeValue8() const { return 0; }
    virtual uint32_t GetDescribeValue9() const = 0;
    virtual uint32_t GetDescribeValue10() const { return 0; }
    virtual uint32_t GetDescribeValue11() const { return 0; }
    virtual uint64_t GetDescribeWide1() const { return 0; }
    virtual uint64_t GetDescribeWide2() const { return 0; }
    virtual String GetAuxText() const { return ""; }
    virtual String GetDescribeText2() const { return ""; }
    virtual String GetDescribeText3() const { return ""; }
    virtual String GetSpareText() const { return {}; }
    virtual String GetSpareText2() const { return {}; }

private:
    shared_ptr<Util::StringTable> m_pStringTable;
};
