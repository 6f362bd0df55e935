/*
 * Keeps the mascot from repeating itself and holds its remarks about settings. pickFreshLine
 * chooses a line from a bank by checking it against the list behind saidLines(), and rememberSaid
 * writes to that list. Picking does not record anything: a caller has to pass the line to
 * rememberSaid once it is used, or the same line stays fresh and can come up again at once. Both
 * functions rely on the list running from the oldest line to the newest. starzyReactionLines is
 * separate from that memory and just hands out a fixed table.
 */
#include "mascot/SaidLines.h"

// Moves the line to the newest end of the list, or adds it there, and then trims the oldest ones.
// With A, B, C remembered, saying A again leaves B, C, A.
void rememberSaid (const juce::String& line)
{
    // An empty string would take up one of the 80 places and push out a real line.
    if (line.isEmpty())
        return;
    auto& said = saidLines();
    // Removing before adding keeps each line in the list once, at the place of its latest use.
    // Without it, repeats would fill the list, and the search for the oldest line in pickFreshLine
    // would find an outdated place.
    said.removeString (line);
    said.add (line);
    // The front is the oldest end, so the line forgotten first is the one said longest ago. A
    // forgotten line counts as fresh again.
    while (said.size() > 80)
        said.remove (0);
}

// Picks at random among the bank's lines that are not remembered. When all of them are, it takes
// the one said longest ago, so a small bank goes round in turn as long as its picks are
// remembered. The list is only read here.
juce::String pickFreshLine (const juce::StringArray& bank, juce::Random& random)
{
    // An empty bank gives an empty string, which rememberSaid ignores; bank[0] at the end also
    // relies on this check.
    if (bank.isEmpty())
        return {};
    const auto& said = saidLines();
    // Matching is by exact text, so a reworded or translated line counts as a new one. A line that
    // stands twice in the bank enters twice and has double the chance.
    juce::StringArray fresh;
    for (const auto& line : bank)
        if (! said.contains (line))
            fresh.add (line);
    // nextInt needs a limit above 0 and returns 0 to size - 1, so the index is in range.
    if (! fresh.isEmpty())
        return fresh[random.nextInt (fresh.size())];
    // The walk goes through the remembered lines and not the bank, because their order tells the
    // age: with B, X, A remembered and a bank of A and B, it returns B.
    for (const auto& line : said)
        if (bank.contains (line))
            return line;
    return bank[0];
}

// Builds the table on the first call and returns the same one afterwards. The three lists after a
// row's name are told apart by position alone: the first is for settings with a single set of
// remarks, the second for switching something on, the third for switching it off. A row fills
// either the first list or the other two and leaves the rest empty, so code that reads it must
// expect empty lists. pickFreshLine accepts an empty bank, which makes it fit for any of them.
const std::vector<ReactionTopic>& starzyReactionLines()
{
    // Rows that the settings page does not have (RANDOM SKIN, SKIN LOCKER, STICKER BOOK, VIEW NAME, KEY + SCALE) keep
    // their lines: the table is the mascot's, not the page's.
    static const std::vector<ReactionTopic> topics {
        { "CONTROLLER SKIN", { "new fit for the controller, love that", "ooh that finish is clean", "fresh paint, fresh ideas", "the controller said thank u" }, {}, {} },
        { "RANDOM SKIN", { "rolling the dice, i see u", "2 billion skins and u picked a banger", "that roll went crazy", "save that one before it's gone!" }, {}, {} },
        { "SKIN LOCKER", { "the locker's looking stacked", "curating the collection, respect" }, {}, {} },
        { "PROFILES", { "a new player has entered", "profiles = everyone gets their own drip" }, {}, {} },
        { "STICKER BOOK", { "sticker time!! go wild", "slap one on the grip, trust me" }, {}, {} },
        { "JOYSTICKS", { "new caps, feels good under the thumb", "the sticks are dressed up now", "those caps are tuff" }, {}, {} },
        { "WINDOW SIZE", { "bigger screen, bigger ideas", "resizing? i'll stretch too", "perfect size for cooking" }, {}, {} },
        { "TEXT SIZE", { "easier to read = faster to cook", "ok now i can see my own lines lol" }, {}, {} },
        { "BOLD TEXT", {}, { "thicc letters, love it", "bold move. literally" }, { "back to the slim font, classy", "skinny text era" } },
        { "MOUSE POINTER", { "new cursor who dis", "pointing at greatness" }, {}, {} },
        { "STARZY", {}, { "I'M BACK BABY", "missed me?" }, { "ok i'll chill... call me when the drop hits" } },
        { "STARZY TIPS", {}, { "i'll drop hints now and then, promise not to be annoying", "tip mode: on. i know stuff" }, { "no more tips, u got this", "fine i'll keep my secrets" } },
        { "TOUR", { "tour time! follow me", "round two of the tour, let's go" }, {}, {} },
        { "HIGH CONTRAST", {}, { "crisp! every word pops now", "high contrast = zero squinting" }, { "back to the moody look", "soft mode activated" } },
        { "SKIN MOTION", {}, { "the skin's alive now, look at it go", "moving skins hit different" }, { "still skins, calm vibes", "motion off, CPU says thanks" } },
        { "ELEMENT COLORS", { "the visuals got a new palette, pretty", "color switch-up, the screen loves it", "ooh that palette slaps" }, {}, {} },
        { "CUSTOM ELEMENT COLOR", { "custom colors, u picky picky", "that shade is so specific. i respect it", "painting the visuals yourself, nice" }, {}, {} },
        { "BACKGROUND", { "new backdrop, new mood", "the background matters more than u think", "setting the scene, i see" }, {}, {} },
        { "CUSTOM BG COLOR", { "hand-picked background, fancy", "that bg color tho" }, {}, {} },
        { "AUTO VIEW", { "auto view: sit back and watch the show", "the screen's gonna flip thru views for u now", "hands-free visuals, lazy genius" }, {}, {} },
        { "VIEW NAME", {}, { "now u know what u're looking at", "labels on, knowledge up" }, { "no labels, pure vibes", "mystery views, i like it" } },
        { "SCREEN MESSAGES", {}, { "the screen's gonna talk to u now", "little messages incoming" }, { "silent screen, focused mode", "no more screen notes, got it" } },
        { "CRT SCANLINES", { "those scanlines are so old-tv, love it", "tube tv aesthetic unlocked", "more lines = more nostalgia" }, {}, {} },
        { "FILM GRAIN", {}, { "grainy like an old tape, nice", "film grain = instant vibe" }, { "clean picture, crisp", "no grain, HD mode" } },
        { "GRAIN AMOUNT", { "a lil more grit", "dialing in that texture", "grain is seasoning, don't overdo it" }, {}, {} },
        { "MUSIC VOLUME", { "turn it up, i wanna hear it", "volume check... we good", "careful with ur ears producer" }, {}, {} },
        { "MUSIC THRU FX", {}, { "songs thru the FX now, it gets weird (good weird)", "now the music gets crunched too" }, { "clean songs, bypassing the FX", "straight playback, no crunch" } },
        { "KEY + SCALE", { "new key, new feelings", "minor keys hit the soul fr", "switching keys like a pro", "that scale is so moody, love it" }, {}, {} },
        { "UI SOUNDS", { "clicky clicky", "the beeps and boops, adjusted", "button sounds matter, trust" }, {}, {} },
        { "GLITCH SOUNDS", { "glitch volume set. bzzzt", "crunchy glitches incoming" }, {}, {} },
        { "STARZY VOICE", { "is this better? can u hear me?", "my voice, perfectly tuned", "testing testing 1 2" }, {}, {} },
        { "SPEED MODE", { "speed mode set, smooth sailing", "performance mode = more power for the beat", "balanced. like all things should be" }, {}, {} },
        { "LOW CPU MODE", {}, { "low cpu: lighter on ur computer, same sauce", "saving power for the big session" }, { "full power, let's go", "all the visuals back on, shiny" } },
        { "FRAME RATE", { "smoother frames, smoother vibes", "frame rate locked in", "ur eyes deserve the smooth" }, {}, {} },
        { "ANIMATIONS", {}, { "everything's moving again, yay", "animations on, the menu's alive" }, { "still mode, very zen", "no moving parts. i'll try to stay still too" } },
        { "KNOB SPEED", { "knob speed dialed in", "fine control for fine sounds", "faster knobs, faster ideas" }, {}, {} },
        { "KNOB TRAILS", {}, { "sparks when u turn knobs, so cool", "knob trails on, every twist glows" }, { "no sparks, clean turns", "trails off, subtle mode" } },
        { "CLICK EFFECTS", { "sparkle level adjusted", "clicks with a little flair now", "every press gets a lil pop" }, {}, {} },
        { "STICKS STAY PUT", {}, { "the sticks stay where u leave them now", "sticky sticks, set and forget" }, { "springy sticks again, boing", "back to centre every time" } },
        { "GAMEPAD", {}, { "plug in a controller and let's play", "gamepad mode, button mashing approved" }, { "mouse and keys only, classic", "controller unplugged from my heart (jk)" } },
        { "BINDS", { "remapping buttons, big brain", "every button does what u want now" }, {}, {} },
        { "VIBRATION", {}, { "rumble on, feel the drop", "brrrr ok that tickles" }, { "no rumble, quiet hands", "vibration off, smooth like butter" } },
        { "TOOLTIPS", {}, { "tooltips on, hover to learn", "little helper text is back" }, { "no tooltips, u're a pro now", "tooltips off, u know ur way around" } },
    };
    // The table is static, so the reference stays valid after the call and nothing is copied.
    return topics;
}
