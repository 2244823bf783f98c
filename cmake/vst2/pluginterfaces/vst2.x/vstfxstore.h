// Bank layout used to store a plug-in's state chunk ("CcnK" / "FBCh").
//
// JUCE's VST3 client includes this header inside a namespace when a VST3
// build replaces a VST2 build, so that projects saved with the VST2 build load
// in the VST3 build. It describes only what that client reads and writes: the
// 160-byte header of an opaque-chunk bank followed by the chunk itself.
// It must not include anything: it is included inside a namespace.

#ifndef VELMORA_VST2_BANK_LAYOUT_H
#define VELMORA_VST2_BANK_LAYOUT_H

#if defined (__cplusplus)

struct fxBank
{
    int chunkMagic;     // 'CcnK', big-endian
    int byteSize;       // size of the bank after this field, big-endian
    int fxMagic;        // 'FBCh' for an opaque chunk bank, big-endian
    int version;        // bank format version, big-endian
    int fxID;           // the plug-in's unique ID, big-endian
    int fxVersion;      // the plug-in's version code, big-endian
    int numPrograms;    // unused for chunk banks
    char future[128];   // reserved, zero

    union
    {
        struct
        {
            int size;       // chunk size in bytes, big-endian
            char chunk[8];  // the chunk starts here (offset 160) and runs on
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "the bank layout needs 32-bit integers");
static_assert (__builtin_offsetof (fxBank, content) == 156, "the bank header is 156 bytes before the chunk size");

#endif

#endif
