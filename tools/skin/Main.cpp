// Draws every image of the editor into a folder.

#include "Families.h"

#include <cstdlib>
#include <exception>
#include <iostream>

// Hands one gallery to the draw functions in turn, so a name used by two of them is caught too.
// The first exception stops the run with a message and a failure code; images already written stay
// in the folder.
int main(int argc, char** argv)
{
    using namespace Skin;

    if (argc != 2)
    {
        std::cerr << "usage: fractavo-skin <output folder>\n";
        return EXIT_FAILURE;
    }

    try
    {
        Gallery gallery(argv[1]);
        for (const auto draw :
             {DrawBackgrounds, DrawBrowser, DrawButtons, DrawGlobalFilter, DrawLabels, DrawLocks, DrawNoteMatrix,
              DrawOverlays, DrawPositionView, DrawReadouts, DrawSelectors, DrawSliders})
            draw(gallery);
    }
    catch (const std::exception& error)
    {
        std::cerr << "fractavo-skin: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
