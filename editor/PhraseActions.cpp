/*
 * Turns the grid's selection into kept rhythm, tones or phrase text, applies kept material to a
 * selection, fills the phrase maker and imports packages. What is kept lives in the grid's
 * noteButtonManager, so a paste does nothing until a matching extract has filled it. Rhythm and
 * tone pastes edit the selected buttons in place and end in finishPaste, which announces the
 * change and commits it once. A phrase paste instead parses the kept text and hands the notes to
 * the phrase window's click handler. Phrase paste and phrase maker share the same parse and the
 * same shift to tick zero.
 */
#include "editor/PhraseActions.h"

#include "core/SafeFileWriter.h"
#include "editor/PhraseBindings.h"
#include "editor/PhrasePasteRules.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/Phrase.h"
#include "phrase/PhraseCompent.h"
#include "phrase/PhraseModel.h"
#include "phrase/PhraseTextWriter.h"
#include "phrase/makePhrasePanel.h"
#include "phrase/sqliteManager.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"

namespace
{
using Action = NoteGridEventModel::enum_phraseAction;
using pianoroll::ClipParam;
using pianoroll::clipParam;

constexpr const char* cannotOpenTextId = "64";
constexpr const char* cannotWriteTextId = "70";
constexpr const char* packageExistsTextId = "251";
constexpr const char* packageImportedTextId = "252";
constexpr const char* packageExtension = ".pfs";

/** A phrase made for the maker is a phrase of the standard first tags until the user
    chooses others. */
constexpr int makerTypeTagId = 1;
constexpr int makerFeelTagId = 15;
constexpr int makerMeterTagId = 19;
constexpr const char* makerPhraseName = "Create Phrase";

/** The phrase's notes counted from its first item's start. */
void startAtZero (const juce::Array<ltPhrase::MidiNote_Phrase*>& phrase)
{
    if (phrase.isEmpty())
        return;

    // Read before the loop, because the loop overwrites the first item's own start. Starts of 480,
    // 720 and 960 become 0, 240 and 480; an item that starts earlier than the first one becomes
    // negative.
    const auto first = phrase.getFirst()->startTick;

    // The subtraction is done in 64 bits and clamped, so starts far apart cannot overflow the
    // 32-bit field.
    for (auto* p : phrase)
        p->startTick = (juce::int32) juce::jlimit ((juce::int64) std::numeric_limits<juce::int32>::min(),
                                                   (juce::int64) std::numeric_limits<juce::int32>::max(),
                                                   (juce::int64) p->startTick - first);
}

bool writeThroughTemporaryFile (const juce::File& source, const juce::File& destination)
{
    // The whole source is read into memory first, so a source that cannot be read fails before the
    // destination is touched.
    juce::MemoryBlock bytes;

    if (! source.loadFileAsData (bytes))
        return false;

    return SafeFileWriter::writeBytes (destination, bytes.getData(), bytes.getSize());
}
} // namespace

PhraseActions::PhraseActions (PhraseActionsContext& contextToUse)
    : copyPackage (writeThroughTemporaryFile),
      context (contextToUse)
{
}

PhraseActions::~PhraseActions() = default;

void PhraseActions::bindGridRecord (NoteGridEventModel& grid)
{
    grid.onPhraseAction = [this] (NoteGridEventModel::enum_phraseAction action) { onPhraseAction (action); };
    grid.importPhrasePackage = [this] (juce::File& dropped) { importPhrasePackage (dropped); };
}

void PhraseActions::showAtGrid (const juce::String& message)
{
    // Without a grid there is nothing to anchor the bubble to, and the message is dropped.
    if (auto* grid = context.findNoteGrid())
        NoteGridEventModel::callIfBound (context.editorRecord().showBubbleMessage, static_cast<juce::Component*> (grid),
                                         message);
}

//==============================================================================
void PhraseActions::onPhraseAction (NoteGridEventModel::enum_phraseAction action)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    switch (action)
    {
        case Action::CopyRhythm:  extractNotes (*grid, true); break;
        case Action::CopyTones:   extractNotes (*grid, false); break;
        case Action::CopyPhrase:  extractPhrase (*grid); break;
        case Action::PastePhrase: pastePhrase (*grid); break;
        case Action::PasteRhythm: pasteRhythm (*grid); break;
        case Action::PasteTones:  pasteTones (*grid); break;
        default: break;
    }
}

void PhraseActions::extractNotes (NoteGrid& grid, bool rhythm)
{
    auto& manager = grid.noteButtonManager;
    juce::OwnedArray<ltMidi::ltMidiNote> taken;

    // Copies are taken, so later edits of the selected buttons do not reach them. Null entries of
    // the selection are skipped.
    for (const auto* button : manager.userSelectedArray)
        if (button != nullptr)
            taken.add (new ltMidi::ltMidiNote (button->note));

    const auto resolution = clipParam (grid.params, ClipParam::tickResolution);

    if (rhythm)
        manager.CopyUseRhythm (resolution, taken);
    else
        manager.CopyUseTones (resolution, taken);
}

juce::String PhraseActions::phraseTextOfSelection()
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return {};

    // A reference, not a copy: the sort reorders the manager's own selection, and the pastes that
    // later walk it by index see the new order.
    auto& selection = grid->noteButtonManager.userSelectedArray;
    NoteButtonManager::sortByStartThenId (selection);

    juce::Array<const ltMidi::ltMidiNote*> notes;

    for (const auto* button : selection)
        if (button != nullptr)
            notes.add (&button->note);

    // One bar of the shown clip; a clip of no bars counts as one.
    const auto barTicks = (float) clipParam (grid->params, ClipParam::clipTicks) / (float) juce::jmax (1, context.barsPerClip());
    return ltPhrase::phraseTextWriter::fromNotes (notes, barTicks);
}

void PhraseActions::extractPhrase (NoteGrid& grid)
{
    // A phrase needs at least two selected entries here; filling the phrase maker has no such
    // minimum. Returning early keeps the previous clipboard.
    if (grid.noteButtonManager.userSelectedArray.size() < 2)
        return;

    // The text and the resolution it was measured in are stored together, since pastePhrase passes
    // both on to the window's handler.
    grid.noteButtonManager.phraseClipboard = phraseTextOfSelection();
    grid.noteButtonManager.sourceTicksPerQuarter = clipParam (grid.params, ClipParam::tickResolution);
}

//==============================================================================
void PhraseActions::pastePhrase (NoteGrid& grid)
{
    auto& manager = grid.noteButtonManager;
    auto* window = context.findPhraseWindow();

    // The handler is tested as well as the window, because calling an empty std::function throws.
    if (manager.buttons.isEmpty() || manager.userSelectedArray.isEmpty() || manager.phraseClipboard.isEmpty()
        || window == nullptr || ! window->onPhraseClicked)
        return;

    // Takes ownership of the parsed notes, so they are freed on every return. The click handler
    // gets bare pointers that are valid only until this method ends.
    juce::OwnedArray<ltPhrase::MidiNote_Phrase> owned;
    const auto phrase = ltPhrase::Phrase::getPhrase2 (manager.phraseClipboard);

    for (auto* p : phrase)
        owned.add (p);

    if (phrase.isEmpty())
        return;

    startAtZero (phrase);
    window->onPhraseClicked (phrase, true, true, manager.sourceTicksPerQuarter);
}

void PhraseActions::pasteRhythm (NoteGrid& grid)
{
    auto& manager = grid.noteButtonManager;
    // A copy of the selection, so the indices in the placements keep their meaning even if a
    // callback changes the live selection during the loop.
    const auto selection = manager.userSelectedArray;

    if (manager.buttons.isEmpty() || selection.size() < 2 || manager.rhythmNotes.size() < 2)
        return;

    const auto sourceResolution = manager.sourceTicksPerQuarter;
    const auto gridResolution = clipParam (grid.params, ClipParam::tickResolution);

    // The source resolution is a divisor below, so zero or less must stop here. This case is
    // reported to the user, while the other refusals are silent.
    if (sourceResolution <= 0)
    {
        showAtGrid (PhraseBindings::corruptPhraseText);
        return;
    }

    // The first selected note supplies the tick at which the rhythm begins, so it must exist.
    if (gridResolution <= 0 || selection.getFirst() == nullptr)
        return;

    std::vector<phrasePasteRules::RhythmNote> rhythm;

    for (const auto* r : manager.rhythmNotes)
        rhythm.push_back ({ r->dStartTime, r->dEndTime, (int) r->nVelocity, r->isMute });

    const auto clipTicks = clipParam (grid.params, ClipParam::clipTicks);
    const auto zoomX = grid.zoomX;
    // Tests a placement in pixels rather than ticks: it must not begin left of the grid and must
    // be at least one pixel wide. If start and end both land on x = 40, the width is 0 and the
    // placement is refused.
    const auto fits = [clipTicks, zoomX] (float start, float end)
    {
        const auto left = phrasePasteRules::tickToX (start, clipTicks, zoomX);
        return left >= 0 && phrasePasteRules::tickToX (end, clipTicks, zoomX) > left;
    };

    // The fourth argument converts ticks between clips: a rhythm kept at 960 and applied at 480
    // gives a factor of 0.5.
    const auto placements = phrasePasteRules::planRhythm (
        rhythm, selection.size(), (float) selection.getFirst()->note.dStartTime, (float) gridResolution / (float) sourceResolution,
        phrasePasteRules::rhythmPeriod (rhythm, sourceResolution, gridResolution), fits);

    for (const auto& place : placements)
    {
        auto* button = selection[place.selectionIndex];

        if (button == nullptr)
            continue;

        // The velocity is held twice, in the note and in the button, and both must change
        // together. The callback follows once times and velocity are all set, so it sees the
        // finished note.
        button->note.dStartTime = place.startTicks;
        button->note.dEndTime = place.endTicks;
        button->note.nVelocity = (juce::uint8) place.velocity;
        button->velocity = place.velocity;
        NoteGridEventModel::callIfBound (button->onNoteButtonEdited, &button->note);

        // The same conversion as in the fit test, so the drawn width agrees with what was tested.
        // Row and height stay, as a rhythm leaves the keys alone.
        const auto left = phrasePasteRules::tickToX (place.startTicks, clipTicks, zoomX);
        const auto right = phrasePasteRules::tickToX (place.endTicks, clipTicks, zoomX);
        button->setBounds (left, button->getY(), right - left, button->getHeight());
        button->noteRect = button->getBounds();
    }

    // With no placements nothing was edited, so no change is announced and no undo step is made.
    if (! placements.empty())
        finishPaste (grid);
}

void PhraseActions::pasteTones (NoteGrid& grid)
{
    auto& manager = grid.noteButtonManager;
    const auto selection = manager.userSelectedArray;

    if (manager.buttons.isEmpty() || selection.size() < 2 || manager.toneNotes.size() < 2)
        return;

    const auto mapping = grid.getMapping();
    // Tones are not repeated: with five notes selected and three kept, the first three change and
    // the last two keep their keys.
    const auto count = juce::jmin (selection.size(), manager.toneNotes.size());

    for (int i = 0; i < count; ++i)
    {
        auto* button = selection[i];

        if (button == nullptr)
            continue;

        const auto key = phrasePasteRules::toneKey (manager.toneNotes[i]->nKey);
        button->note.nKey = key;
        NoteGridEventModel::callIfBound (button->onNoteButtonChanged, (int) button->noteId, key);

        // Only the vertical position follows the key; the horizontal one stays, because the note's
        // times are untouched.
        const auto y = mapping.keyToY (key);
        button->setTopLeftPosition (button->getX(), y);
        button->noteRect = button->getBounds();
    }

    finishPaste (grid);
}

void PhraseActions::finishPaste (NoteGrid& grid)
{
    // Called once after a paste's loop, so the whole paste becomes a single commit. The two
    // notifications go out before the commit, and also when there are no current notes to commit.
    const auto clipIndex = clipParam (grid.params, ClipParam::clipIndex);
    NoteGridEventModel::callIfBound (grid.onClipNoteRangeChanged, clipIndex);
    NoteGridEventModel::callIfBound (grid.onClipNotesChanged, clipIndex);

    if (grid.currentNotes != nullptr)
        NoteGridEventModel::callIfBound (grid.commitNoteEdit, *grid.currentNotes, commitIntervalMs, -1, juce::String());
}

//==============================================================================
bool PhraseActions::fillPhraseMaker()
{
    auto* grid = context.findNoteGrid();
    auto* maker = context.findPhraseMaker();

    if (grid == nullptr || maker == nullptr)
        return false;

    const auto phraseText = phraseTextOfSelection();

    if (phraseText.isEmpty())
        return false;

    // Owns the parsed notes on the early return. After the refill the swap below leaves the
    // previous pad's notes here, and they are freed when the method ends.
    juce::OwnedArray<ltPhrase::MidiNote_Phrase> parsed;
    auto notes = ltPhrase::Phrase::getPhrase2 (phraseText);

    for (auto* p : notes)
        parsed.add (p);

    if (notes.isEmpty())
        return false;

    // Shifts only the parsed notes; the row below stores the phrase text as it was taken from the
    // clip.
    startAtZero (notes);

    ltPhrase::PhraseModel row;
    row.typeTagID = makerTypeTagId;
    row.FeelTagID = makerFeelTagId;
    row.MeterTagID = makerMeterTagId;
    row.ex1 = clipParam (grid->params, ClipParam::tickResolution);
    row.phraseName = makerPhraseName;
    row.phease = phraseText;

    maker->refrashPhrasePanel (notes, row);

    // The old pad is gone with the refill; its notes go now, the new pad keeps these.
    makerNotes.swapWith (parsed);

    maker->resized();
    maker->setVisible (true);

    if (maker->isVisible())
        maker->toFront (true);

    return true;
}

//==============================================================================
void PhraseActions::importPhrasePackage (const juce::File& dropped)
{
    if (! ltPhrase::sqliteManager::isPackageFile (dropped))
    {
        showAtGrid (context.text (cannotOpenTextId) + dropped.getFullPathName());
        return;
    }

    const juce::File folder (ltPhrase::sqliteManager::getPhraseDbFolderPath());
    // The extension is set anew, so a dropped "Groove.PFS" would be stored as "Groove.pfs".
    const auto destination = folder.getChildFile (dropped.getFileNameWithoutExtension() + packageExtension);

    // The delete in the failure branch below relies on this return: past it, the destination did
    // not exist.
    if (destination.exists())
    {
        showAtGrid ("[" + dropped.getFileNameWithoutExtension() + "] " + context.text (packageExistsTextId));
        return;
    }

    // The order matters: the target must be a direct child of the folder, the folder is created if
    // it is missing, and only then is the copy tried. An empty copyPackage counts as a failed
    // copy.
    if (destination.getParentDirectory() != folder || ! folder.createDirectory().wasOk() || ! copyPackage
        || ! copyPackage (dropped, destination))
    {
        // Nothing stood there before the copy: whatever a failed copy left is removed, so
        // no half package is ever listed.
        destination.deleteFile();
        showAtGrid (context.text (cannotWriteTextId));
        return;
    }

    showAtGrid (context.text (packageImportedTextId));

    // The list is read again only after a complete copy. Without a phrase window the import still
    // stands and just this refresh is skipped.
    if (auto* window = context.findPhraseWindow())
        window->packageList.loadPhraseNames();
}
