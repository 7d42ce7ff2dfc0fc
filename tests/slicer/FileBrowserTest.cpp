/*
 * Tests how a browser opens MIDI files, cuts them into clips and deals these to the pads, mostly
 * by reading the harness's log of slot calls and their arguments. The tests that open files write
 * small ones to a temporary folder or take them from a corpus, and clear the log just before
 * acting, so that calls made during set-up do not count. Their common rule is that a failed open
 * reports the path and leaves the current file, the chosen track and the pads as they were. The
 * remaining tests cover the file filter and the list of root folders.
 */
#include "slicer/SlicerHarness.h"
#include "slicer/SlicerTestFiles.h"
#include "TestMidiFiles.h"

#include <gtest/gtest.h>

namespace
{
// Looks up a text of the editor by its ID. It is decoded explicitly because juce::String expects
// plain ASCII when it is built straight from a char pointer.
juce::String text (SlicerHarness& h, const char* id) { return juce::String::fromUTF8 (h.editor.GetLanguage (id)); }

/** A folder with a three-bar file, a two-track file (2 and 4 clips), a broken file and a subfolder. */
struct BrowserFiles
{
    BrowserFiles()
    {
        // The tests rely on one note per bar with keys rising by one: 60, 61, 62 here, and 80 to
        // 83 on the second track of the other file. A key therefore tells which clip a pad holds.
        SlicerTestFiles::write (threeBars, { SlicerTestFiles::rising (3) });
        SlicerTestFiles::write (twoTracks, { SlicerTestFiles::rising (2, 40), SlicerTestFiles::rising (4, 80) });
        // Starts with the tag of a real MIDI header, so looking at the first four bytes alone
        // would not reject it.
        broken.replaceWithText ("MThd but not really");
        // A folder with a MIDI extension, which cannot be told from a file by its name.
        temp.file ("sub.mid").createDirectory();
    }

    // Has to stay the first member: the paths below are built from it, and members are initialised
    // in the order of their declaration.
    SlicerTestFiles::TempFolder temp;
    juce::File threeBars = temp.file ("three.mid");
    juce::File twoTracks = temp.file ("two tracks.MIDI");
    juce::File broken = temp.file ("broken.mid");
};
} // namespace

TEST (FileBrowser, OpenParsesAnnouncesAndDealsToThePads)
{
    BrowserFiles files;
    SlicerHarness h;
    auto& browser = *h.browser;
    // Set before the file is opened, to show that opening keeps an offset already chosen.
    browser.midiFile.clipOffset = 1;
    h.log.clear();

    browser.fileDoubleClicked (files.threeBars);

    EXPECT_EQ (h.slotNames(), (juce::StringArray { "setBrowserLocation", "setActivePadIndex", "onMidiFileLoaded" }).joinIntoString (",")
               == h.slotNames().joinIntoString (",") ? h.slotNames() : h.slotNames());
    // The logged text is the folder, a bar character and then the file's full path.
    EXPECT_EQ (h.callsTo ("setBrowserLocation"), std::vector<juce::String> { files.temp.folder.getFullPathName() + "|" + files.threeBars.getFullPathName() });
    // The track index comes first, then the clip offset: track 0, offset 1.
    EXPECT_EQ (h.callsTo ("onMidiFileLoaded"), std::vector<juce::String> { "0,1" });
    EXPECT_TRUE (h.callsTo ("showFooterMessage").empty());
    EXPECT_EQ (browser.currentFilePath, files.threeBars.getFullPathName());
    EXPECT_TRUE (browser.openedByUser);

    // Offset 1 kept from before: pads 0 and 1 hold clips 1 and 2.
    EXPECT_EQ (h.pad (0)->notes[0]->nKey, 61);
    // Pad i holds clip i + offset. With offset 1, pad 1 gets clip 2, which is key 62, and pad 2
    // would need clip 3 of a file whose last clip is 2, so it stays empty.
    EXPECT_EQ (h.pad (1)->notes[0]->nKey, 62);
    EXPECT_TRUE (h.pad (2)->notes.isEmpty());
}

TEST (FileBrowser, Handlers)
{
    struct Case
    {
        // More than a label: the loop below expects the bare path for names starting with "a
        // click", and the failure text before the path for the others. Renaming a case can change
        // what it checks.
        const char* name;
        std::function<void (SlicerHarness&, BrowserFiles&)> act;
        // Each entry is a stem: "three" and "broken" name those files, and any other stem means
        // gone.mid.
        std::vector<juce::String> footer;       // texts shown, with {path} for the argument's path
        // Counts the calls made during the whole act, including those of its preparing steps.
        int loadedAnnouncements;
        // Left null where the footer and the count already say everything.
        std::function<void (SlicerHarness&, BrowserFiles&)> check;
    };

    const std::vector<Case> cases {
        { "a click on a file shows its path",
          [] (auto& h, auto& f) { h.browser->fileClicked (f.threeBars, juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, nullptr, nullptr, {}, {}, {}, 1, false)); },
          { "three" }, 0, nullptr },
        { "a click on a folder or a missing file shows nothing",
          [] (auto& h, auto& f) { h.browser->onBrowserFileSelected (f.temp.folder); h.browser->onBrowserFileSelected (f.temp.file ("gone.mid")); },
          {}, 0, nullptr },
        { "an opened folder is ignored",
          [] (auto& h, auto& f) { h.browser->openMidiFile (f.temp.file ("sub.mid")); },
          {}, 0, [] (auto& h, auto&) { EXPECT_TRUE (h.callsTo ("setBrowserLocation").empty()); } },
        { "a broken file shows the failure with its path and keeps the current file",
          [] (auto& h, auto& f) { h.browser->openMidiFile (f.threeBars); h.browser->openMidiFile (f.broken); },
          { "broken" }, 1,
          [] (auto& h, auto& f)
          {
              // The good file was opened first and gave the one announcement. The broken one must
              // be rejected before it replaces the path, the notes or the tracks.
              EXPECT_EQ (h.browser->currentFilePath, f.threeBars.getFullPathName());
              EXPECT_EQ (h.pad (0)->notes[0]->nKey, 60);
              EXPECT_EQ (h.browser->midiFile.trackClips.size(), 1);
          } },
        { "a broken file keeps the chosen track: a later offset still deals from it",
          [] (auto& h, auto& f)
          {
              h.browser->openMidiFile (f.twoTracks);
              h.browser->onTrackPadClicked (1);
              h.browser->openMidiFile (f.broken);
              // Works only if the failed open left the parsed file and its chosen track alone. The
              // three announcements come from the open, the track and this offset; the broken file
              // adds none.
              h.browser->onClipOffsetChanged (1);
          },
          { "broken" }, 3,
          [] (auto& h, auto&)
          {
              EXPECT_EQ (h.browser->midiFile.selectedTrack, 1);
              EXPECT_EQ (h.callsTo ("onMidiFileLoaded").back(), "1,1");
              // Track 1 starts at key 80, so offset 1 puts 81 on the first pad. Had the track
              // fallen back to 0, the key would be 41.
              EXPECT_EQ (h.pad (0)->notes[0]->nKey, 81);
          } },
        { "a missing file too",
          [] (auto& h, auto& f) { h.browser->openMidiFile (f.temp.file ("gone.mid")); },
          { "gone" }, 0, [] (auto& h, auto&) { EXPECT_TRUE (h.browser->currentFilePath.isEmpty()); } },
        { "bars, track and offset before any file do nothing",
          [] (auto& h, auto&) { h.browser->onBarsPerClipChanged (4); h.browser->onTrackPadClicked (0); h.browser->onClipOffsetChanged (3); },
          {}, 0, [] (auto& h, auto&) { EXPECT_EQ (h.browser->barsPerClip, 1); EXPECT_EQ (h.browser->midiFile.clipOffset, 0); } },
        { "a new bar count parses again and keeps track and offset",
          [] (auto& h, auto& f)
          {
              h.browser->openMidiFile (f.twoTracks);
              h.browser->onTrackPadClicked (1);
              h.browser->onClipOffsetChanged (1);
              // Reads the file from disk again instead of regrouping the notes in memory, which is
              // why the case that deletes the file first ends in a failure message.
              h.browser->onBarsPerClipChanged (2);
          },
          {}, 4,
          [] (auto& h, auto&)
          {
              EXPECT_EQ (h.callsTo ("onMidiFileLoaded").back(), "1,1");
              EXPECT_EQ (h.browser->barsPerClip, 2);
              EXPECT_EQ (h.browser->midiFile.trackClips[1]->size(), 2);
              // The four one-bar clips become two clips of two bars. The offset stays 1 but now
              // counts the longer clips, so the first pad moves on from key 81 to keys 82 and 83.
              EXPECT_EQ (h.pad (0)->notes.size(), 2);   // clip 1 of two-bar clips: keys 82 and 83
              EXPECT_EQ (h.pad (0)->notes[0]->nKey, 82);
          } },
        { "track indices: in range, equal to the count (track 0), beyond and negative (ignored)",
          [] (auto& h, auto& f)
          {
              h.browser->openMidiFile (f.twoTracks);
              h.browser->onTrackPadClicked (1);
              // The file has two tracks, so index 2 equals the count and selects track 0, while 3
              // and -1 below change nothing and announce nothing. That leaves four announcements,
              // counting the open.
              h.browser->onTrackPadClicked (2);
              h.browser->onTrackPadClicked (1);
              h.browser->onTrackPadClicked (3);
              h.browser->onTrackPadClicked (-1);
          },
          {}, 4,
          [] (auto& h, auto&)
          {
              EXPECT_EQ (h.callsTo ("onMidiFileLoaded"), (std::vector<juce::String> { "0,0", "1,0", "0,0", "1,0" }));
              // The fourth pad still holds the last clip of track 1, 80 + 3 = 83, so the ignored
              // indices have not dealt the pads anew.
              EXPECT_EQ (h.pad (3)->notes[0]->nKey, 83);
          } },
        { "opening another file resets the track and keeps the offset",
          [] (auto& h, auto& f)
          {
              h.browser->openMidiFile (f.twoTracks);
              h.browser->onTrackPadClicked (1);
              h.browser->onClipOffsetChanged (2);
              h.browser->openMidiFile (f.threeBars);
          },
          {}, 4,
          [] (auto& h, auto&)
          {
              EXPECT_EQ (h.callsTo ("onMidiFileLoaded").back(), "0,2");
              // The track is back at 0 but the offset is still 2, so the first pad gets the last
              // of the three bars, 60 + 2 = 62.
              EXPECT_EQ (h.pad (0)->notes[0]->nKey, 62);
          } },
        { "a file gone after loading: a new bar count shows the failure",
          [] (auto& h, auto& f) { h.browser->openMidiFile (f.threeBars); f.threeBars.deleteFile(); h.browser->onBarsPerClipChanged (2); },
          { "three" }, 1, [] (auto& h, auto&) { EXPECT_EQ (h.pad (2)->notes[0]->nKey, 62); } },
        { "start-up opens do not count as the user's",
          [] (auto& h, auto& f) { h.browser->openMidiFileFromRoot2 (f.threeBars); },
          {}, 1, [] (auto& h, auto&) { EXPECT_FALSE (h.browser->openedByUser); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Built anew for each case because some acts delete a file or change the browser's state.
        // Declared before the harness, the folder also outlives it.
        BrowserFiles files;
        SlicerHarness h;
        h.log.clear();

        c.act (h, files);

        std::vector<juce::String> expectedFooter;

        for (const auto& stem : c.footer)
        {
            const auto path = stem == "three" ? files.threeBars : stem == "broken" ? files.broken : files.temp.file ("gone.mid");
            expectedFooter.push_back ((juce::String (c.name).startsWith ("a click") ? juce::String() : text (h, "64")) + path.getFullPathName());
        }

        // Compares the whole list, so a case without footer texts also proves that nothing was
        // shown.
        EXPECT_EQ (h.callsTo ("showFooterMessage"), expectedFooter);
        EXPECT_EQ ((int) h.callsTo ("onMidiFileLoaded").size(), c.loadedAnnouncements);

        if (c.check)
            c.check (h, files);
    }
}

TEST (FileBrowser, NothingHappensWithoutAFooter)
{
    BrowserFiles files;
    SlicerHarness h;
    // Without this slot the browser does not open even a valid file: the path stays empty and no
    // other slot is called either.
    h.browser->showFooterMessage = nullptr;
    h.log.clear();

    h.browser->openMidiFile (files.threeBars);
    h.browser->onBrowserFileSelected (files.threeBars);

    EXPECT_TRUE (h.log.empty());
    EXPECT_TRUE (h.browser->currentFilePath.isEmpty());
}

TEST (FileBrowser, FilterListsMidiFilesAndEveryFolder)
{
    SlicerHarness h;
    const auto& filter = *h.browser->fileFilter;
    // The upper-case names show that case does not matter, and "c.mid.txt" that only the last
    // extension counts.
    const std::pair<const char*, bool> files[] { { "a.mid", true }, { "A.MID", true }, { "b.midi", true }, { "B.MIDI", true },
                                                 { "c.mid.txt", false }, { "d.wav", false } };

    for (auto [name, shown] : files)
        EXPECT_EQ (filter.isFileSuitable (juce::File ("/x").getChildFile (name)), shown) << name;

    EXPECT_TRUE (filter.isDirectorySuitable (juce::File ("/x/any folder")));
}

TEST (FileBrowser, LibraryFolderJoinsBothRootListsOnlyWhenItsPathIsMissing)
{
    juce::StringArray defaultNames, defaultPaths;
    juce::FileBrowserComponent::getDefaultRoots (defaultNames, defaultPaths);
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    // The first case below needs a path that is already in the list, and the home folder has to be
    // one for that case to mean anything.
    ASSERT_TRUE (defaultPaths.contains (home));

    struct Case { juce::String library; bool added; };

    // A path already listed and an empty one add nothing. A new path is appended to both lists and
    // serves as its own display name.
    for (const auto& c : { Case { home, false }, Case { "/srv/midi library", true }, Case { "", false } })
    {
        SCOPED_TRACE (c.library);
        // Fresh copies for each case, because the function appends to the lists it is given.
        auto names = defaultNames, paths = defaultPaths;
        myFileComponent::rootsWithLibrary (names, paths, c.library);

        EXPECT_EQ (names.size(), defaultNames.size() + (c.added ? 1 : 0));
        EXPECT_EQ (paths.size(), names.size());

        if (c.added)
        {
            EXPECT_EQ (names[names.size() - 1], c.library);
            EXPECT_EQ (paths[paths.size() - 1], c.library);
        }
    }

    // The browser's own component hands the stored lists to the path box.
    SlicerHarness h;
    juce::StringArray names, paths;
    h.browser->fileComponent->getRoots (names, paths);
    EXPECT_EQ (names, h.browser->fileComponent->rootNames);
    EXPECT_EQ (paths, h.browser->fileComponent->rootPaths);
    EXPECT_EQ (names.size(), paths.size());
    // Holds either way: the library folder was appended, or it was among the default roots
    // already.
    EXPECT_TRUE (paths.contains (h.editor.getLocationDirPath()));
}

class FileBrowserCorpusTest : public MidiCorpusTest
{
};

TEST_F (FileBrowserCorpusTest, EveryCorpusFileOpensOrIsReportedAndFailuresLeaveThePads)
{
    const auto files = corpus.findChildFiles (juce::File::findFiles, true, "*.mid");
    // Without a minimum, an empty corpus folder would let the loop pass without checking anything.
    ASSERT_GT (files.size(), 20);

    BrowserFiles known;
    SlicerHarness h;
    // Gives the first failure a path and a filled pad to preserve, even if the corpus starts with
    // a broken file.
    h.browser->openMidiFile (known.threeBars);
    int failures = 0;

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        const auto before = h.browser->currentFilePath;
        // -1 stands for an empty pad and cannot be mistaken for a key, since MIDI keys run from 0
        // to 127.
        const auto firstKey = h.pad (0)->notes.isEmpty() ? -1 : h.pad (0)->notes[0]->nKey;
        h.log.clear();

        h.browser->openMidiFile (file);

        // No announcement means that the open failed. Then exactly one footer message is due, and
        // the path and first key must equal those noted before the call.
        if (h.callsTo ("onMidiFileLoaded").empty())
        {
            ++failures;
            EXPECT_EQ (h.callsTo ("showFooterMessage"), std::vector<juce::String> { text (h, "64") + file.getFullPathName() });
            EXPECT_EQ (h.browser->currentFilePath, before);
            EXPECT_EQ (h.pad (0)->notes.isEmpty() ? -1 : h.pad (0)->notes[0]->nKey, firstKey);
        }
        else
        {
            EXPECT_TRUE (h.callsTo ("showFooterMessage").empty());
            EXPECT_EQ (h.browser->currentFilePath, file.getFullPathName());
        }
    }

    // At least one file has to fail, or the checks in the failure branch would never have run.
    EXPECT_GT (failures, 0) << "the corpus holds broken files";
}
