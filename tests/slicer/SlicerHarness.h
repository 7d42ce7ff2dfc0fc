#pragma once

#include "core/Languge.h"
#include "core/NoteGridEventModel.h"
#include "slicer/PianoRollSettingPanel.h"
#include "slicer/xFileBrowser.h"

#include <memory>
#include <vector>

/**
    Stands in for the editor around the clip slicer, so the pads, the pad grid, the slicer bar
    and the browser are tested as they are wired in the plug-in.

    The real PianoRollSettingPanel sits in a stand-in page inside a stand-in editor, so the
    pads' fifth ancestor is the editor and the bar's third ancestor too; a stand-in note grid
    with the grid's component ID sits in the editor. The harness binds what the editor binds
    (the pad panel's slots, the editor's own slots, the settings panel's upward slots and the
    browser's) to handlers that log "slotName(args)" in `log`, with answers the tests set.
    The browser is wired to the pads as the editor wires them: a loaded file goes to the
    settings panel, a bar count or an offset from the slicer bar goes to the browser.
*/
class SlicerHarness final
{
public:
    struct Editor final : public juce::Component, public NoteGridEventModel, public config::Languge {};
    struct Page final : public juce::Component, public NoteGridEventModel {};
    struct Grid final : public juce::Component, public NoteGridEventModel {};

    SlicerHarness();
    ~SlicerHarness();

    /** Copies the pad panel's handlers into every pad again (as a rebuild or a deal does). */
    void rebindPads();

    /** Pad i, or nullptr. */
    MidiClipButton* pad (int index) const;

    /** The log entries whose name is `slotName`. */
    std::vector<juce::String> callsTo (const juce::String& slotName) const;

    /** Just the slot names of the log, in order. */
    juce::StringArray slotNames() const;

    /** Runs the message loop for a while, so asynchronous notifications arrive. */
    static void runMessages (int milliseconds = 30);

    //==============================================================================
    Editor editor;
    Page page;
    Grid grid;
    PianoRollSettingPanel settings { &editor };
    std::unique_ptr<xFileBrowser> browser;
    juce::OwnedArray<ltMidi::ltMidiNote> controllerEvents;

    std::vector<juce::String> log;

    // Answers of the editor's getters.
    bool gridEditable = true;
    bool clickSilent = false;
    bool canTrigger = false;
    int barsPerClip = 1;
    int padSelection = -1;
    bool tuningOn = false;
    int rootKey = 1;
    bool ownChannels = false;
    bool bindSendPadNotes = true;

private:
    void note (const juce::String& name, const juce::String& args = {});
    void bindEditorSlots();
    void bindBrowser();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlicerHarness)
};
