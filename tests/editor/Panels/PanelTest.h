#pragma once

#include "Support/Editor/EditorRig.h"
#include "UI/Core/LayoutFile.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "Util/Object/ConnectFailureLog.h"
#include "editor/Controls/Binding/FractavoParamControl.h"

#include <gtest/gtest.h>

namespace Testing
{

/// One panel alone in a frame, with a plain gesture current. Every test also checks that the panel's connections,
/// images and layout entries all found their other end.
class PanelTest : public testing::Test, public EditorRig
{
protected:
    struct Edit
    {
        UI::GestureParamAddress address;
        float value;
    };

    PanelTest()
    {
        UI::LayoutFile::SetMismatchObserver([](const String& strName) { ADD_FAILURE() << "Unmatched: " << strName; });
        UI::PNG::TakeMissingResourceNames();
        gestures.LoadEmptyBank();
        gestures.SetGestureType(kSlot, Model::KeyType::Stutter);
        m_known = *gestures.GetGesture(kSlot);
    }

    ~PanelTest() override
    {
        EXPECT_EQ(m_connections.Failures(), std::vector<std::string>());
        EXPECT_EQ(UI::PNG::TakeMissingResourceNames(), std::vector<String>());
        UI::LayoutFile::SetMismatchObserver({});
    }

    /// Stores values as a file would: unchecked, and past the left/right locks.
    void Store(std::initializer_list<Edit> edits)
    {
        m_known = *gestures.GetGesture(kSlot);
        Note(edits);
        gestures.SetGesture(kSlot, m_known);
    }

    /// Whether these, and nothing else, have changed in the gesture since the last call or Store.
    testing::AssertionResult Changed(std::initializer_list<Edit> edits)
    {
        for (const Edit& edit : edits)
        {
            const float stored = gestures.GetGestureParam(edit.address);
            if (std::abs(stored - edit.value) > 1e-5f * std::max(1.0f, std::abs(stored)))
                return testing::AssertionFailure() << "parameter " << edit.address.param << " is " << stored;
            Note({{edit.address, stored}});
        }
        if (std::exchange(m_known, *gestures.GetGesture(kSlot)) != *gestures.GetGesture(kSlot))
            return testing::AssertionFailure() << "something else changed";
        return testing::AssertionSuccess();
    }

    static constexpr uint32_t kSlot = Model::GestureManager::kInitialSlot;

private:
    void Note(std::initializer_list<Edit> edits)
    {
        for (const Edit& edit : edits)
            m_known.SetParam(edit.address, edit.value);
    }

    ConnectFailureLog m_connections;
    Model::GestureRecord m_known;
};

} // namespace Testing
