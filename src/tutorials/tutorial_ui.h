// The tutorial's interface: its canvas with the guide, her speech bubble and its next button,
// the pointing hands and the town-naming panel, and the padlocks on the bottom bar's tabs.
#pragma once

class BottomPanel;
class Tutorial;

namespace tutorials {

// Builds the interface in the scene being built and hands its parts to `tutorial`; the locks
// go on the tabs of `bottomPanel` (none without one).
void BuildTutorialUi(Tutorial& tutorial, BottomPanel* bottomPanel);

}  // namespace tutorials
