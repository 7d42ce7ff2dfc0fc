#pragma once

#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The play-time display of the piano-roll page's top strip: the play position
    (bar:beat:fraction) in large white figures, the play time (minutes:seconds:milliseconds)
    in green beside it, and a red "REC" at the top right that pulses while the REC recorder
    records.

    The monitor only shows its texts; the editor and the top panel write them and repaint it.
    It asks its own isRecRecording slot (which the editor fills) on every paint; an unbound
    slot counts as not recording. The pulse advances one step per paint and keeps its phase
    between recordings. It fills no background: the top panel's shows through.

    Message thread only.
*/
class RunTimeMonitor final : public juce::Component,
                             public NoteGridEventModel
{
public:
    RunTimeMonitor();
    ~RunTimeMonitor() override;

    /** The label shown while recording. */
    juce::String recLabel { "REC" };

    /** Current opacity of the label, 0.6 to 1.0. */
    float blinkAlpha = 0.6f;

    /** Change of the opacity per paint, +0.03 or −0.03. */
    float blinkStep = 0.03f;

    /** Colour of the label. */
    juce::Colour recColour { juce::Colours::red };

    /** The play time, minutes:seconds:milliseconds. */
    juce::String timeText;

    /** The play position, bar:beat:fraction of the beat. */
    juce::String positionText;

    //==============================================================================
    /** Left edges of the two texts and the box of the REC label, in pixels. */
    static constexpr int positionTextX = 340;
    static constexpr int timeTextX = 442;
    static constexpr int recLabelX = 2;
    static constexpr int recLabelY = 1;
    static constexpr int recLabelWidth = 336;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;

private:
    void paintRecLabel (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RunTimeMonitor)
};
