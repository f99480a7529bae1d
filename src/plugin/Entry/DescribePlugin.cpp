/*
 * Answers a request to describe a plug-in without needing an instance of it. The name in the
 * request selects a definition from the registry, and three helpers then copy that definition into
 * the caller's record: the product's names and versions, the identities for the plug-in formats,
 * and the options for the wrapper. Each helper fills its own fields, so their order does not
 * matter, but a new field has to be added to one of them to reach the caller.
 */
#include "plugin/CopyStringToBuffer.h"
#include "plugin/PluginCore.h"
#include "plugin/PluginDefinition.h"
#include "plugin/PluginFactory.h"

#include <algorithm>

namespace
{

void DescribeProduct(const PluginDefinition& from, FractavoDescription& to)
{
    CopyStringToBuffer(to.makerName, from.GetMakerName());
    CopyStringToBuffer(to.companyName, from.GetCompanyName());
    CopyStringToBuffer(to.preferencesDomain, from.GetPreferencesDomain());
    CopyStringToBuffer(to.productName, from.GetProductName());
    CopyStringToBuffer(to.displayName, from.GetDisplayName());
    CopyStringToBuffer(to.fullName, from.GetFullName());
    CopyStringToBuffer(to.versionText, from.GetVersionText());
    CopyStringToBuffer(to.helpFullPath, from.GetHelpFullPath());
    CopyStringToBuffer(to.debugMapPath, from.GetDebugMapPath());
    to.versionNumber = from.GetVersionNumber();
    to.buildNumber = from.GetBuildNumber();
    to.uniqueId = from.GetUniqueID();
    to.chunkIdLimit = from.GetChunkIdLimit();
    to.editorWidth = from.GetEditorWidth();
    to.editorHeight = from.GetEditorHeight();
}

void DescribeFormatIdentities(const PluginDefinition& from, FractavoDescription& to)
{
    // These copies take as many elements as the definition holds and do not check the target, so
    // an identity must never be longer than its field in the record.
    std::ranges::copy(from.GetClassId1(), to.classId1);
    std::ranges::copy(from.GetClassId2(), to.classId2);
    std::ranges::copy(from.GetClassId3(), to.classId3);
    CopyStringToBuffer(to.manufacturerNames, from.GetManufacturerNames());
    CopyStringToBuffer(to.productNames, from.GetProductNames());
    CopyStringToBuffer(to.auName, from.GetAUName());
    to.prefixCode = from.GetPrefixCode();
    to.manufacturerCode = from.GetManufacturerCode();
    to.manufacturerCode2 = from.GetManufacturerCode2();
    to.pluginTypeId1 = from.GetPluginTypeId1();
    to.pluginTypeId2 = from.GetPluginTypeId2();
    to.productCode = from.GetProductCode();
    to.productCode2 = from.GetProductCode2();
    to.productCode3 = from.GetProductCode3();
    to.auComponentType = from.GetAUComponentType();
    to.auManufacturer = from.GetAUManufacturer();
    to.auSubtype = from.GetAUSubtype();
}

void DescribeWrapperOptions(const PluginDefinition& from, FractavoDescription& to)
{
    // The numbered fields pair with the getters of the same number. Mixing up two of like type
    // would still compile, so check the numbers when adding or moving a line.
    to.flag1 = from.GetDescribeFlag1();
    to.flag2 = from.GetDescribeFlag2();
    to.flag3 = from.GetDescribeFlag3();
    to.flag4 = from.GetDescribeFlag4();
    to.flag5 = from.GetDescribeFlag5();
    to.flag6 = from.GetDescribeFlag6();
    to.flag7 = from.GetDescribeFlag7();
    to.flag8 = from.GetDescribeFlag8();
    to.flag9 = from.GetDescribeFlag9();
    to.flag10 = from.GetDescribeFlag10();
    to.flag11 = from.GetDescribeFlag11();
    to.flag12 = from.GetDescribeFlag12();
    to.flag13 = from.GetDescribeFlag13();
    to.value1 = from.GetDescribeValue1();
    to.value2 = from.GetDescribeValue2();
    to.value3 = from.GetDescribeValue3();
    to.value4 = from.GetDescribeValue4();
    to.value5 = from.GetDescribeValue5();
    to.value6 = from.GetDescribeValue6();
    to.value7 = from.GetDescribeValue7();
    to.value8 = from.GetDescribeValue8();
    to.value9 = from.GetDescribeValue9();
    to.value10 = from.GetDescribeValue10();
    to.value11 = from.GetDescribeValue11();
    to.wide1 = from.GetDescribeWide1();
    to.wide2 = from.GetDescribeWide2();
    CopyStringToBuffer(to.auxText, from.GetAuxText());
    CopyStringToBuffer(to.text2, from.GetDescribeText2());
    CopyStringToBuffer(to.text3, from.GetDescribeText3());
}

} // namespace

FractavoStatus PluginCore::DescribePlugin(FractavoDescribeRequest& request)
{
    // The caller's name may fill the whole buffer without a terminator. Ending it here bounds the
    // lookup below, at the cost of the last character of a name that long.
    request.pluginName[sizeof request.pluginName - 1] = '\0';
    const PluginDefinition& definition = *PluginFactoryRegistry::GetDefinition(request.pluginName);
    // The description is the caller's memory and is optional in the request. Without it nothing is
    // written and the caller gets a status that says so.
    if (!request.description)
        return FRACTAVO_NO_RECORD;

    DescribeProduct(definition, *request.description);
    DescribeFormatIdentities(definition, *request.description);
    DescribeWrapperOptions(definition, *request.description);
    return FRACTAVO_OK;
}
