#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
struct MidiNote_Phrase;
struct PhraseModel;

/**
    One note or rest of a phrase pad's staff (see phrasePad2): a note head with its
    duration bar and articulation signs, or a rest glyph.

    The pad creates, places and owns it; the note and the row it reads belong to the pad's
    owner and must outlive it. On the phrase maker's pad a left press toggles its selection;
    on a library pad it takes no clicks of its own and hands every release to the pad, so a
    click on a head acts as a click on the pad. Paints outside its bounds (bars, dots,
    signs), so the pad turns clipping off for its children. Message thread only.
*/
class phraseStaffNote final : public juce::Component
{
public:
    /** `shownNote` and `padRow` are not owned. */
    phraseStaffNote (MidiNote_Phrase* shownNote, PhraseModel* padRow, bool editable);
    ~phraseStaffNote() override;

    /** The shortest note value of the pad's phrase, in whole notes. */
    float minLength = 0.125f;

    /** Sum of the note values of the pad's phrase, in whole notes. */
    float totalLength = 1.0f;

    MidiNote_Phrase* note = nullptr;
    PhraseModel* model = nullptr;

    /** The rest's glyph, cut from the rest strip; null for a note. */
    juce::Image restImage;

    bool isEditable = false;
    bool isDotted = false;
    bool isSelected = false;

    /** Set by a press that toggled the selection; the next release clears it. */
    bool wasClicked = false;

    /** Head colour while not selected. */
    juce::Colour colour { juce::Colours::black };

    /** Raised by a press on the maker's pad with this staff note and its new state. */
    std::function<void (phraseStaffNote*, bool)> onSelectionChanged;

    /** Asked to shorten a duration bar (in this component's pixels) that would reach past
        the pad's right edge: returns true and the shorter width when it does. */
    std::function<bool (juce::Rectangle<int>&, int&)> clipToPad;

    /** Head colour while selected. */
    static constexpr juce::uint32 selectedColour = 0xFF1E90FF;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void paintRest (juce::Graphics& g);
    void paintNote (juce::Graphics& g);
    void paintArticulation (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (phraseStaffNote)
};
} // namespace ltPhrase
