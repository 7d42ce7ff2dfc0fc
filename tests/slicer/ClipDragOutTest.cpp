/*
 * Presses and moves the mouse on a pad and checks the MIDI file that the pad writes and hands to
 * the system drag. The drag tests start from the fixture's one-note pad, change a control, a
 * setting or a hook, call drag(), and then read the recorded paths, the alerts and the temporary
 * folder. isDragging links the steps: it blocks a second export until the drag's end callback
 * runs, and it must be false again after a failure or a refusal.
 */
#include "slicer/SlicerHarness.h"
#include "slicer/SlicerTestFiles.h"
#include "pianoroll/ViewTestEvents.h"

#include "slicer/ClipMidiExport.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using ViewTestEvents::mouseAt;

/** A harness whose pad 0 holds one note (key 64, ticks 0 to 96) and writes into a temporary
    folder; the system drag is replaced by a recorder. */
struct DragFixture : public ::testing::Test
{
    void SetUp() override
    {
        // The clip is a local that dies when SetUp returns, while tests read pad().notes later, so
        // those notes must belong to the pad by then.
        ltMidi::MidiClip clip;
        auto* note = clip.notes.add (new ltMidi::ltMidiNote());
        note->nKey = 64;
        note->nVelocity = 100;
        note->dEndTime = 96;
        pad().setMidiClip (&clip);
        pad().tmpFolder = temp.folder.getFullPathName();
        // Records the paths, keeps the end callback so that a test decides when the drag ends, and
        // answers with dragStarts.
        pad().startExternalDrag = [this] (const juce::StringArray& files, std::function<void()> onEnd)
        {
            draggedFiles.addArray (files);
            endDrag = std::move (onEnd);
            return dragStarts;
        };
        // Kept before a test replaces the hook, so that it can be put back or called directly.
        defaultOpener = pad().openOutputFile;
        pad().showDragFailure = [this] (const juce::String& title, const juce::String& message) { alerts.add (title + "|" + message); };
    }

    MidiClipButton& pad() { return *h.pad (0); }

    void drag (float distance)
    {
        // The press is at (10, 10) and the move goes to the right, so distance is the whole way
        // from the press. No mouse-up follows.
        const juce::Point<float> from (10.0f, 10.0f);
        pad().mouseDown (mouseAt (pad(), from, from, juce::ModifierKeys::leftButtonModifier));
        pad().mouseDrag (mouseAt (pad(), from + juce::Point<float> (distance, 0.0f), from, juce::ModifierKeys::leftButtonModifier));
    }

    juce::Array<juce::File> filesInFolder() const
    {
        return temp.folder.findChildFiles (juce::File::findFiles, false);
    }

    juce::String text (const char* id) { return juce::String::fromUTF8 (h.editor.GetLanguage (id)); }

    // Members are destroyed in reverse order, so the harness goes before the folder its pad writes
    // into.
    SlicerTestFiles::TempFolder temp;
    SlicerHarness h;
    juce::StringArray draggedFiles, alerts;
    std::function<void()> endDrag;
    bool dragStarts = true;
    std::function<std::unique_ptr<juce::OutputStream> (const juce::File&)> defaultOpener;
};

/** A file stream that accepts `budget` bytes and then refuses every write. */
class FailingStream final : public juce::OutputStream
{
public:
    FailingStream (const juce::File& file, size_t budget) : inner (file), remaining (budget) {}

    void flush() override { inner.flush(); }
    bool setPosition (juce::int64 position) override { return inner.setPosition (position); }
    juce::int64 getPosition() override { return inner.getPosition(); }

    bool write (const void* data, size_t numBytes) override
    {
        // A block larger than the rest of the budget is refused whole and uses none of it. With a
        // budget of 14, a 14-byte file header passes and leaves 0, so the next non-empty block
        // fails.
        if (numBytes > remaining)
            return false;

        remaining -= numBytes;
        return inner.write (data, numBytes);
    }

private:
    juce::FileOutputStream inner;
    size_t remaining;
};
} // namespace

TEST_F (DragFixture, DragWithPedalAndSpeedFromTheRealControlsWritesTheClip)
{
    auto& bar = h.settings.bottomArea;
    bar.pedalButton.triggerClick();
    // triggerClick posts the click as a message, so the button does not toggle until the messages
    // run.
    SlicerHarness::runMessages();
    bar.speedCombo.setSelectedId (7, juce::sendNotificationSync);
    ASSERT_TRUE (bar.pedalButton.getToggleState());
    EXPECT_EQ (h.callsTo ("setPedalEnabled"), std::vector<juce::String> { "1" });

    drag (12.0f);

    ASSERT_EQ (draggedFiles.size(), 1);
    const juce::File written (draggedFiles[0]);
    EXPECT_EQ (written.getParentDirectory(), temp.folder);
    // The month must be 1 to 12 and no field may have a leading zero, so 09 fails where 9 passes.
    EXPECT_TRUE (std::regex_match (written.getFileName().toStdString(),
                                   std::regex (R"(\d{4}_([1-9]|1[0-2])_([1-9]|[12]\d|3[01])_(\d|1\d|2[0-3])_(\d|[1-5]\d)_(\d|[1-5]\d)_(\d|[1-9]\d{1,2})_Korvanta_temp\.mid)")))
        << written.getFileName();

    juce::MemoryBlock bytes;
    ASSERT_TRUE (written.loadFileAsData (bytes));
    // Speed id 7 divides times by 8, so the note-off comes 96 / 8 = 12 (0x0c) ticks after the
    // note-on. The track length 0x21 is 33 bytes, 8 of them for the two pedal events.
    const std::vector<juce::uint8> expected { 0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 1, 0, 1, 0, 0x60,
                                              0x4d, 0x54, 0x72, 0x6b, 0, 0, 0, 0x21,
                                              0x00, 0xff, 0x59, 0x02, 0x00, 0x00,
                                              0x00, 0xff, 0x58, 0x04, 0x04, 0x02, 0x01, 0x60,
                                              0x00, 0xb0, 0x40, 0x7f,
                                              0x00, 0x90, 0x40, 0x64,
                                              0x0c, 0x40, 0x00,
                                              0x00, 0xb0, 0x40, 0x00,
                                              0x00, 0xff, 0x2f, 0x00 };
    EXPECT_EQ (std::vector<juce::uint8> ((const juce::uint8*) bytes.getData(), (const juce::uint8*) bytes.getData() + bytes.getSize()), expected);

    // While the drag lasts, further moves write nothing; its end makes the pad draggable again.
    EXPECT_TRUE (pad().isDragging);
    // A move of 50 pixels is far enough to start a drag, so it is the running drag that holds it
    // back.
    pad().mouseDrag (mouseAt (pad(), { 60.0f, 10.0f }, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (draggedFiles.size(), 1);
    endDrag();
    EXPECT_FALSE (pad().isDragging);
}

TEST_F (DragFixture, ProcessorSettingsComeFromThePadPanel)
{
    h.ownChannels = true;
    h.tuningOn = true;
    h.rootKey = 5;   // E: the pad's note is the root itself
    pad().notes[0]->channel = 3;

    drag (20.0f);

    ASSERT_EQ (draggedFiles.size(), 1);
    juce::MemoryBlock bytes;
    juce::File (draggedFiles[0]).loadFileAsData (bytes);

    ClipMidiExport::Settings settings;
    settings.ownChannels = true;
    settings.tuningOn = true;
    settings.tuningRoot = 5;
    settings.controllerEvents = &h.controllerEvents;
    // The expected bytes come from the exporter itself, so this checks that the panel's values
    // reach it, not how they are encoded.
    EXPECT_EQ (bytes, ClipMidiExport::fileBytes (pad().notes, settings));
}

TEST_F (DragFixture, ShortMovesAndEmptyPadsDoNotDrag)
{
    drag (7.4f);
    EXPECT_TRUE (draggedFiles.isEmpty());
    EXPECT_FALSE (pad().isDragging);

    pad().notes.clear();
    drag (40.0f);
    EXPECT_TRUE (draggedFiles.isEmpty());
    EXPECT_TRUE (filesInFolder().isEmpty());
}

TEST_F (DragFixture, WriteFailuresShowTheAlertAndLeaveNoFile)
{
    struct Case
    {
        const char* name;
        std::function<void (DragFixture&)> breakIt;
    };

    // Each case fails one stage later than the one before. In the last, 14 bytes are exactly the
    // header chunk (4 + 4 + 6), so a partial file exists when the write fails and has to be
    // deleted.
    const Case cases[] {
        { "the folder is missing", [] (DragFixture& f) { f.pad().tmpFolder = f.temp.file ("missing").getFullPathName(); } },
        { "the file cannot be opened", [] (DragFixture& f) { f.pad().openOutputFile = [] (const juce::File&) { return nullptr; }; } },
        { "the disk fills up after the header",
          [] (DragFixture& f) { f.pad().openOutputFile = [] (const juce::File& file) { return std::make_unique<FailingStream> (file, 14); }; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        alerts.clear();
        c.breakIt (*this);

        drag (20.0f);

        EXPECT_EQ (alerts, juce::StringArray { text ("67") + "|" + text ("68") });
        EXPECT_TRUE (draggedFiles.isEmpty());
        EXPECT_TRUE (filesInFolder().isEmpty());
        EXPECT_FALSE (pad().isDragging);

        pad().tmpFolder = temp.folder.getFullPathName();
        pad().openOutputFile = defaultOpener;
    }

    // After the failures a drag works again.
    drag (20.0f);
    EXPECT_EQ (draggedFiles.size(), 1);
}

TEST_F (DragFixture, ARefusedSystemDragLeavesThePadDraggable)
{
    dragStarts = false;
    drag (20.0f);
    EXPECT_EQ (draggedFiles.size(), 1);
    // The end callback is not run here, so the flag must be cleared because of the false return
    // value.
    EXPECT_FALSE (pad().isDragging);
}

TEST_F (DragFixture, AnExistingFileOfTheSameNameIsReplacedNotAppendedTo)
{
    const auto file = temp.file ("same name.mid");
    ASSERT_TRUE (file.replaceWithText ("an older and longer content"));

    {
        // JUCE's FileOutputStream starts at the end of an existing file, so the opener has to
        // discard the old content first. The enclosing block closes the stream before the file is
        // read back.
        auto stream = defaultOpener (file);
        ASSERT_NE (stream, nullptr);
        stream->writeText ("new", false, false, nullptr);
    }

    EXPECT_EQ (file.loadFileAsString(), "new");
}
