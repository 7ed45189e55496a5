// Builds the shell's demo scene: the sky behind everything, the UI controller with the screens
// layer (the menu and the city's place) and the popups layer (how to play), and the application
// object that runs them.
#pragma once

#include <memory>

namespace Code::Core {
class ServicesRegisterer;
}

namespace Code::Demo {

// The menu's logo node, where the logo's skeletal rig ("animation logo3", then "idle") goes in
// place of its picture, and the art card's node, where the art rig goes ("Animacja 1/Entry", then
// "Animacja 1/Idle").
inline constexpr const char* kLogoNodeName = "Logo";
inline constexpr const char* kArtNodeName = "Art";

void BuildShellDemoScene(std::shared_ptr<const Core::ServicesRegisterer> registerer);

}  // namespace Code::Demo
