/*
 * Checks that a note picture built with shared name stamps has exactly the pixels of a note
 * painted directly. Both routes start from one NoteButton: getPicture supplies the stored form,
 * paintNote draws into a blank image of the same size, and the two are compared pixel by pixel.
 * The stamps live in a singleton that outlasts a single test, so a test clears it before building
 * buttons and counts stamps afterwards.
 */
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteNameStamps.h"
#include "pianoroll/NotePictureCache.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/** Note 1 of `key`, a quarter long at 480 ticks per quarter. */
ltMidi::ltMidiNote makeNote (int key, int channel, int velocity)
{
    return testNotes::make ({ 1, key, 0.0, 480.0, channel, velocity });
}

/** The note painted glyph by glyph. */
juce::Image paintedInFull (NoteButton& button)
{
    // The image is cleared on creation, so pixels that paintNote leaves untouched still have a
    // defined value to compare.
    juce::Image image (juce::Image::RGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    button.paintNote (g);
    return image;
}

// Returns an empty string when the images match exactly, with no tolerance, else the first
// mismatch, searched row by row from the top. Sizes are compared first, so the loops stay inside
// both images.
std::string firstDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return "sizes differ";

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return "at " + std::to_string (x) + "," + std::to_string (y);

    return {};
}
} // namespace

TEST (NoteNameStampsTest, PicturesFromStampsHoldThePixelsOfAFullPaint)
{
    struct Look
    {
        const char* name;
        bool selected, muted, filteredOut;
    };

    const Look looks[] {
        { "plain", false, false, false },
        { "selected", true, false, false },
        { "muted", false, true, false },
        { "filtered out", false, false, true },
    };

    // Heights around the small-name, velocity-line and velocity-text limits; every width
    // from one that leaves the name room to one that cuts it to nothing, so the name
    // crosses the right border at every column. Later widths reuse earlier stamps.
    std::vector<int> widths { 200, 60 };

    for (int w = 30; w > 0; --w)
        widths.push_back (w);

    const int heights[] { 6, 7, 9, 10, 12, 20 };
    const int keys[] { 0, 61, 127 };
    const int velocities[] { 1, 100 };

    auto& stamps = *NoteNameStamps::getInstance();
    stamps.clear();

    for (const auto& look : looks)
        for (const int key : keys)
            for (const int velocity : velocities)
                for (const int h : heights)
                    for (const int w : widths)
                    {
                        // The channel stays within 1 to 16: key 0 gives 1, key 61 gives 14 and key
                        // 127 gives 16.
                        NoteButton button (1, makeNote (key, 1 + key % 16, velocity), { 0, 0, w, h });
                        button.setBounds (0, 0, w, h);
                        button.isSelected = look.selected;
                        button.isMuted = look.muted;
                        button.isFilteredOut = look.filteredOut;

                        juce::Image unstored;
                        // The copy has its own pixels, so painting the button again below cannot
                        // alter the picture under test.
                        const auto picture = button.getPicture (unstored).createCopy();
                        EXPECT_EQ (firstDifference (picture, paintedInFull (button)), "")
                            << look.name << ", key " << key << ", velocity " << velocity << ", " << w << " x " << h;
                    }

    EXPECT_GT (stamps.getNumStamps(), 0);
}

TEST (NoteNameStampsTest, NotesWithTheSameNameShareOneStamp)
{
    auto& stamps = *NoteNameStamps::getInstance();
    stamps.clear();

    for (const int w : { 40, 55, 90, 300 })
    {
        NoteButton button (1, makeNote (64, 3, 90), { 0, 0, w, 7 });
        button.setBounds (0, 0, w, 7);
        juce::Image unstored;
        button.getPicture (unstored);
    }

    // Four widths with one name at one height leave a single stamp, so width plays no part in
    // telling stamps apart.
    EXPECT_EQ (stamps.getNumStamps(), 1);

    NoteButton other (1, makeNote (65, 3, 90), { 0, 0, 40, 7 });
    other.setBounds (0, 0, 40, 7);
    juce::Image unstored;
    other.getPicture (unstored);
    EXPECT_EQ (stamps.getNumStamps(), 2) << "another name, another stamp";
}
