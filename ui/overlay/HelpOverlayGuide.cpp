#include "ui/overlay/HelpOverlay.h"

#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/overlay/GuideFigures.h"
#include "ui/overlay/WrappedText.h"

#include <cmath>

// The guide's pages: the page list with its bodies and tips, the caption tables the figures step through, the
// markup of the bodies and the painting of a page below the frame.

namespace
{
struct Caption
{
    const char* name;
    const char* description;
};

const Caption knobCaptions[] = {
    { "RATE", "Fewer samples per second. The highs turn shiny and metallic. Try 18-24k." },
    { "BITS", "Fewer volume steps = grit and hiss. 10-12 is warm, 6 is dirty." },
    { "CRUNCH", "First half = a warm drive. Second half = harsh console grit." },
    { "TONE", "Rolls off the highs like a TV speaker. 6-9k = playing on the TV." },
    { "SPU VERB", "A soft little room from a sound chip. 40-60% = menu music." },
    { "MEMORY", "Worn tape: wobble, drift and haze. Past 50% it feels like a memory." },
    { "DISC READ", "On 16th notes the disc sometimes goes muffled, with a tiny tick." },
    { "MIX", "How much of the 8 knobs you hear. It starts at 100%." },
};

const Caption moodCaptions[] = {
    { "DREAM", "Soft and floaty: big verb, lots of haze, the highs rolled off." },
    { "DISC", "The first disc consoles: 22k, 12-bit, a room and a little crunch." },
    { "CART", "A cartridge: 16k, 10-bit, crunchy and muffled." },
    { "CORRUPT", "A broken save: 9k, 5-bit, heavy crunch, wobble and verb." },
    { "8-BIT", "A handheld: 8k, 6-bit, dark and dry." },
    { "TAPE", "Worn tape: almost clean, with lots of wobble and haze." },
};

const Caption buttonCaptions[] = {
    { "D-PAD LEFT / RIGHT", "Change the screen view." },
    { "D-PAD UP / DOWN", "Change the screen colors." },
    { "Y", "Auto view on / off - the views flip by themselves." },
    { "B", "Next controller skin." },
    { "A", "Full-screen visualizer. Press again or ESC to go back." },
    { "X", "Record / stop. Then drag the chip into your DAW." },
    { "L1 / R1", "On a controller: LEFT KNOBS <- STICKS -> RIGHT KNOBS. Clicked here: previous / next ERA." },
    { "L2 / R2", "Previous / next ERA." },
    { "SHARE", "Open / close the media player." },
    { "OPTIONS", "Open / close SETTINGS." },
    { "MIDDLE BUTTON", "The round button between the sticks: FX ON / OFF. Lit = on, dim = bypassed. A quick fade, never a click." },
    { "FX ON", "Every effect off / on at once. Clicking the left stick does it too." },
    { "SPRING | STUCK", "SPRING = the stick snaps back. STUCK = it stays where you leave it." },
};

const Caption touchpadCaptions[] = {
    { "SCREEN", "The visualizer. Click it for the next view. FULL fills the controller." },
    { "SYSTEM", "Eras, VIBE, presets, CLEAN A/B + reset, quality, auto view, skin, settings, this manual." },
    { "MEDIA", "The radio + your own songs. Up / down to pick, ENTER to play." },
};

// Stored lower-case without the full stop: the caption shows them as sentences.
const Caption viewCaptions[] = {
    { "SCOPE", "grey = what goes in, color = what comes out" },
    { "SPECTRUM", "pixel bars, 30 Hz on the left to 18 kHz on the right" },
    { "SPECTROGRAM", "frequency over time - newest on the right" },
    { "STEREO FIELD", "stereo width: a line = mono, a cloud = wide" },
    { "WAVE RING", "the waveform wrapped around a burning star" },
    { "WATERFALL", "the spectrum scrolling into the distance" },
    { "TUNNEL", "rings fly at you, sized by low / mid / high" },
    { "PIXEL WALL", "the spectrum as an LED wall" },
    { "WARP", "stars speed up with loudness, burst on hits" },
    { "WAVEFORM", "your sound as a wav file, scrolling past the playhead" },
    { "METERS", "peak, RMS and stereo correlation" },
    { "TOWERS", "memory blocks stacked by frequency band" },
    { "PHOSPHOR", "left vs right with CRT phosphor trails" },
    { "SOUNDOGRAPH", "loudness history, bar by bar" },
    { "MOSAIC", "six views at once" },
    { "FERRO", "a living black liquid - spikes grow with the music" },
};

juce::Font keyFont() { return bodyFontPlain (14.0f, true); }
juce::Font textFont() { return bodyFontPlain (14.0f, false); }
const juce::Colour bodyTextColour (0xffc9cfdb);

/** The natural one-line width of a text, white space included. */
float naturalWidth (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (fontForText (font, text), text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

juce::String twoDigits (int n) { return juce::String (n).paddedLeft ('0', 2); }

juce::String withBodyLinesTranslated (const juce::String& body)
{
    if (currentLanguage.load() == 0)
        return body;
    juce::StringArray lines;
    lines.addLines (body);
    for (auto& line : lines)
        line = translateTip (line);
    return lines.joinIntoString ("\n");
}
} // namespace

juce::TextLayout guideTextLayout (const juce::String& text, const juce::Font& font, juce::Colour colour, float maxWidth,
                                  int justification)
{
    juce::TextLayout layout;
    if (text.isEmpty())
        return layout;
    const float width = juce::jmax (10.0f, maxWidth);
    const auto f = fontForText (font, text);
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification (justification));
    attributed.setLineSpacing (3.0f);
    attributed.setReadingDirection (juce::AttributedString::natural);
    if (textNeedsCjkTypeface (text))
    {
        // Japanese is written without spaces: break it where it may break, then lay out the lines as they are.
        attributed.setWordWrap (juce::AttributedString::none);
        attributed.append (wrapTextLines (text, f, width).joinIntoString ("\n"), f, colour);
    }
    else
    {
        attributed.setWordWrap (juce::AttributedString::byWord);
        attributed.append (text, f, colour);
    }
    layout.createLayout (attributed, width, 10000000.0f);

    juce::Rectangle<float> bounds;
    for (int i = 0; i < layout.getNumLines(); ++i)
    {
        const auto& line = layout.getLine (i);
        const auto r = line.getLineBounds();
        bounds = i == 0 ? r : bounds.getUnion (r);
    }
    for (int i = 0; i < layout.getNumLines(); ++i)
        layout.getLine (i).lineOrigin.x -= bounds.getX();
    layout.recalculateSize();
    return layout;
}

void HelpOverlay::addGuidePage (int figure, const char* title, const char* subtitle, const char* body, const char* tip)
{
    guidePages.push_back ({ juce::String::fromUTF8 (title), juce::String::fromUTF8 (subtitle),
                            body != nullptr ? juce::String::fromUTF8 (body) : juce::String(), juce::String::fromUTF8 (tip), figure });
}

void HelpOverlay::buildGuidePages()
{
    addGuidePage (0, "GLIMMERKNOLL", "make anything sound like an old game console",
                  "Put it on a beat, a vocal, drums or a whole mix.\n"
                  "# QUICK START\n"
                  "1\tTurn a knob on the grips. You hear it right away.\n"
                  "2\tPush the RIGHT STICK toward a mood.\n"
                  "3\tPush the LEFT STICK to play with the sound.\n"
                  "4\tPress S (or the card icon on the screen) to save it.\n"
                  "# FIND YOUR WAY\n"
                  "Hover over anything to see what it does.\n"
                  "Flip through this manual with < PREV / NEXT > or the arrow keys.",
                  "Your sound is saved with your DAW project too.");
    addGuidePage (1, "THE SIGNAL CHAIN", "the path your sound takes, in order",
                  "# IN ORDER\n"
                  "IN\tyour sound (plus the media player's music when THRU FX is on)\n"
                  "RATE  BITS  CRUNCH\tthe digital damage\n"
                  "TONE\tthe TV speaker\n"
                  "MEMORY\tworn tape\n"
                  "SPU VERB\tthe console room\n"
                  "DISC READ\tlaser misreads + dropouts, on your song's grid (never on the downbeat, the same every time round)\n"
                  "MIX\thow much of all that you hear\n"
                  "OUT\tback to your DAW, and to the recorder\n"
                  "# THE STICKS\n"
                  "The sticks don't add new effects.\n"
                  "They push the same knobs further, on top of where you set them.",
                  "At rest every knob is clean, so 100% MIX sounds untouched.");
    addGuidePage (30, "THE 8 KNOBS", "four on each grip - flip through them below",
                  "# USING THEM\n"
                  "Drag\tup or down to turn\n"
                  "Double-click\tback to its starting point\n"
                  "Power dot\tthe little dot by the name turns that knob off (it keeps its setting)\n"
                  "# WHERE THEY ARE\n"
                  "Left grip\tRATE, BITS, CRUNCH, TONE\n"
                  "Right grip\tSPU VERB, MEMORY, DISC READ, MIX",
                  "Made a mess? SYSTEM > SOUND > RESET KNOBS puts them all back.");
    addGuidePage (31, "MIX + ON / OFF", "how much you hear, and quick before / after",
                  "# MIX KNOB\n"
                  "Blends the 8 knobs with your clean sound.\n"
                  "It starts at 100%. The knobs are clean at rest, so nothing changes until you turn one.\n"
                  "If MIX is at 0% and you turn a knob, it jumps to 100% so you hear it.\n"
                  "# STICK MIX KNOBS\n"
                  "Each stick has its own small MIX knob above it.\n"
                  "It sets how much of that stick you hear.\n"
                  "# SWITCHES\n"
                  "Power dot\tturns one knob off / on\n"
                  "MIX power dot\toff = your clean sound (the sticks still work)\n"
                  "FX ON\tevery effect off / on at once (Q, or click the left stick)",
                  "Tap FX ON for an instant before / after.");
    addGuidePage (16, "LEFT STICK - PERFORM", "grab it and move - the sound follows",
                  "# THE FOUR CORNERS\n"
                  "Up-right\tCRUSH - lower rate and bits\n"
                  "Up-left\tVERB - more room\n"
                  "Down-left\tWOBBLE - tape wobble and haze\n"
                  "Down-right\tFILTER - darker and darker\n"
                  "Further from the middle = stronger.\n"
                  "# HANDLING\n"
                  "SPRING | STUCK\tSPRING snaps back when you let go, STUCK stays put\n"
                  "MIX knob\thow much of the stick you hear\n"
                  "Double-click\tback to the middle\n"
                  "Hold SHIFT\tsmall, fine moves\n"
                  "Click it (L3)\tlock it where it is (STUCK) / let it spring",
                  "Press X to record while you move it.");
    addGuidePage (32, "RIGHT STICK - MOODS", "six ready-made sounds around one stick",
                  "# HOW IT WORKS\n"
                  "Push toward a mood. The stick clicks into it.\n"
                  "In between two moods = a blend of both.\n"
                  "Further from the middle = more of it.\n"
                  "# HANDLING\n"
                  "SPRING | STUCK\tSTUCK keeps the mood on, SPRING only while you hold it\n"
                  "MIX knob\thow much of the moods you hear\n"
                  "Hold SHIFT\tmove freely, no clicking into place\n"
                  "Moods move the same knobs. They never touch DISC READ or MIX.",
                  "Found a mood you love? Press S to save it to a card.");
    addGuidePage (33, "THE TOUCHPAD", "the screen in the middle has 3 pages",
                  "# SWITCH PAGES\n"
                  "Tabs\tclick SCREEN, SYSTEM or MEDIA at the top\n"
                  "L1 / R1\twith the touchpad locked on (click it), L1 / R1 step the pages\n"
                  "1  2  3\tthe number keys jump straight there\n"
                  "# THE SYSTEM PAGE\n"
                  "Scroll it with the mouse wheel.\n"
                  "ERA\tfour console sounds\n"
                  "SOUND\trandomise or reset the knobs\n"
                  "SCREEN\tauto view, next view\n"
                  "LOOK\tnext skin, light bar color\n"
                  "OPEN\tsettings, presets, this manual, music, reset UI\n"
                  "APP\taudio setup, input, window (the stand-alone app only)",
                  "FULL, top-right of the screen, fills the whole controller.");
    addGuidePage (14, "THE SCREEN", "16 ways to watch your sound",
                  "# ON THE SCREEN\n"
                  "Click\tnext view (right-click = previous)\n"
                  "Drag\tsteer the view\n"
                  "Mouse wheel\tchange the colors\n"
                  "FULL or A\tfill the whole controller (ESC to go back)\n"
                  "# ON THE CONTROLLER\n"
                  "D-pad left / right\tchange the view\n"
                  "D-pad up / down\tchange the colors\n"
                  "Y\tauto view - the views flip by themselves\n"
                  "# COLORS\n"
                  "SETTINGS > SCREEN has the element colors, background, scanlines and grain.",
                  "BACK / NEXT here change the real screen too.");
    addGuidePage (10, "ERAS + PRESETS", "ready-made starting points",
                  "# ERAS\n"
                  "One click sets the knobs AND the era's own character: its converter (rate + bits), its filter curve, its reverb and its noise floor. Switching is instant and never clicks.\n"
                  "MF1\t24k / 12-bit, soft rounded top, the grainy chip verb, real hiss\n"
                  "MF2\t32k / 14-bit, smooth and dark, a deep stereo hall\n"
                  "MF3\t44.1k / 16-bit, forward and bright, a plate\n"
                  "MF4\t48k, glossy highs, a big shimmering hall\n"
                  "MF5\tpristine hi-fi, deep lows + open air, a long wide tail\n"
                  "MF PORTABLE\t16k / 10-bit, a nasal little speaker, a tiny boxy room\n"
                  "MF POCKET\t22k / 12-bit, a brighter little speaker, a tight chip verb\n"
                  "Find them on SYSTEM > ERA. L2 / R2 on a controller (or [ and ]) step through them.\n"
                  "# ACCURACY MODE\n"
                  "SYSTEM > ERA > ACCURACY MODE makes the era act like the real old chip: 4-tap gaussian interpolation, 4-bit ADPCM in 28-sample blocks, a lo-fi chip reverb. Saved in presets.\n"
                  "# TEMPO SYNC\n"
                  "SYSTEM > TEMPO SYNC: MEMORY + DISC READ lock to your song's BPM (1/1 to 1/16, triplets, dotted). SYNC off = free Hz. Standalone runs at 120 BPM.\n"
                  "# MOTION REC\n"
                  "SYSTEM > STICK MOTION: REC LEFT, REC RIGHT or REC DUAL, move the stick(s), and it loops your moves every 1, 2 or 4 bars. Takes stack up. CLEAR wipes them. Saved in presets.\n"
                  "# PRESETS\n"
                  "30 factory presets, named by what they're for: START, DRUMS, 808s, VOCALS, MELODY, FULL MIX, BEAT TAPE, MENU MUSIC.\n"
                  "Each one brings its knobs, its ERA, both sticks and a skin to match.\n"
                  "SYSTEM > SOUND > PRESETS shows the list.\n"
                  ",  and  .\tstep through them\n"
                  "They're in your DAW's preset menu too.\n"
                  "# VIBE\n"
                  "One press, a new sound that works: the VIBE pill under the right stick, or SYSTEM > SOUND > VIBE. It only picks from safe, musical ranges and it's always the same loudness.\n"
                  "# QUALITY\n"
                  "OVERSAMPLE\tOFF / 2X / 4X: RATE, BITS + CRUNCH run faster inside, so the crunch stays in tune. More CPU\n"
                  "ALIAS\tDIRTY = raw, every mirror tone left in. CLASSIC = the GLIMMERKNOLL sound. CLEAN = proper filters + dither: clean lofi\n"
                  "AUTO GAIN\tthe output always matches your input's loudness, so nothing sounds better just for being louder\n"
                  "CLEAN A/B\tyour input with no FX at the same loudness - hear what the FX really do. Hold HOME on a controller\n",
                  "There's a hidden eighth era. Old-school players might find it.");
    addGuidePage (13, "SAVE CARDS", "8 quillstones for your own sounds",
                  "# SAVE\n"
                  "Press S, or click the card icon at the bottom-left of the SCREEN.\n"
                  "8 quillstones pop up. Click one to save to it.\n"
                  "A card that's already used gets overwritten.\n"
                  "Click outside the cards (or ESC) to cancel.\n"
                  "# LOAD\n"
                  "SETTINGS > FEEL > BINDS\tgive SLOT DOWN / SLOT UP to any controller button to load them\n"
                  "The screen shows which card you're on.\n"
                  "# WHAT'S ON A CARD\n"
                  "Every knob and switch, and both sticks and their MIX knobs.\n"
                  "Cards live on your computer, so every project can use them.",
                  "SETTINGS > OPEN SAVE FOLDER shows where they live.");
    addGuidePage (17, "RECORD + DRAG", "turn anything into a sample",
                  "# RECORD\n"
                  "X or R\tstart. Press again to stop.\n"
                  "It records what comes out of GLIMMERKNOLL, up to 60 seconds.\n"
                  "Silence at the start is trimmed off.\n"
                  "# DRAG\n"
                  "A chip shows up along the bottom of the screen.\n"
                  "Drag it into your DAW - onto a track or into a sampler.\n"
                  "Click it to open the folder.\n"
                  "Only the newest recording is kept.",
                  "Move the sticks while it records.");
    addGuidePage (18, "THE MEDIA PLAYER", "built-in radio + your own songs",
                  "# OPEN IT\n"
                  "The MEDIA page on the touchpad, the MEDIA pill under the logo, SHARE, or F1.\n"
                  "# WHAT'S IN IT\n"
                  "RADIO\t56 built-in songs, every one a full song - intro, sections, breakdown, outro\n"
                  "FILE\tyour own songs: wav, mp3, aiff, flac, ogg\n"
                  "Add songs with + ADD FILES, or drag them onto the MEDIA page.\n"
                  "# PLAY\n"
                  "Up / down or wheel\tpick a song\n"
                  "ENTER or click\tplay it\n"
                  "BIG PLAYER\tthe full player under the controller\n"
                  "THRU FX\tsongs go through every effect (so you can record them)",
                  "Every song is played live by the synth inside - nothing is a sample.");
    addGuidePage (15, "THE BUTTONS", "every button does something - flip through them below",
                  "# GOOD TO KNOW\n"
                  "Hover any button on the controller to see what it does.\n"
                  "SHARE and OPTIONS are the small buttons beside the screen.\n"
                  "A real game controller works too (see GAMEPAD).",
                  "Hover a button to see its tip.");
    addGuidePage (34, "KEYBOARD", "shortcuts for everything",
                  "# ON THE CONTROLLER\n"
                  "LEFT / RIGHT\tchange the view\n"
                  "UP / DOWN\tchange the colors (pick a song on the MEDIA page)\n"
                  "SPACE\tfull screen\n"
                  "ENTER\tsettings (plays the song on the MEDIA page)\n"
                  "S\tsave to a quillstone\n"
                  "R\trecord / stop\n"
                  "T\tauto view\n"
                  "Q\tevery effect off / on\n"
                  "[  ]\tprevious / next ERA\n"
                  ",  .\tprevious / next preset\n"
                  "1  2  3\tSCREEN / SYSTEM / MEDIA page\n"
                  "F1\tthe media player\n"
                  "BACKSPACE\tB (back)\n"
                  "K / L\tsticker book / skin locker\n"
                  "+  -\ttext size\n"
                  "TAB\tFOCUS mode\n"
                  "M\tthe FILTER layer (see FILTER)\n"
                  "ESC\tleave full screen, close the sticker book, or cancel saving\n"
                  "Every key here can be moved: SETTINGS > FEEL > BINDS > KEYBOARD.\n"
                  "# IN THIS MANUAL\n"
                  "LEFT / RIGHT\tpages\n"
                  "UP / DOWN\tstep through a list (like the visualizers)\n"
                  "ESC\tclose",
                  "Click the controller once so it hears your keys.");
    addGuidePage (35, "SKINS", "make the controller yours",
                  "# SHELLS\n"
                  "B\tflips through 20 finishes (or SYSTEM > LOOK > SHELL)\n"
                  "# RANDOM SKINS\n"
                  "SKIN LOCKER > ROLL NEW rolls a new one (one roll every 30 minutes).\n"
                  "2.5 billion+ combos: pattern, material, colors, texture, stickers and sticks. Peel stickers off with the mouse. Skins wear in the longer you use them. On a normal roll 1 in 10 is a CREATURE (100 to collect), 1 in 400 is LEGENDARY and 1 in 1000 is DARK MATTER CAMO (void black, star dust, 7-star sticks) - and the GUARANTEES come on top. DROP RATES on the SYSTEM page shows every number, and how many rolls until your next CREATURE is GUARANTEED.\n"
                  "SAVE SKIN keeps one you love.\n"
                  "# PROFILES\n"
                  "SETTINGS > LOOK > PROFILES: up to 8 players or setups, each with its own skin, sticks, stickers and profile picture.\n"
                  "# SKIN LOCKER\n"
                  "Holds 10 saved skins. VIEW ALL sorts them by SAVED ORDER, RARITY, RECENTLY EQUIPPED or NEWEST (L1 / R1 on a controller).\n"
                  "# JOYSTICKS\n"
                  "SETTINGS > LOOK > JOYSTICKS: heart, skull, star, 7-STAR, flame and more.\n"
                  "AUTO lets a random skin pick its own sticks.",
                  "The media player wears your skin too.");
    addGuidePage (36, "GAMEPAD", "play it with a real controller",
                  "# PLUG IN\n"
                  "Standard pads or touchpad-style pads - USB or Bluetooth. No extra apps needed: no DS4Windows, no drivers (if you use DS4Windows anyway, turn off its 'hide controller' option).\n"
                  "The screen says CONTROLLER CONNECTED.\n"
                  "# THE CONTROLS\n"
                  "Sticks\tmove the two sticks (in FULL screen the left one leans the visualizer too)\n"
                  "L2 / R2\tprevious / next ERA\n"
                  "L1 / R1\tthe ZONES: LEFT KNOBS <- STICKS -> RIGHT KNOBS. An outline shows what the pad is driving. In a knob zone: d-pad / left stick move (DOWN off the grip = ALL FX / VIBE), right stick turns, A shows the value, hold A 2 s = on / off, X = default, B = back to the sticks\n"
                  "L3 / R3 (click a stick)\tlock that stick where it is / let it spring\n"
                  "L3 + R3 together\tthe KNOBS - all 8 on the screen (the TOGGLE MENU): d-pad / left stick move, the right stick tunes, hold A 2 s = that knob on / off. L3 + R3 again = back to the sticks\n"
                  "L1 + R1 together\tthe FILTER layer (see FILTER)\n"
                  "Touchpad click\tthe SYSTEM page, locked on (see below)\n"
                  "MIDDLE button (HOME)\tFX ON / OFF: every effect fades out / back in, no click. HOLD it = CLEAN A/B: no FX, same loudness, while you hold\n"
                  "SHARE / OPTIONS\tmedia player / settings\n"
                  "Other buttons\tsame as the ones on screen (they light up when you press them)\n"
                  "B\tback (menus, full screen, player, pages). Hold 3 s = next skin\n"
                  "Y\tstraight to the live view. Hold 3 s = AUTO view on / off\n"
                  "Hold SHARE / BACK\tthe button legend: what every button does right now\n"
                  "Hold OPTIONS (or F1)\tthe CONTROLS screen: every combo and mode in one list\n"
                  "# FOCUS MODE (TOUCHPAD)\n"
                  "Click the TOUCHPAD: it opens the SYSTEM page and the whole pad locks onto the screen - d-pad, buttons and both sticks - until you click the touchpad again. Anything you open from it (settings, presets, full screen) comes back to it when you close it.\n"
                  "SCREEN\tL1 / R1 switch SCREEN / SYSTEM / MEDIA, d-pad or left stick steps, A presses, Y = 4-UP. Hold UP / DOWN 3 s = it scrolls by itself, faster and faster\n"
                  "Keyboard: TAB starts it, arrows + ENTER, ESC leaves. V = VIBE, B = CLEAN A/B.\n"
                  "# REMAP\n"
                  "SETTINGS > FEEL > BINDS: pick what every controller button and every keyboard key does. Triggers can be analog MIX knobs. RESET = back to normal.\n"
                  "The touchpad click is not on the map: it always opens the SYSTEM page.\n"
                  "# IN THE MENU\n"
                  "D-pad or left stick\tmove / scroll, left / right change the setting\n"
                  "A / B\tpress / back\n"
                  "L1 / R1\ttabs\n"
                  "SKIN LOCKER\td-pad browse, A equip, X delete, Y roll, UP drop rates, L1 / R1 view all\n"
                  "STICKER BOOK (K)\td-pad pick, A stick it on\n"
                  "JOYSTICKS preview\tA = try it live, B = stop\n"
                  "# RUMBLE\n"
                  "It rumbles on big moments: new skin, FX on / off, record, ERA. Turn it off in SETTINGS > FEEL > VIBRATION (USB for touchpad-style pads).",
                  "Plug in and play your FX like a game.");
    addGuidePage (36, "FILTER", "the DJ filter on your triggers",
                  "# THE LAYER\n"
                  "L1 + R1 together\tflip the controller to the FILTER and back (LB + RB on some pads)\n"
                  "M\tthe same on the keyboard (or SYSTEM > LAYER)\n"
                  "Sticks\tstill drive the FX on both layers\n"
                  "# THE FILTER\n"
                  "L2 (LT)\tLOW-PASS: squeeze to close the beat down (the club through the wall), let go = it opens back up\n"
                  "R2 (RT)\tHIGH-PASS: squeeze to thin it out (the build-up), let go = the drop\n"
                  "# GOOD TO KNOW\n"
                  "How hard you squeeze\thow far it goes - smooth all the way, a soft bump at the edge, never a whistle\n"
                  "Triggers that only click\tthe sweep grows while you hold it\n"
                  "No controller?\tM, then click L2 or R2 on the screen\n"
                  "Automation\tLOW-PASS + HIGH-PASS are parameters your DAW can record",
                  "Nothing ever happens by itself - only while you squeeze.");
    addGuidePage (37, "HELP + TIPS", "little things that make it easier",
                  "TOOLTIPS\ttap the ? at the top of the screen, then hover anything to see what it does\n"
                  "LANGUAGE\t8 languages: SETTINGS > LOOK > LANGUAGE\n"
                  "TEXT SIZE\tNORMAL, LARGE or HUGE (SETTINGS > LOOK). + / - work anywhere\n"
                  "WINDOW SIZE\tdrag the bottom-right corner, or SETTINGS > SCREEN\n"
                  "LAGGING?\tSETTINGS > SCREEN > LOW CPU MODE (lighter audio + 30 fps), or SPEED MODE\n"
                  "FRAME RATE\tSETTINGS > SCREEN: AUTO matches your monitor, or pick 30 to UNLIMITED\n"
                  "STARZY\the gives you the tour on first launch. REPLAY THE TOUR in SETTINGS > LOOK. STARZY TIPS = his little reminders\n"
                  "HIGH CONTRAST\tSETTINGS > LOOK: brighter text + solid panels\n"
                  "LOOKS STUCK?\tSYSTEM > OPEN > RESET UI. Your sound stays the same\n"
                  "KNOBS A MESS?\tSYSTEM > SOUND > RESET KNOBS, or VIBE for a fresh sound that works\n"
                  "SETTINGS\tOPTIONS, ENTER, or the top of this list",
                  "GLIMMERKNOLL 2026 - stars must burn.");
    addGuidePage (-1, "SETTINGS", "make it yours", nullptr, "");
}

juce::String HelpOverlay::frameHeader() const
{
    return page >= 17 ? juce::String ("SETTINGS") : "GUIDE  -  PAGE " + twoDigits (page + 1) + " / 17";
}

const HelpOverlay::GuidePage& HelpOverlay::currentGuidePage() const
{
    static const GuidePage none;
    // The settings page shows the last entry; a guide page its own.
    const size_t index = page >= 17 ? guidePages.size() - 1 : (size_t) juce::jmax (0, page);
    return index < guidePages.size() ? guidePages[index] : none;
}

int HelpOverlay::subItemCount() const
{
    if (page >= 17)
        return 0;
    switch (currentGuidePage().figure)
    {
        case 14: return screenViewTotal ? screenViewTotal() : 16;
        case 15: return 13;
        case 30: return 8;
        case 32: return 6;
        case 33: return 3;
        default: return 0;
    }
}

int HelpOverlay::selectedSubItem() const
{
    if (page < 17 && currentGuidePage().figure == 14 && currentScreenView)
        return juce::jlimit (0, juce::jmax (0, subItemCount() - 1), currentScreenView());
    return subItemIndex;
}

void HelpOverlay::stepSubItem (int delta)
{
    const int count = subItemCount();
    if (count < 1)
        return;
    int step = delta;
    if (currentGuidePage().figure == 14 && stepScreenView)
    {
        // The real SCREEN changes view; the selection is read back from it.
        stepScreenView (delta);
        step = 0;
    }
    subItemProgress = 0.0f;
    subItemDirection = delta < 0 ? -1 : 1;
    subItemIndex = ((selectedSubItem() + step) % count + count) % count;
    if (playCue)
        playCue (delta < 0 ? 72 : 76);
    repaint();
}

std::pair<juce::String, juce::String> HelpOverlay::captionFor (int i) const
{
    if (page >= 17)
        return {};
    const auto pick = [i] (const auto& table) -> std::pair<juce::String, juce::String>
    {
        const int n = (int) std::size (table);
        const auto& c = table[juce::jlimit (0, n - 1, i)];
        return { juce::String::fromUTF8 (c.name), juce::String::fromUTF8 (c.description) };
    };
    switch (currentGuidePage().figure)
    {
        case 30: return pick (knobCaptions);
        case 32: return pick (moodCaptions);
        case 15: return pick (buttonCaptions);
        case 33: return pick (touchpadCaptions);
        case 14:
        {
            auto [name, text] = pick (viewCaptions);
            return { name, text.substring (0, 1).toUpperCase() + text.substring (1) + "." };
        }
        default: return {};
    }
}

std::pair<juce::String, juce::String> HelpOverlay::translatedCaption (int i) const
{
    const auto [name, text] = captionFor (i);
    return { ::translate (name), translateTip (text) };
}

float HelpOverlay::captionPanelHeight (float width) const
{
    const float scale = LookState::textScale * LookState::textBoost;
    // The language is part of the key: the descriptions are measured translated.
    const int language = currentLanguage.load();
    if (captionCachePage == page && captionCacheLanguage == language && std::abs (captionCacheScale - scale) <= 0.001f && std::abs (captionCacheWidth - width) <= 0.5f)
        return captionCacheHeight;
    float tallest = 0.0f;
    for (int i = 0; i < subItemCount(); ++i)
        tallest = juce::jmax (tallest, guideTextLayout (translatedCaption (i).second, textFont(), juce::Colours::white, width - 284.0f, 9).getHeight());
    const float height = juce::jmax (79.0f, bodyFont (15.0f, true).getHeight() + 12.0f + 4.0f + tallest + 12.0f + 6.0f + 10.0f);
    captionCachePage = page;
    captionCacheLanguage = language;
    captionCacheScale = scale;
    captionCacheWidth = width;
    captionCacheHeight = height;
    return height;
}

HelpOverlay::GuidePageLayout HelpOverlay::guidePageLayout (juce::Rectangle<float> c) const
{
    GuidePageLayout l;
    const float x = c.getX(), y = c.getY(), w = c.getWidth(), h = c.getHeight();
    l.figureBox = { x, y + 154.0f, w, 250.0f };
    const float next = y + 404.0f;
    float bodyTop = next + 24.0f;
    if (subItemCount() > 0)
    {
        l.captionBox = { x, next + 10.0f, w, captionPanelHeight (w) };
        bodyTop = l.captionBox.getBottom() + 16.0f;
    }
    const auto tip = page < 17 ? currentGuidePage().tip : juce::String();
    const float tipHeight = juce::jmax (58.0f, guideTextLayout (translateTip (tip), textFont(), juce::Colours::white, w - 62.0f, 9).getHeight() + 30.0f + 12.0f);
    l.tipBox = { x, y + h - 44.0f - tipHeight, w, tipHeight };
    l.bodyBox = { x, bodyTop, w, juce::jmax (40.0f, l.tipBox.getY() - 14.0f - bodyTop) };
    return l;
}

float HelpOverlay::layoutGuideBody (const juce::String& text, float width, std::vector<BodyBlock>& blocks)
{
    blocks.clear();
    juce::StringArray lines;
    lines.addLines (text);

    const auto keyF = keyFont(), textF = textFont(), headingF = bodyFont (11.0f, true);
    float widest = 0.0f;
    for (const auto& line : lines)
        if (line.containsChar ('\t'))
            widest = juce::jmax (widest, naturalWidth (line.upToFirstOccurrenceOf ("\t", false, false), keyF));
    keyColumnWidth = juce::jmin (0.38f * width, widest + 6.0f);
    const auto heading = juce::Colour (look->skinColour).brighter (0.35f);

    float y = 0.0f;
    for (const auto& line : lines)
    {
        // A tab makes a line two columns even when nothing else is on it.
        if (line.trim().isEmpty() && ! line.containsChar ('\t'))
        {
            y += 8.0f;
            continue;
        }
        BodyBlock b;
        if (line.startsWith ("# "))
        {
            if (! blocks.empty())
                y += 12.0f;
            b.kind = 1;
            b.main = guideTextLayout (line.substring (2), headingF, heading, width, 9);
            b.height = b.main.getHeight() + 6.0f;
        }
        else if (line.containsChar ('\t'))
        {
            b.kind = 2;
            b.main = guideTextLayout (line.upToFirstOccurrenceOf ("\t", false, false), keyF, juce::Colours::white, keyColumnWidth, 9);
            b.second = guideTextLayout (line.fromFirstOccurrenceOf ("\t", false, false), textF, bodyTextColour,
                                        width - keyColumnWidth - 22.0f, 9);
            b.height = juce::jmax (b.main.getHeight(), b.second.getHeight()) + 5.0f;
        }
        else
        {
            b.main = guideTextLayout (line, textF, bodyTextColour, width, 9);
            b.height = b.main.getHeight() + 5.0f;
        }
        b.y = y;
        y += b.height;
        blocks.push_back (std::move (b));
    }
    return y;
}

void HelpOverlay::drawGuideBody (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float slideOffset)
{
    bodyViewport = { box.getX() - slideOffset, box.getY(), box.getWidth(), box.getHeight() };
    if (box.isEmpty())
    {
        bodyMaxScroll = bodyScroll = bodyScrollTarget = 0.0f;
        return;
    }
    std::vector<BodyBlock> blocks;
    float total = layoutGuideBody (text, box.getWidth(), blocks);
    const bool overflows = total > box.getHeight() + 1.0f;
    if (overflows)
    {
        total = layoutGuideBody (text, box.getWidth() - 16.0f, blocks);
        bodyMaxScroll = juce::jmax (0.0f, total - box.getHeight());
    }
    else
    {
        bodyMaxScroll = 0.0f;
    }
    bodyScrollTarget = juce::jlimit (0.0f, bodyMaxScroll, bodyScrollTarget);
    bodyScroll = juce::jlimit (0.0f, bodyMaxScroll, bodyScroll);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (box.toNearestInt());
        for (const auto& b : blocks)
        {
            const float top = box.getY() + b.y - bodyScroll;
            if (top > box.getBottom() || top + b.height < box.getY())
                continue;
            if (b.kind == 2)
            {
                b.main.draw (g, { box.getX(), top, keyColumnWidth, b.height });
                b.second.draw (g, { box.getX() + keyColumnWidth + 22.0f, top, box.getWidth() - keyColumnWidth - 22.0f, b.height });
            }
            else
            {
                b.main.draw (g, { box.getX(), top + (b.kind == 1 ? 2.0f : 0.0f), box.getWidth(), b.height });
            }
        }
    }

    if (! overflows)
        return;
    const juce::Colour card (0xff0c0e14);
    if (bodyScroll > 1.0f)
    {
        g.setGradientFill ({ card, box.getX(), box.getY(), card.withAlpha ((juce::uint8) 0), box.getX(), box.getY() + 16.0f, false });
        g.fillRect (juce::Rectangle<float> (box.getX(), box.getY(), box.getWidth(), 16.0f));
    }
    if (bodyScroll < bodyMaxScroll - 1.0f)
    {
        g.setGradientFill ({ card.withAlpha ((juce::uint8) 0), box.getX(), box.getBottom() - 16.0f, card, box.getX(), box.getBottom(), false });
        g.fillRect (juce::Rectangle<float> (box.getX(), box.getBottom() - 16.0f, box.getWidth(), 16.0f));
    }
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x12));
    g.fillRoundedRectangle ({ box.getRight() - 4.0f, box.getY() + 2.0f, 4.0f, box.getHeight() - 4.0f }, 2.0f);
    const float track = box.getHeight() - 4.0f;
    const float thumb = juce::jmax (24.0f, track * box.getHeight() / total);
    const float top = box.getY() + 2.0f + (track - thumb) * (bodyMaxScroll > 0.0f ? bodyScroll / bodyMaxScroll : 0.0f);
    g.setColour (juce::Colour (look->skinColour).withAlpha ((juce::uint8) 0xd9));
    g.fillRoundedRectangle ({ box.getRight() - 4.0f, top, 4.0f, thumb }, 2.0f);
}

void HelpOverlay::paintGuidePage (juce::Graphics& g, juce::Rectangle<float> c)
{
    const auto& entry = currentGuidePage();
    const float slide = c.getX() - 48.0f;
    const auto l = guidePageLayout (c);
    const int count = subItemCount();
    const int sel = selectedSubItem();
    const float e = 1.0f - std::pow (1.0f - subItemProgress, 3.0f);
    const juce::Colour skin (look->skinColour);
    const auto f = l.figureBox;

    juce::Path rounded;
    rounded.addRoundedRectangle (f, 10.0f);
    g.setColour (juce::Colour (0xff05070c));
    g.fillPath (rounded);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (rounded);
        // A new sub-item slides in by up to 40 px and fades in from a quarter.
        const bool layer = count >= 1 && e < 0.999f;
        if (count >= 1)
            g.addTransform (juce::AffineTransform::translation ((1.0f - e) * 40.0f * (float) subItemDirection, 0.0f));
        if (layer)
            g.beginTransparencyLayer (0.25f + 0.75f * e);
        if (entry.figure == 14 && paintScreenInto)
        {
            const juce::Rectangle<float> a (48.0f, 40.0f, (float) getWidth() - 96.0f, (float) getHeight() - 76.0f);
            const float room = juce::jmax (0.0f, a.getWidth() - 20.0f);
            const float pw = juce::jmin (432.94116f, room - 40.0f), ph = pw * 272.0f / 512.0f;
            const juce::Rectangle<float> preview (a.getX() + 10.0f + room / 2.0f - pw / 2.0f + slide, a.getY() + 279.0f - ph / 2.0f, pw, ph);
            {
                juce::Graphics::ScopedSaveState inner (g);
                paintScreenInto (g, preview);
            }
            g.setColour (juce::Colours::black);
            g.drawRoundedRectangle (preview, 12.0f, 2.0f);
        }
        else
        {
            drawGuideFigure (*this, g, f, entry.figure, sel);
        }
        if (layer)
            g.endTransparencyLayer();
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (rounded);
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        for (float row = f.getY(); row < f.getBottom(); row += 3.0f)
            g.fillRect (juce::Rectangle<float> (f.getX(), std::floor (row), f.getWidth(), 1.0f));
    }
    g.setColour (skin.withAlpha (0.35f));
    g.drawRoundedRectangle (f, 10.0f, 1.0f);

    if (count >= 1)
    {
        const auto p = l.captionBox;
        g.setColour (juce::Colour (0xff0a0d15));
        g.fillRoundedRectangle (p, 8.0f);
        g.setColour (skin.withAlpha (0.3f));
        g.drawRoundedRectangle (p, 8.0f, 1.0f);

        const auto mouse = getMouseXYRelative().toFloat();
        const float by = p.getY() + p.getHeight() / 2.0f - 20.0f;
        const juce::Rectangle<float> back (p.getX() - slide + 10.0f, by, 118.0f, 40.0f), next (p.getRight() - slide - 128.0f, by, 118.0f, 40.0f);
        for (const auto& [hit, label] : { std::pair (back, "< BACK"), std::pair (next, "NEXT >") })
        {
            const bool hovered = hit.contains (mouse);
            const auto box = hit.translated (slide, 0.0f);
            g.setColour (hovered ? skin.withAlpha ((juce::uint8) 0x40) : juce::Colour (0xff141824));
            g.fillRoundedRectangle (box, 6.0f);
            g.setColour (hovered ? skin : juce::Colour (0xff2c3242));
            g.drawRoundedRectangle (box, 6.0f, 1.0f);
            g.setColour (juce::Colours::white);
            g.setFont (bodyFont (11.0f, true));
            drawFitText (g, label, box.reduced (6.0f, 2.0f), juce::Justification::centred);
        }

        const float alpha = 0.4f + 0.6f * e;
        const auto [name, description] = translatedCaption (sel);
        const auto big = bodyFont (15.0f, true);
        juce::AttributedString title;
        title.setJustification (juce::Justification (12));
        title.append (twoDigits (sel + 1) + " / " + twoDigits (count) + "   ", bodyFont (11.0f, true), skin.brighter (0.3f).withMultipliedAlpha (alpha));
        title.append (name, fontForText (big, name), juce::Colours::white.withAlpha (alpha));
        juce::TextLayout titleLayout;
        titleLayout.createLayout (title, juce::jmax (0.0f, p.getWidth() - 284.0f));
        titleLayout.draw (g, { p.getX() + 142.0f, p.getY() + 12.0f, p.getWidth() - 284.0f, big.getHeight() + 4.0f });

        const float titleBottom = p.getY() + 12.0f + big.getHeight() + 4.0f;
        guideTextLayout (description, textFont(), bodyTextColour.withAlpha (alpha), p.getWidth() - 284.0f, 12)
            .draw (g, { p.getX() + 142.0f, titleBottom, p.getWidth() - 284.0f, juce::jmax (0.0f, p.getBottom() - 12.0f - titleBottom) });

        const bool many = count > 10;
        const float dotW = many ? 8.0f : 14.0f, pitch = many ? 13.0f : 19.0f;
        const float x0 = p.getX() + p.getWidth() / 2.0f - ((float) count * pitch - 5.0f) / 2.0f;
        for (int i = 0; i < count; ++i)
        {
            g.setColour (i == sel ? skin : juce::Colour (0xff2c3242));
            g.fillRoundedRectangle ({ x0 + (float) i * pitch, p.getBottom() - 12.0f, dotW, 4.0f }, 2.0f);
        }
    }
    else
    {
        g.setFont (bodyFont (9.5f, true));
        g.setColour (juce::Colour (0xff596073));
        drawFitText (g, "FIG. " + juce::String (page + 1), juce::Rectangle<float> (f.getX(), f.getBottom() + 2.0f, f.getWidth(), 14.0f),
                     juce::Justification::centredRight);
    }

    drawGuideBody (g, withBodyLinesTranslated (entry.body), l.bodyBox, slide);

    const auto t = l.tipBox;
    g.setColour (skin.withAlpha ((juce::uint8) 0x1a));
    g.fillRoundedRectangle (t, 8.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 0x80));
    g.drawRoundedRectangle (t, 8.0f, 1.0f);
    drawFlameStar (g, { t.getX() + 26.0f, t.getY() + t.getHeight() / 2.0f }, 9.0f, look->time, skin.getARGB());
    g.setColour (skin.brighter (0.4f));
    g.setFont (bodyFont (11.0f, true));
    drawFitText (g, "PRO TIP", juce::Rectangle<float> (t.getX() + 50.0f, t.getY() + 4.0f, t.getWidth() - 50.0f, 24.0f), juce::Justification::centredLeft);
    guideTextLayout (translateTip (entry.tip), textFont(), juce::Colours::white, t.getWidth() - 62.0f, 9)
        .draw (g, { t.getX() + 50.0f, t.getY() + 28.0f, juce::jmax (0.0f, t.getWidth() - 62.0f), juce::jmax (0.0f, t.getHeight() - 28.0f) });
}
