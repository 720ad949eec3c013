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

#include "platform/point.h"

namespace kelvorn {

class Clip;
using ClipPtr = std::shared_ptr<Clip>;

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
    // Rect: left and top edges inside, right and bottom edges outside; an empty rect or a
    // circle of radius 0 contains nothing; None contains nothing.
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
    ClipPtr target;                 // where the event started (dispatch fills in the clip if null)
    Clip* currentTarget = nullptr;  // the clip whose listener is running; null after dispatch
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
    std::string art;      // painter name in the art library; empty: the clip draws nothing itself
    bool visible = true;  // beside the position: the movement of units reads both
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise (y points down)
    double alpha = 1;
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
    const std::vector<ClipPtr>& children() const {
        if (holes_ > 0 || staleKids_ > 0) tidyChildren();
        return children_;
    }
    int numChildren() const { return static_cast<int>(children().size()); }
    // Adds on top (last). A child that has a parent is taken from it first (adding a child
    // again moves it). Adding a clip under itself or under one of its descendants is ignored.
    // When the child arrives on a stage it was not on before, every clip of its subtree, parents
    // first, gets a non-bubbling ev::AddedToStage event and then onAddedToStage(); a move within
    // the same stage tells nobody.
    ClipPtr addChild(ClipPtr child);
    // Adds at a position; 0 is the bottom. Index past the end adds on top, below 0 at the bottom.
    ClipPtr addChildAt(ClipPtr child, int index);
    void removeChild(Clip* child);
    // Takes every one of `children` that is a child of this clip off, as removeChild one after
    // the other would, in one pass over the children.
    void removeChildren(const std::vector<Clip*>& children);
    void removeFromParent();
    int childIndex(const Clip* child) const;  // -1 when not a child
    // The first child with that name, or null.
    Clip* getChildByName(std::string_view childName) const;
    // Changes whenever a child is added or taken off; no two clips ever share a value, so it
    // tells a remembered look-up among this clip's children whether it still holds.
    std::uint64_t childEdits() const { return childEdits_; }
    ClipPtr childPtr(std::string_view childName) const;
    // Follows dots through names of children: "onlyWnd.lvl.lvl". Null when any step is missing
    // (an empty path or an empty step counts as missing).
    Clip* find(std::string_view dottedPath) const;
    // Null when not on a stage.
    Stage* stage() const { return stage_; }
    ClipPtr self() { return shared_from_this(); }

    // --- timeline -----------------------------------------------------------------------------
    // A clip that plays on its own (no frame scripts, more than one frame) is not stepped by the
    // stage's walk: its frame follows from the walks it has been on the stage for, worked out
    // when asked. The answer is the frame the step-by-step walk would have given.
    int currentFrame() const { return lazy_ ? lazyFrame() : currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    void setTotalFrames(int n);
    // Frames count from 1; the frame count is at least 1 and the current frame is kept inside it.
    // The label of the current frame, if it carries one (labels do not carry over later frames).
    std::optional<std::string> currentLabel() const;
    void setLabel(int frame, std::string label);     // a frame has one label; a new one replaces it
    int frameOfLabel(std::string_view label) const;  // 0 when unknown
    // A script runs when the playhead arrives on its frame (by play or by a go-to), and once for
    // frame 1 at the first tick after the clip was created. A go-to runs the target frame's
    // script at once, but only when it moves the playhead or is the clip's first arrival on any
    // frame; a go-to before the first tick takes the place of that tick's frame-1 run. Frame
    // numbers outside 1..totalFrames are clamped. A script may stop or move the clip, replace
    // scripts and change the tree. An empty script removes the frame's script. Clips start
    // playing.
    void setFrameScript(int frame, std::function<void(Clip&)> script);
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);  // unknown labels are ignored
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    // Go to the next (previous) frame and stop; at the last (first) frame they only stop.
    void nextFrame();
    void prevFrame();
    // One tick of the timeline: runs the pending frame-1 script of a new clip (without moving
    // the playhead), or, when playing, moves one frame on (wrapping past the last frame to the
    // first) and runs that frame's script. A clip of one frame never moves.
    void advanceTimeline();

    // Stops (or plays) every clip below this one at any depth, not the clip itself.
    void stopAllChildren();
    void playAllChildren();

    // --- events --------------------------------------------------------------------------------
    // Listeners of a type run in the order they were added. Ids are unique over all clips; an
    // empty listener is not added (id 0).
    ListenerId on(std::string_view type, Listener listener);
    void off(ListenerId id);
    void offAll(std::string_view type);
    bool hasListener(std::string_view type) const;
    // Runs this clip's listeners of the event's type, then, if the event bubbles and nobody
    // stopped it, the parent's, up to the stage. Listeners may add and remove listeners and clips:
    // each clip's listeners run over a snapshot, so one removed during the delivery is not called
    // any more and one added waits for the next event. The way up is fixed when the dispatch
    // starts and its clips are kept alive until it ends, so removing a clip does not cut the
    // event off. stopPropagation lets the current clip's remaining listeners run.
    void dispatch(Event& event);
    // Convenience: a non-bubbling signal with only a type (e.g. "SceneLoaded").
    void emit(std::string_view type);

    // --- geometry ------------------------------------------------------------------------------
    // A clip's transform is translate(x, y) * rotate(rotation) * scale(scaleX, scaleY); the
    // global space is that of the topmost ancestor's parent (the stage's own space). A point
    // cannot be taken into a clip scaled to 0: globalToLocal then gives NaN.
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // The top clip under a stage point, honouring visibility and mouse-transparency, or null.
    // Children are tried top-most first, before the clip's own hitArea. Invisible clips and
    // their subtrees never hit; alpha does not matter. A clip with mouseChildren false takes
    // the pointer itself wherever its hitArea or any visible hitArea below it lies (and, if it
    // is not mouseEnabled either, nothing in it does). A clip that is not mouseEnabled is never
    // the target itself, but its children still are, and the pointer passes on to what lies
    // below it.
    Clip* hitTest(Point stagePoint);
    // Dotted path from the stage (or the topmost ancestor) down to this clip, by names. The
    // stage and clips without a name add no step.
    std::string path() const;

protected:
    virtual void onAddedToStage() {}

private:
    friend class Stage;
    Clip* hitTestLocal(double lx, double ly, bool parentAllowsSelf);
    void runFrameScript();
    void notifyAddedToStage();

    // --- what the stage's walk keeps for each clip (display_walk.cpp) ---------------------------
    // The walk must visit a clip that has yet to run its first frame, or that plays a timeline
    // with scripts and is not lazy. A clip that plays a timeline of more than one frame is lazy
    // on a stage that lets it, its frame counted from the walks since its anchor, unless its next
    // step runs a script; one with scripts is woken for the walk whose step reaches the next.
    bool needsVisit() const {
        return !constructed_ || (playing_ && totalFrames_ > 1 && !scripts_.empty() && !lazy_);
    }
    bool mayBeLazy() const {
        return constructed_ && playing_ && totalFrames_ > 1 &&
               (scripts_.empty() || stepsToScript() > 1);
    }
    // Steps until the playhead lands on a frame with a script (very many when it never does).
    std::uint64_t stepsToScript() const;
    // Into and out of the lazy state, keeping the walk's counts.
    void makeLazy(Stage& s);
    void unlazy(int frame);
    // Whether the next step will run a frame script (the only thing that can drop clips).
    bool stepRunsScript() const;
    int lazyFrame() const;
    int lazyFrameAt(std::uint64_t walks) const;
    // Before and after anything that changes the timeline's state (see TimelineWrite).
    void guardTimeline(bool playing, int total, bool scripted, bool constructed);
    void settleTimeline(bool neededVisit, bool mayGoLazy = true);
    // Adds `delta` visiting clips to this subtree's count and its ancestors'.
    void addVisits(int delta);
    void listActive(Clip& child);
    void unlistActive(Clip& child);
    void relistActive();
    void sortActive();
    // Tree links with the walk's bookkeeping.
    void linkChild(Clip& child, std::size_t at);
    void unlinkChild(Clip& child);
    void keyChild(std::size_t at);
    // The list of children may hold holes and clips that took themselves off during a lazy walk
    // (display_tree.cpp): where a child stands in it, by its key (NoSlot: not there), the list
    // without them, and a hole left where a child was.
    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
    std::size_t slotOf(const Clip* child) const;
    void tidyChildren() const;
    void leaveHole(std::size_t slot);
    // A subtree arrives on a stage (or on none), lazy where it may; a subtree leaves its stage,
    // its lazy frames worked out (`unreached`: the walk under way has not passed it yet, so it
    // has not had this walk's step).
    static void enterStage(Clip& c, Stage* s, bool lazyAllowed);
    static void leaveStage(Clip& c, std::uint64_t walks, bool unreached);

    struct ActiveKid {
        std::uint64_t key;
        Clip* clip;
    };
    Stage* stage_ = nullptr;      // the stage at the root of the tree, if it is one
    int visits_ = 1;              // clips in this subtree (itself included) the walk must visit
    std::uint64_t orderKey_ = 0;  // rises with the position among the parent's children
    int activeSlot_ = -1;         // where the parent's activeKids_ lists it
    std::vector<ActiveKid> activeKids_;  // children with visits_ > 0
    bool activeSorted_ = true;           // activeKids_ is in child order
    std::size_t holes_ = 0;              // null entries among the children
    std::size_t staleKids_ = 0;  // entries held for clips that took themselves off in a walk
    std::vector<std::uint64_t> childKeys_;  // the children's order keys, holes included
    std::uint64_t childEdits_ = 0;
    bool lazy_ = false;
    int anchorFrame_ = 1;
    std::uint64_t anchorWalk_ = 0;
    std::uint64_t dueWalk_ = 0;  // a lazy clip with scripts: the walk it is woken for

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

// Writes `value` in decimal into a text field, only when it differs from what the field shows,
// so that counters updated every frame allocate nothing. A null field is passed over.
void showInteger(Clip* field, long long value);

// A look-up of a named child (as getChildByName) that is remembered until the parent's children
// change, for lookups made every frame. The name must outlive it (a literal). Clips are named
// when they are built, before they join a tree, so a name does not change under it.
class ChildLookup {
public:
    explicit constexpr ChildLookup(std::string_view childName) : name_(childName) {}
    Clip* in(const Clip* parent) {
        if (parent == nullptr) return nullptr;
        if (parent != parent_ || parent->childEdits() != edits_) {
            parent_ = parent;
            edits_ = parent->childEdits();
            found_ = parent->getChildByName(name_);
        }
        return found_;
    }

private:
    std::string_view name_;
    const Clip* parent_ = nullptr;
    std::uint64_t edits_ = 0;
    Clip* found_ = nullptr;
};

// The root of the tree. It turns pointer and key input into events, and advances every clip on it
// once per tick. Own it by a shared pointer (std::make_shared), as every clip: events that start
// at the stage name it as their target through one.
class Stage : public Clip {
public:
    static constexpr double Width = 800;
    static constexpr double Height = 600;
    Stage();

    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }

    // Pointer input in stage coordinates. Each returns the clip the pointer is over (or null).
    // A move updates the mouse position and the over chain (the clip hit and its ancestors):
    // clips that leave it get ev::MouseOut, innermost first, then clips that enter it get
    // ev::MouseOver, outermost first. A press or release moves first, then sends a bubbling
    // ev::MouseDown or ev::MouseUp to the clip hit (the stage when none). A release on the
    // same target as the press follows with a bubbling ev::Click there. Pointer events carry
    // stageX and stageY.
    Clip* pointerMove(double px, double py);
    Clip* pointerDown(double px, double py);
    Clip* pointerUp(double px, double py);
    // A key-down goes to the focused clip (the stage when none, or when the focused clip is gone
    // or no longer on this stage) and bubbles up.
    void keyDown(int keyCode);
    void setFocus(Clip* clip) { focus_ = clip ? clip->weak_from_this() : std::weak_ptr<Clip>{}; }

    // The clip under the pointer, or one of its ancestors, has buttonMode.
    bool handCursor() const;
    Clip* overClip() const { return over_.lock().get(); }

    // Advances the timelines of every clip in the tree (parents before children, bottom to top),
    // over a snapshot of the tree so scripts may change it; a clip that a script took off the
    // stage earlier in the walk is not advanced. The stage itself advances first.
    //
    // Only clips that need it are visited: those yet to run their first frame and those playing
    // a timeline with scripts, found through per-clip counts without looking at the rest. Clips
    // that play without scripts keep their frame as a count of walks. While the scripts of a walk
    // touch nothing but their own clip, that is all; the first time one reaches further (another
    // clip's timeline, or the tree), every frame is worked out as the step-by-step walk would have
    // it at that point and the rest of the walk steps every clip, so the outcome is the same.
    void advanceTimelines();
    // Whether clips that play without scripts are left to count walks (the default), or every
    // clip is stepped on every walk (the reference the other way is tested against).
    void setLazyTimelines(bool lazy);
    bool lazyTimelines() const { return lazyTimelines_; }
    // Walks so far, and how many of them had to go on step by step.
    std::uint64_t walks() const { return walks_; }
    std::uint64_t convertedWalks() const { return conversions_; }
    // Records every clip's position as the start of the tick, for interpolated drawing.
    void snapshotPositions();

    ~Stage() override;

private:
    friend class Clip;
    void updateOver(Clip* hit);
    void walkEagerly();
    // The first step beyond a script's own clip in a lazy walk: see advanceTimelines.
    void convertWalk();
    void materializeAll();
    void reanchorAll();
    // Wakes the lazy clips whose scripts this walk reaches.
    void wakeDue();
    // The clips that took themselves off leave holes in the lists that still hold them (those
    // of one parent, or all).
    void dropStaleKidsOf(Clip& parent);
    void dropAllStaleKids();
    bool lazyAllowed() const { return lazyTimelines_ && (!walking_ || lazyWalking_); }

    double mouseX_ = 0, mouseY_ = 0;
    std::weak_ptr<Clip> over_;
    std::weak_ptr<Clip> pressed_;
    std::weak_ptr<Clip> focus_;
    std::vector<std::weak_ptr<Clip>> overChain_;  // innermost first, as it was entered
    // advanceTimelines: its stack of clips still to visit, the clips it holds alive while
    // scripts run (see there), and how much of the stack is held so.
    std::vector<Clip*> walk_;
    std::vector<ClipPtr> pins_;
    std::size_t pinned_ = 0;
    // The lazy walk: walks so far, whether one is under way and still lazy, the clip stepping,
    // and, when that clip took itself off, where it stood (its old parent and its order key).
    bool lazyTimelines_ = true;
    std::uint64_t walks_ = 0;
    std::uint64_t conversions_ = 0;
    bool walking_ = false;
    bool lazyWalking_ = false;
    bool converted_ = false;
    std::size_t walkBase_ = 0;
    Clip* stepping_ = nullptr;
    Clip* steppedFrom_ = nullptr;
    std::uint64_t steppedKey_ = 0;
    // The clips that took themselves off during the walk and their old parents, whose lists
    // still hold them.
    std::vector<std::pair<Clip*, Clip*>> stale_;
    struct Due {
        std::uint64_t walk;
        std::weak_ptr<Clip> clip;
    };
    std::vector<Due> dues_;  // lazy clips with scripts, a heap on the walk that wakes them
};

}  // namespace kelvorn
