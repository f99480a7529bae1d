#pragma once

namespace DSP
{

/// A request from the UI side to an element, in two halves that never run at the same time.
///
/// It is made and deleted on the UI thread. As long as both halves answer true it keeps travelling between the
/// two threads, which is how meters report.
class ElementCommand
{
public:
    virtual ~ElementCommand() = default;

    /// The audio half, run between blocks. False ends the command.
    virtual bool Execute() = 0;

    /// The UI half, run afterwards. False ends the command.
    virtual bool ExecuteUI() { return false; }

    virtual bool IsActive() const { return m_bActive; }

    bool m_bActive = true;

    /// Set on the UI thread to end the command when it next comes by. A pending audio half still runs.
    bool m_bCancel = false;
};

} // namespace DSP
