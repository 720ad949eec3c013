// The seam pieces a game is built with, handed in at construction. Tests hand in recording
// versions; the desktop game hands in the mixer, the SQLite store and the log tracker.
#pragma once

#include "platform/log.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "platform/tracker.h"

namespace kelvorn {

struct Services {
    Runtime& runtime;
    Sound& sound;
    StoreProvider& stores;
    Tracker& tracker;
    Random& random;
    Log& log;
};

}  // namespace kelvorn
