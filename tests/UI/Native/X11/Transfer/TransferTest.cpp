/*
 * Exchanges clipboard data with the separate program `xclip`, drags a file between two windows of
 * the test, and parses file lists. `xclip` reads what the test copies and offers what the test
 * should read, so both directions run against another client. Results that depend on another
 * process or on events are polled with `WaitFor`, since they arrive at no fixed time.
 */
#include "Support/Common/Sandbox.h"
#include "UI/Graphics/PixelBuffer.h"
#include "UI/Native/X11/Transfer/Xdnd.h"
#include "UI/Native/X11/X11Fixture.h"

using namespace Testing;
using Util::Clipboard;

namespace
{

constexpr unsigned kFormat = 2722876915;
// The format's number in decimal serves as the type's name, so the two constants must agree.
constexpr const char* kFormatType = "2722876915";

class Transfer : public X11Fixture
{
protected:
    void SetUp() override { OpenEditor(); }

    std::string ReadWithXclip(const char* pszType)
    {
        ChildProcess xclip({"xclip", "-selection", "clipboard", "-o", "-t", pszType});
        EXPECT_TRUE(x11.WaitFor([&] { return xclip.Collect(); }));
        return xclip.GetOutput();
    }

    static ChildProcess OfferWithXclip(const char* pszType, const std::string& bytes)
    {
        WriteFile(Sandbox::PathOf("offer"), bytes);
        // With -quiet, xclip stays in the foreground, so the offer lasts as long as the returned
        // process.
        return ChildProcess({"xclip", "-selection", "clipboard", "-quiet", "-t", pszType, Sandbox::PathOf("offer")});
    }

    static std::string GetBlock()
    {
        std::vector<unsigned char> block;
        Clipboard::GetData(nullptr, kFormat, block, UINT32_MAX);
        return {block.begin(), block.end()};
    }

    /// Large enough to travel in pieces in both directions.
    static std::string LargeBlock()
    {
        std::string bytes(5'000'000, '\0');
        // The period of 251 shares no factor with a power of two, so pieces of such a size that
        // are lost or swapped show up.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i % 251);
        return bytes;
    }
};

class DropLog : public Object
{
    OBJECT(DropLog, Object);

public:
    explicit DropLog(UI::Native::HostWindow* pWindow)
    {
        Connect(pWindow, "2sigFilenamesDropped(const std::vector<String>&)", this,
                "1slotDropped(const std::vector<String>&)");
        Connect(pWindow, "2sigDragMoved(const Point&)", this, "1slotMoved(const Point&)");
        Connect(pWindow, "2sigDragLeft()", this, "1slotLeft()");
    }

    using Point = UI::Point;
    SLOT(slotDropped, const std::vector<String>& strPaths) { paths = strPaths; }
    SLOT(slotMoved, const Point& pos) { lastPos = pos; }
    SLOT(slotLeft) { ++nLeft; }

    std::vector<String> paths;
    Point lastPos;
    int nLeft = 0;
};

} // namespace

TEST_F(Transfer, OtherProgramsReadWhatWeCopy)
{
    const std::string block = LargeBlock();
    Clipboard::Set(nullptr, kFormat, {block.begin(), block.end()}, "héllo");
    EXPECT_EQ(ReadWithXclip("UTF8_STRING"), "héllo");
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print megabytes on a mismatch.
    EXPECT_TRUE(ReadWithXclip(kFormatType) == block);
    EXPECT_NE(ReadWithXclip("TARGETS").find(kFormatType), std::string::npos);
    EXPECT_EQ(ReadWithXclip("image/png"), "");

    editor.pHost->Close();
    // The copied text outlives the window.
    EXPECT_EQ(Clipboard::GetText(), "héllo");
}

TEST_F(Transfer, WeReadWhatOtherProgramsOffer)
{
    // A block of our own is there first, so its absence later shows that another owner has
    // replaced it.
    Clipboard::Set(nullptr, kFormat, {1, 2, 3}, "ours");
    {
        const ChildProcess xclip = OfferWithXclip("UTF8_STRING", "thëirs");
        EXPECT_TRUE(x11.WaitFor([&] { return Clipboard::GetText() == "thëirs"; }));
        EXPECT_FALSE(Clipboard::HasFormat(kFormat));
        x11.Settle();
    }
    EXPECT_TRUE(x11.WaitFor([&] { return Clipboard::GetText().IsNull(); }));

    const std::string block = LargeBlock();
    const ChildProcess xclip = OfferWithXclip(kFormatType, block);
    EXPECT_TRUE(x11.WaitFor([&] { return GetBlock() == block; }));
}

TEST_F(Transfer, AnOwnerThatNeverAnswersGivesNothing)
{
    // Were this text still used for reading, it would come back below instead of null.
    Clipboard::Set(nullptr, {}, {}, "ours");
    x11.HoldClipboard(parent);
    EXPECT_TRUE(Clipboard::GetText().IsNull());
}

TEST_F(Transfer, AFileIsDraggedFromOneWindowToAnother)
{
    const Surface target = MakeSurface("target", kPlum);
    target.pHost->AcceptDroppedFiles();
    target.pHost->Create({.rect = UI::Rect::FromXYWH(600, 50, 200, 200), .bShow = true});
    DropLog drops(target.pHost.get());
    const UI::PixelBuffer image({16, 16});

    const auto drag = [&](const std::function<void()>& finish) {
        x11.Move(110, 70);
        x11.Press();
        Heard(1);
        Answer([&] { editor.pHost->DragFilesOut("/tmp/a b%é.xml", {110, 70}, &image, {8, 8}); },
               [&] {
                   // Cleared so that the second drag cannot pass the wait below on the first one's
                   // position; 630,90 on screen is 30,40 in the target at 600,50.
                   drops.lastPos = {};
                   x11.Move(630, 90);
                   EXPECT_TRUE(x11.WaitFor([&] { return drops.lastPos == UI::Point{30, 40}; }));
                   finish();
                   x11.Release();
               });
        EXPECT_FALSE(x11.IsGrabbed());
    };

    // Escape ends the drag before the button is released, so the target sees a leave and no drop.
    drag([&] { x11.Key("Escape"); });
    EXPECT_TRUE(x11.WaitFor([&] { return drops.nLeft == 1; }));
    EXPECT_TRUE(drops.paths.empty());

    drag([] {});
    EXPECT_TRUE(x11.WaitFor([&] { return drops.paths == std::vector<String>{"/tmp/a b%é.xml"}; }));
}

TEST(Xdnd, OnlyLocalFilesAreTakenFromAList)
{
    // Both line endings are accepted. The host may be empty, `localhost` or left out; another
    // host, another scheme, an escaped NUL, a broken escape and an empty path are skipped.
    EXPECT_EQ(UI::Native::X11::Xdnd::UriListToPaths(
                  "# comment\r\nfile:///a%20b\r\nfile://localhost/c\nfile:/d\r\n"
                  "file://far.invalid/e\r\nhttp:///f\r\nfile:///g%00\r\nfile:///%x\r\nfile://"),
              (std::vector<String>{"/a b", "/c", "/d"}));
}
