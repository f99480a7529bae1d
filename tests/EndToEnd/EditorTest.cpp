/*
 * Plays the part of a host and its user: it opens plug-in editors on an X server, clicks, types
 * and reads pixels, and feeds the same instances audio and MIDI. The fixture joins a Track, which
 * is an instance with its transport and drum loop, to an X11Rig. The rig's pump keeps the instance
 * running while a test waits for something to show. Tests therefore act first and then wait for a
 * visible or audible result, and they replace the pump where audio must run on another thread or
 * stand still.
 */
#include "Support/Common/Sandbox.h"
#include "Support/Host/Performance.h"
#include "Support/X11/X11Rig.h"
#include "demo/DrumLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <malloc.h>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

// Weak, so its address is null in a build without the sanitizer; callers test it before use.
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes(); // NOLINT: the checker's own name

using namespace Testing;

namespace
{

using Area = X11Rig::Area;

struct Point
{
    int x = 0;
    int y = 0;
};

constexpr uint8_t kEighthRoll = 48, kStumble = 53, kLiftOff = 60, kCrystalStairs = 75;
constexpr uint8_t kNoteOff = 0x80, kNoteOn = 0x90, kControlChange = 0xB0, kController = 74;
constexpr uint32_t kBlock = 256;

// The editor's parent lies in the screen's corner, so these places of assets/layouts/ are also those on the screen.
constexpr Area kEditor{0, 0, 1000, 704};
constexpr Area kLogo{24, 18, 40, 40};
constexpr Area kGestureName{276, 17, 140, 14};
constexpr Area kBankName{524, 98, 130, 14};
constexpr Area kGlobalFilterReadout{770, 44, 52, 16};
constexpr Area kLowpassLight{520, 492, 15, 15};
constexpr Area kHighpassLight{768, 492, 15, 15};
constexpr Area kLoFiLight{520, 626, 15, 15};
// One pixel high, so that an index into its pixels is also a distance from its left end, as
// LastHandle needs.
constexpr Area kLowpassTrack{570, 534, 106, 1};
constexpr Area kIntroductionNo{407, 468, 65, 20};
constexpr Area kIntroductionHide{520, 471, 14, 14};
constexpr Area kSave{520, 42, 68, 20};
constexpr Area kPresetManager{596, 42, 131, 20};
constexpr Area kSettings{663, 14, 28, 20};
constexpr Area kLearnGlobalFilter{738, 171, 80, 20};

// Inside the preset manager.
constexpr Area kManagerSave{26, 56, 92, 20};
constexpr Area kFirstPresetRow{26, 138, 200, 19};
constexpr Area kKeyboard{402, 100, 100, 500};

// Made on first use and kept, so iterators into it stay valid for the whole run.
const Stereo& Loop()
{
    static const Stereo loop = Demo::MakeDrumLoop(kSampleRate, 120, 1);
    return loop;
}

/// The energy of the steps between samples, which lies mostly in the high frequencies.
double Treble(const Stereo& audio, uint32_t from = 2 * kBeat, uint32_t to = 3 * kBeat)
{
    // The default range is the third beat, during which Track::Play still holds its note. Only the
    // left channel counts, and from must be at least 1 because the sample before is read. The
    // samples 0, 1, 0 give 1 + 1 = 2, a constant level gives 0.
    double energy = 0.0;
    for (uint32_t i = from; i < to; ++i)
        energy += (audio[0][i] - audio[0][i - 1]) * (audio[0][i] - audio[0][i - 1]);
    return energy;
}

// Reads the pixel as 0xRRGGBB and looks at red and blue only: 0xFFB000 passes, while 0xFFFFFF
// fails for its blue. The top byte must be zero, or the shifted value would exceed the limit
// whatever the red.
bool IsAmber(uint32_t pixel)
{
    return (pixel >> 16) > 0xE0 && (pixel & 0xFF) < 0x40;
}

bool IsWhite(uint32_t pixel)
{
    return (pixel >> 16) > 0xE0 && (pixel & 0xFF) > 0xE0;
}

std::string PresetPath(const std::string& name)
{
    return Sandbox::PathOf("Documents/Qvortex Fractavo Presets/" + name + ".xml");
}

size_t HeapInUse()
{
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    // glibc counts large blocks that it maps one by one apart from those in its arenas, so the sum
    // of both is needed.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

/// An instance on a track that loops a bar of drums.
struct Track
{
    Track()
    {
        transport.SetRolling(true);
        instance.Start();
    }

    /// True if what came out is not what went in.
    bool PlayBlock()
    {
        // Processing happens in place in left and right, so the loop itself remains as the
        // original to compare with. The iterator is not touched by the later change of position.
        const auto input = Loop()[0].begin() + position;
        std::array<float, kBlock> left, right;
        std::copy_n(input, kBlock, left.begin());
        std::copy_n(Loop()[1].begin() + position, kBlock, right.begin());
        std::array channels{left.data(), right.data()};
        // The time is read before the transport advances, so that the block is told where it
        // begins.
        instance.Process(channels, kBlock, transport.TimeInfo());
        transport.Advance(kBlock);
        // The bar has to be a whole number of blocks, or the last copy would run past the bar's
        // end before the position wraps.
        position = (position + kBlock) % (4 * kBeat);
        return !std::equal(left.begin(), left.end(), input);
    }

    /// The bar from its start, with a note held through its middle.
    Stereo Play(uint8_t note)
    {
        // Performs the bar in one go and leaves transport and position alone, so the pump's loop
        // later goes on where it was.
        instance.Start();
        Stereo audio = Perform(instance, Loop(), HeldNote(note, kBeat, 3 * kBeat));
        instance.Start();
        return audio;
    }

    Host::Instance instance{BuiltCore(), {}};
    Host::Transport transport{kSampleRate};
    uint32_t position = 0;
};

/// A musician in front of a host, who knows only what can be seen and heard.
class EditorInAHost : public testing::Test
{
protected:
    EditorInAHost()
    {
        // Reads track anew on each call, so a test may put another Track in its place.
        // bEffectHeard speaks of the latest block only.
        x11.SetPump([this] {
            bEffectHeard = track->PlayBlock();
            track->instance.Pump();
        });
    }

    bool Open()
    {
        editor = track->instance.OpenEditor(parent);
        // The window's number alone does not say that anything has been painted; the highpass
        // light, which is on in a fresh instance, does.
        return editor != 0 && AwaitLight(kHighpassLight, true);
    }

    bool DismissIntroductionForGood()
    {
        // The box has to be ticked first, because No takes the introduction away and the box with
        // it. Its light going out shows that this has happened.
        if (!SwitchOn(kIntroductionHide))
            return false;
        Click(kIntroductionNo);
        return AwaitLight(kIntroductionHide, false);
    }

    // Clicks the middle of an area given relative to window. For kSave in the editor that is x 520
    // + 34 = 554 and y 42 + 10 = 52.
    void Click(const Area& area, const Area& window = kEditor)
    {
        x11.Click(window.x + area.x + area.width / 2, window.y + area.y + area.height / 2);
    }

    bool IsLit(const Area& light) { return std::ranges::any_of(x11.Pixels(light), IsAmber); }

    bool AwaitLight(const Area& light, bool bOn)
    {
        // Asks again until the light agrees, since a single look after a click could still see the
        // old picture.
        return x11.WaitFor([&] { return IsLit(light) == bOn; });
    }

    bool SwitchOn(const Area& light)
    {
        Click(light);
        return AwaitLight(light, true);
    }

    bool Changes(const Area& area, const std::function<void()>& action)
    {
        // The picture must be taken before the action. A single differing pixel counts as a
        // change, so the area should hold nothing that moves by itself.
        const std::vector<uint32_t> before = x11.Pixels(area);
        action();
        return x11.WaitFor([&] { return x11.Pixels(area) != before; });
    }

    bool Shows(const Area& area, const std::vector<uint32_t>& pixels)
    {
        return x11.WaitFor([&] { return x11.Pixels(area) == pixels; });
    }

    /// The prompt is modal, so the answer is typed ahead.
    bool SaveAs(const std::string& name)
    {
        Click(kSave);
        x11.Type(name);
        x11.Key("Return");
        // Satisfied at once by a file that already exists, so this suits new names; tests that
        // overwrite compare contents instead.
        return x11.WaitFor([&] { return std::filesystem::exists(PresetPath(name)); });
    }

    std::optional<Area> OpenPresetManager()
    {
        Click(kPresetManager);
        x11.WaitFor([&] { return x11.FindWindow("Preset Manager") != 0; });
        // Places inside the manager are relative to its own corner, which callers have to add from
        // this area.
        return x11.GetArea(x11.FindWindow("Preset Manager"));
    }

    bool ClosePresetManager()
    {
        x11.RequestClose(x11.FindWindow("Preset Manager"));
        return x11.WaitFor([&] { return x11.FindWindow("Preset Manager") == 0; });
    }

    /// Where the rightmost handle of a slider is, or 0.
    int LastHandle(const Area& slider)
    {
        const std::vector<uint32_t> row = x11.Pixels(slider);
        const auto found = std::find_if(row.rbegin(), row.rend(), IsWhite);
        // The distance from found to rend is the pixel's index plus one. If the last white pixel
        // has index 50 on a slider at 570, the result is 570 + 51 - 3 = 618, two pixels left of
        // that edge and so on the handle.
        return found == row.rend() ? 0 : slider.x + static_cast<int>(row.rend() - found) - 3;
    }

    bool DragLastHandleLeft(const Area& slider, int toX)
    {
        if (!x11.WaitFor([&] { return LastHandle(slider) != 0; }))
            return false;

        const int fromX = LastHandle(slider);
        x11.Move(fromX, slider.y);
        x11.Press();
        x11.Move(toX, slider.y);
        x11.Release();
        // Asks that the handle went left, not that it reached toX.
        return x11.WaitFor([&] { return LastHandle(slider) < fromX; });
    }

    void HoldNote(uint8_t note) { track->instance.SendMidi({0, kNoteOn, note, 100}); }
    void ReleaseNote(uint8_t note) { track->instance.SendMidi({0, kNoteOff, note, 0}); }
    void TurnController(uint8_t value) { track->instance.SendMidi({0, kControlChange, kController, value}); }

    /// All that the server holds for the program that made the window.
    unsigned CountResources(X11Rig::WindowId window)
    {
        int typeCount = 0;
        XResType* pTypes = nullptr;
        // Any resource of a client identifies it, so one window is enough to ask for the counts of
        // everything that client holds.
        XResQueryClientResources(x11.GetDisplay(), window, &typeCount, &pTypes);
        unsigned total = 0;
        for (const XResType& type : std::span(pTypes, static_cast<size_t>(typeCount)))
            total += type.count;
        XFree(pTypes);
        return total;
    }

    // The order of these members matters: parent is created through x11, and track, with its
    // editor, is destroyed before the connection closes.
    X11Rig x11;
    const X11Rig::WindowId parent = x11.CreateParent(kEditor);
    std::unique_ptr<Track> track = std::make_unique<Track>();
    X11Rig::WindowId editor = 0;
    bool bEffectHeard = false;
};

} // namespace

TEST_F(EditorInAHost, ANewUserShapesASoundAndFindsItAgainInTheSavedProject)
{
    ASSERT_TRUE(Open());
    // These pictures of the untouched editor serve as references further down, so they must be
    // taken before anything is clicked.
    const std::vector<uint32_t> introduction = x11.Pixels(kIntroductionNo);
    const std::vector<uint32_t> defaultName = x11.Pixels(kBankName);
    const std::vector<uint32_t> filterOff = x11.Pixels(kGlobalFilterReadout);
    ASSERT_TRUE(DismissIntroductionForGood());

    // Playing a note shows its gesture.
    ASSERT_TRUE(Changes(kGestureName, [&] { HoldNote(kEighthRoll); }));
    const Stereo plain = track->Play(kEighthRoll);
    EXPECT_FALSE(plain == Loop());

    ASSERT_TRUE(SwitchOn(kLowpassLight));
    const double trebleBeforeDrag = Treble(track->Play(kEighthRoll));
    ASSERT_TRUE(DragLastHandleLeft(kLowpassTrack, kLowpassTrack.x + 20));
    ASSERT_TRUE(DragLastHandleLeft(kLowpassTrack, kLowpassTrack.x));
    const double treble = Treble(track->Play(kEighthRoll));
    // Treble is an energy, so a tenth of it means 10 dB less.
    EXPECT_LT(treble, trebleBeforeDrag / 10);
    EXPECT_LT(treble, Treble(plain) / 10);

    ASSERT_TRUE(SaveAs("Muffled"));

    const std::optional<Area> manager = OpenPresetManager();
    ASSERT_TRUE(manager);
    // The plain loop has to be heard first; otherwise an effect still sounding would pass for the
    // work of the manager's keyboard.
    ASSERT_TRUE(x11.WaitFor([&] { return !bEffectHeard; }));
    x11.Move(manager->x + kKeyboard.x + 10, manager->y + kKeyboard.y + kKeyboard.height / 2);
    x11.Press();
    // The button stays down while waiting, since the note has to last until the pump has played a
    // block with it.
    EXPECT_TRUE(x11.WaitFor([&] { return bEffectHeard; }));
    x11.Release();
    ASSERT_TRUE(ClosePresetManager());
    track->instance.Start();
    ASSERT_TRUE(AwaitLight(kLogo, true));

    ASSERT_TRUE(Changes(kLearnGlobalFilter, [&] { Click(kSettings); }));
    ASSERT_TRUE(Changes(kLearnGlobalFilter, [&] { Click(kLearnGlobalFilter); }));
    // The controller is sent again before each look, until the readout shows that it has been
    // taken up.
    ASSERT_TRUE(x11.WaitFor([&] {
        TurnController(10);
        return x11.Pixels(kGlobalFilterReadout) != filterOff;
    }));
    // 64 is the middle of a controller's range of 0 to 127 and has to bring back the very picture
    // from before the learning.
    TurnController(64);
    ASSERT_TRUE(Shows(kGlobalFilterReadout, filterOff));
    ASSERT_TRUE(Changes(kLearnGlobalFilter, [&] { Click(kSettings); }));
    x11.Settle();
    const std::vector<uint32_t> bankName = x11.Pixels(kBankName);
    EXPECT_TRUE(bankName != defaultName);

    track->instance.CloseEditor();
    const std::vector<uint8_t> project = track->instance.SaveState().value();
    // The new instance knows nothing but what LoadState gives it, so whatever matches below came
    // from the saved project.
    track = std::make_unique<Track>();
    ASSERT_TRUE(track->instance.LoadState(project));
    track->instance.Pump();

    EXPECT_NEAR(Treble(track->Play(kEighthRoll)), treble, treble / 10);
    ASSERT_NE(track->instance.OpenEditor(parent), 0u);
    EXPECT_TRUE(Shows(kBankName, bankName));
    // The lowpass was switched on for this note's gesture, so the note is played again before its
    // light is expected.
    HoldNote(kEighthRoll);
    EXPECT_TRUE(AwaitLight(kLowpassLight, true));
    // Looked at after the light has come on: a window not yet painted would differ from the
    // introduction too.
    EXPECT_TRUE(x11.Pixels(kIntroductionNo) != introduction);
    EXPECT_TRUE(Changes(kGlobalFilterReadout, [&] { TurnController(10); }));
}

TEST_F(EditorInAHost, SaveGoesToThePresetLastSavedAlsoAfterReopening)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(DismissIntroductionForGood());
    ASSERT_TRUE(SwitchOn(kLowpassLight));
    ASSERT_TRUE(SaveAs("A"));
    const std::string a = ReadFile(PresetPath("A"));

    track = std::make_unique<Track>();
    ASSERT_TRUE(Open());
    // The fresh instance starts without the lowpass, so the light coming on later shows that the
    // first row loaded preset A.
    ASSERT_FALSE(IsLit(kLowpassLight));
    std::optional<Area> manager = OpenPresetManager();
    ASSERT_TRUE(manager);
    Click(kFirstPresetRow, *manager);
    ASSERT_TRUE(ClosePresetManager());
    ASSERT_TRUE(AwaitLight(kLowpassLight, true));
    ASSERT_TRUE(SaveAs("B"));
    const std::string b = ReadFile(PresetPath("B"));

    track->instance.CloseEditor();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(SwitchOn(kLoFiLight));
    manager = OpenPresetManager();
    ASSERT_TRUE(manager);
    Click(kManagerSave, *manager);

    // Waits for B to change before looking at A, so that the save is known to have happened when A
    // is found unchanged.
    EXPECT_TRUE(x11.WaitFor([&] { return ReadFile(PresetPath("B")) != b; }));
    EXPECT_TRUE(ReadFile(PresetPath("A")) == a);
}

TEST_F(EditorInAHost, ReturnAnswersWithTheButtonThatTabReached)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(DismissIntroductionForGood());
    ASSERT_TRUE(SaveAs("Bass"));
    const std::string saved = ReadFile(PresetPath("Bass"));
    // Changes the sound after the save, so that an overwritten file would differ from the saved
    // one.
    ASSERT_TRUE(SwitchOn(kLowpassLight));

    // Asked to overwrite, the focus goes to No. The next save shows when the answer has been taken.
    Click(kSave);
    x11.Type("Bass");
    for (const char* pszKey : {"Return", "Tab", "Return"})
        x11.Key(pszKey);
    ASSERT_TRUE(SaveAs("Keys"));
    EXPECT_TRUE(ReadFile(PresetPath("Bass")) == saved);

    // Without the Tab the second Return confirms the overwriting, and the file changes.
    Click(kSave);
    x11.Type("Bass");
    x11.Key("Return");
    x11.Key("Return");
    EXPECT_TRUE(x11.WaitFor([&] { return ReadFile(PresetPath("Bass")) != saved; }));
}

TEST_F(EditorInAHost, TheSameWindowGoesOnAfterAChangeOfSampleRate)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(DismissIntroductionForGood());
    ASSERT_TRUE(SwitchOn(kLowpassLight));

    ASSERT_EQ(track->instance.SetFormat(96000.0f), FRACTAVO_OK);
    track->instance.Start();

    // Exactly the same single child: the editor was neither replaced nor joined by a second one.
    EXPECT_EQ(x11.GetChildren(parent), std::vector{editor});
    EXPECT_TRUE(SwitchOn(kLoFiLight));
    EXPECT_TRUE(IsLit(kLowpassLight));
    EXPECT_TRUE(Changes(kGestureName, [&] { HoldNote(kEighthRoll); }));
}

TEST_F(EditorInAHost, OpeningAndClosingBesideAnotherEditorWhileAudioRunsLeaksNothing)
{
    // The leak checker makes each round slow, but needs only one to find a leak.
    const int rounds = __sanitizer_get_current_allocated_bytes ? 10 : 100;
    constexpr int kWarmUps = 3;
    constexpr size_t kHeapSlack = 256 * 1024; // The allocator counts its own caches as in use.

    ASSERT_TRUE(Open());
    ASSERT_TRUE(DismissIntroductionForGood());

    Track other;
    const Area otherArea{0, kEditor.height, kEditor.width, X11Rig::kScreen.height - kEditor.height};
    // The second editor gets only the strip below the first, but its logo lies in that: at y 704 +
    // 18 = 722.
    const Area otherLogo{kLogo.x, otherArea.y + kLogo.y, kLogo.width, kLogo.height};
    const X11Rig::WindowId otherParent = x11.CreateParent(otherArea);
    // Leaves the audio out, because the thread below now plays the blocks; PlayBlock on two
    // threads would race for the same position.
    x11.SetPump([&] {
        track->instance.Pump();
        other.instance.Pump();
    });
    // Declared after other, so that its destructor stops and joins the thread before that instance
    // goes.
    const std::jthread audio([&](const std::stop_token& stop) {
        other.instance.SendMidi({0, kNoteOn, kLiftOff, 100});
        while (!stop.stop_requested())
        {
            track->PlayBlock();
            other.PlayBlock();
            // Sleeps for about the length of one block, which at 48000 Hz would be 5333
            // microseconds.
            std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 * kBlock / kSampleRate));
        }
    });

    // A failed ASSERT leaves only this lambda, hence ASSERT_NO_FATAL_FAILURE around the calls.
    const auto openAndClose = [&](int times) {
        for (int i = 0; i < times; ++i)
        {
            ASSERT_NE(other.instance.OpenEditor(otherParent), 0u);
            ASSERT_TRUE(AwaitLight(otherLogo, true));
            other.instance.CloseEditor();
            ASSERT_TRUE(x11.WaitFor([&] { return x11.GetChildren(otherParent).empty(); }));
        }
        x11.Settle();
    };

    // The first rounds fill caches that stay, so the counts to compare with are taken after them.
    ASSERT_NO_FATAL_FAILURE(openAndClose(kWarmUps));
    const unsigned resources = CountResources(editor);
    const size_t heap = HeapInUse();
    ASSERT_GT(resources, 0u);

    ASSERT_NO_FATAL_FAILURE(openAndClose(rounds));
    EXPECT_TRUE(x11.WaitFor([&] { return CountResources(editor) <= resources; }));
    // Over 100 rounds the slack of 262144 bytes allows about 2621 a round; a steady leak above
    // that fails.
    EXPECT_TRUE(x11.WaitFor([&] { return HeapInUse() < heap + kHeapSlack; })) << HeapInUse() - heap << " bytes more";
    EXPECT_TRUE(SwitchOn(kLowpassLight));
}

// A playing gesture moves the progress boxes, markers and repeat bands a little on each tick, and only what they
// cover is painted again: whatever they leave behind, also once the gesture has ended, would differ from a repaint of
// the whole editor. Stumble moves those of the Zevizev side, Crystal Stairs those of the generator.
TEST_F(EditorInAHost, WhileAGesturePlaysEachTickShowsWhatAFullRepaintShows)
{
    constexpr int kTicksHeld = 40;
    constexpr int kTicksReleased = 20;
    constexpr int kBlocksPerTick = 3;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(DismissIntroductionForGood());
    // Without audio in the pump the gesture stands still while the rig settles, so both pictures
    // of a tick show the same moment.
    x11.SetPump([this] { track->instance.Pump(); });

    for (const uint8_t note : {kStumble, kCrystalStairs})
    {
        HoldNote(note);
        int changedTicks = 0;
        std::vector<uint32_t> previous = x11.Pixels(kEditor);
        for (int tick = 0; tick < kTicksHeld + kTicksReleased; ++tick)
        {
            if (tick == kTicksHeld)
                ReleaseNote(note);
            for (int block = 0; block < kBlocksPerTick; ++block)
                track->PlayBlock();
            track->instance.Pump();
            x11.Settle();
            const std::vector<uint32_t> painted = x11.Pixels(kEditor);

            FractavoEditorRecord repaint{.opcode = FRACTAVO_EDITOR_REPAINT};
            // Nothing is played between the two pictures, so they can differ only by what the
            // partial painting missed.
            track->instance.Call(FRACTAVO_OP_EDITOR, FRACTAVO_THREAD_UI, &repaint);
            track->instance.Pump();
            x11.Settle();
            const std::vector<uint32_t> whole = x11.Pixels(kEditor);

            // mismatch stops at the end of the shorter range, so unequal sizes could otherwise
            // look like a match.
            ASSERT_EQ(painted.size(), whole.size());
            const auto stale = std::ranges::mismatch(painted, whole).in1;
            ASSERT_TRUE(stale == painted.end())
                << "note " << int{note} << ", tick " << tick << ", first stale pixel at x "
                << (stale - painted.begin()) % kEditor.width << ", y " << (stale - painted.begin()) / kEditor.width;
            // Stores the new picture and compares the one before with it. Without enough changes,
            // a display that never moved would pass the test.
            changedTicks += std::exchange(previous, whole) != whole ? 1 : 0;
        }
        EXPECT_GT(changedTicks, kTicksHeld / 2) << "note " << int{note};
    }
}

namespace
{

std::vector<long> CardinalsOf(Display* pDisplay, Window window, const char* pszProperty)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* pData = nullptr;
    XGetWindowProperty(pDisplay, window, XInternAtom(pDisplay, pszProperty, False), 0, 64, False, AnyPropertyType,
                       &type, &format, &count, &left, &pData);
    // Xlib hands out 32-bit properties as an array of long, also where long has 64 bits. A missing
    // property has format 0 and gives an empty vector.
    const auto* pWords = reinterpret_cast<const long*>(pData);
    std::vector<long> words(pWords, pWords + (format == 32 ? count : 0));
    XFree(pData);
    return words;
}

/// A panel along the bottom of the screen, which the window manager keeps the others' windows clear of.
void AddPanel(Display* pDisplay, int height)
{
    const Window panel = XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), 0, X11Rig::kScreen.height - height,
                                             X11Rig::kScreen.width, height, 0, 0, 0);
    const Atom dock = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(pDisplay, panel, XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // Index 3 is the space reserved at the bottom, and indices 10 and 11 are the first and last
    // column it covers, the last one included.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, X11Rig::kScreen.width - 1};
    XChangeProperty(pDisplay, panel, XInternAtom(pDisplay, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // Mapped after its properties are set, so the window manager finds them when it first handles
    // the panel.
    XMapWindow(pDisplay, panel);
    XSync(pDisplay, False);
}

} // namespace

// Two instances low on the screen, as a host shows them, whose managers would open where the first one was closed.
TEST_F(EditorInAHost, TwoPresetManagersOpenOnTheWorkAreaWithoutHidingEachOtherAndTellWhoseTheyAre)
{
    constexpr int kPanelHeight = 60;
    x11.StartWindowManager();
    Display* pDisplay = x11.GetDisplay();
    AddPanel(pDisplay, kPanelHeight);
    const Area work{0, 0, X11Rig::kScreen.width, X11Rig::kScreen.height - kPanelHeight};
    // The window manager works out the work area on its own time. The values are x, y, width and
    // height, so index 3 is the height left above the panel.
    ASSERT_TRUE(x11.WaitFor([&] {
        const std::vector<long> area = CardinalsOf(pDisplay, DefaultRootWindow(pDisplay), "_NET_WORKAREA");
        return area.size() >= 4 && area[3] == work.height;
    }));

    std::array<Track, 2> tracks;
    std::array<Area, 2> editors{Area{0, 300, kEditor.width, kEditor.height},
                                Area{X11Rig::kScreen.width - kEditor.width, 300, kEditor.width, kEditor.height}};
    std::array<X11Rig::WindowId, 2> parents{};
    x11.SetPump([&] {
        for (Track& each : tracks)
            each.instance.Pump();
    });
    const auto openManager = [&](size_t i) {
        // The two editors may overlap, so the one to be clicked is brought to the front first.
        XRaiseWindow(pDisplay, parents[i]);
        x11.Settle();
        Click(kPresetManager, editors[i]);
        const std::string title = "Preset Manager - Audio " + std::to_string(i + 1);
        x11.WaitFor([&] { return x11.FindWindow(title) != 0 && x11.GetArea(x11.FindWindow(title)); });
        return x11.FindWindow(title);
    };
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        parents[i] = x11.CreateParent(editors[i]);
        // Named before the editor opens, since openManager expects this name in the manager's
        // title.
        XStoreName(pDisplay, parents[i], ("Audio " + std::to_string(i + 1)).c_str());
        ASSERT_NE(tracks[i].instance.OpenEditor(parents[i]), 0u);
        const Area logo{editors[i].x + kLogo.x, editors[i].y + kLogo.y, kLogo.width, kLogo.height};
        ASSERT_TRUE(x11.WaitFor([&] { return std::ranges::any_of(x11.Pixels(logo), IsAmber); }));
        Click(kIntroductionNo, editors[i]);
        x11.Settle();
    }

    // The first one closed leaves its place to the next that opens.
    const X11Rig::WindowId first = openManager(0);
    ASSERT_NE(first, 0u);
    x11.RequestClose(first);
    ASSERT_TRUE(x11.WaitFor([&] { return x11.FindWindow("Preset Manager - Audio 1") == 0; }));
    std::array<std::optional<Area>, 2> managers;
    for (size_t i = 0; i < managers.size(); ++i)
    {
        const X11Rig::WindowId window = openManager(i);
        ASSERT_NE(window, 0u) << i;
        managers[i] = x11.GetArea(window);
        // The extents come as left, right, top and bottom. The manager's area is taken as that
        // inside the frame, so a window at x 10 with a left border of 4 begins at 6.
        const std::vector<long> frame = CardinalsOf(pDisplay, window, "_NET_FRAME_EXTENTS");
        ASSERT_TRUE(managers[i] && frame.size() == 4) << i;
        const Area& inside = *managers[i];
        EXPECT_GE(inside.x - frame[0], work.x) << i << ": " << inside;
        EXPECT_GE(inside.y - frame[2], work.y) << i << ": " << inside;
        EXPECT_LE(inside.x + inside.width + frame[1], work.x + work.width) << i << ": " << inside;
        EXPECT_LE(inside.y + inside.height + frame[3], work.y + work.height) << i << ": " << inside;
    }
    // So that an edge of the first one shows both across and along.
    EXPECT_TRUE(std::abs(managers[1]->x - managers[0]->x) >= 20 && std::abs(managers[1]->y - managers[0]->y) >= 20)
        << *managers[0] << " and " << *managers[1];
}
