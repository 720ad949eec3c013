/*
 * Turns a page choice into a request when a button is wired, and logs that request when the button
 * is clicked. The shell is looked up through the clip's parents at each event, so wiring a button
 * needs no shell yet.
 */
#include "widgets/link_buttons.h"

#include "platform/log.h"
#include "widgets/game_shell.h"

namespace kelvorn {

std::string_view linkAddress(LinkPage page) {
    switch (page) {
        case LinkPage::PublisherHome:
            return "https://www.morvane.example/";
        case LinkPage::Download:
            return "https://www.morvane.example/download/kelvorn.zip";
        case LinkPage::Walkthrough:
            return "https://www.morvane.example/games/kelvorn/walkthrough";
        case LinkPage::DeveloperHome:
            return "https://quillon.example/";
    }
    // Reached only by a value outside the four enumerators, which gets the publisher's home page.
    return "https://www.morvane.example/";
}

LinkRequest linkRequest(LinkPage page, std::string_view window) {
    return LinkRequest{std::string(linkAddress(page)), std::string(window)};
}

void openLink(Log& log, const LinkRequest& request) {
    log.line("link: " + request.window + " " + request.url);
}

GameShell* shellOf(Clip& clip) {
    for (Clip* c = &clip; c != nullptr; c = c->parent()) {
        // GameShell does not derive from Clip, so this cast succeeds only for an object that is
        // both.
        if (auto* shell = dynamic_cast<GameShell*>(c)) return shell;
    }
    return nullptr;
}

void makeLinkButton(Clip& button, LinkPage page, std::string_view window, bool hover) {
    button.buttonMode = true;
    button.mouseChildren = false;
    Clip* self = &button;
    button.on(ev::Click, [self, request = linkRequest(page, window)](Event&) {
        if (GameShell* shell = shellOf(*self)) openLink(shell->services().log, request);
    });
    if (hover) {
        button.on(ev::MouseOver, [self](Event&) {
            if (GameShell* shell = shellOf(*self)) shell->onOverEffect(self);
        });
    }
}

}  // namespace kelvorn
