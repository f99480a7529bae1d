#include "plugin/Instance/LateMidi.h"
#include "plugin/TransformBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>

namespace
{

class CountingTransform : public DSP::TransformBase
{
public:
    DSP::PluginCoreDSPSet* GetDSPSet() override { return nullptr; }
    void Reinitialise(float) override {}
    bool CountsElementLatency(uint32_t, uint32_t) override { return false; }
    void ProcessEvents(uint32_t count, const uint32_t*, const uint32_t*) override { received += count; }

    uint32_t received = 0;
};

long FaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// An instance is made in memory that the kernel has just mapped, which has no pages until they are written; its first
// note then comes on the audio thread.
TEST(LateMidi, TheFirstEventsThatItKeepsFindTheirPagesThere)
{
    void* const pMemory = mmap(nullptr, sizeof(LateMidi), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pMemory, MAP_FAILED);
    const std::unique_ptr<LateMidi, void (*)(LateMidi*)> late(new (pMemory) LateMidi, [](LateMidi* pLate) {
        pLate->~LateMidi();
        munmap(pLate, sizeof(LateMidi));
    });

    // A block as long as the most that is kept, every event of it beyond the first element block but one.
    constexpr uint32_t kEvents = 8192;
    std::vector<uint32_t> words(kEvents, 0x7F3C90), offsets(kEvents, 1u << 20);
    offsets.front() = 0;
    CountingTransform transform;
    // Its code is read in first, which is no fault of the memory.
    const auto warm = std::make_unique<LateMidi>();
    warm->Receive(kEvents, words.data(), offsets.data(), transform);
    warm->SendBlock(1u << 20, transform);
    transform.received = 0;

    const long faultsBefore = FaultsOfThisThread();
    late->Receive(kEvents, words.data(), offsets.data(), transform);
    late->SendBlock(1u << 20, transform);
    EXPECT_EQ(FaultsOfThisThread() - faultsBefore, 0);
    EXPECT_EQ(transform.received, kEvents);
}

} // namespace
