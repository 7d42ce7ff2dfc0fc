#pragma once

#include "core/Languge3.h"
#include "core/PhraseFilterContext.h"
#include "dialogs/canDragComment.h"
#include "phrase/CustomLookAndFeel_Menu.h"
#include "phrase/PhraseModel.h"
#include "phrase/updateTagNamePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ltPhrase
{
class PhraseCompent;
class createTagPanel;
class phrasePad2;
class sqliteManager;
class userTagPad;
class userTagPanel;
struct MidiNote_Phrase;

/**
    The phrase maker: a draggable dialog in which the user turns notes chosen on the note
    grid into a new phrase or figure of the package open in the phrase window.

    The notes stand on one editable phrase pad, where the user draws slurs and triplet
    brackets, selects notes and gives them articulations from a right-click menu. Four
    boxes choose the kind (phrase or figure), type, feel and meter, whose item ids are the
    ids of the standard tags of every package; a field names the phrase; the user-tag
    chips mark the user tags it will carry, and a tag creator and a rename dialog manage
    those tags. "Create" saves the phrase with its tags in one step and refreshes the
    phrase window, which then lists it; " Close " remembers the choices in the window and
    raises the inherited `onClose`, in which the editor hides the maker. The frame's own
    close button only hides it.

    Every result is reported through the phrase window's `onShowMessage`. The window must
    outlive the maker; the notes shown on the pad belong to the caller of
    refrashPhrasePanel and must outlive the pad. Message thread only.
*/
class makePhrasePanel final : public config::canDragComment,
                              public config::Languge3
{
public:
    /** `window` provides the open package and remembers the choices (it may be null: then
        nothing is saved); `editor` is seen as the language service when it is one.
        Neither is owned. */
    makePhrasePanel (PhraseCompent* window, juce::Component* editor);
    ~makePhrasePanel() override;

    //==============================================================================
    /**
        Shows `notes` on a new pad in place of the previous one. `row` is the new phrase's
        row as the editor made it; the name field's text, when there is one, becomes its
        name, and the kind box decides whether it is a phrase or a figure. The notes are
        not owned and must outlive the pad (until the next call or the maker's end).
    */
    void refrashPhrasePanel (juce::Array<MidiNote_Phrase*>& notes, PhraseModel row);

    /** Opens the articulation menu for the selected notes of the pad, asynchronously. */
    void getMenu();

    /** The menu's result: the articulation of item `menuItemId` for the selected notes. */
    void applyMenuItem (int menuItemId);

    /** Saves the pad's notes as a new phrase, as the "Create" button does. */
    void createPhrase();

    /** Remembers the choices in the window and raises onClose, as " Close " does. */
    void closeWithChoices();

    //==============================================================================
    config::PhraseFilterContext tagFilter;
    juce::Image backgroundImage;

    /** The kinds' and tags' names; item ids from the first id of each list upwards. */
    const juce::StringArray phraseTypeNames { "Basic Rhythms", "Melodic", "Chromatic", "Run Fall", "Trills", "Arpeggio", "User" };
    const juce::StringArray figureTypeNames { "Basic Rhythms", "Diatonic Figures", "Chromatic Figures", "Trill Figures",
                                              "Runs", "Falls", "User" };
    const juce::StringArray feelNames { "4th", "8th", "16th", "Combi" };
    const juce::StringArray meterNames { "4/4", "3/4", "6/8", "7/8", "5/8" };

    PhraseCompent* window = nullptr;
    /** The phrase window's store; null without a window. */
    sqliteManager* store = nullptr;

    /** The look of the articulation menu; outlives every menu the maker opens. */
    CustomLookAndFeel_Menu menuLook;

    juce::ComboBox kindBox;
    juce::ComboBox typeBox;
    juce::ComboBox feelBox;
    juce::ComboBox meterBox;
    juce::TextEditor nameEditor;
    updateTagNamePanel tagNameDialog;
    juce::TextButton createButton;
    juce::TextButton closeTextButton;

    /** The pen drawn beside the mouse while a slur or a bracket is drawn on the pad. */
    juce::ImageComponent penImage;
    juce::Image quillImage, quillLeft, quillRight;

    /** The pad being made; null until the first refrashPhrasePanel. */
    std::unique_ptr<phrasePad2> previewPad;
    /** The package's user tags; the selected chips are the tags of the next saved phrase. */
    std::unique_ptr<userTagPanel> userTags;
    std::unique_ptr<createTagPanel> tagCreator;

    /** A click on the pad: (notes, insert, apply, ticks per quarter), as the window's. */
    std::function<void (juce::Array<MidiNote_Phrase*> notes, bool insert, bool apply, int ex1)> onPhraseClicked;

    //==============================================================================
    // juce::Component
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void buildBoxes();
    void bindChildren();
    void fillTypeBox (int kindId, juce::NotificationType notification);
    void kindChanged();
    void nameTyped();
    void rememberChoices();
    void showMessage (juce::Component* target, const juce::String& text);
    void refreshWindow();
    void reloadWindowUserTags (bool markFilter);
    void tagCreated();
    void tagExists (const juce::String& name);
    void toggleRenameDialog (userTagPad* chip);
    void renameTag (const juce::String& newName);
    void movePen (bool rightwards, bool hide, juce::Point<int> point);
    int selectedKindId() const;

    JUCE_DECLARE_WEAK_REFERENCEABLE (makePhrasePanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (makePhrasePanel)
};
} // namespace ltPhrase
