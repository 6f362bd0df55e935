#pragma once

/** Under SPEED MODE AUTO: whether the SCREEN repaints at every tick or at every second one, from what its frames
    cost on the message thread. The cost is averaged over the last frames; the SCREEN halves its rate once the
    average goes over the budget and returns to every tick only once it is well under it again, so that a cost
    near the budget does not flip the rate back and forth. */
struct ScreenPace
{
    static constexpr double budgetMs = 5.0;
    static constexpr double backUnderMs = 4.0;

    double averageMs = 0.0;  ///< 0: no frame measured yet
    bool halved = false;

    /** One painted frame's cost. */
    void measured (double ms) noexcept
    {
        averageMs = averageMs <= 0.0 ? ms : averageMs + (ms - averageMs) * 0.125;
        if (! halved && averageMs > budgetMs)
            halved = true;
        else if (halved && averageMs < backUnderMs)
            halved = false;
    }

    void reset() noexcept
    {
        averageMs = 0.0;
        halved = false;
    }
};
