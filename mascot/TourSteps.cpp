/*
 * Holds the script of the guided tour as a fixed table and hands it out by reference. Nothing here
 * moves from step to step: the caller keeps its own position and reads the entries in order.
 */
#include "mascot/TourSteps.h"

const std::vector<TourStep>& tourSteps()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. Each
    // row fills target, text, mood and action in that order. Picture 10 appears twice, so an
    // action number doesn't identify a step.
    static const std::vector<TourStep> steps {
        { "", "hi!! i'm STARZY. i live in here. this is GLIMMERKNOLL - we make sounds feel good. (A = next, B = skip)", 0, 1 },
        { "dpad", "the screen dances to your music. the arrows change its COLORS and VIEWS - try both!", 1, 5 },
        { "stickWell0", "left stick bends the sound, right stick changes the mood. wiggle the left one while something plays.", 6, 3 },
        { "home", "the middle button turns the effects on and off. B always takes you back.", 3, 7 },
        { "knob:RATE", "knobs! twist them. you can't break anything. i've tried.", 4, 8 },
        { "sys:vibe", "everything lives on the SYSTEM page. stuck? hit VIBE and i'll roll you a sound that works.", 1, 10 },
        { "sys:era", "the ERAS: each one is a different old machine with its own sound. pick a fave.", 2, 9 },
        { "sys:roll", "ROLL A SKIN for a whole new look, save the ones you love, add STICKERS. playing earns STAR DUST for free rolls.", 6, 10 },
        { "", "got a game controller? plug it in and play me like a game. feel that? that's RUMBLE.", 1, 12 },
        { "momentsPad", "now the FILTER: press L1 + R1 together (LB + RB, or M on the keyboard), then squeeze L2 to close the beat down. R2 thins it out. let go and it opens back up.", 6, 11 },
        { "", "that's the tour! SETTINGS can calm things down, and SETTINGS > LOOK replays me. now go be a star!", 0, 14 },
    };
    return steps;
}
