/*
 * Shows one page of the stored phrases or figures as pads and carries out what the pads ask for.
 * updatePhraseData fills the row lists from the store, and resized filters them, takes the page
 * and builds the pads, so a reload shows only after the next resized. A delete request goes
 * straight to deletePhrase or first through the confirmation dialog, and ends in a reload and a
 * new layout. Pads and dialogs can be dropped from inside their own callbacks, so outside the
 * destructor they are detached at once and destroyed through deleteLater.
 */
#include "phrase/PhrasePanel.h"

#include "phrase/MidiNote_Phrase.h"
#include "phrase/Phrase.h"
#include "phrase/PhrasePage.h"

namespace ltPhrase
{
namespace
{
constexpr int phraseColumnReduction = 4;

/** Posts the deletion of whatever `doomed` holds, so it outlives the current callback. */
template <typename Owned>
void deleteLater (Owned doomed)
{
    // The posted function must be copyable and a unique_ptr is not, hence the shared holder. The
    // empty lambda does its work by existing: the object dies with the last copy of the function.
    auto holder = std::make_shared<Owned> (std::move (doomed));
    juce::MessageManager::callAsync ([holder] {});
}
} // namespace

PhrasePanel::PhrasePanel (sqliteManager* phraseStore, config::Languge* language, config::PhraseFilterContext* filter)
    : filterContext (filter), store (phraseStore)
{
    lang = language;
    updatePhraseData();

    // The list choice must be stored before resized, which reads it to pick the rows, the filter
    // rule and the column count. currentPage is left as it is.
    onTagModelChanged = [this] (sqliteManager::tagModel model)
    {
        tagModel = model;
        removePads();
        resized();
    };
}

PhrasePanel::~PhrasePanel()
{
    // The callbacks go first, so nothing during the teardown below can call back into the window.
    onTagModelChanged = nullptr;
    onPhraseClicked = nullptr;
    onDontAskAgainChanged = nullptr;
    isDeleteConfirmSkipped = nullptr;
    onExtractPhrase = nullptr;

    // The dialog is normally a child of the panel's parent, not of the panel, so it has to be
    // taken out of there by hand.
    if (deleteDialog != nullptr && deleteDialog->getParentComponent() != nullptr)
        deleteDialog->getParentComponent()->removeChildComponent (deleteDialog.get());

    deleteDialog.reset();
    // Pads go before the notes they show. Left to the members' own destruction the order would be
    // the reverse, because padNotes is declared last.
    pads.clear();
    padNotes.clear();
}

//==============================================================================
void PhrasePanel::updatePhraseData()
{
    if (store == nullptr)
        return;

    // A store named "factory" that does not hold the built-in package keeps what was shown.
    if (store->packageName == "factory" && ! store->dbIsFactor())
        return;

    // Destroys the old rows, so pointers into these lists, such as those from filterRows, must not
    // be used past this point.
    phrases.clear();
    figures.clear();
    userTagLinks.clear();
    store->getPhrases (sqliteManager::phraseType, phrases);
    store->getPhrases (sqliteManager::figureType, figures);
    store->getPhraseUserTags (userTagLinks);
}

int PhrasePanel::shownColumns() const noexcept
{
    return tagModel == sqliteManager::phraseType ? columns - phraseColumnReduction : columns;
}

void PhrasePanel::removePads()
{
    if (pads.isEmpty() && padNotes.empty())
        return;

    // A retired pad lives on until the posted deletion; it must not reach this panel.
    for (auto* pad : pads)
    {
        removeChildComponent (pad);
        pad->onPhraseClicked = nullptr;
        pad->onExtractPhrase = nullptr;
        pad->onToggleFavorite = nullptr;
        pad->onDeletePhrase = nullptr;
    }

    struct Retired
    {
        juce::OwnedArray<phrasePad2> pads;
        std::vector<std::unique_ptr<MidiNote_Phrase>> notes;
    };

    auto retired = std::make_unique<Retired>();
    // Swapping leaves both members empty, so resized can fill them again at once while the old
    // pads and notes still exist.
    retired->pads.swapWith (pads);
    retired->notes.swap (padNotes);
    deleteLater (std::move (retired));
}

void PhrasePanel::resized()
{
    removePads();

    if (filterContext == nullptr)
        return;

    const int columnCount = shownColumns();
    const bool showFigures = tagModel == sqliteManager::figureType;
    // Paging counts the rows left by the filter, not the stored ones: 20 matches with 8 per page
    // give page 3 the indices 16 to 19, so four pads.
    const auto matches = PhrasePage::filterRows (showFigures ? figures : phrases, showFigures, *filterContext, userTagLinks);
    const auto slice = PhrasePage::pageSlice (matches.size(), currentPage, padsPerPage);

    if (! slice.has_value())
        return;

    juce::FlexBox flex;
    flex.flexDirection = juce::FlexBox::Direction::row;
    flex.flexWrap = juce::FlexBox::Wrap::wrap;
    flex.alignContent = juce::FlexBox::AlignContent::flexStart;
    flex.alignItems = juce::FlexBox::AlignItems::stretch;
    flex.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    const auto padWidth = (float) PhrasePage::padWidth (getWidth(), horizontalMargin, columnCount);

    for (int i = slice->start; i < slice->end; ++i)
    {
        // The parsed notes arrive as raw pointers and padNotes takes ownership of them; `parsed`
        // keeps plain pointers for the pad.
        auto parsed = Phrase::getPhrase2 (matches[i]->phease);

        for (auto* n : parsed)
            padNotes.emplace_back (n);

        auto* pad = pads.add (std::make_unique<phrasePad2> (parsed, matches[i], false, lang));
        addAndMakeVisible (pad);
        pad->model->modelID = tagModel;
        // A grow factor of 0 keeps a lone pad in the last row at column width instead of
        // stretching it across the panel.
        flex.items.add (juce::FlexItem (*pad).withWidth (padWidth).withHeight (padHeight)
                            .withMargin ((float) PhrasePage::padMarginPx).withFlex (0.0f, 1.0f));
        bindPad (*pad);
    }

    flex.performLayout (getLocalBounds());
    contentHeight = PhrasePage::contentHeight (pads.size(), columnCount, padHeight);
}

//==============================================================================
void PhrasePanel::bindPad (phrasePad2& pad)
{
    // The panel's own callback is looked up at the time of the click, so it may be set or replaced
    // after the pads were built.
    pad.onPhraseClicked = [this] (juce::Array<MidiNote_Phrase*> notes, bool insert, bool apply, int ex1)
    {
        if (onPhraseClicked)
            onPhraseClicked (notes, insert, apply, ex1);
    };
    pad.onExtractPhrase = [this] (int part, juce::Array<MidiNote_Phrase*> notes, int ex1)
    {
        if (onExtractPhrase)
            onExtractPhrase (part, notes, ex1);
    };
    pad.onToggleFavorite = [this] (PhraseModel* row) { return row != nullptr && store != nullptr && store->toggleFavorite (row->id); };
    pad.onDeletePhrase = [this] (PhraseModel* row)
    {
        if (row != nullptr)
            requestDelete (*row);
    };
}

void PhrasePanel::requestDelete (const PhraseModel& row)
{
    const bool skip = isDeleteConfirmSkipped && isDeleteConfirmSkipped();

    if (! skip)
    {
        // Only the id is handed on, because the row may be gone by the time the user answers.
        openDeleteDialog (row.id);
        return;
    }

    // `row` is not read after this call, whose reload destroys the rows. A dialog still open from
    // an earlier request is then closed too.
    deletePhrase (row.id);
    retireDeleteDialog();
}

void PhrasePanel::deletePhrase (int phraseId)
{
    if (store != nullptr)
    {
        // Both store calls come before the reload, so the lists read back reflect them. Deleting
        // the only pad of page 2 (9 matches, 8 per page) leaves an empty page, since its start of
        // 8 equals the matches left; contentHeight is then one pad, 45.
        store->delPhrase (phraseId);
        store->delExPhraseUserTagsRecord (phraseId);
    }

    updatePhraseData();
    resized();
}

void PhrasePanel::openDeleteDialog (int phraseId)
{
    // A second request replaces the open dialog, so the id it holds is that of the latest request.
    retireDeleteDialog();

    deleteDialog = std::make_unique<config::okOrCanelPannel> (lang);
    auto* host = getParentComponent() != nullptr ? getParentComponent() : this;
    host->addAndMakeVisible (*deleteDialog);
    deleteDialog->setCentrePosition (getWidth() / 2, getHeight() / 2);
    deleteDialog->itemIds.add (phraseId);
    deleteDialog->toFront (true);

    deleteDialog->onClose = [this] { retireDeleteDialog(); };
    deleteDialog->onSubmit = [this]
    {
        const int id = deleteDialog != nullptr && ! deleteDialog->itemIds.isEmpty() ? deleteDialog->itemIds.getFirst() : 0;
        // The dialog is still alive during the reload and layout, and is retired only after its id
        // has been used.
        deletePhrase (id);
        retireDeleteDialog();
    };
    deleteDialog->onDontShowAgainChanged = [this] (bool on)
    {
        if (onDontAskAgainChanged)
            onDontAskAgainChanged (on);
    };
}

void PhrasePanel::retireDeleteDialog()
{
    if (deleteDialog == nullptr)
        return;

    deleteDialog->setVisible (false);

    if (auto* parent = deleteDialog->getParentComponent())
        parent->removeChildComponent (deleteDialog.get());

    // Can run inside the dialog's own onClose or onSubmit, so the deletion is posted. The move
    // leaves deleteDialog null at once: a repeated call returns early and a new dialog can be
    // opened straight away.
    deleteLater (std::move (deleteDialog));
}
} // namespace ltPhrase
