#include "core/ConfigMidi.h"
#include "core/MidiRecorder.h"
#include "core/NoteCurveEvents.h"
#include "core/PadTrigger.h"
#include "core/PlaybackClock.h"
#include "curves/SplineComponent.h"
#include "tests/editor/GridEditFixture.h"
#include "tests/pianoroll/ViewTestEvents.h"
#include "tests/slicer/SlicerTestFiles.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

/**
    What a pad started by a MIDI note from the host plays after the clip it holds was edited
    in the grid: the processor plays its own cached copy of the pad's notes, so every edit
    has to reach that copy. A one-bar file at 480 ticks per quarter is opened, its pad shown,
    and the notes the audio blocks send are compared with the notes the pad then holds.
*/
class TriggeredPadPlaybackTest : public GridEditFixture
{
protected:
    static constexpr double sampleRate = 44100.0;

    /** Small blocks: a note goes out at the start of the block its tick falls in. */
    static constexpr int blockSize = 32;
    static constexpr int ticksPerQuarter = 480;
    static constexpr double barTicks = 4.0 * ticksPerQuarter;

    /** Two blocks of 32 samples at 120 bpm and 480 per quarter are about 1.4 ticks. */
    static constexpr double tickTolerance = 2.0;

    /** A note as it sounds: what its note-on and note-off carry. */
    struct Sounding
    {
        int key = 0;
        int velocity = 0;
        int channel = 0;
        double startTick = 0.0;
        double endTick = 0.0;
    };

    void SetUp() override
    {
        GridEditFixture::SetUp();
        prepareProcessor (sampleRate, blockSize);
        processor->isMidiChannelEnabled = true;

        // A second between edits: each one is its own undo step.
        editor->getGridEditCommit().clockMs = [now = juce::int64 (1'000'000)]() mutable { return now += 1000; };
        ASSERT_TRUE (SlicerTestFiles::write (file, ticksPerQuarter,
                                             { { 60, 0, 120, 90 },
                                               { 62, 240, 360, 70 },
                                               { 64, 480, 960, 100 },
                                               { 65, 960, 1440, 100 },
                                               { 67, 1440, 1900, 100 } }));
    }

    /** Opens the file as the user does from the browser (its one bar lands on pad 0) and
        shows that pad in the grid, as a press on the pad does. */
    MidiClipButton& openAndShow()
    {
        auto& browser = editor->getFileBrowser();
        browser.openedByUser = true;
        browser.openMidiFile (file);
        auto& pad = *pads()[0];
        auto params = pad.getParms (false);
        pad.loadNotesIntoGrid (pad.notes, params);
        EXPECT_EQ (grid().currentNotes, &pad.notes);
        EXPECT_EQ (pad.notes.size(), 5);
        return pad;
    }

    NoteButton* buttonOfKey (int key)
    {
        for (auto* button : grid().noteButtonManager.buttons)
            if (button != nullptr && button->note.nKey == key)
                return button;

        ADD_FAILURE() << "no note of key " << key;
        return nullptr;
    }

    /** Selects the notes of these keys, in this order. */
    void selectKeys (std::initializer_list<int> keys)
    {
        auto& selection = grid().noteButtonManager.userSelectedArray;
        selection.clear();

        for (const auto key : keys)
            if (auto* button = buttonOfKey (key))
                selection.add (button);
    }

    /** A controller event of a curve as it goes out: a bend or a controller of a type
        (config::midi::MidiControlType) with its value. */
    struct CurveEvent
    {
        int channel = 0;
        int type = 0;
        int value = 0;
        double tick = 0.0;
    };

    /** Starts the pad by a MIDI note, as a keyboard in the host does, and collects one bar of
        what the audio blocks send, in order of start and key; the curves' events go into
        `curveEvents` when given, in order of tick, type and value. */
    std::vector<Sounding> triggerAndHear (const MidiClipButton& pad, std::vector<CurveEvent>* curveEvents = nullptr)
    {
        {
            const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
            processor->offlineNotes.clear();
        }

        std::vector<Sounding> heard;
        std::map<std::pair<int, int>, size_t> open; // (channel, key) to its entry in `heard`
        juce::AudioBuffer<float> audio (2, blockSize);
        const auto trigger = juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey + pad.padIndex, (juce::uint8) 100);
        const auto secondsPerTick = [this]
        {
            return ltMidi::PlaybackClock::getSecondsPerTick (processor->ticksPerQuarter.load(), processor->bpm.load(),
                                                             processor->playSpeed.load());
        };

        // Past the bar, or past the last note-off when an edit moved one beyond it.
        auto lastTick = barTicks;

        for (const auto* note : pad.notes)
            lastTick = juce::jmax (lastTick, note->dEndTime);

        for (juce::int64 sample = 0; (double) sample / sampleRate < (lastTick + 40.0) * secondsPerTick(); sample += blockSize)
        {
            juce::MidiBuffer midi;

            if (sample == 0)
                midi.addEvent (trigger, 0);

            processor->processBlock (audio, midi);
            const auto tick = (double) sample / sampleRate / secondsPerTick();

            for (const auto event : midi)
            {
                const auto message = event.getMessage();
                const std::pair<int, int> where { message.getChannel(), message.getNoteNumber() };

                if (message.isNoteOn())
                {
                    open[where] = heard.size();
                    heard.push_back ({ message.getNoteNumber(), message.getVelocity(), message.getChannel(), tick, -1.0 });
                }
                else if (message.isNoteOff() && open.count (where) != 0)
                {
                    heard[open[where]].endTick = tick;
                    open.erase (where);
                }
                else if (curveEvents != nullptr && message.isController())
                {
                    curveEvents->push_back ({ message.getChannel(), message.getControllerNumber(), message.getControllerValue(), tick });
                }
                // The bend is centred once after the last one; no curve sends the centre.
                else if (curveEvents != nullptr && message.isPitchWheel() && message.getPitchWheelValue() != 8192)
                {
                    curveEvents->push_back ({ message.getChannel(), config::midi::PitchBend, message.getPitchWheelValue(), tick });
                }
            }
        }

        if (curveEvents != nullptr)
            *curveEvents = sorted (std::move (*curveEvents));

        return sorted (heard);
    }

    /** Draws curves on the note of `key` as the curve window applies them: its markers and
        samples on the note, then stored under the shown pad. */
    void drawCurve (int key, int type, std::initializer_list<juce::Point<float>> samples)
    {
        auto* button = buttonOfKey (key);
        ASSERT_NE (button, nullptr);
        button->curves().pointsOf (type)->add ({ 0, 140 });
        button->curves().curveOf (type)->addArray (samples);
        editor->getCurveWiring().applyNoteCurves (button, true);
    }

    /** Every controller event the curves the grid shows on its notes make. */
    std::vector<CurveEvent> curveEventsShown()
    {
        std::vector<CurveEvent> events;

        for (const auto* button : grid().noteButtonManager.buttons)
        {
            if (button == nullptr || button->findCurves() == nullptr)
                continue;

            for (const auto type : config::midi::curveTypeOrder)
            {
                for (const auto& sample : *button->findCurves()->curveOf (type))
                {
                    ltMidi::ltMidiNote event;
                    ltMidi::NoteCurveEvents::fill (event, button->note, type, sample);
                    events.push_back ({ event.channel, type, event.nKey, event.dStartTime });
                }
            }
        }

        return sorted (std::move (events));
    }

    static std::vector<CurveEvent> sorted (std::vector<CurveEvent> events)
    {
        std::stable_sort (events.begin(), events.end(), [] (const CurveEvent& a, const CurveEvent& b)
                          { return std::tie (a.tick, a.type, a.value) < std::tie (b.tick, b.type, b.value); });
        return events;
    }

    static void expectSame (const std::vector<CurveEvent>& heard, const std::vector<CurveEvent>& expected)
    {
        ASSERT_EQ (heard.size(), expected.size()) << "curve events sent";

        for (size_t i = 0; i < heard.size(); ++i)
        {
            SCOPED_TRACE ("curve event " + std::to_string (i) + ", type " + std::to_string (expected[i].type));
            EXPECT_EQ (heard[i].channel, expected[i].channel);
            EXPECT_EQ (heard[i].type, expected[i].type);
            EXPECT_EQ (heard[i].value, expected[i].value);
            EXPECT_NEAR (heard[i].tick, expected[i].tick, tickTolerance);
        }
    }

    /** The samples of every curve type of every note of the grid that has curves, as
        text, by note id. */
    std::map<int, std::vector<std::string>> curvesByNoteId()
    {
        std::map<int, std::vector<std::string>> curves;

        for (const auto* button : grid().noteButtonManager.buttons)
        {
            if (button == nullptr || button->findCurves() == nullptr)
                continue;

            for (const auto type : config::midi::curveTypeOrder)
            {
                juce::StringArray samples;

                for (const auto& sample : *button->findCurves()->curveOf (type))
                    samples.add ("(" + sample.toString() + ")");

                curves[button->note.id].push_back (samples.joinIntoString (" ").toStdString());
            }
        }

        return curves;
    }

    /** What the pad's notes should sound as: every note that is not muted. */
    static std::vector<Sounding> expectedFrom (const MidiClipButton& pad)
    {
        std::vector<Sounding> expected;

        for (const auto* note : pad.notes)
            if (! note->isMute)
                expected.push_back ({ note->nKey, note->nVelocity, note->channel, note->dStartTime, note->dEndTime });

        return sorted (expected);
    }

    static std::vector<Sounding> sorted (std::vector<Sounding> notes)
    {
        std::stable_sort (notes.begin(), notes.end(), [] (const Sounding& a, const Sounding& b)
                          { return std::tie (a.startTick, a.key) < std::tie (b.startTick, b.key); });
        return notes;
    }

    static void expectSame (const std::vector<Sounding>& heard, const std::vector<Sounding>& expected)
    {
        ASSERT_EQ (heard.size(), expected.size()) << "notes sounded";

        for (size_t i = 0; i < heard.size(); ++i)
        {
            SCOPED_TRACE ("note " + std::to_string (i) + ", key " + std::to_string (expected[i].key));
            EXPECT_EQ (heard[i].key, expected[i].key);
            EXPECT_EQ (heard[i].velocity, expected[i].velocity);
            EXPECT_EQ (heard[i].channel, expected[i].channel);
            EXPECT_NEAR (heard[i].startTick, expected[i].startTick, tickTolerance);
            EXPECT_NEAR (heard[i].endTick, expected[i].endTick, tickTolerance);
        }
    }

    /** A note on key `key` that the recorder took, as its audio-thread side leaves it: held
        (state -1) or released. */
    static void addRecord (MidiRecorder& recorder, int key, int state)
    {
        auto* record = new ltMidi::ltMidiNote (testNotes::make ({ 990, key, 500.0, 980.0 }));
        record->recordState = state;
        const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
        recorder.recordedNotes.add (record);
    }

    SlicerTestFiles::TempFolder temp;
    const juce::File file = temp.file ("one bar.mid");
};

TEST_F (TriggeredPadPlaybackTest, AppliedRhythmIsWhatTheTriggeredPadPlays)
{
    auto& pad = openAndShow();
    ASSERT_EQ (triggerAndHear (pad).size(), 5u) << "the file's notes play before the edit";

    selectKeys ({ 60, 62 });
    press (juce::KeyPress ('q', juce::ModifierKeys::commandModifier, 0)); // extract rhythm
    press (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0)); // select all
    ASSERT_EQ (grid().noteButtonManager.userSelectedArray.size(), 5);
    press (juce::KeyPress ('q', juce::ModifierKeys::shiftModifier, 0)); // apply rhythm

    // The rhythm of two notes repeats every quarter: 0, 240, then one quarter on, and so on.
    const std::vector<Sounding> applied { { 60, 90, 1, 0, 120 },
                                          { 62, 70, 1, 240, 360 },
                                          { 64, 90, 1, 480, 600 },
                                          { 65, 70, 1, 720, 840 },
                                          { 67, 90, 1, 960, 1080 } };
    expectSame (expectedFrom (pad), applied);
    expectSame (triggerAndHear (pad), applied);
}

TEST_F (TriggeredPadPlaybackTest, EveryEditOfTheShownClipReachesTheTriggeredPad)
{
    using Keys = juce::ModifierKeys;
    const auto cmd = Keys::commandModifier;
    const auto shift = Keys::shiftModifier;

    // Each edit runs on the file's clip just opened; an edit that takes another one back
    // runs after that one, which must have reached the pad already.
    struct Case
    {
        const char* edit;
        std::function<void (MidiClipButton&)> run;
        std::function<void (MidiClipButton&)> thenRun = nullptr;
    };

    const std::vector<Case> cases {
        { "apply tones", [&] (MidiClipButton&)
          {
              selectKeys ({ 65, 67 });
              press (juce::KeyPress ('w', cmd, 0));
              selectKeys ({ 60, 62 });
              press (juce::KeyPress ('w', shift, 0));
          } },
        { "apply phrase", [&] (MidiClipButton&)
          {
              selectKeys ({ 60, 62 });
              press (juce::KeyPress ('s', cmd, 0));
              selectKeys ({ 65 });
              press (juce::KeyPress ('s', shift, 0));
          } },
        { "quantize", [&] (MidiClipButton&)
          {
              selectKeys ({ 62, 67 });
              grid().quantizeFraction = 0.5f;
              press (juce::KeyPress ('q'));
          } },
        { "mirror keys", [&] (MidiClipButton&)
          {
              selectKeys ({ 60, 64, 67 });
              press (juce::KeyPress ('e'));
          } },
        { "mirror times", [&] (MidiClipButton&)
          {
              selectKeys ({ 60, 62, 64 });
              press (juce::KeyPress ('r'));
          } },
        { "scale run", [&] (MidiClipButton&)
          {
              namespace ids = config::componentIds;
              config::utils::findComponentWithIDAs<juce::ComboBox> (editor.get(), ids::keyMatchKey)->setSelectedId (1, juce::dontSendNotification);
              config::utils::findComponentWithIDAs<juce::ComboBox> (editor.get(), ids::keyMatchMode)->setSelectedId (1, juce::dontSendNotification);
              selectKeys ({ 64 });
              press (juce::KeyPress ('t'));
          } },
        { "copy and paste", [&] (MidiClipButton&)
          {
              selectKeys ({ 67 }); // pasted at the start, clear of the note it copies
              press (juce::KeyPress ('c', cmd, 0));
              press (juce::KeyPress ('v', cmd, 0));
          } },
        { "duplicate", [&] (MidiClipButton&)
          {
              selectKeys ({ 67 });
              press (juce::KeyPress ('v', cmd, 0));
          } },
        { "quick copy", [&] (MidiClipButton&)
          {
              selectKeys ({ 60 });
              press (juce::KeyPress ('d', cmd, 0));
          } },
        { "delete", [&] (MidiClipButton&)
          {
              selectKeys ({ 62, 65 });
              press (juce::KeyPress (juce::KeyPress::deleteKey));
          } },
        { "mute", [&] (MidiClipButton&)
          {
              selectKeys ({ 64 });
              press (juce::KeyPress ('m'));
          } },
        { "legato", [&] (MidiClipButton&)
          {
              selectKeys ({ 60, 62 });
              press (juce::KeyPress ('l'));
          } },
        { "same pitch", [&] (MidiClipButton&)
          {
              selectKeys ({ 60, 64 });
              press (juce::KeyPress ('f', cmd, 0));
          } },
        { "pitch step", [&] (MidiClipButton&)
          {
              selectKeys ({ 62, 64 });
              press (juce::KeyPress (juce::KeyPress::upKey));
          } },
        { "split under the mouse", [&] (MidiClipButton&)
          {
              auto* button = buttonOfKey (65);
              const auto at = button->getBounds().getCentre();
              grid().screenMousePosition = [this, at] { return grid().localPointToGlobal (at); };
              press (juce::KeyPress ('c'));
          } },
        { "razor", [&] (MidiClipButton&)
          {
              processor->isRazorMode = true;
              grid().addDrawnNote (juce::Rectangle<int> (buttonOfKey (64)->getBounds().getCentreX(), 0, 2, grid().getHeight()));
              processor->isRazorMode = false;
          } },
        { "velocity drag", [&] (MidiClipButton&)
          {
              auto* button = buttonOfKey (65);
              grid().noteButtonManager.userSelectedArray.clear();
              const juce::Point<float> top ((float) button->getWidth() / 2.0f, 1.0f);
              ViewTestEvents::dragAlong (*button, top, { top.translated (0.0f, (float) button->getHeight() / 2.0f) });
          } },
        { "note drag", [&] (MidiClipButton&)
          {
              auto* button = buttonOfKey (64);
              grid().noteButtonManager.userSelectedArray.clear();
              const auto centre = button->getLocalBounds().getCentre().toFloat();
              ViewTestEvents::dragAlong (*button, centre, { centre.translated (20.0f, 0.0f), centre.translated (40.0f, 0.0f) });
          } },
        { "alt right-click delete", [&] (MidiClipButton&)
          {
              auto* button = buttonOfKey (64);
              const auto centre = button->getLocalBounds().getCentre().toFloat();
              button->mouseUp (ViewTestEvents::mouseAt (*button, centre, centre,
                                                        Keys (Keys::rightButtonModifier | Keys::altModifier)));
          } },
        { "channel in the curve window", [&] (MidiClipButton&)
          {
              selectKeys ({ 64 });
              grid().openCcCurveEditor();
              auto& channelBox = editor->getCurveEditor().channelEditor;
              channelBox.setText ("5", false);
              channelBox.onTextChange(); // as typing does, without running the posted calls
              grid().closeCcCurveEditor();
          } },
        { "recording", [&] (MidiClipButton&)
          {
              addRecord (*processor->recMidiRecorder, 72, -1);
              grid().isPlaying = true;
              editor->getInterfaceTimer().tick();
              grid().isPlaying = false;
              grid().finishRecording();
          } },
        { "restore after a delete", [&] (MidiClipButton&)
          {
              selectKeys ({ 62, 65 });
              press (juce::KeyPress (juce::KeyPress::deleteKey));
          },
          [&] (MidiClipButton&) { press (juce::KeyPress ('x')); } },
        { "undo of a delete", [&] (MidiClipButton&)
          {
              selectKeys ({ 62, 65 });
              press (juce::KeyPress (juce::KeyPress::deleteKey));
          },
          [&] (MidiClipButton&) { press (juce::KeyPress ('z', cmd, 0)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.edit);
        auto& pad = openAndShow();
        ASSERT_FALSE (processor->isPadSnapshotPending) << "the cache follows edits only while no pad restore waits";
        auto before = expectedFrom (pad);
        c.run (pad);

        if (c.thenRun != nullptr)
        {
            expectSame (triggerAndHear (pad), expectedFrom (pad));
            before = expectedFrom (pad);
            c.thenRun (pad);
        }

        // An edit that left the clip as it was would prove nothing here.
        const auto after = expectedFrom (pad);
        EXPECT_FALSE (std::equal (after.begin(), after.end(), before.begin(), before.end(),
                                  [] (const Sounding& a, const Sounding& b)
                                  {
                                      return std::tie (a.key, a.velocity, a.channel, a.startTick, a.endTick)
                                          == std::tie (b.key, b.velocity, b.channel, b.startTick, b.endTick);
                                  }))
            << "the edit changed the clip";

        expectSame (triggerAndHear (pad), after);
    }
}

TEST_F (TriggeredPadPlaybackTest, MirroredNotesKeepTheirCurvesInTheGridAndTheTriggeredPad)
{
    // A mirrored note is a new note with a new id; the curves drawn on it go with it.
    struct Case
    {
        const char* mirror;
        std::function<void()> run;
        bool leavesNewIds = true;
    };

    const auto mute = juce::KeyPress ('m');
    const std::vector<Case> cases {
        { "keys of the whole clip", [&] { press (juce::KeyPress ('e')); } },
        { "times of the whole clip", [&] { press (juce::KeyPress ('r')); } },
        { "keys of a selection", [&]
          {
              selectKeys ({ 60, 64, 65 });
              press (juce::KeyPress ('e'));
          } },
        { "times of a selection", [&]
          {
              selectKeys ({ 62, 64, 67 });
              press (juce::KeyPress ('r'));
          } },
        { "keys, then times of the same selection", [&]
          {
              selectKeys ({ 60, 64 });
              press (juce::KeyPress ('e'));
              press (juce::KeyPress ('r'));
          } },
        { "keys of one note, then muted and unmuted", [&]
          {
              selectKeys ({ 64 });
              press (juce::KeyPress ('e'));
              press (mute);
              press (mute);
          } },
        { "times of one note, then muted and unmuted", [&]
          {
              selectKeys ({ 67 });
              press (juce::KeyPress ('r'));
              press (mute);
              press (mute);
          } },
        { "keys of the whole clip, then undone", [&]
          {
              press (juce::KeyPress ('e'));
              press (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0));
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mirror);

        // The file opened again may give its notes the ids of an earlier case's notes: no
        // curve of that case may come back on them.
        {
            const std::lock_guard<std::mutex> lock (processor->padPitchBendsMutex);
            processor->padPitchBends.clear();
        }

        auto& pad = openAndShow();
        drawCurve (60, config::midi::PitchBend, { { 0.0f, 0.25f }, { 0.5f, 1.0f }, { 1.0f, 0.0f } });
        drawCurve (64, config::midi::PitchBend, { { 0.0f, 0.75f }, { 1.0f, 0.1f } });
        drawCurve (64, config::midi::Modulation, { { 0.0f, 0.0f }, { 0.5f, 1.0f } });
        drawCurve (67, config::midi::Volume, { { 0.0f, 1.0f }, { 1.0f, 0.2f } });
        editor->syncPadNoteCache();

        const auto drawn = curveEventsShown();
        ASSERT_EQ (drawn.size(), 9u);
        std::vector<CurveEvent> heard;
        expectSame (triggerAndHear (pad, &heard), expectedFrom (pad));
        expectSame (heard, drawn);

        const auto idsBefore = curvesByNoteId();
        c.run();

        // The grid still shows every curve on its note, whatever id the note now has.
        const auto shown = curvesByNoteId();
        ASSERT_EQ (shown.size(), 3u);
        EXPECT_EQ (std::any_of (shown.begin(), shown.end(), [&] (const auto& note) { return idsBefore.count (note.first) == 0; }),
                   c.leavesNewIds)
            << "a mirrored note is a new note; an undo brings the old one back";
        EXPECT_EQ (curveEventsShown().size(), drawn.size());

        heard.clear();
        expectSame (triggerAndHear (pad, &heard), expectedFrom (pad));
        expectSame (heard, curveEventsShown());

        // Shown again after another clip: the curves come back on the same notes.
        showNothing();
        auto params = pad.getParms (false);
        pad.loadNotesIntoGrid (pad.notes, params);
        EXPECT_EQ (curvesByNoteId(), shown) << "shown again";
    }
}

TEST_F (TriggeredPadPlaybackTest, AFileOpenedAfterTheWindowIsReopenedWithoutItsLastFileReachesTheTriggeredPad)
{
    // The window closes with a clip on its pads; the file it showed is gone when it opens
    // again, so no pad restore follows. The file the user then opens is what the pads play.
    openAndShow();
    editor.reset();
    ASSERT_TRUE (file.deleteFile());
    openEditor();
    DialogTestSupport::pumpBriefly();

    const auto other = temp.file ("other.mid");
    ASSERT_TRUE (SlicerTestFiles::write (other, ticksPerQuarter, { { 72, 0, 480, 80 }, { 74, 960, 1440, 60 } }));
    auto& browser = editor->getFileBrowser();
    browser.openedByUser = true;
    browser.openMidiFile (other);
    auto& pad = *pads()[0];
    ASSERT_EQ (pad.notes.size(), 2);

    expectSame (triggerAndHear (pad), expectedFrom (pad));
}
