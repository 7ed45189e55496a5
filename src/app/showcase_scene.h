// The engine showcase: a small scene that shows the engine layer working (sprites from the
// art book, skeletal rigs, a tweened popup, a button whose text reacts, a camera that scrolls).
#pragma once

namespace brindle::app {

class GameHost;

void RegisterShowcaseScene(GameHost& host, int buildIndex);

}  // namespace brindle::app
