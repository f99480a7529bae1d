#include "Figures.h"
#include "Session.h"
#include "Support/X11/X11Rig.h"
#include "Util/System/Preferences.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>

namespace Bench
{
namespace
{

/// The share of one core that the editor takes over a bar, while a host plays in real time and pumps it every 16 ms.
double EditorLoadOverBar(Session& session)
{
    constexpr uint32_t kBlocksPerPump = 6;
    double busy = 0;
    const double elapsed = Time([&] {
        auto due = std::chrono::steady_clock::now() + std::chrono::duration<double>();
        for (uint32_t pump = 0; pump < kBarBlocks / kBlocksPerPump; ++pump)
        {
            for (uint32_t block = 0; block < kBlocksPerPump; ++block)
                session.PlayBlock();
            busy += ProcessorTime([&] { session.instance.Pump(); });
            due += std::chrono::duration<double>(kBlocksPerPump * kBlockSeconds);
            std::this_thread::sleep_until(due);
        }
    });
    return busy / elapsed;
}

/// The median share over a few bars, each with `note` pressed at its start if there is one: a busy machine slows the
/// painting of one bar more than another's.
double EditorLoad(Session& session, std::optional<uint8_t> note = std::nullopt)
{
    constexpr int kBars = 5;
    std::vector<double> shares;
    for (int bar = 0; bar < kBars; ++bar)
    {
        if (note)
            session.Press(*note);
        shares.push_back(EditorLoadOverBar(session));
        if (note)
            session.Release(*note);
    }
    std::ranges::sort(shares);
    return shares[shares.size() / 2];
}

/// The introduction would cover the controls.
void SkipIntroduction()
{
    Util::Preferences(Testing::BuiltCore().Describe().preferencesDomain).SetBool("SupressIntroduction", true);
}

void Editor(benchmark::State& state)
{
    constexpr uint8_t kLiftOff = 60;
    SkipIntroduction();
    const FractavoDescription description = Testing::BuiltCore().Describe();
    Testing::X11Rig x11;
    const auto parent =
        x11.CreateParent({0, 0, static_cast<int>(description.editorWidth), static_cast<int>(description.editorHeight)});
    Session session;

    const auto repaint = [&] {
        FractavoEditorRecord record{.opcode = FRACTAVO_EDITOR_REPAINT};
        session.instance.Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &record);
        session.instance.Pump();
    };
    const double opening = ProcessorTime([&] {
        if (!session.instance.OpenEditor(parent))
            throw std::runtime_error("the editor did not open");
        repaint();
    });

    const std::vector<uint32_t> pixels(size_t{description.editorWidth} * description.editorHeight);
    std::vector<uint32_t> copy = pixels;
    double painting = std::numeric_limits<double>::max(), copying = painting;
    for (auto _ : state)
    {
        painting = std::min(painting, Time(repaint));
        copying = std::min(copying, Time([&] { benchmark::DoNotOptimize(copy = pixels); }));
    }
    state.counters["repaint ms"] = painting * kMilliseconds;
    state.counters["idle % of a core"] = EditorLoad(session) * kPerCent;

    Report(state, {"editor: opening and first paint", opening * kMilliseconds, 150, "CPU ms"});
    Report(state, {"editor: a full repaint, sent to the X server", painting / copying, 25, "copies of its pixels"});
    Report(state, {"editor: while a gesture plays", EditorLoad(session, kLiftOff) * kPerCent, 5, "% of a core"});
    session.instance.CloseEditor();
}
BENCHMARK(Editor)->Iterations(50);

} // namespace
} // namespace Bench
