/*
 * Plays the logo once and then moves the shell on. setUp() puts a script on each frame that sets
 * the logo's opacity and size from the frame number alone, and the last frame's script stops the
 * clip.
 */
#include "shell/splash.h"

#include <algorithm>

#include "shell/main_class.h"
#include "widgets/link_buttons.h"

namespace kelvorn {

double Splash::logoAlpha(int frame) {
    // Frame 1 gives 0 and frame 20 gives 1; on the way out, frame 90 gives 10 / 20 = 0.5.
    if (frame <= FadeInEnd) return std::clamp((frame - 1.0) / (FadeInEnd - 1), 0.0, 1.0);
    if (frame >= FadeOutStart) {
        return std::clamp((Frames - frame) / static_cast<double>(Frames - FadeOutStart), 0.0, 1.0);
    }
    return 1;
}

void Splash::setUp(MainClass& shell) {
    makeLinkButton(*this, LinkPage::DeveloperHome, "_blank", false);
    for (int f = 1; f < Frames; ++f) {
        setFrameScript(f, [](Clip& c) {
            if (Clip* logo = c.getChildByName("logo")) {
                logo->alpha = logoAlpha(c.currentFrame());
                // A slow approach while it shows: from 92 % to full size.
                const double grow = 0.92 + 0.08 * std::min(1.0, c.currentFrame() / 60.0);
                logo->scaleX = logo->scaleY = grow;
            }
        });
    }
    MainClass* s = &shell;
    setFrameScript(Frames, [s](Clip& c) {
        c.stop();
        s->nextScreen();
    });
    play();
}

}  // namespace kelvorn
