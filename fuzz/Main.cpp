// libFuzzer's way in. FUZZ_TARGET names the target, whose seeds are put into the folder FUZZ_CORPUS.

#include "Support/Common/Sandbox.h"
#include "Target.h"

#include <cstdio>
#include <cstdlib>

// Set before the first input runs, because LLVMFuzzerInitialize returns only once it has found a
// target.
static Fuzz::Target* g_pTarget = nullptr;

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    const char* name = std::getenv("FUZZ_TARGET");
    const char* corpus = std::getenv("FUZZ_CORPUS");
    for (const Fuzz::TargetInfo& info : Fuzz::AllTargets())
    {
        // Without FUZZ_TARGET every name is listed and the process ends with success; a name that
        // matches nothing ends it with failure.
        if (!name)
            std::puts(info.name);
        if (!name || info.name != std::string_view(name))
            continue;

        // The sandbox comes first, since some targets ask it for paths while they are being made.
        Testing::Sandbox::Enter();
        std::atexit(Testing::Sandbox::Leave);
        g_pTarget = info.make().release();
        for (int number = 0; const Fuzz::Bytes& seed : corpus ? g_pTarget->MakeSeeds() : std::vector<Fuzz::Bytes>())
            Testing::WriteFile(std::string(corpus) + "/seed-" + std::to_string(number++), Fuzz::TextOf(seed));
        return 0;
    }
    std::exit(name ? EXIT_FAILURE : EXIT_SUCCESS);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_pTarget->Run({data, size});
    return 0;
}
