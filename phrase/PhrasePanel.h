#pragma once

#include "core/Languge3.h"
#include "core/PhraseFilterContext.h"
#include "dialogs/okOrCanelPannel.h"
#include "phrase/PhraseModel.h"
#include "phrase/PhraseUserTagModel.h"
#include "phrase/phrasePad2.h"
#include "phrase/sqliteManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace ltPhrase
{
struct MidiNote_Phrase;

/**
    The grid of phrase pads in the phrase window.

    Keeps the open package's phrases, figures and user-tag links in memory; every layout
    filters the list being shown (phrases or figures) by the window's filter record, takes
    one page of the matches and builds a phrasePad2 for each, wrapping them in rows. It
    turns the pads' requests into work on the store (favourite, delete with an optional
    confirmation) or passes them on through its own callbacks.

    The store, the filter record and the language service belong to the window and outlive
    the panel. Pads are rebuilt on every layout; pads and the notes they show are retired
    together and deleted from a posted call, so a pad whose own callback caused a rebuild
    is never deleted under its feet. Message thread only.
*/
class PhrasePanel final : public juce::Component,
                          public config::Languge3
{
public:
    /** None of the three is owned; `store` and `filter` must not be null. */
    PhrasePanel (sqliteManager* phraseStore, config::Languge* language, config::PhraseFilterContext* filter);
    ~PhrasePanel() override;

    //==============================================================================
    /** Pads on one page; the window sets 8 for phrases and 24 for figures. */
    int padsPerPage = 8;

    /** The page shown, counted from 1 (values below 1 show page 1). */
    int currentPage = 1;

    /** Pad columns when figures are shown; phrases use columns − 4. */
    int columns = 6;

    /** Pixels taken from the width before it is divided among the columns. */
    int horizontalMargin = 20;

    float padHeight = 45.0f;

    /** Height the shown pads need; the window sizes the panel to it. */
    int contentHeight = 0;

    config::PhraseFilterContext* filterContext = nullptr;

    /** 1 shows the figures, any other value the phrases. */
    sqliteManager::tagModel tagModel = sqliteManager::phraseType;

    juce::OwnedArray<PhraseModel> phrases;
    juce::OwnedArray<PhraseModel> figures;

    /** The pads of the page shown; children of the panel. */
    juce::OwnedArray<phrasePad2> pads;

    juce::OwnedArray<PhraseUserTagModel> userTagLinks;
    sqliteManager* store = nullptr;

    /** The open delete confirmation, at most one. */
    std::unique_ptr<config::okOrCanelPannel> deleteDialog;

    //==============================================================================
    /** Switches between phrases (0) and figures (1): drops the pads and lays out again. */
    std::function<void (sqliteManager::tagModel)> onTagModelChanged;

    /** A pad was clicked: (notes, insert, apply, ticks per quarter). */
    std::function<void (juce::Array<MidiNote_Phrase*>, bool, bool, int)> onPhraseClicked;

    /** The confirmation's "Dont show again." changed. */
    std::function<void (bool)> onDontAskAgainChanged;

    /** Asked before every delete: true deletes without asking. Unbound means ask. */
    std::function<bool()> isDeleteConfirmSkipped;

    /** A pad asked to extract: (0 tones, 1 rhythm or 2 apply rhythm, notes, ticks per quarter). */
    std::function<void (int, juce::Array<MidiNote_Phrase*>, int)> onExtractPhrase;

    //==============================================================================
    /** Reloads phrases, figures and links from the store. Does nothing when the store
        names the built-in package but does not hold it. Call resized afterwards. */
    void updatePhraseData();

    /** Removes every pad from the panel; they are deleted from a posted call. */
    void removePads();

    /** A pad's delete request for a row: deletes at once or asks first. */
    void requestDelete (const PhraseModel& row);

    /** Columns of the list being shown. */
    int shownColumns() const noexcept;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    void bindPad (phrasePad2& pad);
    void deletePhrase (int phraseId);
    void openDeleteDialog (int phraseId);
    void retireDeleteDialog();

    /** Notes parsed for the pads of the page shown; they live as long as those pads. */
    std::vector<std::unique_ptr<MidiNote_Phrase>> padNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhrasePanel)
};
} // namespace ltPhrase
