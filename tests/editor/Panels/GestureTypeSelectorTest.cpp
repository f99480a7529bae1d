/*
 * Presses along one row of the selector and compares the types its signal delivers to a small
 * listening object with an exact list.
 */
#include "editor/Panels/GestureTypeSelector.h"

#include "PanelTest.h"

namespace
{

using DSP::Fractavo::KeyType;
using GestureTypeSelector = Testing::PanelTest;

struct Listener : Object
{
    OBJECT(Listener, Object);

public:
    SLOT(slotHear, DSP::Fractavo::KeyType type) { heard.push_back(type); }

    std::vector<KeyType> heard;
};

TEST_F(GestureTypeSelector, ReportsOnlyAClickOnAnotherType)
{
    auto* pSelector = new UI::GestureTypeSelector(frame, nullptr, "Selector");
    Listener listener;
    Object::Connect(pSelector, "2sigTypeSelected(DSP::Fractavo::KeyType)", &listener,
                    "1slotHear(DSP::Fractavo::KeyType)");

    for (const int x : {0, 41, 79, 80, 130, 131, -1, 40})
        EXPECT_TRUE(pSelector->OnMouseDown({x, 5}, 0));
    const auto emptyLook = Pixels();
    // Comes before the check of what was heard, so the exact list also proves that setting the
    // type from code changes the picture but emits nothing.
    pSelector->SetKeyType(KeyType::Stutter);

    EXPECT_EQ(listener.heard, (std::vector{KeyType::Stutter, KeyType::Generator, KeyType::Empty}));
    EXPECT_NE(Pixels(), emptyLook);
}

} // namespace
