/*
 * Puts a note grid into a live JUCE component tree and replaces its outgoing callbacks with
 * lambdas that append short text lines to `log`. A test selects notes by id and presses a key or
 * picks a menu item; the command then edits `clip`, the note buttons and the controls, and calls
 * back into the recorders. Construction runs in a fixed order: component tree, controls, slots,
 * clocks, then the clip is rendered and the log emptied. Direct callbacks are logged during the
 * press, while clicks on controls appear after flush() has run the message loop.
 */
#include "NoteGridCommandHarness.h"

#include "core/ConfigUtils.h"
#include "pianoroll/GridNoteListOps.h"
#include "tests/TestNotes.h"
#include "tests/pianoroll/GridButtons.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/** A note of channel 2, so a command that resets the channel shows. */
ltMidi::ltMidiNote makeNote (int id, int key, double start, double end)
{
    return testNotes::make ({ id, key, start, end, 2 });
}

std::string str (const juce::String& s)
{
    return s.toStdString();
}

// Each id serves twice: commands and tests find the button by it, and it is the tail of the
// "click:" line the tests compare. The spellings must therefore stay exactly as they are.
const char* const windowToggles[] = { "GridEnableButton_ID", "ShortcutImageButton_ID", "SoftIntrodution_ID",
                                      "u8char_Config_ImageButton_ID", "padClickNoSoundImageButton_ID",
                                      "u8char_HostPlaySync_ID", "midiEnableImageButton_ID", "u8char_trigButton_razor",
                                      "u8char_trigButton_slash", "u8char_trigButton_Listening", "u8char_trigButton_REC",
                                      "u8char_trigButton_playcurStyle", "u8char_trigButton_arp_Enable_ID",
                                      "loopImageButton_ID", "u8char_trigButton_midiChannelEnabled",
                                      "u8char_trigButton_stepInput", "u8char_trigButton_SanFenSunYi_Enable_ID" };

const char* const pageToggles[] = { "EnableKeyMatch_ID", "KeyMatch_OnlyMatchSelectedNotes_ID",
                                    "u8char_EnableKeyMatchAllClips_ID", "PedalButton_ID", "clipPadsPageUp_ID",
                                    "clipPadsPageDn_ID" };
} // namespace

NoteGridCommandHarness::NoteGridCommandHarness (bool recordGridOperations)
{
    window.setBounds (0, 0, 1200, 900);
    window.addAndMakeVisible (page);
    page.setBounds (window.getLocalBounds());
    page.addAndMakeVisible (contentArea);
    contentArea.setBounds (page.getLocalBounds());
    contentArea.addAndMakeVisible (viewport);
    viewport.setBounds (0, 0, 1000, 800);
    // The height gives each of 128 keys a row of 20 pixels, with key 127 at the top: key 60 sits
    // at y (127 - 60) * 20 = 1340. The width exceeds the viewport's 1000 pixels, so horizontal
    // scrolling has room to move.
    grid.setBounds (0, 0, 4000, 128 * 20);
    // The false tells the viewport not to delete the grid, which is a member of this harness.
    viewport.setViewedComponent (&grid, false);
    // Added without being shown, because the split tool tests start from a hidden strip and Enter
    // must do nothing until it is visible.
    grid.addChildComponent (noteTool);

    for (const auto* id : windowToggles)
        addToggle (window, id);

    for (const auto* id : pageToggles)
        addToggle (page, id);

    // Item counts are the limits the combo tests step against: 12 keys, 30 modes, 7 speeds and 5
    // bar counts. The speed starts in the middle, at 4, so it can move either way.
    addCombo ("KeyMatch_Key_ID", 12, 1);
    addCombo ("KeyMatch_Mode_ID", 30, 1);
    addCombo ("speed_combo_ID", 7, 4);
    addCombo ("u8char_perClipNumBar_combo_ID", 5, 1);

    bindGridSlots();
    bindEditorSlots();

    // Held keys come from the `heldKeys` set instead of the real keyboard, so a test can hold a
    // number-pad key while pressing another one.
    keys.isKeyCurrentlyDown = [this] (int keyCode) { return heldKeys.count (keyCode) != 0; };
    // Count-in time moves only when a test writes `steadyMs`, so no test has to wait for real
    // seconds.
    grid.playback.steadyClockMs = [this] { return steadyMs; };

    if (recordGridOperations)
    {
        keys.edits.operations.getNoteTool = [this] { return &noteTool; };
        keys.edits.operations.previewSplit = [this] { log.push_back ("previewSplit"); };
        keys.edits.operations.confirmNoteTool = [this] { log.push_back ("confirmSplit"); };
        // Logs the selection size and the step without moving a note. std::to_string prints six
        // decimals, so 1/16 reads "quantify:0:0.062500" for an empty selection.
        keys.edits.operations.quantifyNote = [this] (juce::Array<NoteButton*> buttons, float fraction)
        { log.push_back ("quantify:" + std::to_string (buttons.size()) + ":" + std::to_string (fraction)); };
    }

    // Converted at the moment of the call, so `mouse` stays in grid pixels even after the viewport
    // has scrolled.
    grid.screenMousePosition = [this] { return grid.localPointToGlobal (mouse); };
    // Each reading moves the shared clock on by a second, which keeps a menu item clear of the 100
    // ms repeat filter. The first reading gives 1001000.
    menu.wallClockMs = [this] { return nowMs += 1000; };

    clip.add (new ltMidi::ltMidiNote (makeNote (1, 60, 0.0, 240.0)));
    clip.add (new ltMidi::ltMidiNote (makeNote (2, 64, 240.0, 480.0)));
    clip.add (new ltMidi::ltMidiNote (makeNote (3, 67, 480.0, 720.0)));

    juce::Array<int> params { 0, 4, 4, clipLengthTicks, 67, 60, 96, 120, 0 };
    grid.renderNotes (clip, params);
    // Drops whatever construction and rendering recorded, so a test's expected log starts with its
    // own first command.
    log.clear();
}

NoteGridCommandHarness::~NoteGridCommandHarness()
{
    // `grid` is declared after `viewport` and is therefore destroyed first. Detaching it here
    // leaves the viewport with no reference to it by then.
    viewport.setViewedComponent (nullptr, false);
}

void NoteGridCommandHarness::addToggle (juce::Component& parent, const juce::String& componentId)
{
    auto* toggle = new juce::ToggleButton();
    // `controls` owns the button; the parent merely shows it. Being declared after `window` and
    // `page`, the array is destroyed before them, and each control then removes itself from its
    // parent.
    controls.add (toggle);
    toggle->setComponentID (componentId);
    toggle->setClickingTogglesState (true);
    toggle->onClick = [this, componentId] { log.push_back ("click:" + str (componentId)); };
    parent.addAndMakeVisible (toggle);
}

void NoteGridCommandHarness::addCombo (const juce::String& componentId, int numItems, int selectedId)
{
    auto* box = new juce::ComboBox();
    controls.add (box);
    box->setComponentID (componentId);

    // Ids start at 1 because JUCE uses 0 for "nothing selected". The text equals the id.
    for (int id = 1; id <= numItems; ++id)
        box->addItem (juce::String (id), id);

    box->setSelectedId (selectedId, juce::dontSendNotification);
    page.addAndMakeVisible (box);
}

void NoteGridCommandHarness::bindGridSlots()
{
    auto& g = grid;
    // The returned lambda keeps the bare pointer, so `name` must be a string literal or otherwise
    // outlive the harness.
    const auto note = [this] (const char* name) { return [this, name] { log.push_back (name); }; };

    g.onGridNotesRendered = [] (juce::Array<int>) {};
    g.getTempo = [] { return 120; };
    // Seconds per tick at 96 ticks per quarter and 120 bpm: 60 / 11520, about 0.0052. The clip of
    // 960 ticks thus lasts 5 seconds, which the count-in test relies on.
    g.getTickDuration = [] { return 60.0 / (96.0 * 120.0); };
    g.isScaleNote = [] (int) { return false; };
    g.getVoiceRange = [] (int) { return juce::Range<int>(); };

    g.onClipNoteRangeChanged = [this] (int clipIndex) { log.push_back ("range:" + std::to_string (clipIndex)); };
    g.onClipNotesChanged = [this] (int clipIndex) { log.push_back ("notes:" + std::to_string (clipIndex)); };
    g.onGridNoteEdited = [this] (ltMidi::ltMidiNote* n, int kind)
    {
        // In the tests' expectations kind 0 goes with a changed length, 1 with a removal, 2 with
        // an added note and 3 with a mute change.
        log.push_back ("edited:" + std::to_string (kind) + ":" + (n != nullptr ? std::to_string (n->nKey) : "null"));

        // Copied by value at the time of the report, so later edits or removal of the note do not
        // alter what the test compares.
        if (kind == 2 && n != nullptr)
            addedNotes.push_back (*n);
    };
    g.commitNoteEdit = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int gapMs, int index, juce::String text)
    {
        // These checks run on each commit in any test that uses the harness. Just the gap is
        // logged: 200 for a split at the mouse, 100 for the other commits the tests expect.
        EXPECT_EQ (&notes, grid.currentNotes);
        EXPECT_EQ (index, -1);
        EXPECT_TRUE (text.isEmpty());
        log.push_back ("commit:" + std::to_string (gapMs));
    };
    g.syncPadNoteCache = note ("sync");
    g.gridCommandA = note ("ccSegment");
    g.gridCommandB = note ("ccAll");
    g.gridCommandC = note ("ccSource");
    g.gridCommandD = note ("ccClear");
    g.openChordLookup = note ("chordLookup");
    g.togglePhraseLibrary = note ("phraseLibrary");
    g.cycleSpeedChoice = note ("cycleSpeed");
    g.requestGridRepaint = note ("repaint");
    g.finishRecording = note ("finishRecording");
    g.openCcCurveEditor = note ("openCc");
    g.closeCcCurveEditor = note ("closeCc");
    g.isCcCurveEditorVisible = [this] { return ccEditorVisible; };
    g.setGridFlagQ = [this] (bool up) { log.push_back (up ? "channel:up" : "channel:down"); };
    g.zoomGridStepA = [this] (bool in) { log.push_back (in ? "zoom:in" : "zoom:out"); };
    g.requestShowPanel = [this] (NoteGridEventModel::ComponentName panel, bool show, juce::String text)
    {
        EXPECT_TRUE (show);
        EXPECT_TRUE (text.isEmpty());
        // The enum is logged as its number, so reordering ComponentName would change expectations
        // such as "panel:5" for select all.
        log.push_back ("panel:" + std::to_string (static_cast<int> (panel)));
    };
    g.onPhraseAction = [this] (NoteGridEventModel::enum_phraseAction action)
    { log.push_back ("phrase:" + std::to_string (static_cast<int> (action))); };
    g.insertGeneratedNotes = [this] (int kind) { log.push_back ("swap:" + std::to_string (kind)); };
    g.undoRedoNotes = [this] (bool back)
    {
        grid.isPlaying = false; // showing a snapshot rewrites the flag
        log.push_back (back ? "undo" : "redo");
    };
    g.copyClipNotesA = [this] (int clipIndex) { log.push_back ("restore:" + std::to_string (clipIndex)); };
    // The setter logs but does not store, so a test alone decides what getReturnCursorX answers.
    g.setReturnCursorX = [this] (int x) { log.push_back ("returnX:" + std::to_string (x)); };
    g.getReturnCursorX = [this] { return returnCursorX; };
    g.setHorizontalScrollPosition = [this] (int x) { log.push_back ("scrollX:" + std::to_string (x)); };
    g.setPlayCursorX = [this] (int x) { log.push_back ("cursorX:" + std::to_string (x)); };
    g.showBubbleMessage = [this] (juce::Component* target, juce::String text)
    {
        lastBubbleTarget = target;
        log.push_back ("bubble:" + str (text));
    };
    g.showBubbleMessageAt = [this] (juce::Rectangle<int> area, juce::String text)
    { log.push_back ("bubbleAt:" + str (area.toString()) + ":" + str (text)); };
    g.isRecRecording = [this] { return recording; };
    g.isRecordMetronomeOn = [this] { return metronomeOn; };
    g.playMetronomeClick = [this] (int beat, int beats, int denominator, int tempo, int msIntoBeat)
    {
        // Beat index, beats, denominator, tempo, milliseconds into the beat. At 1250 ms and 500 ms
        // per beat this reads "tick:2/4/4/120/250".
        log.push_back ("tick:" + std::to_string (beat) + "/" + std::to_string (beats) + "/" + std::to_string (denominator)
                       + "/" + std::to_string (tempo) + "/" + std::to_string (msIntoBeat));
    };
    g.showComponentForNote = [this] (int, juce::Component*) { log.push_back ("curves"); };
    g.onNoteButtonExit = [this] (juce::Component*, bool) { log.push_back ("exit"); };
}

void NoteGridCommandHarness::bindEditorSlots()
{
    window.stopPlayback = [this] { log.push_back ("stop"); };
    window.syncHostTempo = [this] { log.push_back ("syncTempo"); };
    window.setTicksPerQuarter = [this] (int tpq) { log.push_back ("tpq:" + std::to_string (tpq)); };
    window.playPadNotes = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& clipIndex)
    {
        EXPECT_EQ (&notes, grid.currentNotes);
        // juce::Array returns a default value for an index out of range, so an empty array would
        // log "play:0:0".
        log.push_back ("play:" + std::to_string (clipIndex.size()) + ":" + std::to_string (clipIndex[0]));
    };
}

//==============================================================================
bool NoteGridCommandHarness::press (int keyCode, int modifierFlags)
{
    return pressAt (nowMs + 1000, keyCode, modifierFlags);
}

bool NoteGridCommandHarness::pressAt (juce::int64 atMs, int keyCode, int modifierFlags)
{
    // Stored so that a later press() continues one second after this time and not from the old
    // one.
    nowMs = atMs;
    return keys.handleKey (juce::KeyPress (keyCode, juce::ModifierKeys (modifierFlags), 0), atMs);
}

void NoteGridCommandHarness::flush()
{
    // Runs the message loop for 20 ms. Button clicks and deletions that were posted take effect
    // here, so a test that compares click lines must call this first.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

void NoteGridCommandHarness::select (const std::vector<int>& noteIds)
{
    auto& manager = grid.noteButtonManager;
    manager.userSelectedArray.clear();

    for (const auto id : noteIds)
    {
        // The id must belong to a rendered button, since the result is used without a null check.
        // The order of ids becomes the order of the selection, which some commands depend on.
        auto* b = buttonOf (id);
        b->isSelected = true;
        manager.userSelectedArray.add (b);
    }
}

NoteButton* NoteGridCommandHarness::buttonOf (int noteId) const
{
    return gridButtonOf (grid, noteId);
}

ltMidi::ltMidiNote* NoteGridCommandHarness::clipNote (int noteId) const
{
    // Searches the clip, not the buttons. A button carries its own copy of the note, so a test
    // that changes a note by hand has to change both.
    return pianoroll::findNoteById (clip, noteId);
}

juce::Button* NoteGridCommandHarness::button (const juce::String& componentId) const
{
    // The search starts at the window, the root of the tree, so it reaches controls on the window
    // and on the page alike. The cast is needed because the const accessor hands out a mutable
    // control.
    return config::utils::findComponentWithIDAs<juce::Button> (const_cast<EditorWindow*> (&window), componentId);
}

juce::ComboBox* NoteGridCommandHarness::combo (const juce::String& componentId) const
{
    return config::utils::findComponentWithIDAs<juce::ComboBox> (const_cast<EditorWindow*> (&window), componentId);
}

std::vector<std::string> NoteGridCommandHarness::logOf (const std::string& prefix) const
{
    std::vector<std::string> lines;

    // rfind with position 0 can match at the very start only, which makes it a prefix test.
    for (const auto& line : log)
        if (line.rfind (prefix, 0) == 0)
            lines.push_back (line);

    return lines;
}

int NoteGridCommandHarness::count (const std::string& line) const
{
    return static_cast<int> (std::count (log.begin(), log.end(), line));
}
