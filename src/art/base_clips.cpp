// Base clips: the anthill's owner art (four frames, one per owner) and the count under it.
#include <array>
#include <string_view>

#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

namespace {

constexpr std::array<std::string_view, 4> OwnerLabels{"us", "neutral", "enemy1", "enemy2"};
constexpr double HitRadius = 30;

// Owner art: rests on its owner's frame and takes the pointer as a whole, on its hit area only.
void buildOwnerArt(Clip& clip) {
    clip.setTotalFrames(static_cast<int>(OwnerLabels.size()));
    for (std::size_t i = 0; i < OwnerLabels.size(); ++i) {
        clip.setLabel(static_cast<int>(i) + 1, std::string(OwnerLabels[i]));
    }
    stopOnEveryFrame(clip);
    clip.stop();
    clip.mouseChildren = false;
    auto hitObj = part(clip, "hitObj", "", 0, 0);
    hitObj->visible = false;
    hitObj->hitArea = HitShape::circle(0, 0, HitRadius);
    clip.hitArea = hitObj->hitArea;
    // The banner on top reaches higher than the hill is wide.
    clip.boundsX = -36;
    clip.boundsY = -42;
    clip.boundsW = 72;
    clip.boundsH = 78;
}

// A base clip: its owner art `base` and the text `warriorText` below it.
void buildBase(Clip& clip, std::string_view ownerArt) {
    auto art = Clip::make("base");
    buildInto(ownerArt, *art);
    placed(clip, art, 0, 0);
    TextStyle style;
    style.size = 16;
    style.bold = true;
    style.align = TextStyle::Align::Center;
    clip.addChild(displayField("warriorText", "0", -30, 18, 60, 20, style));
    clip.boundsX = -36;
    clip.boundsY = -36;
    clip.boundsW = 72;
    clip.boundsH = 76;
}

}  // namespace

void registerBaseClips() {
    registerClip("Base1MC", buildOwnerArt);
    registerClip("baseMineAllTemp", buildOwnerArt);
    registerClip("baseAirAllTemp", buildOwnerArt);
    registerClip("BaseGround", [](Clip& c) { buildBase(c, "Base1MC"); });
    registerClip("BaseMine", [](Clip& c) { buildBase(c, "baseMineAllTemp"); });
    registerClip("BaseAir", [](Clip& c) { buildBase(c, "baseAirAllTemp"); });
}

}  // namespace kelvorn::art
