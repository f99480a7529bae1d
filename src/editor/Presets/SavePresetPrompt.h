#pragma once

namespace Model
{
class PresetManager;
}

namespace UI
{

class Window;
struct Point;

/// What no preset's name may hold, on any system that the file might travel to.
inline constexpr const char* kForbiddenInPresetNames = "/\\:*?\"<>|";

/// Asks for a name in a text field at `centre` of the owner, and saves the bank under it beside the loaded preset.
/// It blocks, and does nothing more once the owner is gone.
void RunSavePresetPrompt(Window* pOwner, const Point& centre, Model::PresetManager& presets);

} // namespace UI
