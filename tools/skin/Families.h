#pragma once

#include "Gallery.h"

namespace Skin
{

// Each family of images is drawn by the file of its name in Families/.
void DrawBackgrounds(Gallery& gallery);
void DrawBrowser(Gallery& gallery);
void DrawButtons(Gallery& gallery);
void DrawGlobalFilter(Gallery& gallery);
void DrawLabels(Gallery& gallery);
void DrawLocks(Gallery& gallery);
void DrawNoteMatrix(Gallery& gallery);
void DrawOverlays(Gallery& gallery);
void DrawPositionView(Gallery& gallery);
void DrawReadouts(Gallery& gallery);
void DrawSelectors(Gallery& gallery);
void DrawSliders(Gallery& gallery);

} // namespace Skin
