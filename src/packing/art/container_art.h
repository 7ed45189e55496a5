// The containers of the packing levels, painted around their grids: the body of the kind
// (fridge, wardrobe...), a recess for every grid, the band where the face sits; the grids'
// cells and the doors that close over them.
#pragma once

#include <string>

#include "packing/art/pack_brush.h"

namespace Packing {
struct ContainerDefinition;
struct GridDefinition;
}  // namespace Packing

namespace Packing::art {

struct ContainerStyle {
    std::string kind;
    Color body;
    Color trim;      // frame, plinth and crown
    Color interior;  // the back wall of the compartments
    Color door;
};

const ContainerStyle* FindContainerStyle(const std::string& kind);
const std::vector<ContainerStyle>& ContainerStyles();

// `pixelsPerUnit` pixels a world unit; each picture is the size of what it shows.
void PaintContainer(Painter& p, const ContainerDefinition& c, float pixelsPerUnit);
void PaintGrid(Painter& p, const GridDefinition& g, const ContainerStyle& style, float pixelsPerUnit);
void PaintLid(Painter& p, const ContainerStyle& style, int width, int height, bool right);

}  // namespace Packing::art
