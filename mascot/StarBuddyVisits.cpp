/*
 * Builds a visit as a list of steps and sets the companion up for each one as its turn comes.
 * startVisit composes a whole list, say and insertSteps rebuild it around a line or steps that cut
 * in, and planMoreSteps appends to it while he roams. They meet in beginStep, which reads the step
 * at stepIndex and turns its kind and param into a pose, a target, prop flags and speech. The
 * words of a talk step travel outside the list, in pendingTalk or pendingTip, so they must be set
 * before that step begins. The shared beat decides whether idle steps turn into dances and where a
 * rap falls in the bar.
 */
#include "mascot/StarBuddy.h"

#include "input/PadEngine.h"
#include "mascot/SaidLines.h"
#include "settings/AppSettings.h"
#include "ui/editor/TempoTracker.h"
#include "ui/screen/ScreenTips.h"

#include <cmath>

// The visit script: how a visit is composed, what each step kind sets up as it begins, how a roaming companion
// keeps going, how others make him say something, and every line he says.

namespace
{
/** The prop's exit lines by theme (1..9), said when he leaves with the prop out. */
const juce::StringArray& themeExitLines (int theme)
{
    // Entry 0 is empty and serves a theme outside 1..9, so such a caller gets no lines instead of
    // an out-of-range read. The lists are built on the first call and then kept, which is why a
    // reference can be returned.
    static const std::vector<juce::StringArray> lists {
        juce::StringArray(),
        juce::StringArray { "taking my CD, it's the only copy", "disc goes back in the case. bye" },
        juce::StringArray { "gonna finish this album on the walk", "headphones stay on. later" },
        juce::StringArray { "gotta find a save point, brb", "low battery, low energy, bye" },
        juce::StringArray { "progress saved. quitting to title", "don't pull the card while i'm gone" },
        juce::StringArray { "*snaps phone shut* later", "gotta take this call, bye" },
        juce::StringArray { "gotta return this tape before 9", "late fees are not the vibe. bye" },
        juce::StringArray { "taking the party to the next menu", "boombox and me are out" },
        juce::StringArray { "controller's coming with me, sorry", "player 2 has left the game" },
        juce::StringArray { "gotta go, got a game at 6", "ball's coming with me. next" },
    };
    return lists[(size_t) (theme >= 1 && theme <= 9 ? theme : 0)];
}

// Theme 9 needs its own prop lines because theme + 1, the rule the other themes follow into
// lineBank, would give it bank 10, the disc-spinning lines.
const juce::StringArray& ballLines()
{
    static const juce::StringArray lines { "who got next?", "brought my ball, don't tell the mixer", "ball is life (so are 808s)" };
    return lines;
}

/** The step kind of a theme's own act. */
int actOf (int theme)
{
    // Theme 1 gives kind 8, theme 2 kind 9, themes 3 and 8 kind 10, and the rest, theme 0
    // included, kind 15. All four kinds are listed in startVisit's needsProp test, so a new act
    // kind that uses the prop has to be added there too.
    return theme == 1 ? 8 : (theme == 2 ? 9 : ((theme == 3 || theme == 8) ? 10 : 15));
}
} // namespace

// Callers name a bank by its plain number, so the order is fixed: a new bank belongs at the end,
// with the limit of 23 raised to match. Banks 2..9 hold the prop lines of themes 1..8. In banks 15
// and 18 the order of the lines counts as well, since beginStep reads line i for dance move i or
// emote i.
const juce::StringArray& HelpOverlay::StarBuddy::lineBank (int n)
{
    static const std::vector<juce::StringArray> banks {
        juce::StringArray { "yo it's ur boy, still burning", "pull up, i brought the goods", "ayo the settings menu is my stage now", "sup, i been on fire since 2003", "don't mind me just passing thru with the vibes", "who needs a sample? i brought the whole vibe", "back from the save point", "i heard someone cooking in here", "entered the chat (literally on fire)" },
        juce::StringArray { "kickflip into ur mixer", "360 flip onto the fader", "no helmet no problem (don't do this)", "grinding this UI rail rn" },
        juce::StringArray { "found a burned CD, tracklist in sharpie", "this CD skips on track 7 and it's still a banger", "disc 2 of the soundtrack go crazy" },
        juce::StringArray { "my mp3 player holds like 64 songs and they're all bangers", "shuffle said: you get the same 3 songs", "wired headphones supremacy" },
        juce::StringArray { "one more level then i'll mix this beat", "the batteries are dying but so am i", "link cable anyone?" },
        juce::StringArray { "8MB quillstone, all ur presets live here", "DO NOT REMOVE THE QUILLSTONE", "block 3 is my whole life" },
        juce::StringArray { "ringtone is a 4 bar loop i made", "no service, only vibes", "T9 texting at 140 bpm" },
        juce::StringArray { "be kind rewind the reverb", "tape saturation irl", "recorded over my mom's show with a beat tape" },
        juce::StringArray { "brought the boombox, fresh batteries", "turn it up till the tape warps", "block party in the settings menu" },
        juce::StringArray { "brought my controller", "rumble pack = sidechain", "player 2 has entered the menu" },
        juce::StringArray { "spinnin the disc like it's a burned mixtape", "OH NO- ...ok i'm good" },
        juce::StringArray { "watch this", "catch it on beat", "trust the process", "up it goes (like my levels)" },
        juce::StringArray { "this one's slowed + reverb, don't talk to me", "the bass on these headphones is fake and i love it", "ok this loop is actually hard", "mixing in my head rn" },
        juce::StringArray { "boss fight at 2am, beat can wait", "combo! just like layering 808s", "high score = high gain", "one more try i swear" },
        juce::StringArray { "dancing like the loop never ends", "this bpm is my heartbeat", "shuffle, but make it lo-fi", "can't stop won't stop (the bounce)" },
        juce::StringArray { "bounce bounce bounce", "spin cycle: ON", "moonwalking backwards into the mix", "jump on the one!", "wiggle mode activated" },
        juce::StringArray { "taking a lil break, the mix can breathe", "sitting here letting the reverb tail", "low key this is the best settings menu" },
        juce::StringArray { "aight i'm out, go finish that beat", "bounce it down, i'm bouncing out", "see u at the next save point", "stay burning", "peace, don't clip the master", "ok that's my cue", "brb, gotta go be a star somewhere else", "exporting myself... bye", "don't forget to save", "later, keep it loud", "gonna go warm up the next menu", "out like a faded outro", "catch me in the next session", "that's a wrap for me", "i'll be back after the drop", "go make something weird", "leaving the mix in ur hands", "hitting the road, u hit record", "peace out, 808s up", "one last spin and i'm gone" },
        juce::StringArray { "*waves* hiii", "*dabs on the eq*", "HAHAHA ok that was funny", "*heart hands* u got this", "*shrug* idk it sounds fire to me", "zzz... wake me up when the drop hits", "peace and love and 808s", "*flossing badly*", "BACKFLIP! ...did anyone film that", "cartwheel! wheeeee" },
        juce::StringArray { "WHOA WHOA put me down", "hey hey HEY where we going", "careful, i'm literally fire", "ok ok i'm coming", "not the hair (it's flames)" },
        juce::StringArray { "AAAAAA", "i can fly!!", "NOT THE FACE", "weeee", "yeet status: yeeted" },
        juce::StringArray { "OK RUDE. i'm out", "that's it, i'm telling the mixer", "dizzy... bye!!", "i didn't sign up for this", "10/10 flight. still leaving" },
        juce::StringArray { "ok that was kinda fun", "again! no wait", "i'm fine. totally fine", "stuck the landing (ish)", "gravity 1, STARZY 0" },
        juce::StringArray { "HEY that tickles", "ow i'm literally made of fire", "u tryna collab?", "*laughs in 808*", "careful, i'm hot (literally)", "stop poking me and go make a beat", "certified star moment", "bro really clicked me", "try dragging me. i dare u" },
    };
    // A number out of range is clamped, not refused: -1 reads bank 0 and 30 reads bank 23.
    return banks[(size_t) juce::jlimit (0, 23, n)];
}

// Spoken as a theme's act begins, by step kinds 8, 10 and 15; kind 9 takes its lines from bank 12
// instead.
const juce::StringArray& HelpOverlay::StarBuddy::themeLines (int theme)
{
    static const std::vector<juce::StringArray> lists {
        juce::StringArray(),
        juce::StringArray { "spinnin the disc like it's a burned mixtape", "watch it spin... no skips", "disc spinning, loading the vibes", "no scratches on this one (yet)" },
        juce::StringArray { "this one's on repeat", "the screen says track 12 of 64", "headphones on, world off" },
        juce::StringArray { "one more level then i'll mix this beat", "boss fight at 2am, beat can wait", "combo! just like layering 808s" },
        juce::StringArray { "saving... DO NOT turn off the power", "saving ur presets to my quillstone rn", "checking the card... 1 block free" },
        juce::StringArray { "*ring ring* my 4 bar loop is calling", "flip it open like it's 2004", "that ringtone? i made that" },
        juce::StringArray { "be kind, rewind", "rewinding to the good part", "tracking's off but the vibe's on" },
        juce::StringArray { "boombox on the shoulder, 808 in the chest", "turning it UP", "hear that? that's the bass" },
        juce::StringArray { "rumble on, feel that kick", "press start to cook", "controller in hand, sample in the other" },
        juce::StringArray { "crossover into the chorus", "dribbling on the beat", "ankle breakers on the hi-hats", "ball don't lie, neither do 808s" },
    };
    return lists[(size_t) (theme >= 1 && theme <= 9 ? theme : 0)];
}

// composeRap draws with nextInt (6), so a seventh line would not be heard until that number is
// raised. The outros are tied to the same number.
const juce::StringArray& HelpOverlay::StarBuddy::rapIntros()
{
    static const juce::StringArray lines { "yo drop that beat... ok ok ok", "mic check, one two... we live", "hold up, lemme get a verse in", "run it back, i got bars", "aight, freestyle time. no notes", "this beat's too hard, i gotta" };
    return lines;
}

// composeRap draws a couplet number 0..15 and reads two neighbouring lines, so there must be 32
// lines in rhyming pairs. One line added or removed in the middle would pair the lines after it
// with the wrong partners.
const juce::StringArray& HelpOverlay::StarBuddy::rapVerses()
{
    // Sixteen couplets: lines 2k and 2k + 1.
    static const juce::StringArray lines { "i'm a star on the screen, i don't need a stage", "flipping the crunch like i'm turning a page", "quillstone full, but my flow never stops", "every loop that you make is a loop that just knocks", "four views on the screen and i'm in every one", "bit-crushed and dusted, i'm second to none", "spring on the knob, yeah it bounces right back", "same way i do when i'm hopping this track", "your 808s rumble, my controller shakes", "one take, no retakes, that's all that it takes", "they said pick a preset, i picked all of 'em", "dream into disc, now we're falling in rhythm", "tape stop the haters, rewind the replay", "star dust in my pocket, i'm rolling today", "i came out the manual, ain't read it myself", "left all the gold stickers up there on the shelf", "low battery, high energy, watch how i glow", "turn the wobble up, now the whole room's in slow", "i don't glitch, i just vibe at a different rate", "twelve bits of flavour served up on a plate", "cartwheel, backflip, then i land on the kick", "you're on the tempo, your snare's hitting quick", "purple ape tried me, i sent him to the trash", "deleted his file, now he's gone in a flash", "spu reverb got me echoing loud", "floating over the mix like a pixel-y cloud", "clip it, don't skip it, we riding the red", "the bass got so heavy it went to my head", "i'm tiny but mighty, i'm running this town", "when the beat starts knocking i can't sit down", "hit save on the session, we making it last", "this loop is the future, it's straight from the past" };
    return lines;
}

const juce::StringArray& HelpOverlay::StarBuddy::rapOutros()
{
    static const juce::StringArray lines { "...mic drop. you're welcome", "and that's on GLIMMERKNOLL. peace", "ok i need water. that was fire", "one take. no retakes. that's a wrap", "clip that. somebody clip that", "star out. *drops mic*" };
    return lines;
}

//==============================================================================
// Composing and running a visit.

void HelpOverlay::StarBuddy::startVisit()
{
    const float W = (float) getWidth();
    visiting = true;
    clock = 0.0f;
    embers.clear();
    notes.clear();
    facing = random.nextBool() ? 1.0f : -1.0f;
    // He starts 70 units outside the edge behind him: facing 1 puts him left of 0, facing -1 right
    // of W.
    x = facing > 0.0f ? -70.0f : W + 70.0f;
    trail.clear();
    bubblePlaced = false;
    // Gives 1..9. Theme 0 is left for the short visit in say, which has no theme of its own.
    theme = 1 + random.nextInt (9);
    propOut = headphonesOn = onSkateboard = false;
    lift = tilt = 0.0f;
    steps.clear();

    {
        // Kinds 0..4 are the ways in. Their param is the place he heads for, as a share of the
        // width.
        const int kind = random.nextInt (5);
        const float duration = 2.2f + u();
        steps.push_back ({ kind, duration, (0.25f + 0.5f * u()) * W, false });
    }

    const int act = actOf (theme);
    // The theme's act is listed twice, so each pick has two chances in nine of being it, against
    // one for each other kind.
    const int candidates[9] { 6, 11, 12, 14, 5, act, act, 7, 13 };
    const int picks = 2 + random.nextInt (3);
    // Tracks whether the prop will be out at this point of the list. propOut can't tell, because
    // it changes only when a kind 6 step begins.
    bool out = false;
    for (int i = 0; i < picks; ++i)
    {
        int k = candidates[random.nextInt (9)];
        const bool needsProp = k == 7 || k == 8 || k == 9 || k == 10 || k == 13 || k == 15;
        // The first pick that needs the prop gets a kind 6 step put in front of it. With theme 1,
        // picks 12, 8, 7 become steps 12, 6, 8, 7.
        if (needsProp && ! out)
        {
            steps.push_back ({ 6, 0.9f, 0.0f, false });
            out = true;
        }
        if (k == 6)
        {
            // The prop comes out once per composed list, so a later pick of kind 6 becomes an
            // emote.
            if (out)
                k = 11;
            else
                out = true;
        }
        float duration = 1.6f + 1.4f * u();
        if (k == 8 || k == 9 || k == 10 || k == 15)
            duration += 1.5f;
        // For kind 5 this is a place on the screen; for the others it is a whole number 0..7. Kind
        // 12 reduces it to five moves, so 0, 1 and 2 come up twice as often as 3 and 4. Kind 11
        // uses it as the emote, so emotes 8 and 9 can't come from this list.
        const float param = k == 5 ? (0.15f + 0.7f * u()) * W : (float) random.nextInt (8);
        steps.push_back ({ k, duration, param, false });
    }

    {
        // Kinds 18..21 are the ways out, and the sign of param picks the side.
        const int kind = 18 + random.nextInt (4);
        const float duration = 2.0f + u();
        steps.push_back ({ kind, duration, random.nextBool() ? 1.0f : -1.0f, false });
    }
    // While roaming he has no exit. The list simply runs out, and beginStep then plans more.
    if (roaming)
        steps.pop_back();

    stepIndex = 0;
    stepTime = 0.0f;
    beginStep();
    sayFresh (0);
}

void HelpOverlay::StarBuddy::beginStep()
{
    // Running off the end is how a visit normally finishes. When roaming, stepIndex still equals
    // the old size after planMoreSteps has appended, so it already points at the first new step.
    if (stepIndex >= steps.size())
    {
        if (! roaming)
        {
            visiting = false;
            return;
        }
        planMoreSteps();
        if (stepIndex >= steps.size())
            return;
    }

    const float W = (float) getWidth();
    const bool music = sharedBeatValid;
    // Taken only after planMoreSteps, whose push_back calls can move the vector's storage. The
    // reference is read and written down to the end of the method, so nothing below may add to or
    // replace steps.
    auto& s = steps[stepIndex];
    stepTime = 0.0f;
    stepStartX = x;

    // With music playing, a walk, an emote or a rest may be rewritten in place as a dance. Steps
    // marked inserted are exempt, so what insertSteps was asked to show is what he does.
    if (music && ! s.inserted && (s.kind == 5 || s.kind == 11 || s.kind == 14) && u() < 0.8f)
    {
        const float duration = 4.0f + 4.0f * u();
        s = { 12, duration, (float) random.nextInt (5), false };
    }
    if (s.kind == 12)
    {
        // lastWholeBeat is also used by the rap, which counts from its own zero, so it is set
        // afresh here along with the start of the dance.
        danceStart = sharedBeatPosition;
        lastWholeBeat = (int) std::floor (sharedBeatPosition);
    }

    // The target lies 80 units past the edge, so he ends up out of view. The goodbye is held back
    // only while bubbleHold is above 0 and speech is not done, which keeps it from replacing a
    // line he is still saying.
    const auto exitTo = [this, W, &s]
    {
        facing = s.param > 0.0f ? 1.0f : -1.0f;
        targetX = s.param > 0.0f ? W + 80.0f : -80.0f;
        if (bubbleHold <= 0.0f || speech.isDone())
            speak (pickExitLine());
        headphonesOn = false;
    };

    switch (s.kind)
    {
        case 0: case 2: case 3: case 4:
            targetX = s.param;
            pose = 0;
            break;
        case 1:
            targetX = s.param;
            onSkateboard = true;
            pose = 5;
            sayFresh (1);
            break;
        case 5:
            targetX = s.param;
            facing = s.param > x ? 1.0f : -1.0f;
            break;
        case 6:
            propOut = true;
            pose = 3;
            if (theme == 2)
                headphonesOn = true;
            // theme + 1 takes themes 1..8 to banks 2..9: theme 3 reads bank 4. Theme 0 would land
            // on the skateboard lines in bank 1, so it is sent to bank 9.
            speak (pickFreshLine (theme == 9 ? ballLines() : lineBank (theme == 0 ? 9 : theme + 1), random));
            cue (84);
            break;
        case 7:
            pose = 5;
            sayFresh (11);
            break;
        case 8:
            pose = 2;
            speak (pickFreshLine (themeLines (1), random));
            cue (91);
            break;
        case 9:
            headphonesOn = true;
            pose = 2;
            sayFresh (12);
            break;
        case 10:
            pose = 3;
            speak (pickFreshLine (themeLines (theme), random));
            break;
        case 11:
        {
            // The double remainder brings any whole number into 0..9, negative ones too: 23 gives
            // 3, and -3 gives -3 + 10 = 7. planMoreSteps passes 0..39 and relies on this.
            emote = (((int) s.param % 10) + 10) % 10;
            pose = emote == 2 ? 1 : (emote == 5 ? 4 : ((emote == 8 || emote == 9) ? 3 : 0));
            // Emote 9 travels, so he turns round if 96 units ahead would bring him within 30 of an
            // edge. With W = 400, x = 300 and facing 1, the end point 396 is past 370, so he goes
            // left towards 204 instead.
            if (emote == 9 && (x + 96.0f * facing < 30.0f || x + 96.0f * facing > W - 30.0f))
                facing = -facing;
            speakIfFresh (lineBank (18)[emote]);
            if (emote == 8 || emote == 9)
                cue (84);
            break;
        }
        case 12:
        {
            danceMove = (((int) s.param % 5) + 5) % 5;
            pose = 0;
            const auto name = lineBank (15)[danceMove];
            // The move's own line is said on a coin flip, and only if it has not been said yet;
            // otherwise a general dance line from bank 14 is used.
            if (random.nextBool() && ! saidLines().contains (name))
                speak (name);
            else
                sayFresh (14);
            break;
        }
        case 13:
            pose = 3;
            speakIfFresh ("OH NO- ...ok i'm good");
            break;
        case 14:
            pose = 2;
            sayFresh (16);
            break;
        case 15:
            pose = theme == 6 ? 2 : 3;
            cardSoundDone = false;
            speak (pickFreshLine (themeLines (theme), random));
            if (theme == 5)
            {
                phoneBlipsLeft = 8;
                phoneBlipTimer = 0.0f;
            }
            if (theme == 9)
            {
                // A miss is drawn only when a shot is taken, so shotMisses is never true without
                // shotTaken. shotCalled and lastBounce are cleared so that an earlier act leaves
                // nothing behind.
                shotTaken = u() < 0.6f;
                shotMisses = shotTaken && u() < 0.45f;
                shotCalled = false;
                lastBounce = 0;
            }
            if (theme == 6)
                cue (60);
            break;
        case 16:
            pose = juce::jlimit (0, 10, (int) s.param);
            // A line from say goes before a tip. The tip is not lost: it stays in pendingTip for a
            // later talk step that finds pendingTalk empty. With neither set, he only strikes the
            // pose.
            if (pendingTalk.isNotEmpty())
            {
                forceSpeakOnce = false;
                const auto line = pendingTalk;
                pendingTalk.clear();
                speak (line);
            }
            else if (pendingTip.isNotEmpty())
            {
                const auto line = pendingTip;
                pendingTip.clear();
                speak (line);
            }
            break;
        case 17:
            // param carries the seed. The prop is put away for the rap, so planMoreSteps offers
            // kind 6 again afterwards.
            composeRap ((int) s.param);
            pose = 10;
            headphonesOn = false;
            propOut = false;
            // Far above the length of the other steps, so a rap is not cut off by its step's
            // duration, even if the step came with a short one.
            s.duration = 999.0f;
            break;
        case 18: case 20: case 21:
            exitTo();
            break;
        case 19:
            exitTo();
            onSkateboard = true;
            break;
        default:
            break;
    }

    // Kinds that travel look towards their target, and if he is already there the facing is kept.
    // Kind 5 is left out because it has set its facing in the switch.
    if ((s.kind <= 4 || s.kind >= 18) && targetX != x)
        facing = targetX > x ? 1.0f : -1.0f;
}

void HelpOverlay::StarBuddy::composeRap (int seed)
{
    rapLines.clearQuick();
    // A generator of its own makes the draws repeat for the same seed. The couplets can still
    // differ between two raps, since lines already said force redraws.
    juce::Random r ((juce::int64) seed + 7);
    const auto& verses = rapVerses();
    rapLines.add (rapIntros()[r.nextInt (6)]);
    int previous = -1;
    for (int couplet = 0; couplet < 2; ++couplet)
    {
        int g = r.nextInt (16);
        // Looks for a couplet that differs from the previous one and whose first line has not been
        // said. After eight redraws it takes what it has, stepping on by one if that would repeat
        // the previous couplet (15 goes to 0), so the loop ends even when all the verses have been
        // said.
        for (int redraw = 1; g == previous || saidLines().contains (verses[2 * g]); ++redraw)
        {
            g = r.nextInt (16);
            if (redraw == 8)
            {
                if (g == previous)
                    g = (g + 1) % 16;
                break;
            }
        }
        rapLines.add (verses[2 * g]);
        rapLines.add (verses[2 * g + 1]);
        previous = g;
    }
    rapLines.add (rapOutros()[r.nextInt (6)]);

    rapIndex = 0;
    rapOutroTime = -1.0f;
    rapLastPosition = -1.0;
    rapBeats = 0.0;
    if (sharedBeatValid)
    {
        // The rap's bars line up with the music's.
        rapBeats = sharedBeatPosition - 4.0 * std::floor (sharedBeatPosition / 4.0);
        // The remainder lies in 0..4, and anything above 2 is moved back a bar so the rap starts
        // from the nearest bar line. Position 10.5 leaves 2.5, which becomes -1.5: the rap's beat
        // 0 falls on the next bar line. Position 9 leaves 1 and stays.
        if (rapBeats > 2.0)
            rapBeats -= 4.0;
    }
    // floor and not a plain cast, because rapBeats can be negative: -1.5 must give -2, while a
    // cast would give -1.
    lastWholeBeat = (int) std::floor (rapBeats);
}

void HelpOverlay::StarBuddy::planMoreSteps()
{
    const float W = (float) getWidth();
    const bool chat = owner->settings->starzyChat;
    const auto addRap = [this]
    {
        // The cast comes before the shift, so the shift is unsigned and leaves 20 bits,
        // 0..1048575. A float holds each of these whole numbers exactly, so the seed survives the
        // trip through param.
        const auto seed = (juce::uint32) random.nextInt() >> 12;
        steps.push_back ({ 17, 999.0f, (float) seed, false });
    };

    // Music replaces the whole idle plan: a rap alone, or two or three dances with perhaps a walk
    // after them. Tips and journeys are planned only in silence.
    if (sharedBeatValid)
    {
        if (chat && u() < 0.3f)
        {
            addRap();
            return;
        }
        const int dances = 2 + random.nextInt (2);
        for (int i = 0; i < dances; ++i)
        {
            const float duration = 4.0f + 4.0f * u();
            steps.push_back ({ 12, duration, (float) random.nextInt (5), false });
        }
        // Marked as inserted so that beginStep does not turn this walk into yet another dance.
        if (u() < 0.4f)
            steps.push_back ({ 5, 1.6f, (0.08f + 0.84f * u()) * W, true });
        return;
    }

    if (chat && u() < 0.08f)
    {
        addRap();
        return;
    }
    std::vector<int> candidates { 5, 5, 11, 12, 14 };
    const int act = actOf (theme);
    // With the prop out, the steps that use it join the list, the act twice; otherwise the only
    // prop step on offer is the one that brings it out. The choice rests on propOut as it is now,
    // so prop acts wait until the plan after the one with kind 6.
    if (propOut)
        candidates.insert (candidates.end(), { 7, 13, act, act });
    else
        candidates.push_back (6);
    const int picks = 2 + random.nextInt (3);
    for (int i = 0; i < picks; ++i)
    {
        const int k = candidates[(size_t) random.nextInt ((int) candidates.size())];
        float duration = 1.6f + 1.4f * u();
        if (k == 9 || k == 10)
            duration += 1.5f;
        const float param = k == 5 ? (0.08f + 0.84f * u()) * W : (float) random.nextInt (40);
        steps.push_back ({ k, duration, param, false });
    }

    if (u() < 0.3f)
    {
        // Kept at 1 or more because nextInt needs a positive range.
        const int m = juce::jmax ((int) tipIndexList().size(), 1);
        const bool padOpen = QSPadEngine::getInstance().isPadOpen();
        juce::String tip;
        // Looks for a tip not yet said and, with no pad open, one that does not need a controller.
        // The tries are limited because there may be no such tip; after 40 the last one drawn is
        // used as it is.
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            const char* picked = pickTip (random.nextInt (m));
            tip = picked;
            if (! saidLines().contains (tip) && (padOpen || ! tipNeedsController (picked)))
                break;
        }
        // Only stored here. The talk step queued next speaks it when its turn comes.
        pendingTip = tip;
        steps.push_back ({ 16, 3.8f, (float) random.nextInt (6), false });
    }

    if (u() < 0.25f)
    {
        static constexpr int journeys[4] { 1, 2, 4, 3 };
        const int kind = journeys[random.nextInt (4)];
        steps.push_back ({ kind, 2.0f, (0.1f + 0.8f * u()) * W, false });
    }
}

//==============================================================================
// Others make him talk.

bool HelpOverlay::StarBuddy::say (const juce::String& line, int newPose)
{
    // Logged before the checks below, so the log also holds lines that are refused or not heard.
    // It keeps the latest 32.
    saidLog.emplace_back (line, newPose);
    if (saidLog.size() > 32)
        saidLog.erase (saidLog.begin());

    if (line.isEmpty() || dragging || flying)
        return false;
    // Read before any step begins, because a talk step clears forceSpeakOnce as it starts. The
    // talk step is queued whatever the value; the result only tells the caller whether chat or the
    // one-time pass was on.
    const bool heard = owner->settings->starzyChat || forceSpeakOnce;
    const VisitStep talk { 16, 4.2f, (float) newPose, false };

    if (visiting && ! roaming && ! steps.empty())
    {
        // A copy, since steps is replaced below. The index is limited because stepIndex may
        // already be one past the last step.
        const auto cur = steps[juce::jmin (stepIndex, steps.size() - 1)];
        std::vector<VisitStep> queue { talk };
        // On a normal visit the current step is dropped and the line comes at once. At step 6 of
        // 0, 6, 8, 18 the list becomes 16, 8, 18. If he was already leaving, a plain exit to the
        // same side follows the line.
        if (cur.kind >= 18)
            queue.push_back ({ 18, 2.0f, cur.param, false });
        else
            for (size_t i = stepIndex + 1; i < steps.size(); ++i)
                queue.push_back (steps[i]);
        steps = std::move (queue);
        stepIndex = 0;
        pendingTalk = line;
        beginStep();
        return heard;
    }
    if (roaming)
    {
        // Set before insertSteps, which may begin the talk step straight away.
        pendingTalk = line;
        insertSteps ({ talk });
        return heard;
    }

    // A short visit: in from a random side, the line, and on out at the far side.
    const float W = (float) getWidth();
    visiting = true;
    clock = 0.0f;
    embers.clear();
    notes.clear();
    trail.clear();
    bubblePlaced = false;
    propOut = headphonesOn = onSkateboard = false;
    lift = tilt = 0.0f;
    theme = 0;
    facing = random.nextBool() ? 1.0f : -1.0f;
    x = facing > 0.0f ? -70.0f : W + 70.0f;
    const int entrance = random.nextBool() ? 0 : 4;
    // Stops him in the part of the screen near the side he came from, so most of the width is left
    // for the walk out.
    const float spot = facing > 0.0f ? (0.16f + 0.14f * u()) * W : (0.7f + 0.14f * u()) * W;
    // Giving the exit the entry's facing as its param sends him on in the same direction and out
    // at the far side.
    steps = { { entrance, 1.5f, spot, false }, talk, { 18, 2.0f, facing, false } };
    pendingTalk = line;
    stepIndex = 0;
    beginStep();
    return heard;
}

void HelpOverlay::StarBuddy::insertSteps (std::vector<VisitStep> list)
{
    if (dragging || flying)
        return;
    // Keeps the music swap in beginStep away from these steps.
    for (auto& s : list)
        s.inserted = true;

    if (visiting && ! steps.empty())
    {
        // The list is rebuilt from the current step on, so finished steps fall away and stepIndex
        // returns to 0. Only kinds 0..4 are kept in front, and they begin again from where he
        // stands; kinds 5..17 are dropped. Inserting 16 during 11 of 0, 11, 14, 18 gives 16, 14,
        // 18; during 18 it gives 16, 18.
        const auto cur = steps[juce::jmin (stepIndex, steps.size() - 1)];
        std::vector<VisitStep> queue;
        // An interrupted entrance or walk is finished first; a pending exit waits for the inserted steps.
        if (cur.kind <= 4)
            queue.push_back (cur);
        queue.insert (queue.end(), list.begin(), list.end());
        if (cur.kind < 18)
        {
            for (size_t i = stepIndex + 1; i < steps.size(); ++i)
                queue.push_back (steps[i]);
        }
        else
        {
            queue.push_back (cur);
        }
        steps = std::move (queue);
        stepIndex = 0;
        beginStep();
        return;
    }

    startVisit();
    // startVisit has already begun step 0, so the new steps go in behind it and he finishes coming
    // in first.
    steps.insert (steps.begin() + (steps.empty() ? 0 : 1), list.begin(), list.end());
}

juce::String HelpOverlay::StarBuddy::pickExitLine()
{
    // Gathers lines that fit how he is leaving. Several conditions can hold at once, and their
    // lines then share one pool.
    juce::StringArray context;
    if (propOut)
        context.addArray (themeExitLines (theme));
    if (onSkateboard)
        context.addArray (juce::StringArray { "skating out, catch u later", "kickflip exit, no notes" });
    if (sharedBeatValid)
        context.addArray (juce::StringArray { "the beat's still going, don't stop now", "i'll hear this from the next tab", "leave it on loop for me" });
    if (! context.isEmpty() && u() < 0.6f)
    {
        const auto line = pickFreshLine (context, random);
        // pickFreshLine can hand back a line that was already said, so it is checked here; a used
        // one gives way to the larger general bank.
        if (! saidLines().contains (line))
            return line;
    }
    return pickFreshLine (lineBank (17), random);
}
