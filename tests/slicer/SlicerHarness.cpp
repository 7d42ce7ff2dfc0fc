/*
 * Builds a small editor with page, settings panel, grid and file browser, and binds their slots to
 * lambdas that write each call into a log as "name(arguments)". Tests act on the real components
 * and read the log back through callsTo or slotNames. Some slots also answer questions, mostly
 * from fields of the harness that a test can set. The browser and the settings panel are joined as
 * well, so a loaded file or a changed bar count or offset is logged and then passed on to the
 * other side. The components must exist before their slots are bound, and the pads are bound last.
 */
#include "slicer/SlicerHarness.h"

#include "core/ComponentIds.h"

namespace
{
// Writes each note as key@start-end, separated by blanks and enclosed in brackets. An empty array
// gives "[]", so it stays visible in the log.
juce::String describe (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    juce::StringArray parts;

    for (auto* n : notes)
        parts.add (juce::String (n->nKey) + "@" + juce::String (n->dStartTime) + "-" + juce::String (n->dEndTime));

    return "[" + parts.joinIntoString (" ") + "]";
}

// Joins the values with commas and no brackets, which gives texts such as "1,2,99"; an empty array
// gives an empty text.
juce::String describe (const juce::Array<int>& values)
{
    juce::StringArray parts;

    for (auto v : values)
        parts.add (juce::String (v));

    return parts.joinIntoString (",");
}
} // namespace

SlicerHarness::SlicerHarness()
{
    editor.setBounds (0, 0, 1600, 900);
    page.setBounds (0, 0, 1600, 900);
    settings.setBounds (0, 700, 1600, 150);
    // With this id, a search by component id that starts at the editor can find the grid.
    grid.setComponentID (config::componentIds::noteGrid);

    editor.addAndMakeVisible (page);
    editor.addAndMakeVisible (grid);
    page.addAndMakeVisible (settings);

    browser = std::make_unique<xFileBrowser> (&editor);
    browser->setBounds (0, 0, 400, 600);
    editor.addAndMakeVisible (*browser);

    // The order matters: bindBrowser uses the browser created above, and rebindPads runs when the
    // panel's slots already hold their recorders.
    bindEditorSlots();
    bindBrowser();
    rebindPads();
}

SlicerHarness::~SlicerHarness()
{
    // Only detaches the children, which belong to the harness and not to their parents. The
    // component tree is taken apart while all of its members are still alive.
    editor.removeAllChildren();
    page.removeAllChildren();
}

void SlicerHarness::note (const juce::String& name, const juce::String& args)
{
    log.push_back (name + "(" + args + ")");
}

void SlicerHarness::rebindPads()
{
    auto& panel = settings.padArea.padsPanel;

    // Covers the pads the panel holds at this moment; pads created later are not part of this
    // pass.
    for (int i = 0; i < panel.pads.size(); ++i)
        panel.bindLambdaAndParams (i);
}

MidiClipButton* SlicerHarness::pad (int index) const
{
    return settings.padArea.padsPanel.getPad (index);
}

// Gives the arguments of each call to exactly this slot, in call order. The text is cut at the
// first bracket and loses its last character, so "setRootKey(3)" yields "3". A call without
// arguments yields an empty string and still counts, which lets tests check the size of the
// result.
std::vector<juce::String> SlicerHarness::callsTo (const juce::String& slotName) const
{
    std::vector<juce::String> found;

    for (const auto& entry : log)
        if (entry.upToFirstOccurrenceOf ("(", false, false) == slotName)
            found.push_back (entry.fromFirstOccurrenceOf ("(", false, false).dropLastCharacters (1));

    return found;
}

// Keeps order and repetitions, so a test can check a sequence of calls without its arguments.
juce::StringArray SlicerHarness::slotNames() const
{
    juce::StringArray names;

    for (const auto& entry : log)
        names.add (entry.upToFirstOccurrenceOf ("(", false, false));

    return names;
}

void SlicerHarness::runMessages (int milliseconds)
{
    // Runs the loop for the given time and does not stop early when the queue is empty, so a
    // longer value makes each call slower.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void SlicerHarness::bindEditorSlots()
{
    // The editor's own record, reached by the pads (fifth ancestor) and the bar (third).
    editor.syncHostTempo = [this] { note ("syncHostTempo"); };
    // The recorders capture this, so the harness must stay at its address for as long as a slot
    // can be called.
    editor.setTicksPerQuarter = [this] (int tpq) { note ("setTicksPerQuarter", juce::String (tpq)); };
    editor.setPlayCursorX = [this] (int x) { note ("setPlayCursorX", juce::String (x)); };
    editor.playPadNotes = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& pads)
    { note ("playPadNotes", describe (notes) + " " + describe (pads)); };
    editor.sendPadNotesToEditor = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes) { note ("sendPadNotesToEditor", describe (notes)); };
    editor.stopPlayback = [this] { note ("stopPlayback"); };
    editor.setPedalEnabled = [this] (bool on) { note ("setPedalEnabled", on ? "1" : "0"); };
    grid.applyKeyMatchScale = [this] (juce::Array<int>& request) { note ("applyKeyMatchScale", describe (request)); };

    // The pad panel's slots, answered by the editor.
    auto& panel = settings.padArea.padsPanel;
    panel.isLoopOn = [] { return false; };
    // Logs the question and then answers from a harness field read at call time, so a test can
    // change the answer between two actions.
    panel.isPadClickSilent = [this] { note ("isPadClickSilent"); return clickSilent; };
    panel.canTriggerPads = [this] { note ("canTriggerPads"); return canTrigger; };
    panel.getBarsPerClip = [this] { note ("getBarsPerClip"); return barsPerClip; };
    panel.onPadsRebuilt = [this] (int count) { note ("onPadsRebuilt", juce::String (count)); };
    panel.onPadLockChanged = [this] (int index, bool locked) { note ("onPadLockChanged", juce::String (index) + "," + (locked ? "1" : "0")); };
    panel.savePadsContext = [this] { note ("savePadsContext"); };
    panel.requestPlayPad = [this] (int index) { note ("requestPlayPad", juce::String (index)); };
    panel.showBubbleMessage = [this] (juce::Component*, juce::String text) { note ("showBubbleMessage", text); };
    // Answers without a log entry, so tests that compare the whole log are not disturbed by how
    // often the panel asks.
    panel.getPadSelection = [this] { return padSelection; };
    // Also changes the harness state: after a reset, getPadSelection answers -1.
    panel.resetPadSelection = [this] { note ("resetPadSelection"); padSelection = -1; };
    panel.setLoopRange = [this] (int index, double start, double end)
    { note ("setLoopRange", juce::String (index) + "," + juce::String (start) + "," + juce::String (end)); };
    panel.getPreviewNoteArray = [this] { return &controllerEvents; };
    panel.isSanFenSunYiOn = [this] { return tuningOn; };
    panel.getRootKey = [this] { return rootKey; };
    panel.isMidiChannelOn = [this] { return ownChannels; };
    // These five take over the editor's recorders, which therefore have to be assigned first. A
    // call through the panel and one through the editor give the same log entry.
    panel.syncHostTempo = editor.syncHostTempo;
    panel.setTicksPerQuarter = editor.setTicksPerQuarter;
    panel.setPlayCursorX = editor.setPlayCursorX;
    panel.playPadNotes = editor.playPadNotes;
    panel.sendPadNotesToEditor = editor.sendPadNotesToEditor;

    settings.padArea.setActivePadIndex = [this] (int index) { note ("setActivePadIndex", juce::String (index)); };

    // The settings panel's upward slots, bound by the page in the plug-in.
    settings.loadNotesIntoGrid = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& values)
    { note ("loadNotesIntoGrid", describe (notes) + " " + describe (values)); };
    settings.setTimeLineMarks = [this] (juce::Array<int>& values) { note ("setTimeLineMarks", describe (values)); };
    settings.requestGridRepaint = [this] { note ("requestGridRepaint"); };
    settings.queryGridEditable = [this] { note ("queryGridEditable"); return gridEditable; };
    settings.onSpeedChoiceChanged = [this] (int id) { note ("onSpeedChoiceChanged", juce::String (id)); };

    // The slicer bar's slots that the editor binds.
    auto& bar = settings.bottomArea;
    bar.snapshotPadsToCache = [this] { note ("snapshotPadsToCache"); };
    bar.resetPadRestoreState = [this] { note ("resetPadRestoreState"); };
    bar.setRootKey = [this] (int keyId) { note ("setRootKey", juce::String (keyId)); };
    bar.setKeyMatchEnabled = [this] (bool on) { note ("setKeyMatchEnabled", on ? "1" : "0"); };
    bar.setSlicerValueK = [this] (int semitones) { note ("setSlicerValueK", juce::String (semitones)); };
}

void SlicerHarness::bindBrowser()
{
    browser->showFooterMessage = [this] (juce::String text) { note ("showFooterMessage", text); };
    browser->setBrowserLocation = [this] (const juce::String& folder, const juce::String& file)
    { note ("setBrowserLocation", folder + "|" + file); };
    browser->onMidiFileLoaded = [this] (const ltMidi::MidiFile& file)
    {
        // Logged before the file is handed on, so calls that the settings panel makes in response
        // appear after this entry.
        note ("onMidiFileLoaded", juce::String (file.selectedTrack) + "," + juce::String (file.clipOffset));
        NoteGridEventModel::callIfBound (settings.setMidiFile, file);
    };

    // The way back from the panel to the browser. The browser's slot is looked up when the call
    // happens, not when it is bound here.
    settings.onBarsPerClipChanged = [this] (int bars)
    {
        note ("onBarsPerClipChanged", juce::String (bars));
        NoteGridEventModel::callIfBound (browser->onBarsPerClipChanged, bars);
    };
    settings.onClipOffsetChanged = [this] (int offset)
    {
        note ("onClipOffsetChanged", juce::String (offset));
        NoteGridEventModel::callIfBound (browser->onClipOffsetChanged, offset);
    };
}
