#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"
#include "slicer/PianoSrollSettingPanelBottomArea.h"
#include "slicer/PianoSrollSettingPanelPadArea.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The settings box at the bottom of the piano-roll page: the pad grid over the slicer bar.

    It rebuilds the pads when the slicer bar reports a new pad count, hands a loaded file and
    clip edits down to the pad grid, and passes the pads' and the bar's events up through its
    own slots, which the page binds. Message thread only.
*/
class PianoRollSettingPanel final : public juce::Component,
                                    public NoteGridEventModel,
                                    public config::Languge3
{
public:
    explicit PianoRollSettingPanel (config::Languge* language);
    ~PianoRollSettingPanel() override;

    /** Rebuilds 4 x `choice` pads and lays them out, unless `choice` is the current one. */
    void changePadCount (int choice);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Height of the pad grid above the slicer bar (less when the box is lower). */
    static constexpr int padAreaHeight = 110;

    PianoSrollSettingPanelPadArea padArea;
    PianoSrollSettingPanelBottomArea bottomArea;

    // The slicer page's top panel (play time, channel filter) joins here with that page.

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoRollSettingPanel)
};
