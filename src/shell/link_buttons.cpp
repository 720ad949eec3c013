/*
 * Makes clips into link buttons: the page becomes an address when the button is wired, and a click
 * writes that request to the shell's log, without opening anything.
 */
#include "shell/link_buttons.h"

#include "platform/log.h"
#include "shell/main_class.h"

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
    // A value that matches no case falls back to the publisher's home.
    return "https://www.morvane.example/";
}

LinkRequest linkRequest(LinkPage page, std::string_view window) {
    return LinkRequest{std::string(linkAddress(page)), std::string(window)};
}

void openLink(Log& log, const LinkRequest& request) {
    log.line("link: " + request.window + " " + request.url);
}

void makeLinkButton(Clip& button, LinkPage page, std::string_view window, bool hover) {
    button.buttonMode = true;
    button.mouseChildren = false;
    // The request is built once, here, and owns its strings, so the text behind `window` need not
    // outlive this call.
    button.on(ev::Click, [request = linkRequest(page, window)](Event&) {
        // Looked up at each click; with no shell the click does nothing.
        if (MainClass::inst != nullptr) openLink(MainClass::inst->services().log, request);
    });
    if (hover) {
        Clip* self = &button;
        button.on(ev::MouseOver, [self](Event&) {
            if (MainClass::inst != nullptr) MainClass::inst->onOverEffect(self);
        });
    }
}

}  // namespace kelvorn
