#include "abilities/exp_window.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/services.h"

namespace kelvorn {

namespace {

constexpr double Delay = 1;      // seconds before the light and the count start
constexpr double CountTime = 1;  // seconds the counter runs
constexpr double LightInTime = 0.15;
constexpr double LightOutTime = 0.55;

GlowFilter light(double alpha, double blur) {
    GlowFilter glow;
    glow.color = 0x00CCFF;
    glow.alpha = alpha;
    glow.blurX = blur;
    glow.blurY = blur;
    glow.strength = 4;
    glow.quality = 1;
    return glow;
}

}  // namespace

long long ExpWindow::shown(double value) {
    return static_cast<long long>(std::floor(value + 0.5));
}

void ExpWindow::updText() {
    if (Clip* field = getChildByName("expText")) field->text = std::to_string(shown(obj.t1));
}

void ExpWindow::setExp(double amount) {
    updText();
    Services* s = services;
    auto me = std::static_pointer_cast<ExpWindow>(weak_from_this().lock());
    if (!s || !me) {
        // Nothing to count with: show the award at once.
        obj.t1 = amount;
        updText();
        return;
    }
    tweens_ = &s->runtime.tweens;
    std::weak_ptr<ExpWindow> weak = me;

    if (ClipPtr field = childPtr("expText")) {
        // An unlit text takes the light's colour right away, so the light only brightens.
        if (field->glow.alpha == 0) field->glow.color = light(0, 0).color;
        tweens_->glowTo(field, LightInTime, light(1, 2), {Ease::QuadOut, Delay, {}});
    }
    TweenOptions count{Ease::Linear, Delay, [weak] {
                           if (auto w = weak.lock()) w->stopUpd();
                       }};
    tweens_->value(
        [weak] {
            auto w = weak.lock();
            return w ? w->obj.t1 : 0.0;
        },
        [weak](double v) {
            if (auto w = weak.lock()) w->obj.t1 = v;
        },
        amount, CountTime, std::move(count), weak);

    // The text follows the counter on every frame. The step holds the panel weakly and takes
    // itself off the ticker once the panel is gone.
    Ticker& ticker = s->runtime.ticker;
    if (ticker_ && update_) ticker_->unsubscribe(update_);
    auto id = std::make_shared<TickId>(0);
    *id = ticker.subscribe([weak, id, t = &ticker] {
        if (auto w = weak.lock()) {
            w->updText();
        } else {
            t->unsubscribe(*id);
        }
    });
    ticker_ = &ticker;
    update_ = *id;
}

void ExpWindow::stopUpd() {
    updText();
    if (ClipPtr field = childPtr("expText"); field && tweens_) {
        tweens_->glowTo(field, LightOutTime, light(0, 5));
    }
    if (ticker_ && update_) ticker_->unsubscribe(update_);
    update_ = 0;
}

}  // namespace kelvorn
