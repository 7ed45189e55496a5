// The pictures of the shell's demo screens ("shell/..."), painted by ArtBook in the palette the
// town uses: the sky behind the screens, the logo and the art card (in the places the skeletal
// rigs take), glossy buttons, the popup window, its ribbon, and the icons.
#pragma once

namespace Code::Demo {

class DemoArt {
public:
    // Registers every painter; painting waits for a picture's first use. Safe to call again.
    static void Register();
};

}  // namespace Code::Demo
