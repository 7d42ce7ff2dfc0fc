#pragma once

#include "core/Languge3.h"
#include "phrase/CustomLookAndFeel_Menu.h"
#include "phrase/PadGestures.h"
#include "phrase/PhraseModel.h"
#include "phrase/StaffPainter.h"
#include "phrase/UserSelectRectangle33.h"
#include "phrase/phraseStaffNote.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace config
{
class Languge;
}

namespace ltPhrase
{
struct MidiNote_Phrase;

/**
    One stored phrase drawn as a small staff with its name.

    Two roles, chosen once by `isEditable`:
    - a library tile of the phrase window (false): highlights under the mouse; a click asks
      for a preview, Command+click for an insertion, Command+Alt+click for the phrase's
      tones, and a popup-menu click opens the pad menu. Everything leaves through the
      callbacks; the pad changes nothing in the package.
    - the phrase maker's pad (true): the user selects staff notes by clicking them or with
      a right-button rubber band, and drags between two notes to draw a slur (with Shift, a
      triplet bracket). A popup-menu click goes on to the maker.

    The notes belong to the component that built the pad and must outlive it; the pad owns
    its staff notes, its copy of the phrase row, the rubber band and its menu look. Every
    callback is optional. Message thread only.
*/
class phrasePad2 final : public juce::Component,
                         public config::Languge3
{
public:
    /** Keeps the note pointers (not the notes) and its own copy of `row`; `language` may
        be null (built-in texts). */
    phrasePad2 (juce::Array<MidiNote_Phrase*>& phraseNotes, const PhraseModel* row, bool editable, config::Languge* language);
    ~phrasePad2() override;

    //==============================================================================
    int noteHeadWidth = 7;
    int noteHeadHeight = 4;
    int minPitchOffset = 0;
    int maxPitchOffset = 0;

    /** 2 for a phrase, 1 for a figure; set by layout and painting. */
    int columns = 2;

    juce::String phraseName;

    /** The phrase's notes in phrase order; not owned. */
    juce::Array<MidiNote_Phrase*> notes;

    /** One staff note per entry of `notes`, same order. */
    juce::OwnedArray<phraseStaffNote> staffNotes;

    /** Selected staff notes of the maker pad; sorted by start tick after a rubber band. */
    juce::Array<phraseStaffNote*> selectedStaffNotes;

    /** The pad's own copy of its phrase row. */
    std::unique_ptr<PhraseModel> model;

    //==============================================================================
    /** (notes, isInsert, always true, ticks per quarter of the phrase). */
    std::function<void (juce::Array<MidiNote_Phrase*>, bool, bool, int)> onPhraseClicked;

    /** The pad menu's Delete, with the pad's row. */
    std::function<void (PhraseModel*)> onDeletePhrase;

    /** (rightwards, hide, position in the parent): the maker's drawing cursor. */
    std::function<void (bool, bool, juce::Point<int>)> onDrawCursor;

    /** The pad menu's Favorites, with the pad's row; the result is not used. */
    std::function<bool (PhraseModel*)> onToggleFavorite;

    /** (command, notes, ticks per quarter): 0 extract the tones, 1 extract the rhythm, 2 apply
        the phrase's rhythm to the selected notes of the grid. */
    std::function<void (int, juce::Array<MidiNote_Phrase*>, int)> onExtractPhrase;

    //==============================================================================
    /** Rebuilds the staff notes from `notes` and sets `totalLength` and the pitch range;
        empties the selection. Call resized and repaint afterwards. */
    void clearAndCreateStaffNote();

    /** Deselects every selected staff note. */
    void clearSelection();

    /** See PhraseRanges::setStaffNoteStatusByRange; the bool is not used. */
    void setStaffNoteStatusByRange (int from, int to, int kind, bool unused);

    /** See PhraseRanges::removeCorrelativeLegato. */
    void removeCorrelativeLegato (int index, bool isLegato);

    /** See PhraseRanges::removeCorrelativeLegato2; the phrase maker calls it. */
    void removeCorrelativeLegato2 (int index, bool isLegato);

    /** Item ids of the pad menu. */
    enum MenuItem
    {
        deleteItem = 1,
        favoriteItem = 2,
        extractRhythmItem = 3,
        extractTonesItem = 4,
        previewHintItem = 5,
        insertHintItem = 6,
        applyRhythmHintItem = 7
    };

    /** The library pad's menu, in the pad's menu look. */
    juce::PopupMenu getMenu();

    /** Acts on a result of the pad menu (0 when dismissed). */
    void menuResult (int result);

    /** The staff note nearest to a point by the centre of its bounds, rests skipped;
        null when there is none. */
    phraseStaffNote* nearestStaffNote (juce::Point<int> point) const;

    /** The staff notes as the notation painter sees them. */
    juce::Array<StaffPainter::Head> paintHeads() const;

    //==============================================================================
    UserSelectRectangle33 selectRect;
    juce::Point<int> dragStart;
    juce::Point<int> dragCurrent;
    juce::Path dragPath;
    juce::Path arcPath;
    juce::Array<juce::Point<int>> mousePath;

    bool isEditable = false;
    bool isRightDragging = false;
    bool isLegatoDragging = false;
    bool isTripletDragging = false;

    /** Sum of the phrase's note values, in whole notes. */
    float totalLength = 1.0f;

    int lineSpacing = 0;
    int lineCount = 5;
    int firstLineY = 13;
    bool isHovered = false;

    CustomLookAndFeel_Menu menuLook;

    //==============================================================================
    // juce::Component
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onStaffNoteSelection (phraseStaffNote* staffNote, bool selected);
    bool clipBarToPad (const phraseStaffNote& staffNote, const juce::Rectangle<int>& bar, int& width) const;
    void hideBand();
    void selectUnderBand (bool keepSelection);
    void drawRange (bool isLegato);
    void raiseClick (bool insert);
    void paintDragLine (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (phrasePad2)
};
} // namespace ltPhrase
