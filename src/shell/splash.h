// The developer's splash ("QuillonSplash", 100 frames): the logo fades in, stays and fades out
// while the clip plays once, at the game's 30 frames a second (3.3 s). The whole clip is a link
// to the developer's page from its first frame; on frame 100 it stops and moves the shell one
// frame on, to the cover.
#pragma once

#include "platform/display.h"

namespace kelvorn {

class MainClass;

class Splash final : public Clip {
public:
    static constexpr int Frames = 100;
    static constexpr int FadeInEnd = 20;     // the logo is whole from here
    static constexpr int FadeOutStart = 80;  // and fades from here to the last frame

    using Clip::Clip;

    void setUp(MainClass& shell);

    // The logo's opacity on a frame.
    static double logoAlpha(int frame);
};

}  // namespace kelvorn
