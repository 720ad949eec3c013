// Link buttons: the more-games, walkthrough and download buttons, the logos and the splash. A
// click builds a web request for a page of the publisher or of the developer, with the window
// it would open in, and hands it to the diagnostic log ("link: _blank https://…"); no page
// opens and nothing else happens.
#pragma once

#include <string>
#include <string_view>

#include "platform/display.h"

namespace kelvorn {

class Log;
class GameShell;

enum class LinkPage {
    PublisherHome,  // more games, the publisher's logo, the preloader's hidden link
    Download,       // the game's download package for other sites
    Walkthrough,    // the game's walkthrough section
    DeveloperHome,  // the developer's logo and splash
};

struct LinkRequest {
    std::string url;
    std::string window;  // "_blank" or "_self"
};

// The address of a page.
std::string_view linkAddress(LinkPage page);
// The request a click builds.
LinkRequest linkRequest(LinkPage page, std::string_view window = "_blank");
// Hands the request to the log as "link: WINDOW URL".
void openLink(Log& log, const LinkRequest& request);

// Makes `button` a link button: hand cursor, its parts take no pointer of their own, a click
// opens the page in the window; with `hover`, the pointer entering plays the shell's hover
// effect. The log and the effect are those of the shell that shows the button at the time of the
// click (the art builds these buttons before any screen holds them); a button outside every
// shell does nothing.
void makeLinkButton(Clip& button, LinkPage page, std::string_view window, bool hover);

// The shell that shows `clip`: the clip itself or the nearest clip above it that is the shell,
// or null.
GameShell* shellOf(Clip& clip);

}  // namespace kelvorn
