// The coins over the mines, as the rules count them. From the sixth level on each mine of the
// level's plan has coins rising beside it that pay the player on a clock of their own: 1 money
// on their first frame, then a tick of income on frames 33 and 67 of a 107-frame loop whose end
// goes back to frame 33 (so frame 33 pays again at once, and the first frame never comes back).
// The clock runs on every frame the level is on the screen, paused or over, whoever holds the
// mine. The coin animation draws the same frames and decides nothing.
#pragma once

namespace kelvorn {

class MineCoinClock {
public:
    static constexpr int Frames = 107;
    static constexpr int LoopStart = 33;
    static constexpr int SecondPay = 67;

    enum class Pay { Nothing, StartingMoney, TickOfIncome };

    // The clock's frame, 1 to Frames - 1 (0 before its first frame).
    constexpr int frame() const { return frame_; }
    constexpr bool started() const { return frame_ != 0; }

    // On to the next frame; what the coins pay on it.
    constexpr Pay step() {
        if (frame_ == 0) {
            frame_ = 1;
            return Pay::StartingMoney;
        }
        frame_ += 1;
        if (frame_ == Frames) frame_ = LoopStart;
        return frame_ == LoopStart || frame_ == SecondPay ? Pay::TickOfIncome : Pay::Nothing;
    }

private:
    int frame_ = 0;
};

}  // namespace kelvorn
