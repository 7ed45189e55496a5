// The loader scene's component: loads the town scene and shows the progress on a bar.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

class DynamicFilledImage;

class GameLoader : public brindle::Component {
public:
    brindle::Ref<DynamicFilledImage> loadBar;
    void Start() override;

private:
    brindle::Routine Load();
};
