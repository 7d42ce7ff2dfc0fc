#pragma once

#include "core/Languge3.h"
#include "core/MidiFile.h"
#include "core/NoteGridEventModel.h"
#include "slicer/MidiClipButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The pad grid at the top of the settings panel: deals the clips of a loaded MIDI file onto
    the clip pads, keeps exactly one pad marked as current, and passes the pads' requests for
    the note grid up to its parent.

    The pads live in the nested PadsFlexPanel, which builds them, binds their slots and lays
    them out in two rows. Message thread only, except PadsFlexPanel::reSetButtons, which takes
    the message-manager lock itself.
*/
class PianoSrollSettingPanelPadArea final : public juce::Component,
                                            public NoteGridEventModel,
                                            public config::Languge3
{
public:
    /**
        Owns the clip pads: pad i has index i, the component ID padIdPrefix + i and, for pads
        0 to 8, the number key 1 to 9.

        Nine of a pad's slots forward to this panel's slot of the same name when raised, so a
        handler bound here later still reaches the pad. Nineteen more are copies of this
        panel's handlers taken by bindLambdaAndParams: a handler bound here later reaches a
        pad only when the pad is bound again (when it receives a clip or the pads are rebuilt).
    */
    class PadsFlexPanel final : public juce::Component,
                                public NoteGridEventModel,
                                public config::Languge3
    {
    public:
        PadsFlexPanel (config::Languge* language, juce::Colour colour);
        ~PadsFlexPanel() override;

        /** Deletes every pad and builds `padCount` new ones (the argument is not read). Lays
            nothing out; raises onPadsRebuilt with the count. Any thread. */
        void reSetButtons (int unused = 0);

        /** Binds the slots of pad `index` (forwarders and copies); an index that names no pad
            does nothing. */
        void bindLambdaAndParams (int index);

        /** The pad with this index, or nullptr. */
        MidiClipButton* getPad (int index) const noexcept { return pads[index]; }

        void paint (juce::Graphics& g) override;
        void resized() override;

        juce::Colour panelColour;
        juce::OwnedArray<MidiClipButton> pads;
        juce::int32 rows = 2;
        juce::int32 padGroups = 4;   /**< the slicer bar's pad-count choice, 1 to 8 */
        juce::int32 padCount = 16;   /**< always 4 x padGroups */

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadsFlexPanel)
    };

    explicit PianoSrollSettingPanelPadArea (config::Languge* language);
    ~PianoSrollSettingPanelPadArea() override;

    /** Deals the clips of the file's selected track, from its clip offset, onto the unlocked
        pads in index order; locked pads keep their clip. Clears every current mark first. */
    void dealClips (const ltMidi::MidiFile& file);

    /** Clears the current mark of every pad but `index` and reports it through
        setActivePadIndex; -1 clears them all. */
    void markCurrentPad (int index);

    void paint (juce::Graphics&) override {}
    void resized() override;

    PadsFlexPanel padsPanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoSrollSettingPanelPadArea)
};
