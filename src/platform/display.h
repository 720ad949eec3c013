// The display tree: clips with names, children, transforms, timelines, filters and pointer events.
//
// Everything on screen is a Clip. A clip has an ordered list of children (the last one is drawn on
// top), a transform relative to its parent, a timeline of numbered frames (counted from 1, some of
// them labelled, some carrying a frame script) and event listeners. The rules of the game drive
// clips only through this interface; how a clip looks is the renderer's business and is chosen by
// its `art` name and current frame. The headless game builds the very same trees and never draws
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvorn {

class Clip;
using ClipPtr = std::shared_ptr<Clip>;

struct Point {
    double x = 0;
    double y = 0;
};

// The shape that takes the pointer for a clip, in the clip's own coordinates.
struct HitShape {
    enum class Kind { None, Rect, Circle };
    Kind kind = Kind::None;
    double x = 0, y = 0, w = 0, h = 0;  // Rect: top-left corner and size
    double r = 0;                       // Circle: centred on (x, y)

    static HitShape rect(double x, double y, double w, double h) {
        return {Kind::Rect, x, y, w, h, 0};
    }
    static HitShape circle(double cx, double cy, double radius) {
        return {Kind::Circle, cx, cy, 0, 0, radius};
    }
    bool contains(double lx, double ly) const;
};

// Glow filter parameters; drawing them is the renderer's job. `alpha` 0 means no visible glow.
struct GlowFilter {
    std::uint32_t color = 0xFFFFFF;
    double alpha = 0;
    double blurX = 0;
    double blurY = 0;
    double strength = 1;
    int quality = 1;
};

// How a text field is set: the renderer draws `text` in this style inside the clip's bounds.
struct TextStyle {
    double size = 14;
    std::uint32_t color = 0xFFFFFF;
    enum class Align { Left, Center, Right };
    Align align = Align::Left;
    bool bold = false;
};

// Tint toward a colour: amount 0 leaves the clip as drawn, 1 paints it wholly in the colour.
struct TintFilter {
    std::uint32_t color = 0xFFFFFF;
    double amount = 0;
};

// Event types. Pointer events go to the top clip under the pointer and bubble up to the stage;
// over and out go to every clip that the pointer enters or leaves (the clip or any of its
// descendants being under the pointer counts as being over it), without bubbling.
namespace ev {
inline constexpr std::string_view MouseDown = "mouseDown";
inline constexpr std::string_view MouseUp = "mouseUp";
inline constexpr std::string_view Click = "click";
inline constexpr std::string_view MouseOver = "mouseOver";
inline constexpr std::string_view MouseOut = "mouseOut";
inline constexpr std::string_view KeyDown = "keyDown";
inline constexpr std::string_view AddedToStage = "addedToStage";
}  // namespace ev

struct Event {
    std::string type;
    ClipPtr target;              // where the event started
    Clip* currentTarget = nullptr;  // the clip whose listener is running
    double stageX = 0;
    double stageY = 0;
    int keyCode = 0;
    bool bubbles = false;
    bool propagationStopped = false;
    void stopPropagation() { propagationStopped = true; }
};

using Listener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

class Stage;

class Clip : public std::enable_shared_from_this<Clip> {
public:
    explicit Clip(std::string name = {}, std::string art = {}, int totalFrames = 1);
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    static ClipPtr make(std::string name = {}, std::string art = {}, int totalFrames = 1) {
        return std::make_shared<Clip>(std::move(name), std::move(art), totalFrames);
    }

    // --- identity and look -------------------------------------------------------------------
    std::string name;
    std::string art;  // painter name in the art library; empty: the clip draws nothing itself
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise (y points down)
    double alpha = 1;
    bool visible = true;
    GlowFilter glow;
    TintFilter tint;
    // Text of a text field; clips that are not text fields leave it empty.
    std::optional<std::string> text;
    TextStyle textStyle;
    // Position at the start of the current tick, for drawing between ticks.
    double prevX = 0, prevY = 0;

    // --- pointer --------------------------------------------------------------------------------
    bool mouseEnabled = true;   // false: the clip itself never takes the pointer
    bool mouseChildren = true;  // false: its descendants never take the pointer; the clip does
    bool buttonMode = false;    // hand cursor while the pointer is over it
    bool tabEnabled = true;     // keyboard tab order; kept only as data
    HitShape hitArea;           // the clip's own pointer shape (None: only its children's)
    // Bounds of the clip's own drawing in local coordinates, for placing the pointer on a named
    // object and for the renderer's texture size. Empty (w or h 0) when the clip draws nothing.
    double boundsX = 0, boundsY = 0, boundsW = 0, boundsH = 0;

    // --- tree ------------------------------------------------------------------------------------
    Clip* parent() const { return parent_; }
    const std::vector<ClipPtr>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Adds on top (last). A child that has a parent is taken from it first.
    ClipPtr addChild(ClipPtr child);
    // Adds at a position; 0 is the bottom. Index past the end adds on top.
    ClipPtr addChildAt(ClipPtr child, int index);
    void removeChild(Clip* child);
    void removeFromParent();
    int childIndex(const Clip* child) const;  // -1 when not a child
    // The first child with that name, or null.
    Clip* getChildByName(std::string_view childName) const;
    ClipPtr childPtr(std::string_view childName) const;
    // Follows dots through names of children: "onlyWnd.lvl.lvl". Null when any step is missing.
    Clip* find(std::string_view dottedPath) const;
    // Null when not on a stage.
    Stage* stage() const;
    ClipPtr self() { return shared_from_this(); }

    // --- timeline -----------------------------------------------------------------------------
    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    void setTotalFrames(int n);
    // The label of the current frame, if it carries one.
    std::optional<std::string> currentLabel() const;
    void setLabel(int frame, std::string label);
    int frameOfLabel(std::string_view label) const;  // 0 when unknown
    // A script runs when the playhead arrives on its frame (by play or by a go-to), and once for
    // frame 1 at the first tick after the clip was created.
    void setFrameScript(int frame, std::function<void(Clip&)> script);
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);  // unknown labels are ignored
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();
    // One tick of the timeline: runs the pending frame-1 script of a new clip, or, when playing,
    // moves one frame on (wrapping past the last frame to the first) and runs that frame's script.
    void advanceTimeline();

    // Stops (or plays) every clip below this one at any depth, not the clip itself.
    void stopAllChildren();
    void playAllChildren();

    // --- events --------------------------------------------------------------------------------
    ListenerId on(std::string_view type, Listener listener);
    void off(ListenerId id);
    void offAll(std::string_view type);
    bool hasListener(std::string_view type) const;
    // Runs this clip's listeners of the event's type, then, if the event bubbles and nobody
    // stopped it, the parent's, up to the stage. Listeners may add and remove listeners and clips.
    void dispatch(Event& event);
    // Convenience: a non-bubbling signal with only a type (e.g. "SceneLoaded").
    void emit(std::string_view type);

    // --- geometry ------------------------------------------------------------------------------
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // The top clip under a stage point, honouring visibility and mouse-transparency, or null.
    Clip* hitTest(Point stagePoint);
    // Dotted path from the stage (or the topmost ancestor) down to this clip, by names.
    std::string path() const;

protected:
    virtual void onAddedToStage() {}

private:
    friend class Stage;
    Clip* hitTestLocal(double lx, double ly, bool parentAllowsSelf);
    void setParent(Clip* p);
    void runFrameScript();
    void notifyAddedToStage();

    struct ListenerEntry {
        ListenerId id;
        std::string type;
        std::shared_ptr<Listener> fn;
    };

    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    int currentFrame_ = 1;
    int totalFrames_ = 1;
    bool playing_ = true;
    bool constructed_ = false;  // frame 1's script has had its first run
    std::vector<std::pair<int, std::string>> labels_;
    std::vector<std::pair<int, std::function<void(Clip&)>>> scripts_;
    std::vector<ListenerEntry> listeners_;
};

// The root of the tree. It turns pointer and key input into events, and advances every clip on it
// once per tick.
class Stage : public Clip {
public:
    static constexpr double Width = 800;
    static constexpr double Height = 600;
    Stage();

    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }

    // Pointer input in stage coordinates. Each returns the clip the pointer is over (or null).
    Clip* pointerMove(double px, double py);
    Clip* pointerDown(double px, double py);
    Clip* pointerUp(double px, double py);
    // A key-down goes to the focused clip (the stage when none) and bubbles up.
    void keyDown(int keyCode);
    void setFocus(Clip* clip) { focus_ = clip ? clip->weak_from_this() : std::weak_ptr<Clip>{}; }

    // The clip under the pointer wants the hand cursor.
    bool handCursor() const;
    Clip* overClip() const { return over_.lock().get(); }

    // Advances the timelines of every clip in the tree (parents before children, bottom to top),
    // over a snapshot of the tree so scripts may change it.
    void advanceTimelines();
    // Records every clip's position as the start of the tick, for interpolated drawing.
    void snapshotPositions();

private:
    void updateOver(Clip* hit);

    double mouseX_ = 0, mouseY_ = 0;
    std::weak_ptr<Clip> over_;
    std::weak_ptr<Clip> pressed_;
    std::weak_ptr<Clip> focus_;
};

}  // namespace kelvorn
