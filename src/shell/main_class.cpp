// The shell's screens and services. The game-state half of MainClass lives in
// main_class_state.cpp.
#include <algorithm>
#include <memory>
#include <optional>

#include "art/library.h"
#include "shell/main_class.h"
#include "widgets/hover_effect.h"

namespace kelvorn {

namespace {

// The shell's timeline has one frame per screen, in ScreenNames order; the labelled ones are the
// screens that others ask for by name.
int frameOfScreen(std::string_view name) {
    const auto& names = MainClass::ScreenNames;
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
}

// Until the real screens are wired in, a screen is a plain clip named after its label that shows
// the label, so the console's tree can tell which screen is up.
ClipPtr placeholderScreen(std::string_view label) {
    auto screen = Clip::make(std::string(label));
    TextStyle style;
    style.size = 32;
    style.align = TextStyle::Align::Center;
    screen->addChild(art::textField("title", std::string(label), 0, 280, Stage::Width, 40, style));
    return screen;
}

}  // namespace

MainClass::MainClass(Services& services, SettingsStorage* settingsStorage)
    : Clip("root", {}, static_cast<int>(ScreenNames.size())),
      services_(services),
      ownSettingsStorage_(settingsStorage ? nullptr : std::make_unique<MemorySettingsStorage>()),
      settings_(settingsStorage ? *settingsStorage : *ownSettingsStorage_, services.sound,
                services.log) {
    for (std::size_t i = 2; i < ScreenNames.size(); ++i) {
        setLabel(static_cast<int>(i) + 1, std::string(ScreenNames[i]));
    }
    // The shell's frames change only on request.
    stop();
}

MainClass::~MainClass() = default;

void MainClass::start(bool skipIntro) {
    restoreSettings();
    showScreen(skipIntro ? "cover" : "preloader");
}

void MainClass::gotoScreen(std::string_view label) {
    if (frameOfScreen(label) == 0) {
        services_.log.line("[MainClass] : gotoScreen : unknown screen '" + std::string(label) +
                           "', ignored.");
        return;
    }
    // "restart" has no screen of its own: the battle is discarded and built again from scratch.
    showScreen(label == "restart" ? "game" : label);
}

void MainClass::playReplay(Replay replay) {
    replays_.playNext(std::move(replay));
    gotoScreen("game");
}

void MainClass::leaveScreen() {
    if (!screen_) return;
    const ClipPtr old = std::move(screen_);
    old->emit(ScreenLeavingEvent);
    old->removeFromParent();
    screenName_.clear();
}

void MainClass::playOn() {
    showScreen("splash");
}

void MainClass::nextScreen() {
    const int frame = screenName_.empty() ? 0 : frameOfScreen(screenName_);
    if (frame >= static_cast<int>(ScreenNames.size())) return;  // the last frame: stay
    gotoScreen(ScreenNames[static_cast<std::size_t>(frame)]);
}

void MainClass::showScreen(std::string_view label) {
    if (screen_) {
        const ClipPtr old = std::move(screen_);
        screen_.reset();
        old->emit(ScreenLeavingEvent);
        old->removeFromParent();
    }
    screenName_ = std::string(label);
    gotoAndStop(frameOfScreen(label));
    ClipPtr clip = screenFactory_ ? screenFactory_(*this, label) : nullptr;
    // Building the screen may itself have moved the shell on; the later screen stands then.
    if (screen_) return;
    if (!clip) clip = placeholderScreen(label);
    screen_ = clip;
    addChild(std::move(clip));
}

void MainClass::playSnd(std::string_view cue) {
    services_.sound.play(cue);
}

void MainClass::onOverEffect(Clip* target) {
    if (target != nullptr) hoverOver(services_.runtime.tweens, *target);
}

void MainClass::trackPageview(std::string_view path) {
    services_.tracker.trackPageview(path);
}

bool MainClass::muted() const {
    return settings_.muted();
}

void MainClass::setMuted(bool muted) {
    settings_.setMuted(muted);
}

void MainClass::restoreSettings() {
    settings_.load([this]() -> std::optional<bool> {
        const std::shared_ptr<Store> old = services_.stores.open(SettingsStoreName);
        const std::optional<double> stored = old->get(MutedKey);
        if (!stored) return std::nullopt;
        return *stored != 0;
    });
}

void MainClass::setLoadProgress(std::size_t done, std::size_t total) {
    loadTotal_ = total;
    loadDone_ = std::min(done, total);
    emit(LoadProgressEvent);
}

double MainClass::loadFraction() const {
    if (loadFinished()) return 1;
    return static_cast<double>(loadDone_) / static_cast<double>(loadTotal_);
}

}  // namespace kelvorn
