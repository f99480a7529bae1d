/*
 * The C interface of the Fractavo core.
 *
 * The core exports one function, PluginCoreCallback. A wrapper names an opcode, says which of the host's two
 * threads it is calling from, and passes the record that belongs to the opcode. The core reads and writes a record
 * only during the call.
 *
 * Records are plain little-endian structures of the 64-bit ABI; their offsets are asserted at the end of this file.
 * Texts are NUL-terminated UTF-8. A FractavoBool is true when it is not zero.
 */
#ifndef FRACTAVO_H
#define FRACTAVO_H

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

#define FRACTAVO_ENTRY_NAME "PluginCoreCallback"

typedef uint32_t FractavoBool;

enum
{
    FRACTAVO_CATEGORY = 1041, /* the first argument of every call, in both directions */
    FRACTAVO_INTERFACE_VERSION = 100
};

/* The caller's role. Calls of one role exclude each other; the two roles run in parallel. */
enum FractavoThread
{
    FRACTAVO_THREAD_AUDIO = 0,
    FRACTAVO_THREAD_UI = 1
};

enum FractavoStatus
{
    FRACTAVO_OK = 0, /* also when the operation sets a failure flag in its record */
    FRACTAVO_WRONG_CATEGORY = 1,
    FRACTAVO_WRONG_THREAD = 2,
    FRACTAVO_UNKNOWN_OPCODE = 3,
    FRACTAVO_NO_INSTANCE = 4,
    FRACTAVO_NO_RECORD = 5, /* or a pointer inside it that the opcode needs */
    FRACTAVO_OUT_OF_RANGE = 6,
    FRACTAVO_EDITOR_FAILED = 7,
    FRACTAVO_UNSUPPORTED_TYPE = 8,
    FRACTAVO_INTERNAL_ERROR = 9 /* the operation ended in an exception, which never leaves the core */
};

/* Each opcode with its record, and its role where only one is allowed. */
enum FractavoOpcode
{
    FRACTAVO_OP_DESCRIBE = 0,             /* FractavoDescribeRequest; needs no instance */
    FRACTAVO_OP_CREATE = 1,               /* FractavoCreateRecord; needs no instance */
    FRACTAVO_OP_GET_INFO = 2,             /* FractavoInfoRecord */
    FRACTAVO_OP_RESUME = 5,               /* none */
    FRACTAVO_OP_SUSPEND = 6,              /* none */
    FRACTAVO_OP_DESTROY = 7,              /* none; no other call may be running on the instance */
    FRACTAVO_OP_PARAMETER_COUNT = 8,      /* uint32_t, out */
    FRACTAVO_OP_ENUMERATE_PARAMETERS = 9, /* FractavoEnumerateRecord */
    FRACTAVO_OP_GET_PARAMETER = 10,       /* FractavoParameterValue */
    FRACTAVO_OP_SET_PARAMETER = 11,       /* FractavoParameterValue */
    FRACTAVO_OP_SET_FORMAT = 12,          /* FractavoFormatRecord */
    FRACTAVO_OP_LATENCY = 13,             /* uint32_t, out: samples */
    FRACTAVO_OP_RUN_STATE = 14,           /* FractavoRunStateRecord */
    FRACTAVO_OP_RESET = 15,               /* none; audio */
    FRACTAVO_OP_PROCESS = 16,             /* FractavoProcessRecord; audio */
    FRACTAVO_OP_MIDI = 17,                /* FractavoMidiRecord; audio */
    FRACTAVO_OP_TRANSFORM_QUERY = 18,     /* uint32_t, in and out */
    FRACTAVO_OP_TRANSFORM_VALUE = 19,     /* float */
    FRACTAVO_OP_TRANSFORM_NOTIFY = 20,    /* none */
    FRACTAVO_OP_TRANSFORM_EXCHANGE = 21,  /* FractavoExchangeRecord */
    FRACTAVO_OP_EDITOR = 22,              /* FractavoEditorRecord; UI */
    FRACTAVO_OP_STATE = 23,               /* FractavoStateRecord; UI */
    FRACTAVO_OP_CUSTOM_DATA = 24,         /* FractavoCustomDataRecord; UI */
    FRACTAVO_OP_EXTENSION = 25,           /* FractavoExtensionRecord */
    FRACTAVO_OP_ITEM_COUNT = 26,          /* uint32_t, out */
    FRACTAVO_OP_ITEM_NAME = 27,           /* FractavoItemNameRecord */
    FRACTAVO_OP_ITEM_DATA = 28,           /* FractavoItemDataRecord */
    FRACTAVO_OP_CUSTOM_MESSAGE = 29       /* FractavoMessage */
};

/* Answers a FractavoStatus. */
typedef uint32_t (*FractavoEntry)(uint32_t category, uint32_t opcode, uint32_t thread, void* instance, void* record);

/* The way back, with a FractavoHostOpcode. Answers 0 for success. It is called from both threads. */
typedef int32_t (*FractavoHostCallback)(uint32_t category, uint32_t opcode, uint32_t thread, void* context,
                                        void* record);

uint32_t PluginCoreCallback(uint32_t category, uint32_t opcode, uint32_t thread, void* instance, void* record);

/* ---- Describing and creating ---- */

/* The plug-in's identity. The numbered fields mean something only to particular wrappers. */
typedef struct FractavoDescription
{
    char makerName[64];
    char companyName[256];
    char preferencesDomain[256];
    char productName[64];
    char displayName[64];
    char fullName[256];
    char versionText[64];
    uint32_t versionNumber;
    uint32_t buildNumber;
    uint32_t uniqueId;
    uint32_t chunkIdLimit;
    FractavoBool flag1, flag2, flag3, flag4;
    uint32_t value1, value3, value2;
    FractavoBool flag5, flag6, flag7;
    uint32_t notWritten1[3];
    FractavoBool flag8, flag9, flag10;
    uint32_t editorWidth;
    uint32_t editorHeight;
    char helpFullPath[1024];
    uint32_t value4;
    char auxText[64];
    uint32_t value5;
    uint8_t classId1[16], classId2[16], classId3[16];
    uint32_t prefixCode;
    uint32_t value6;
    char manufacturerNames[1024];
    uint32_t manufacturerCode;
    char productNames[1024];
    uint32_t pluginTypeId1, pluginTypeId2;
    uint32_t value7, value8, value9;
    uint32_t productCode, productCode2;
    uint32_t notWritten2;
    uint32_t value10;
    uint32_t notWritten3;
    FractavoBool flag12;
    uint32_t notWritten4;
    FractavoBool flag13, flag11;
    uint32_t notWritten5;
    uint64_t wide1, wide2;
    char text2[64], text3[64];
    uint32_t auComponentType, auManufacturer, auSubtype;
    char auName[64];
    uint32_t manufacturerCode2, productCode3;
    uint32_t value11;
    char debugMapPath[1024];
} FractavoDescription;

typedef struct FractavoDescribeRequest
{
    char pluginName[1024];
    FractavoDescription* description;
} FractavoDescribeRequest;

/* Which kind of wrapper made the instance; the editor's version text names it. */
enum FractavoHostFormat
{
    FRACTAVO_FORMAT_STANDALONE = 0,
    FRACTAVO_FORMAT_DX = 1,
    FRACTAVO_FORMAT_VST = 2,
    FRACTAVO_FORMAT_RTAS = 3,
    FRACTAVO_FORMAT_AS = 4,
    FRACTAVO_FORMAT_TDM = 5,
    FRACTAVO_FORMAT_AAX = 6,
    FRACTAVO_FORMAT_AAX_AS = 7,
    FRACTAVO_FORMAT_AAX_TI = 8,
    FRACTAVO_FORMAT_AU = 9,
    FRACTAVO_FORMAT_MAS = 10,
    FRACTAVO_FORMAT_VST3 = 11,
    FRACTAVO_FORMAT_OTHER = 12 /* none of these: the version text shows "?" */
};

/*
 * Other layout codes are accepted, and their audio passes through untouched. A layout has this many channels, and
 * FractavoProcessRecord.channels holds that many arrays:
 *
 *     code      0   1   2   3   4   5   6   7 to 28          29 and above
 *     channels  1   2   0   4   0   6   8   code - 4 (3..24) 0
 */
enum FractavoChannelLayout
{
    FRACTAVO_LAYOUT_MONO = 0,
    FRACTAVO_LAYOUT_STEREO = 1
};

/* Creating and FRACTAVO_OP_SET_FORMAT refuse a sample rate that is not above 0 or is above this, in Hz, with
 * FRACTAVO_OUT_OF_RANGE. It lies above every audio interface, and a higher rate would only cost memory. */
#define FRACTAVO_MAX_SAMPLE_RATE 768000.0f

typedef struct FractavoCreateRecord
{
    FractavoHostCallback hostCallback;
    void* hostContext;
    char bundleFolder[2048];
    char pluginName[1024]; /* options may follow, each after a '|', as in "Fractavo|Lang:de" */
    uint32_t hostFormat;
    uint32_t notRead1;
    void** instance; /* receives the new instance */
    float sampleRate;
    uint32_t notRead2[2];
    uint32_t channelLayout;
    FractavoBool notUsed;
    FractavoBool traceAllocations;
} FractavoCreateRecord;

typedef struct FractavoInfoRecord
{
    uint32_t* interfaceVersion;
    uint32_t* traceWords; /* receives the length of the allocation trace in 8-byte words */
    void* traceBuffer;    /* receives the trace, or null to ask only for its length */
    void (*createFunction)(void);
    void (*createEditorFunction)(void);
} FractavoInfoRecord;

/* One entry of the allocation trace. The entries follow each other without gaps; once fetched, they are gone. */
typedef struct FractavoTraceRecord
{
    uint64_t address;
    uint64_t size; /* FRACTAVO_TRACE_FREED for a block given back */
    uint64_t callStack[98];
} FractavoTraceRecord;

#define FRACTAVO_TRACE_FREED UINT64_MAX

/* ---- Audio ---- */

typedef struct FractavoFormatRecord
{
    float sampleRate;
    float option;
    FractavoBool hasOption;
    uint32_t channelLayout;
} FractavoFormatRecord;

/* Starting resets the effect, and stopping makes edits take effect at once; `suppress` prevents either. */
typedef struct FractavoRunStateRecord
{
    FractavoBool starting;
    FractavoBool suppress;
} FractavoRunStateRecord;

enum FractavoTransportState
{
    FRACTAVO_TRANSPORT_STOPPED = 0,
    FRACTAVO_TRANSPORT_PLAYING = 2,
    FRACTAVO_TRANSPORT_LAST = 4
};

/* The transport at the block's first frame. Gestures need the state playing, a tempo and a sample position. */
typedef struct FractavoTimeInfo
{
    double tempo; /* quarter notes a minute; present when above 0 */
    uint32_t state;
    uint32_t timeSignatureNumerator;
    uint32_t timeSignatureDenominator;
    double samplePosition;
    FractavoBool hasSamplePosition;
    double secondPosition;
    FractavoBool hasSecondPosition;
    double values[4];
    FractavoBool hasValue[4];
    FractavoBool flag;
    FractavoBool hasFlag;
    double rangeStart;
    double rangeEnd;
    FractavoBool hasRangeStart;
    FractavoBool hasRangeEnd;
} FractavoTimeInfo;

typedef struct FractavoProcessRecord
{
    uint32_t frames;
    float** channels;                 /* one array a channel, processed in place */
    const FractavoTimeInfo* timeInfo; /* may be null */
    uint32_t notRead1;
    uint32_t preProcessValue;
    uint8_t preProcessBlock[128];
    uint8_t notRead2[128];
    FractavoBool flag1;
    FractavoBool flag2;
} FractavoProcessRecord;

/* The events of the block that is processed next. */
typedef struct FractavoMidiRecord
{
    uint32_t count;
    const uint32_t* events;  /* status << 24 | data 1 << 16 | data 2 << 8 */
    const uint32_t* offsets; /* in frames from the block's start */
} FractavoMidiRecord;

typedef struct FractavoExchangeRecord
{
    uint32_t a, b, c;
    void* pointer;
    uint32_t value;
    FractavoBool flag;
    FractavoBool result;
    uint8_t data[4]; /* the wrapper may append more */
} FractavoExchangeRecord;

/* ---- Parameters and items ---- */

enum
{
    FRACTAVO_UNIT_FIRST = 2,
    FRACTAVO_UNIT_NONE = 25
};

typedef struct ParameterDescriptor
{
    char reserved[256];
    char name[1024];
    char secondName[1024];
    char valueNames[2048]; /* of a choice, separated by tabs */
    uint32_t type;         /* 0 float, 1 bool, 2 choice */
    uint32_t persistence;  /* 0 in the state chunk, 1 in the preferences, otherwise neither */
    FractavoBool flag;
    FractavoBool flagCopy;
    uint32_t reserved2;
    FractavoBool numberSet;
    float minimum;
    float maximum;
    float defaultValue;
    FractavoBool secondFlag;
    uint32_t unit;
} ParameterDescriptor;

typedef struct FractavoEnumerateRecord
{
    uint32_t capacity;
    ParameterDescriptor* descriptors;
} FractavoEnumerateRecord;

typedef struct FractavoParameterValue
{
    uint32_t id;
    float value;
} FractavoParameterValue;

/* Items are named arrays of values that an element publishes. */
typedef struct FractavoItemNameRecord
{
    uint32_t index;
    char name[256];
} FractavoItemNameRecord;

typedef struct FractavoItemDataRecord
{
    uint32_t index;
    const float* values; /* null for an item that is not active */
    uint32_t count;
} FractavoItemDataRecord;

/* ---- The editor ---- */

enum FractavoEditorOpcode
{
    FRACTAVO_EDITOR_CREATE = 0,
    FRACTAVO_EDITOR_CLOSE = 1,
    /*
     * One pass of the core's own loop: window events, posted work, due timers, painting. The core starts no thread,
     * so call this every 10 to 30 ms while the editor is open, and once after loading a state. It never waits for
     * events, but a menu or dialog that the user opens runs inside the call.
     */
    FRACTAVO_EDITOR_PUMP = 2,
    FRACTAVO_EDITOR_NOTIFY = 3,
    FRACTAVO_EDITOR_REPAINT = 4,
    FRACTAVO_EDITOR_QUERY = 5,
    FRACTAVO_EDITOR_GET_VIEW = 6,
    FRACTAVO_EDITOR_GET_ZERO = 7,
    FRACTAVO_EDITOR_SET_ORIGIN = 8,
    FRACTAVO_EDITOR_SET_SIZE = 9
};

typedef struct FractavoEditorRecord
{
    uint32_t opcode;
    uintptr_t parentView; /* an X11 window */
    int32_t x, y;
    uint32_t width, height;
    uint32_t notUsed;
    uint32_t hostValue;
    uint8_t notRead[16];
    uint32_t zero;
    FractavoBool queryResult;
    uintptr_t view; /* the editor's X11 window, or 0 while it is closed */
    FractavoBool traceAllocations;
} FractavoEditorRecord;

/* ---- State ---- */

enum FractavoStateOpcode
{
    FRACTAVO_STATE_SIZE = 0, /* also takes the snapshot that the next save writes */
    FRACTAVO_STATE_SAVE_DEFAULTS = 1,
    FRACTAVO_STATE_SAVE = 2,
    FRACTAVO_STATE_LOAD = 3,
    FRACTAVO_STATE_COMPARE = 4
};

typedef struct FractavoStateRecord
{
    uint32_t opcode;
    FractavoBool failed; /* set by the core, cleared by the wrapper */
    uint32_t size;
    void* data;
    float tolerance;
    FractavoBool equal;
} FractavoStateRecord;

/* `data` is a FractavoCustomDataHeader followed by its chunk. */
typedef struct FractavoCustomDataRecord
{
    FractavoBool failed;
    uint32_t size;
    const void* data;
} FractavoCustomDataRecord;

typedef struct FractavoCustomDataHeader
{
    uint32_t uniqueId; /* as in the description */
    uint32_t chunkId;
    uint32_t chunkSize;
} FractavoCustomDataHeader;

enum
{
    FRACTAVO_CHUNK_MODEL_STATE = 11 /* a uint32_t length, then that many bytes of the gesture bank's binary form */
};

/* ---- Extensions ---- */

enum FractavoExtensionOpcode
{
    FRACTAVO_EXTENSION_COUNT = 0,
    FRACTAVO_EXTENSION_VALUE_A = 1,
    FRACTAVO_EXTENSION_VALUE_B = 2,
    FRACTAVO_EXTENSION_ENTRY = 3,
    FRACTAVO_EXTENSION_VALUE_C = 4,
    FRACTAVO_EXTENSION_TEXT = 5
};

typedef struct FractavoExtensionRecord
{
    uint32_t opcode;
    uint32_t notRead;
    uint32_t count;
    uint32_t index;
    uint32_t value;
    char* text;
    void* data;
} FractavoExtensionRecord;

/* A message addressed by a selector, in either direction. */
typedef struct FractavoMessage
{
    uint32_t selector;
    uint32_t size;
    void* data;
} FractavoMessage;

#define FRACTAVO_SELECTOR_HOST_WORD 0x807B5009u   /* the wrapper writes a uint32_t */
#define FRACTAVO_SELECTOR_HOST_TEXT 0x800086A7u   /* it replaces a uint32_t argument with a text */
#define FRACTAVO_SELECTOR_LIST_COUNT 0x8070A000u  /* it writes the length of the host's list */
#define FRACTAVO_SELECTOR_LIST_ENTRY 0x8070A001u  /* it replaces an index with that entry's text */
#define FRACTAVO_SELECTOR_LIST_SELECT 0x8070A002u /* it selects the entry of that index */

/* ---- Calls from the core to the wrapper ---- */

/* The numbered calls are offered to elements; Fractavo's own send none of them. */
enum FractavoHostOpcode
{
    FRACTAVO_HOST_PARAMETER_CHANGED = 0, /* FractavoParameterEdit */
    FRACTAVO_HOST_LATENCY_CHANGED = 1,   /* uint32_t */
    FRACTAVO_HOST_CALL_2 = 2,            /* none */
    FRACTAVO_HOST_CALL_3 = 3,            /* FractavoHostCall3Record */
    FRACTAVO_HOST_CALL_4 = 4,            /* FractavoHostCall3Record */
    FRACTAVO_HOST_CALL_5 = 5,            /* none */
    FRACTAVO_HOST_CALL_6 = 6,            /* uint64_t[3] */
    FRACTAVO_HOST_CALL_7 = 7,            /* uint64_t[2] */
    FRACTAVO_HOST_CALL_8 = 8,            /* FractavoHostCall8Record */
    FRACTAVO_HOST_LEAVE_UI_CODE = 9,     /* none */
    FRACTAVO_HOST_ENTER_UI_CODE = 10,    /* none */
    FRACTAVO_HOST_QUERY_LATENCY = 11,    /* uint32_t, out: the wrapper's own */
    FRACTAVO_HOST_CALL_12 = 12,          /* FractavoHostCall12Record */
    FRACTAVO_HOST_CALL_13 = 13,          /* uint8_t */
    FRACTAVO_HOST_QUERY_TRANSPORT = 14,  /* FractavoTransportQuery, out */
    FRACTAVO_HOST_MESSAGE = 15           /* FractavoMessage */
};

enum FractavoEditState
{
    FRACTAVO_EDIT_BEGIN = 0,
    FRACTAVO_EDIT_VALUE = 1,
    FRACTAVO_EDIT_END = 2,
    FRACTAVO_EDIT_OTHER = 3 /* a change that is not tied to one parameter */
};

typedef struct FractavoParameterEdit
{
    uint32_t state;
    uint32_t id;
    float value;
} FractavoParameterEdit;

typedef struct FractavoHostCall3Record
{
    uint32_t a, b, c;
    uint64_t d;
    uint8_t e;
} FractavoHostCall3Record;

typedef struct FractavoHostCall8Record
{
    uint32_t a;
    uint64_t b;
} FractavoHostCall8Record;

typedef struct FractavoHostCall12Record
{
    uint32_t a, b, c;
    uint64_t d;
    FractavoBool flag;
    uint32_t value;
} FractavoHostCall12Record;

typedef struct FractavoTransportQuery
{
    uint32_t state; /* 1 while playing */
    uint32_t a, b;
} FractavoTransportQuery;

/* ---- The binary layout that wrappers were built against ---- */

#define FRACTAVO_AT(record, field, offset) static_assert(offsetof(record, field) == (offset), #record "." #field)

FRACTAVO_AT(FractavoDescription, makerName, 0x0);
FRACTAVO_AT(FractavoDescription, companyName, 0x40);
FRACTAVO_AT(FractavoDescription, preferencesDomain, 0x140);
FRACTAVO_AT(FractavoDescription, productName, 0x240);
FRACTAVO_AT(FractavoDescription, displayName, 0x280);
FRACTAVO_AT(FractavoDescription, fullName, 0x2C0);
FRACTAVO_AT(FractavoDescription, versionText, 0x3C0);
FRACTAVO_AT(FractavoDescription, versionNumber, 0x400);
FRACTAVO_AT(FractavoDescription, buildNumber, 0x404);
FRACTAVO_AT(FractavoDescription, uniqueId, 0x408);
FRACTAVO_AT(FractavoDescription, chunkIdLimit, 0x40C);
FRACTAVO_AT(FractavoDescription, flag1, 0x410);
FRACTAVO_AT(FractavoDescription, flag2, 0x414);
FRACTAVO_AT(FractavoDescription, flag3, 0x418);
FRACTAVO_AT(FractavoDescription, flag4, 0x41C);
FRACTAVO_AT(FractavoDescription, value1, 0x420);
FRACTAVO_AT(FractavoDescription, value3, 0x424);
FRACTAVO_AT(FractavoDescription, value2, 0x428);
FRACTAVO_AT(FractavoDescription, flag5, 0x42C);
FRACTAVO_AT(FractavoDescription, flag6, 0x430);
FRACTAVO_AT(FractavoDescription, flag7, 0x434);
FRACTAVO_AT(FractavoDescription, notWritten1, 0x438);
FRACTAVO_AT(FractavoDescription, flag8, 0x444);
FRACTAVO_AT(FractavoDescription, flag9, 0x448);
FRACTAVO_AT(FractavoDescription, flag10, 0x44C);
FRACTAVO_AT(FractavoDescription, editorWidth, 0x450);
FRACTAVO_AT(FractavoDescription, editorHeight, 0x454);
FRACTAVO_AT(FractavoDescription, helpFullPath, 0x458);
FRACTAVO_AT(FractavoDescription, value4, 0x858);
FRACTAVO_AT(FractavoDescription, auxText, 0x85C);
FRACTAVO_AT(FractavoDescription, value5, 0x89C);
FRACTAVO_AT(FractavoDescription, classId1, 0x8A0);
FRACTAVO_AT(FractavoDescription, classId2, 0x8B0);
FRACTAVO_AT(FractavoDescription, classId3, 0x8C0);
FRACTAVO_AT(FractavoDescription, prefixCode, 0x8D0);
FRACTAVO_AT(FractavoDescription, value6, 0x8D4);
FRACTAVO_AT(FractavoDescription, manufacturerNames, 0x8D8);
FRACTAVO_AT(FractavoDescription, manufacturerCode, 0xCD8);
FRACTAVO_AT(FractavoDescription, productNames, 0xCDC);
FRACTAVO_AT(FractavoDescription, pluginTypeId1, 0x10DC);
FRACTAVO_AT(FractavoDescription, pluginTypeId2, 0x10E0);
FRACTAVO_AT(FractavoDescription, value7, 0x10E4);
FRACTAVO_AT(FractavoDescription, value8, 0x10E8);
FRACTAVO_AT(FractavoDescription, value9, 0x10EC);
FRACTAVO_AT(FractavoDescription, productCode, 0x10F0);
FRACTAVO_AT(FractavoDescription, productCode2, 0x10F4);
FRACTAVO_AT(FractavoDescription, notWritten2, 0x10F8);
FRACTAVO_AT(FractavoDescription, value10, 0x10FC);
FRACTAVO_AT(FractavoDescription, notWritten3, 0x1100);
FRACTAVO_AT(FractavoDescription, flag12, 0x1104);
FRACTAVO_AT(FractavoDescription, notWritten4, 0x1108);
FRACTAVO_AT(FractavoDescription, flag13, 0x110C);
FRACTAVO_AT(FractavoDescription, flag11, 0x1110);
FRACTAVO_AT(FractavoDescription, notWritten5, 0x1114);
FRACTAVO_AT(FractavoDescription, wide1, 0x1118);
FRACTAVO_AT(FractavoDescription, wide2, 0x1120);
FRACTAVO_AT(FractavoDescription, text2, 0x1128);
FRACTAVO_AT(FractavoDescription, text3, 0x1168);
FRACTAVO_AT(FractavoDescription, auComponentType, 0x11A8);
FRACTAVO_AT(FractavoDescription, auManufacturer, 0x11AC);
FRACTAVO_AT(FractavoDescription, auSubtype, 0x11B0);
FRACTAVO_AT(FractavoDescription, auName, 0x11B4);
FRACTAVO_AT(FractavoDescription, manufacturerCode2, 0x11F4);
FRACTAVO_AT(FractavoDescription, productCode3, 0x11F8);
FRACTAVO_AT(FractavoDescription, value11, 0x11FC);
FRACTAVO_AT(FractavoDescription, debugMapPath, 0x1200);
FRACTAVO_AT(FractavoDescribeRequest, pluginName, 0x0);
FRACTAVO_AT(FractavoDescribeRequest, description, 0x400);
FRACTAVO_AT(FractavoCreateRecord, hostCallback, 0x0);
FRACTAVO_AT(FractavoCreateRecord, hostContext, 0x8);
FRACTAVO_AT(FractavoCreateRecord, bundleFolder, 0x10);
FRACTAVO_AT(FractavoCreateRecord, pluginName, 0x810);
FRACTAVO_AT(FractavoCreateRecord, hostFormat, 0xC10);
FRACTAVO_AT(FractavoCreateRecord, notRead1, 0xC14);
FRACTAVO_AT(FractavoCreateRecord, instance, 0xC18);
FRACTAVO_AT(FractavoCreateRecord, sampleRate, 0xC20);
FRACTAVO_AT(FractavoCreateRecord, notRead2, 0xC24);
FRACTAVO_AT(FractavoCreateRecord, channelLayout, 0xC2C);
FRACTAVO_AT(FractavoCreateRecord, notUsed, 0xC30);
FRACTAVO_AT(FractavoCreateRecord, traceAllocations, 0xC34);
FRACTAVO_AT(FractavoInfoRecord, interfaceVersion, 0x0);
FRACTAVO_AT(FractavoInfoRecord, traceWords, 0x8);
FRACTAVO_AT(FractavoInfoRecord, traceBuffer, 0x10);
FRACTAVO_AT(FractavoInfoRecord, createFunction, 0x18);
FRACTAVO_AT(FractavoInfoRecord, createEditorFunction, 0x20);
FRACTAVO_AT(FractavoTraceRecord, address, 0x0);
FRACTAVO_AT(FractavoTraceRecord, size, 0x8);
FRACTAVO_AT(FractavoTraceRecord, callStack, 0x10);
FRACTAVO_AT(FractavoFormatRecord, sampleRate, 0x0);
FRACTAVO_AT(FractavoFormatRecord, option, 0x4);
FRACTAVO_AT(FractavoFormatRecord, hasOption, 0x8);
FRACTAVO_AT(FractavoFormatRecord, channelLayout, 0xC);
FRACTAVO_AT(FractavoRunStateRecord, starting, 0x0);
FRACTAVO_AT(FractavoRunStateRecord, suppress, 0x4);
FRACTAVO_AT(FractavoTimeInfo, tempo, 0x0);
FRACTAVO_AT(FractavoTimeInfo, state, 0x8);
FRACTAVO_AT(FractavoTimeInfo, timeSignatureNumerator, 0xC);
FRACTAVO_AT(FractavoTimeInfo, timeSignatureDenominator, 0x10);
FRACTAVO_AT(FractavoTimeInfo, samplePosition, 0x18);
FRACTAVO_AT(FractavoTimeInfo, hasSamplePosition, 0x20);
FRACTAVO_AT(FractavoTimeInfo, secondPosition, 0x28);
FRACTAVO_AT(FractavoTimeInfo, hasSecondPosition, 0x30);
FRACTAVO_AT(FractavoTimeInfo, values, 0x38);
FRACTAVO_AT(FractavoTimeInfo, hasValue, 0x58);
FRACTAVO_AT(FractavoTimeInfo, flag, 0x68);
FRACTAVO_AT(FractavoTimeInfo, hasFlag, 0x6C);
FRACTAVO_AT(FractavoTimeInfo, rangeStart, 0x70);
FRACTAVO_AT(FractavoTimeInfo, rangeEnd, 0x78);
FRACTAVO_AT(FractavoTimeInfo, hasRangeStart, 0x80);
FRACTAVO_AT(FractavoTimeInfo, hasRangeEnd, 0x84);
FRACTAVO_AT(FractavoProcessRecord, frames, 0x0);
FRACTAVO_AT(FractavoProcessRecord, channels, 0x8);
FRACTAVO_AT(FractavoProcessRecord, timeInfo, 0x10);
FRACTAVO_AT(FractavoProcessRecord, notRead1, 0x18);
FRACTAVO_AT(FractavoProcessRecord, preProcessValue, 0x1C);
FRACTAVO_AT(FractavoProcessRecord, preProcessBlock, 0x20);
FRACTAVO_AT(FractavoProcessRecord, notRead2, 0xA0);
FRACTAVO_AT(FractavoProcessRecord, flag1, 0x120);
FRACTAVO_AT(FractavoProcessRecord, flag2, 0x124);
FRACTAVO_AT(FractavoMidiRecord, count, 0x0);
FRACTAVO_AT(FractavoMidiRecord, events, 0x8);
FRACTAVO_AT(FractavoMidiRecord, offsets, 0x10);
FRACTAVO_AT(FractavoExchangeRecord, a, 0x0);
FRACTAVO_AT(FractavoExchangeRecord, b, 0x4);
FRACTAVO_AT(FractavoExchangeRecord, c, 0x8);
FRACTAVO_AT(FractavoExchangeRecord, pointer, 0x10);
FRACTAVO_AT(FractavoExchangeRecord, value, 0x18);
FRACTAVO_AT(FractavoExchangeRecord, flag, 0x1C);
FRACTAVO_AT(FractavoExchangeRecord, result, 0x20);
FRACTAVO_AT(FractavoExchangeRecord, data, 0x24);
FRACTAVO_AT(ParameterDescriptor, reserved, 0x0);
FRACTAVO_AT(ParameterDescriptor, name, 0x100);
FRACTAVO_AT(ParameterDescriptor, secondName, 0x500);
FRACTAVO_AT(ParameterDescriptor, valueNames, 0x900);
FRACTAVO_AT(ParameterDescriptor, type, 0x1100);
FRACTAVO_AT(ParameterDescriptor, persistence, 0x1104);
FRACTAVO_AT(ParameterDescriptor, flag, 0x1108);
FRACTAVO_AT(ParameterDescriptor, flagCopy, 0x110C);
FRACTAVO_AT(ParameterDescriptor, reserved2, 0x1110);
FRACTAVO_AT(ParameterDescriptor, numberSet, 0x1114);
FRACTAVO_AT(ParameterDescriptor, minimum, 0x1118);
FRACTAVO_AT(ParameterDescriptor, maximum, 0x111C);
FRACTAVO_AT(ParameterDescriptor, defaultValue, 0x1120);
FRACTAVO_AT(ParameterDescriptor, secondFlag, 0x1124);
FRACTAVO_AT(ParameterDescriptor, unit, 0x1128);
FRACTAVO_AT(FractavoEnumerateRecord, capacity, 0x0);
FRACTAVO_AT(FractavoEnumerateRecord, descriptors, 0x8);
FRACTAVO_AT(FractavoParameterValue, id, 0x0);
FRACTAVO_AT(FractavoParameterValue, value, 0x4);
FRACTAVO_AT(FractavoItemNameRecord, index, 0x0);
FRACTAVO_AT(FractavoItemNameRecord, name, 0x4);
FRACTAVO_AT(FractavoItemDataRecord, index, 0x0);
FRACTAVO_AT(FractavoItemDataRecord, values, 0x8);
FRACTAVO_AT(FractavoItemDataRecord, count, 0x10);
FRACTAVO_AT(FractavoEditorRecord, opcode, 0x0);
FRACTAVO_AT(FractavoEditorRecord, parentView, 0x8);
FRACTAVO_AT(FractavoEditorRecord, x, 0x10);
FRACTAVO_AT(FractavoEditorRecord, y, 0x14);
FRACTAVO_AT(FractavoEditorRecord, width, 0x18);
FRACTAVO_AT(FractavoEditorRecord, height, 0x1C);
FRACTAVO_AT(FractavoEditorRecord, notUsed, 0x20);
FRACTAVO_AT(FractavoEditorRecord, hostValue, 0x24);
FRACTAVO_AT(FractavoEditorRecord, notRead, 0x28);
FRACTAVO_AT(FractavoEditorRecord, zero, 0x38);
FRACTAVO_AT(FractavoEditorRecord, queryResult, 0x3C);
FRACTAVO_AT(FractavoEditorRecord, view, 0x40);
FRACTAVO_AT(FractavoEditorRecord, traceAllocations, 0x48);
FRACTAVO_AT(FractavoStateRecord, opcode, 0x0);
FRACTAVO_AT(FractavoStateRecord, failed, 0x4);
FRACTAVO_AT(FractavoStateRecord, size, 0x8);
FRACTAVO_AT(FractavoStateRecord, data, 0x10);
FRACTAVO_AT(FractavoStateRecord, tolerance, 0x18);
FRACTAVO_AT(FractavoStateRecord, equal, 0x1C);
FRACTAVO_AT(FractavoCustomDataRecord, failed, 0x0);
FRACTAVO_AT(FractavoCustomDataRecord, size, 0x4);
FRACTAVO_AT(FractavoCustomDataRecord, data, 0x8);
FRACTAVO_AT(FractavoCustomDataHeader, uniqueId, 0x0);
FRACTAVO_AT(FractavoCustomDataHeader, chunkId, 0x4);
FRACTAVO_AT(FractavoCustomDataHeader, chunkSize, 0x8);
FRACTAVO_AT(FractavoExtensionRecord, opcode, 0x0);
FRACTAVO_AT(FractavoExtensionRecord, notRead, 0x4);
FRACTAVO_AT(FractavoExtensionRecord, count, 0x8);
FRACTAVO_AT(FractavoExtensionRecord, index, 0xC);
FRACTAVO_AT(FractavoExtensionRecord, value, 0x10);
FRACTAVO_AT(FractavoExtensionRecord, text, 0x18);
FRACTAVO_AT(FractavoExtensionRecord, data, 0x20);
FRACTAVO_AT(FractavoMessage, selector, 0x0);
FRACTAVO_AT(FractavoMessage, size, 0x4);
FRACTAVO_AT(FractavoMessage, data, 0x8);
FRACTAVO_AT(FractavoParameterEdit, state, 0x0);
FRACTAVO_AT(FractavoParameterEdit, id, 0x4);
FRACTAVO_AT(FractavoParameterEdit, value, 0x8);
FRACTAVO_AT(FractavoHostCall3Record, a, 0x0);
FRACTAVO_AT(FractavoHostCall3Record, b, 0x4);
FRACTAVO_AT(FractavoHostCall3Record, c, 0x8);
FRACTAVO_AT(FractavoHostCall3Record, d, 0x10);
FRACTAVO_AT(FractavoHostCall3Record, e, 0x18);
FRACTAVO_AT(FractavoHostCall8Record, a, 0x0);
FRACTAVO_AT(FractavoHostCall8Record, b, 0x8);
FRACTAVO_AT(FractavoHostCall12Record, a, 0x0);
FRACTAVO_AT(FractavoHostCall12Record, b, 0x4);
FRACTAVO_AT(FractavoHostCall12Record, c, 0x8);
FRACTAVO_AT(FractavoHostCall12Record, d, 0x10);
FRACTAVO_AT(FractavoHostCall12Record, flag, 0x18);
FRACTAVO_AT(FractavoHostCall12Record, value, 0x1C);
FRACTAVO_AT(FractavoTransportQuery, state, 0x0);
FRACTAVO_AT(FractavoTransportQuery, a, 0x4);
FRACTAVO_AT(FractavoTransportQuery, b, 0x8);
static_assert(sizeof(FractavoDescription) == 0x1600, "FractavoDescription");
static_assert(sizeof(FractavoDescribeRequest) == 0x408, "FractavoDescribeRequest");
static_assert(sizeof(FractavoCreateRecord) == 0xC38, "FractavoCreateRecord");
static_assert(sizeof(FractavoTraceRecord) == 800, "FractavoTraceRecord");
static_assert(sizeof(ParameterDescriptor) == 4396, "ParameterDescriptor");
static_assert(sizeof(FractavoTimeInfo) == 0x88, "FractavoTimeInfo");
static_assert(sizeof(FractavoProcessRecord) == 0x128, "FractavoProcessRecord");
static_assert(sizeof(FractavoEditorRecord) == 0x50, "FractavoEditorRecord");
static_assert(sizeof(FractavoStateRecord) == 0x20, "FractavoStateRecord");
static_assert(sizeof(FractavoCustomDataHeader) == 0xC, "FractavoCustomDataHeader");

#undef FRACTAVO_AT

#ifdef __cplusplus
}
#endif

#endif
