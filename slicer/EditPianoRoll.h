#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"
#include "pianoroll/ContentsArea.h"
#include "slicer/PianoRollSettingPanel.h"
#include "slicer/PianoRollTopPanel.h"
#include "slicer/SideBar.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** The listening indicator: a plain green block. The page adds it hidden and never lays it
    out; the editor shows, places and hides it. */
class noteOnListening final : public juce::Label
{
public:
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::green); }
};

/**
    The piano-roll page of the editor window: the top strip (play time, REC, channel
    filter), the keyboard column at the left, the timeline and note grid in the middle and
    the pad grid with the slicer bar at the bottom.

    The page has no behaviour of its own beyond building its children, laying them out and
    routing their callback slots: the grid area's events go to the keyboard column or the
    pads, the pads' and slicer bar's events go to the grid area or up through the page's own
    slots (onClipOffsetChanged, onBarsPerClipChanged, showFooterMessage) to the editor, and
    the editor's setMidiFile and toggleQuantizeSnap come down to the pads and the grid.
    A route whose destination slot is empty does nothing (queryGridEditable then answers
    true); the routes into the keyboard column call straight through, since the column binds
    both of its slots while it is built. Message thread only.
*/
class EditPianoRoll final : public juce::Component,
                            public NoteGridEventModel,
                            public config::Languge3
{
public:
    /** `editor` is the editor that owns the page; it is viewed as the language service and as
        the plug-in editor, either of which may be missing (null is allowed in tests). */
    explicit EditPianoRoll (juce::Component* editor);
    ~EditPianoRoll() override;

    /** Heights and width of the fixed strips, in pixels (each shrinks to what is there). */
    static constexpr int topPanelHeightPx = 30;
    static constexpr int settingsPanelHeightPx = 150;
    static constexpr int sideBarWidthPx = 80;

    //==============================================================================
    juce::AudioProcessorEditor* editor = nullptr;

    SideBar sideBar;
    PianoRollSettingPanel settingsPanel;
    PianoRollTopPanel topPanel;
    ContentsArea contentsArea;
    noteOnListening listeningLabel;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void bindRoutes();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditPianoRoll)
};
