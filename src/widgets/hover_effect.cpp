/*
 * Plays the size changes of a hovered button as tweens on its clip; hoverOut brings back the scale
 * that hoverOver changes.
 */
#include "widgets/hover_effect.h"

namespace kelvorn {

void hoverOver(Tweener& tweens, Clip& button) {
    // A clip that no shared pointer owns gives null here, so both functions need a button held by
    // a ClipPtr.
    const ClipPtr clip = button.weak_from_this().lock();
    if (!clip) return;
    auto backOut = [](double delay) {
        TweenOptions options;
        options.ease = Ease::BackOut;
        options.delay = delay;
        return options;
    };
    tweens.to(clip, 0.15, {{Prop::ScaleX, 1.15}}, backOut(0));
    tweens.to(clip, 0.15, {{Prop::ScaleX, 0.9}, {Prop::ScaleY, 1.15}}, backOut(0.15));
    tweens.to(clip, 0.15, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, backOut(0.3));
}

void hoverOut(Tweener& tweens, Clip& button) {
    const ClipPtr clip = button.weak_from_this().lock();
    if (!clip) return;
    tweens.to(clip, 0.2, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}});
}

}  // namespace kelvorn
