// The build puzzle's own pictures: the light rays behind a finished building and the
// builders' things beside it. Everything else it shows is the town's art.
#pragma once

class PuzzleArt {
public:
    // Registers the painters that are not registered yet (after ArtBook::Clear, again).
    static void Register();
};
