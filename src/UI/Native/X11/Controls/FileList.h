#pragma once

#include "UI/Native/X11/Controls/Control.h"

#include <functional>
#include <vector>

namespace UI::Native::X11
{

/// The scrolling list of a folder's entries.
class FileList final : public Control
{
public:
    struct Entry
    {
        String strName;
        bool bFolder = false;
        bool bSelected = false;
    };

    struct Behaviour
    {
        /// With Shift or Ctrl.
        bool bSelectsSeveral = false;
        std::function<void()> onSelectionChanged;
        std::function<void()> onDoubleClick;
    };

    explicit FileList(Behaviour behaviour) : m_behaviour(std::move(behaviour)) {}

    static int GetHeightOf(int rows);

    void SetEntries(std::vector<Entry> entries);
    /// Nothing happens if there is no such entry.
    void Select(const String& strName);
    std::vector<Entry> GetSelection() const;

    void Paint(const Painter& painter, const State& state) override;
    void OnMouse(const MouseInput& input) override;
    bool OnKeyDown(const KeyInput& input) override;

private:
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    int GetVisibleRows() const;
    Rect GetRowArea() const;
    /// Empty if all rows fit.
    Rect GetScrollTrack() const;
    Rect GetThumb() const;

    void OnPress(const MouseInput& input);
    void SelectRow(int row, uint32_t uModifiers);
    void ScrollTo(int firstRow);
    void DragThumbTo(int y);

    Behaviour m_behaviour;
    std::vector<Entry> m_entries;
    int m_firstRow = 0;
    int m_currentRow = -1;
    int m_anchorRow = 0;
    bool m_bDraggingThumb = false;
};

} // namespace UI::Native::X11
