/*
 * Feeds mouse and touch strokes into one shared pair of points and turns the travel between them
 * into a steering direction. Update moves fingerDown and calls CheckSwipe, which brings fingerUp
 * level with it after a recognised swipe.
 */
#include "minigames/swipe_detector.h"

#include <cmath>

#include "minigames/level_controler.h"
#include "platform/input/input.h"

using brindle::Input;
using brindle::TouchPhase;
using brindle::Vec3;

void SwipeDetector::Update() {
    if (Input::GetMouseButtonDown(0)) fingerUp = fingerDown = Input::mousePosition();
    if (Input::GetMouseButtonUp(0)) {
        fingerDown = Input::mousePosition();
        CheckSwipe();
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const brindle::Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            fingerUp = fingerDown = touch.position;
        } else if (touch.phase == TouchPhase::Moved && !detectSwipeOnlyAfterRelease) {
            fingerDown = touch.position;
            CheckSwipe();
        } else if (touch.phase == TouchPhase::Ended) {
            fingerDown = touch.position;
            CheckSwipe();
        }
    }
}

void SwipeDetector::CheckSwipe() {
    const float v = std::fabs(fingerDown.y - fingerUp.y);
    const float h = std::fabs(fingerDown.x - fingerUp.x);
    LevelControler* level = levelControler.get();
    // From (100, 100) to (110, 130), v is 30 and h is 10, so the mower goes up. Travel that passes
    // neither test leaves fingerUp alone, so small moves add up across calls.
    if (v > SWIPE_THRESHOLD && v > h) {
        if (level) level->MoveMower(fingerDown.y - fingerUp.y > 0 ? Vec3{0, 1, 0} : Vec3{0, -1, 0});
        fingerUp = fingerDown;
    } else if (h > SWIPE_THRESHOLD && h > v) {
        if (level) level->MoveMower(fingerDown.x - fingerUp.x > 0 ? Vec3{1, 0, 0} : Vec3{-1, 0, 0});
        fingerUp = fingerDown;
    }
}
