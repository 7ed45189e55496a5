#include "town/bottom_panel.h"

void BottomPanel::HideForMiniGame() { tabsHidden = true; }
void BottomPanel::ShowAfterMiniGame() { tabsHidden = false; }
void BottomPanel::OpenGift() {}
