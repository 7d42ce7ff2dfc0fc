#pragma once

#include "core/Languge3.h"
#include "core/PhraseFilterContext.h"
#include "phrase/CustomLookAndFeel.h"
#include "phrase/CustomLookAndFeel_Menu.h"
#include "phrase/PackageFlows.h"
#include "phrase/PhrasePanel.h"
#include "phrase/arcHelpPanel.h"
#include "phrase/createNewEmptyDataBasePanel.h"
#include "phrase/createTagPanel.h"
#include "phrase/keyMatchTextButton.h"
#include "phrase/pageDownUp.h"
#include "phrase/phraseDbPanel.h"
#include "phrase/sqliteManager.h"
#include "phrase/tagFlgure.h"
#include "phrase/userTagPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
struct MidiNote_Phrase;

/**
    The phrase library's window, a child of the editor that the toolbar shows and hides.

    Owns the store opened on the built-in package and every part that works on it: the
    type, feel and meter bars with the page strip on the left and bottom right, the user-tag
    chips and the package strip along the top, and the phrase pads in a scrolling viewport.
    Its own controls sit at the bottom left: the octave and semitone boxes that shift an
    inserted phrase and five small buttons (key match for all clips, articulation help,
    favourites only, channel map, apply rhythm).

    The children report clicks; the window turns them into the shared filter record and
    refills the pads. What concerns the rest of the plug-in leaves through the seven
    callbacks below, all empty until the editor binds them.

    The filter record belongs to the processor and outlives the window; it may be null (the
    window then filters nothing and marks nothing). Message thread only.
*/
class PhraseCompent final : public juce::Component,
                            public config::Languge3,
                            private PackageFlowContext
{
public:
    /** `editor` is the parent to be (its language service is used when it has one) and may
        be null; neither pointer is owned. Opens the built-in package. */
    PhraseCompent (juce::Component* editor, config::PhraseFilterContext* filterContext);
    ~PhraseCompent() override;

    //==============================================================================
    /** Last choices of the phrase maker, kept while the window lives. */
    juce::String lastPhraseKind { "Phrase" };
    juce::String lastTypeName { "Basic Rhythms" };
    juce::String lastFeelName { "16th" };
    juce::String lastMeterName { "4/4" };
    juce::String lastPhraseName;

    config::PhraseFilterContext* filterContext = nullptr;
    juce::Image backgroundImage;
    /** Mouse position inside the window at the last left press. */
    juce::Point<int> dragOffset;
    juce::ImageButton closeButton;
    CustomLookAndFeel scrollLook;
    CustomLookAndFeel_Menu menuLook;
    juce::Viewport viewport;

    /** Octave shift of an inserted phrase; the selected id maps through octaveShiftOfId. */
    juce::ComboBox octaveBox;
    /** Direction of the next step of the semitone box by the key H. */
    bool semitoneStepsUp = true;
    /** Semitone shift of an inserted phrase, "-11" … "11"; its text is the value. */
    juce::ComboBox semitoneBox;

    arcHelpPanel arcHelpImage;
    keyMatchTextButton keyMatchButton;
    keyMatchTextButton arcHelpButton;
    juce::Image favoritesImage, favoritesOffImage, favoritesOnImage;
    juce::ImageButton favoritesButton;
    keyMatchTextButton channelMapButton;
    keyMatchTextButton applyRhythmButton;

    /** The open package; every child below works on it. */
    sqliteManager store;
    /** Whether the built-in package opened; set before the children that read it are built. */
    const bool factoryOpened;

    pageDownUp pager;
    tagFlgure tagBar;
    /** Owned here; the viewport only shows it. */
    PhrasePanel phrasePanel;
    userTagPanel userTagBar;
    createTagPanel tagCreator;
    phraseDbPanel packageList;
    createNewEmptyDataBasePanel newPackageDialog;

    //==============================================================================
    /** A phrase pad was clicked: (notes, insert, apply rhythm, ticks per quarter). The
        notes belong to the pad and live until its next rebuild. */
    std::function<void (juce::Array<MidiNote_Phrase*> notes, bool insert, bool apply, int ex1)> onPhraseClicked;
    /** A result to show to the user, pointing at `target`. */
    std::function<void (juce::Component* target, juce::String text)> onShowMessage;
    /** Another package was opened and shown; the phrase maker reloads its user tags. */
    std::function<void()> onUserTagsChanged;
    /** Asked by the constructor for the key-match button's first state. */
    std::function<bool()> isKeyMatchAllClips;
    /** The key-match button or Ctrl+O toggled, with the button's new state. */
    std::function<void (bool)> onKeyMatchAllClipsToggled;
    /** The channel-map button toggled, with its new state. */
    std::function<void (bool on)> onChannelMapToggled;
    /** The apply-rhythm button toggled, with its new state. */
    std::function<void (bool on)> onApplyRhythmToggled;

    //==============================================================================
    /** Semitones of an octave box item id (1 "0 oct", 2 "-1 oct", 3 "-2 oct", 4 "+1 oct",
        5 "+2 oct", 6 "+3 oct", 7 "-3 oct"); 0 for any other id. */
    static int octaveShiftOfId (int itemId) noexcept;

    /** Semitones an inserted phrase is moved by: the octave box's shift plus the semitone
        box's text read as a decimal number. */
    int getInsertShift() const;

    //==============================================================================
    // juce::Component
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    /** The window's shortcuts; playback keys go to the note grid. Every key is reported as
        handled, so none reaches the host. */
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

private:
    //==============================================================================
    // PackageFlowContext
    void reloadPhraseData() override;
    int getPhraseAndFigureCount() override;
    void showPhrasesInGrid() override;
    void layOutPhraseGrid() override;
    void layOutWindow() override;
    void packageLoaded() override;
    void showMessage (juce::Component* target, const juce::String& text) override;

    void buildOwnControls();
    void bindChildren();
    void refillPads();
    void showModel (sqliteManager::tagModel kind);
    void toggleFavorites();
    void stepSemitones();
    void stepOctave (int delta);
    void forwardToNoteGrid (const juce::KeyPress& key);

    PackageFlows packageFlows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhraseCompent)
};
} // namespace ltPhrase
