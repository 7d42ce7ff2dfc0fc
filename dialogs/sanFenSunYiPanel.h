#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The tuning panel of the three-part tuning mode: a picture that explains the mode, a
    help button that opens the longer text in the message panel, and the tonic.

    The tonic box does not keep the tonic itself: a choice selects the same id in the
    slicer bar's key box (component id "KeyMatch_Key_ID", found from the panel's parent),
    whose change handler hands it to the processor. When the editor shows the panel it
    puts the processor's tonic back into the box (selectRootKey), so the box never shows
    an old choice.

    The panel reaches the editor only through its own record: getRootKey (the processor's
    tonic) and requestShowPanel (the help text), both bound by the editor and skipped while
    unbound. Message thread only.
*/
class sanFenSunYiPanel final : public juce::Component,
                               public NoteGridEventModel,
                               public config::Languge3
{
public:
    /** `parent` is seen as the language service and is where the key box is searched;
        the editor passes itself. */
    explicit sanFenSunYiPanel (juce::Component* parent);
    ~sanFenSunYiPanel() override;

    /** Selects, without a change notification, the tonic getRootKey answers (id 1 = C …
        12 = B; 1 while it is unbound). */
    void selectRootKey();

    /** Interface text the help button shows in the message panel. */
    static constexpr const char* helpTextId = "163";

    juce::ImageButton closeButton;
    juce::ImageButton helpButton;

    /** The tonic, ids 1 ("C") to 12 ("B"), the ids of the slicer bar's key box. */
    juce::ComboBox rootKeyBox;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void tonicChosen();

    juce::Component* searchRoot = nullptr;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (sanFenSunYiPanel)
};
