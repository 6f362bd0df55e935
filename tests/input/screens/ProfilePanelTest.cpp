/*
 * Drives a ProfilePanel with pad codes, mouse presses, key presses and typed text, then checks its
 * cursor, its callbacks and the settings it writes. The panel tests start with make(), which
 * builds the settings and the panel around one shared AppSettings object. Name and picture edits
 * are checked by loading the settings file again; selecting, creating, deleting and closing are
 * checked through what the callbacks recorded. The last test needs no panel: it checks avatar hues
 * and compares rendered pictures pixel by pixel.
 */
#include <gtest/gtest.h>

#include "input/menus/ControllerProfiles.h"
#include "input/screens/ProfileAvatar.h"
#include "input/screens/ProfilePanel.h"
#include "settings/DataFolder.h"
#include "support/MessagePump.h"

namespace
{
// A panel over real settings in the test's data folder; profile callbacks record what the panel asked for.
class ProfilePanelRig : public ::testing::Test
{
protected:
    // Picture i goes to profile i, so tests can tell an edited picture from an untouched one. The
    // active index is stored unchecked, which lets a test pass one that is out of range. A second
    // call replaces settings and panel but keeps the recorded callbacks, so the counts carry on.
    void make (int count, int active)
    {
        settingsFile().deleteFile();
        settings = std::make_unique<AppSettings>();
        for (int i = 0; i < count; ++i)
        {
            ControllerProfile p;
            p.name = "P" + juce::String (i + 1);
            p.icon = i;
            settings->profiles.push_back (p);
        }
        settings->activeProfile = active;
        // Puts the starting profiles on disk, so onDisk() has them to compare even when the panel
        // saves nothing.
        settings->save();
        panel = std::make_unique<ProfilePanel> (*settings);
        panel->setBounds (0, 0, 1320, 990);
        // Besides recording the index, this makes the profile active in the settings the panel
        // shares, so the name box can show the new one's name afterwards.
        panel->onSelect = [this] (int i) { selects.add (i); settings->activeProfile = i; };
        panel->onNew = [this] { ++news; };
        panel->onDelete = [this] (int i) { deletes.add (i); };
        panel->onClose = [this] { ++closes; };
        panel->setVisible (true);
    }

    // Calls mouseDown directly with p in the panel's own coordinates. No mouse-up follows.
    void click (juce::Point<float> p)
    {
        const auto when = juce::Time::getCurrentTime();
        panel->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f,
                                            0.0f, 0.0f, panel.get(), panel.get(), when, p, when, 1, false));
    }

    // Reads a separate object from the file, so a change held only in memory does not pass.
    static AppSettings onDisk() { return AppSettings::createAndLoad(); }

    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<ProfilePanel> panel;
    juce::Array<int> selects, deletes;
    int news = 0, closes = 0;
};
}

TEST_F (ProfilePanelRig, PadCodesMoveTheCursorStepThePictureOpenAndClose)
{
    make (3, 1);
    ASSERT_EQ (panel->cardCount(), 4) << "three cards and NEW";
    EXPECT_EQ (panel->selected, 1);
    struct Row { int code; int selected; int icon; };
    // The rows run in sequence, each from the state the last one left. Over four places, code 3
    // steps 1, 2, 3, 0 and code 2 steps back 0, 3, 2. Codes 0 and 1 change the picture of active
    // profile 1 although the cursor is on 2, wrapping between 0 and 19. Code 9 changes nothing.
    const Row rows[] = {
        { 3, 2, 1 }, { 3, 3, 1 }, { 3, 0, 1 }, { 2, 3, 1 }, { 2, 2, 1 },
        { 0, 2, 0 }, { 0, 2, 19 }, { 1, 2, 0 }, { 1, 2, 1 }, { 9, 2, 1 },
    };
    for (const auto& row : rows)
    {
        panel->handlePadInput (row.code);
        EXPECT_EQ (panel->selected, row.selected) << row.code;
        EXPECT_EQ (onDisk().profiles[1].icon, row.icon) << "saved at once, code " << row.code;
    }
    panel->handlePadInput (4);
    EXPECT_EQ (selects, juce::Array<int> ({ 2 }));
    EXPECT_EQ (panel->selected, 2) << "the cursor follows the active profile";
    EXPECT_EQ (panel->nameEditor.getText(), "P3");

    // Moves from card 2 to index 3, one past the last profile, which is the NEW card.
    panel->handlePadInput (3);
    panel->handlePadInput (4);
    EXPECT_EQ (news, 1) << "A on the NEW card";

    panel->handlePadInput (5);
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (panel->isVisible());
    // isVisible() reports a component's own flag, not its parent's, so this shows that closing
    // hides the editor itself.
    EXPECT_FALSE (panel->nameEditor.isVisible());
}

TEST_F (ProfilePanelRig, EightProfilesHaveNoNewCardAndTheCursorWraps)
{
    make (8, 0);
    EXPECT_EQ (panel->cardCount(), 8);
    panel->handlePadInput (2);
    EXPECT_EQ (panel->selected, 7);
    click (panel->cardBounds (7).getCentre());
    EXPECT_EQ (selects, juce::Array<int> ({ 7 }));
    EXPECT_EQ (news, 0);
}

TEST_F (ProfilePanelRig, MouseDeletesOnlyWithTwoProfilesAndClosesOutsideTheBox)
{
    make (1, 0);
    EXPECT_FALSE (panel->showsDelete());
    click (panel->deleteBounds().getCentre());
    EXPECT_TRUE (deletes.isEmpty());
    EXPECT_EQ (closes, 0) << "the empty DELETE place inside the box does nothing";

    click (panel->pictureBounds (13).getCentre());
    EXPECT_EQ (onDisk().profiles[0].icon, 13);
    // With one profile, index 1 is the NEW card.
    click (panel->cardBounds (1).getCentre());
    EXPECT_EQ (news, 1);

    click ({ 20.0f, 20.0f });
    EXPECT_EQ (closes, 1) << "a click in the dimmed area closes like DONE";

    make (2, 1);
    click (panel->deleteBounds().getCentre());
    EXPECT_EQ (deletes, juce::Array<int> ({ 1 }));
    click (panel->doneBounds().getCentre());
    EXPECT_EQ (closes, 2);
    panel->setVisible (true);
    // A KeyPress comparison includes the modifiers, so Shift + Escape is left unhandled. The count
    // of 3 below comes from the plain Escape alone.
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closes, 3);
}

TEST_F (ProfilePanelRig, TypedNamesAreStoredInUpperCaseAfterEachKeyAndLimitedToSixteen)
{
    make (2, 0);
    // Empties the box so that the letters are not added to "P1", without notifying listeners.
    panel->nameEditor.setText ({}, juce::dontSendNotification);
    const char* expected[] = { "Z", "ZO", "ZOE" };
    int i = 0;
    for (const char* key : { "z", "o", "e" })
    {
        panel->nameEditor.insertTextAtCaret (key);
        // The editor reports text changes through a posted message, so the message loop must run
        // before the name can reach the disk.
        testenv::pumpMessages (20);
        EXPECT_EQ (onDisk().profiles[0].name, expected[i++]);
    }
    EXPECT_EQ (panel->nameEditor.getText(), "zoe") << "the box keeps what was typed";

    // The literal is split because "\x01" would otherwise take the following a to f as hex digits.
    // Three letters are already in the box, so 13 of these 21 fit, a to m.
    panel->nameEditor.insertTextAtCaret ("\t\x01" "abcdefghijklmnopqrstu");
    testenv::pumpMessages (20);
    EXPECT_EQ (panel->nameEditor.getText(), "zoeabcdefghijklm") << "controls dropped, the seventeenth refused";
    EXPECT_EQ (onDisk().profiles[0].name, "ZOEABCDEFGHIJKLM");
    EXPECT_EQ (onDisk().profiles[1].name, "P2");
}

TEST_F (ProfilePanelRig, WithNoValidActiveProfileNothingIsEdited)
{
    // Index 5 is past the two profiles; pad, mouse and typing are then each tried against it.
    make (2, 5);
    EXPECT_TRUE (panel->nameEditor.getText().isEmpty());
    panel->handlePadInput (0);
    click (panel->pictureBounds (9).getCentre());
    panel->nameEditor.insertTextAtCaret ("x");
    testenv::pumpMessages (20);
    const auto disk = onDisk();
    EXPECT_EQ (disk.profiles[0].icon, 0);
    EXPECT_EQ (disk.profiles[1].icon, 1);
    EXPECT_EQ (disk.profiles[0].name, "P1");
    EXPECT_EQ (disk.profiles[1].name, "P2");
}

TEST (ProfileAvatar, HuesKindClampingAndScaling)
{
    EXPECT_NEAR (profileAvatarHue (0), 0.55f, 1e-5f);
    EXPECT_NEAR (profileAvatarHue (1), 0.687f, 1e-5f);
    // The hue advances 0.137 per kind and wraps at 1: 0.55 + 4 x 0.137 = 1.098, which gives 0.098.
    EXPECT_NEAR (profileAvatarHue (4), 0.098f, 1e-5f);
    EXPECT_EQ (profileAvatarHue (-3), profileAvatarHue (0));
    EXPECT_EQ (profileAvatarHue (25), profileAvatarHue (19));

    auto picture = [] (int kind, int size)
    {
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        drawProfileAvatar (g, { 0.0f, 0.0f, (float) size, (float) size }, kind);
        return image;
    };
    // Expects two images of equal size, as only a's bounds are walked.
    auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE (same (picture (-1, 62), picture (0, 62)));
    EXPECT_TRUE (same (picture (20, 62), picture (19, 62)));
    // Every kind has its own emblem: no two of the twenty pictures are equal.
    std::vector<juce::Image> all;
    for (int k = 0; k < 20; ++k)
        all.push_back (picture (k, 68));
    // Starting b at a + 1 compares each pair once and no picture with itself.
    for (int a = 0; a < 20; ++a)
        for (int b = a + 1; b < 20; ++b)
            EXPECT_FALSE (same (all[(size_t) a], all[(size_t) b])) << a << " " << b;
    // The centre of the tile carries the emblem, not the bare gradient.
    EXPECT_NE (all[14].getPixelAt (34, 34), all[14].getPixelAt (4, 60));
}
