/*
 * Checks which dropped paths the note grid takes and where each kind of file ends up. The first
 * two tests hand plain strings to the path rules; the fixture tests write files into a temporary
 * folder, drop them through dropFilesOnGrid and read what the recording callbacks collected. The
 * browser is wired up through the component tree and its component ID, so the tests can break
 * either link. One flag, isReceivingImage, goes into each drop and has to be true while the image
 * callback runs and false once the drop is over.
 */
#include "core/ComponentIds.h"
#include "core/InterfaceText.h"
#include "core/NoteGridEventModel.h"
#include "pianoroll/GridFileDrop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using pianoroll::DroppedFileKind;

// The test creates none of these paths, so the answer rests on the text alone. That is why a
// folder named folder.mid still passes here; the dispatch test below shows it being turned down at
// the drop.
TEST (GridDropTest, DragIsTakenForOnePathWithAKnownExtension)
{
    struct Case { const char* why; juce::StringArray paths; bool accepted; };

    const Case cases[] = {
        { "midi", { "/m/song.mid" }, true },
        { "capital midi", { "/m/SONG.MID" }, true },
        { "mixed-case long midi", { "/m/song.Midi" }, true },
        { "png", { "/i/a.png" }, true },
        { "jpg", { "/i/a.JPG" }, true },
        { "jpeg", { "/i/a.jpeg" }, true },
        { "wav", { "/s/a.wav" }, true },
        { "mp3", { "/s/a.Mp3" }, true },
        { "phrase package", { "/p/lib.pfs" }, true },
        { "folder named like a midi file", { "/m/folder.mid" }, true },
        { "text file", { "/t/a.txt" }, false },
        { "no dot before the letters", { "/m/songmid" }, false },
        { "extension then more", { "/m/song.mid.bak" }, false },
        { "trailing separator", { "/m/folder.mid/" }, false },
        { "two files", { "/m/a.mid", "/m/b.mid" }, false },
        { "nothing", {}, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (pianoroll::acceptsFileDrag (c.paths), c.accepted);
    }
}

// Only the last dot of the file name counts: a.b.mid is a MIDI file, song.mid.bak is nothing, and
// the dot in the folder name of /m.mid/readme gives the file no extension.
TEST (GridDropTest, DropKindComesFromTheLowerCasedExtension)
{
    struct Case { const char* path; DroppedFileKind kind; };

    const Case cases[] = {
        { "/m/song.mid", DroppedFileKind::midiFile },     { "/m/SONG.MIDI", DroppedFileKind::midiFile },
        { "/m/a.b.mid", DroppedFileKind::midiFile },      { "/i/a.PNG", DroppedFileKind::image },
        { "/i/a.jpg", DroppedFileKind::image },           { "/i/a.Jpeg", DroppedFileKind::image },
        { "/p/lib.PFS", DroppedFileKind::phrasePackage }, { "/s/a.wav", DroppedFileKind::audio },
        { "/s/a.MP3", DroppedFileKind::audio },           { "/t/a.txt", DroppedFileKind::none },
        { "/m.mid/readme", DroppedFileKind::none },       { "/m/song.mid.bak", DroppedFileKind::none },
        { "", DroppedFileKind::none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        EXPECT_EQ (pianoroll::classifyDroppedPath (c.path), c.kind);
    }
}

//==============================================================================
struct SlotComponent : public juce::Component, public NoteGridEventModel {};

/** The grid placed at the standard depth: editor > page > content area > viewport >
    content holder > grid, with the MIDI file browser somewhere in the editor. */
class GridDropDispatchTest : public ::testing::Test
{
protected:
    GridDropDispatchTest()
    {
        // The random suffix keeps runs at the same time out of each other's folder, which matters
        // because the destructor deletes it with all its contents.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("korvanta_griddrop_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        folder.createDirectory();

        juce::Component* parent = &editor;
        // Each level becomes the parent of the next, so levels[0] sits in the editor and levels[3]
        // holds the grid.
        for (auto& level : levels)
        {
            parent->addAndMakeVisible (level);
            parent = &level;
        }
        parent->addAndMakeVisible (grid);

        // The browser hangs in a branch of its own, so the way from the grid to it leads up to the
        // editor and down again.
        editor.addAndMakeVisible (sideBar);
        sideBar.addAndMakeVisible (browser);
        browser.setComponentID (config::componentIds::fileBrowser);

        browser.openMidiFile = [this] (const juce::File& f) { openedMidi.push_back (f); };
        grid.setDroppedImage = [this] (const juce::Image& image)
        {
            // Checked inside the callback because the flag is already false again when drop()
            // returns.
            EXPECT_TRUE (isReceivingImage);
            images.push_back (image);
        };
        grid.importPhrasePackage = [this] (juce::File& f) { packages.push_back (f); };
        grid.showBubbleMessage = [this] (juce::Component* at, juce::String text)
        {
            EXPECT_EQ (at, &grid);
            bubbles.add (text);
        };
    }

    ~GridDropDispatchTest() override { folder.deleteRecursively(); }

    void drop (const juce::File& file)
    {
        pianoroll::dropFilesOnGrid ({ file.getFullPathName() }, grid, grid, nullptr, isReceivingImage);
    }

    // The name has to be new in the folder, since a FileOutputStream appends to an existing file.
    // The stream closes when the function returns, so the bytes are on disk before the caller
    // drops the file.
    juce::File writePng (const juce::String& name, int w, int h)
    {
        const auto file = folder.getChildFile (name);
        juce::Image image (juce::Image::RGB, w, h, true);
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
        return file;
    }

    juce::File folder;
    juce::Component editor, sideBar;
    juce::Component levels[4];
    SlotComponent grid, browser;
    bool isReceivingImage = false;

    std::vector<juce::File> openedMidi, packages;
    std::vector<juce::Image> images;
    juce::StringArray bubbles;
};

TEST_F (GridDropDispatchTest, MidiFileGoesToTheBrowserWhateverItsCase)
{
    const auto file = folder.getChildFile ("Song.MIDI");
    file.replaceWithText ("not checked here: the browser reports parse errors");

    drop (file);

    ASSERT_EQ (openedMidi.size(), 1u);
    EXPECT_EQ (openedMidi[0], file);
    EXPECT_TRUE (images.empty());
}

// Four drops, each with one reason to open nothing: no such file, a directory, a browser under
// another ID, and a grid cut off from the editor. The list is checked once at the end, so any one
// of them getting through fails the test.
TEST_F (GridDropDispatchTest, MissingFolderOrUnreachableBrowserOpensNothing)
{
    drop (folder.getChildFile ("gone.mid"));

    const auto dir = folder.getChildFile ("folder.mid");
    dir.createDirectory();
    drop (dir);

    const auto file = folder.getChildFile ("a.mid");
    file.replaceWithText ("x");
    browser.setComponentID ("somethingElse");
    drop (file);

    // The ID is put back first, so that the broken parent chain is the only thing left to stop the
    // next drop.
    browser.setComponentID (config::componentIds::fileBrowser);
    // The grid's topmost ancestor is now levels[1], while the browser is still inside the editor.
    levels[0].removeChildComponent (&levels[1]);
    drop (file);

    EXPECT_TRUE (openedMidi.empty());
}

TEST_F (GridDropDispatchTest, ImageBecomesTheBackgroundAndALaterOneReplacesIt)
{
    drop (writePng ("first.PNG", 8, 6));
    drop (writePng ("second.png", 3, 2));

    // The two sizes differ so that the order of arrival shows as well as the count.
    ASSERT_EQ (images.size(), 2u);
    EXPECT_EQ (images[0].getBounds(), juce::Rectangle<int> (0, 0, 8, 6));
    EXPECT_EQ (images[1].getBounds(), juce::Rectangle<int> (0, 0, 3, 2));
    EXPECT_FALSE (isReceivingImage);
}

// Damaged pictures took the host down inside JUCE's loaders; each is now refused with the
// text for a file that cannot be opened, and the background stays as it was.
TEST_F (GridDropDispatchTest, DamagedOrForeignPictureIsRefusedWithTheOpenFailureText)
{
    // Both encoders get a sound picture first; the cases then keep only the start of its bytes,
    // which gives damaged files whose beginnings are real.
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (juce::Image (juce::Image::RGB, 40, 30, true), png));
    juce::MemoryOutputStream jpeg;
    ASSERT_TRUE (juce::JPEGImageFormat().writeImageToStream (juce::Image (juce::Image::RGB, 40, 30, true), jpeg));

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };

    // Lengths are given in bytes because the data may hold zeros, where a C string would end. The
    // first case keeps 4 of the 8 signature bytes of a PNG, and tiny.jpeg carries a GIF header
    // under a JPEG name.
    const Case cases[] = {
        { "signature.png", { png.getData(), 4 } },
        { "half.png", { png.getData(), png.getDataSize() / 2 } },
        { "half.jpg", { jpeg.getData(), 30 } },
        { "tiny.jpeg", { "GIF89a\1\0\1\0\0\0\0;", 14 } },
        { "text.png", { "no picture in here", 18 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = folder.getChildFile (c.name);
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        // Cleared for each case so that the count of 1 belongs to this drop alone; images is left
        // as it is because it must stay empty through the whole loop.
        bubbles.clear();

        drop (file);

        EXPECT_TRUE (images.empty());
        ASSERT_EQ (bubbles.size(), 1);
        EXPECT_TRUE (bubbles[0].endsWith (file.getFullPathName()));
        EXPECT_TRUE (bubbles[0].startsWith (config::utils::interfaceText (nullptr, "64")));
    }

    // A sound picture with no callback set: the drop has to get by without calling the empty
    // function and still leave the flag false.
    grid.setDroppedImage = nullptr;
    drop (writePng ("fine.png", 4, 4));
    EXPECT_FALSE (isReceivingImage);
}

// Unlike a MIDI file, a package is not checked for existence on the way: the path reaches the
// callback unchanged, and its mixed-case extension is still recognised.
TEST_F (GridDropDispatchTest, PhrasePackageIsHandedOnEvenWhenMissing)
{
    const auto missing = folder.getChildFile ("gone.Pfs");
    drop (missing);

    ASSERT_EQ (packages.size(), 1u);
    EXPECT_EQ (packages[0], missing);
}

TEST_F (GridDropDispatchTest, AudioAndEmptyDropsDoNothing)
{
    // The file really exists, so a missing file cannot be the reason that nothing happens. The
    // drag test accepts .wav, yet none of the three receivers checked below gets it.
    const auto wav = folder.getChildFile ("a.wav");
    wav.replaceWithText ("x");
    drop (wav);
    pianoroll::dropFilesOnGrid ({}, grid, grid, nullptr, isReceivingImage);

    EXPECT_TRUE (openedMidi.empty());
    EXPECT_TRUE (images.empty());
    EXPECT_TRUE (packages.empty());
}
} // namespace
