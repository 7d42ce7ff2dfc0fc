/*
 * Turns clicks in the phrase window, the phrase maker and the channel dialogs into changes of the
 * note grid and of the processor's playing lists. The bind methods fill the panels' callback
 * slots; the lambdas look up the grid when raised, so they can be bound before it exists. A
 * clicked phrase goes through convert into phraseNotes and from there either into the clip or, as
 * copies, into the processor's offlineNotes. Extraction makes its own note list and hands it to
 * the grid's button manager. The preview lists and the pad cache are shared with playback and
 * change only under offlineNotesMutex.
 */
#include "editor/PhraseBindings.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "core/NoteEditKind.h"
#include "core/PluginProcessor.h"
#include "dialogs/setNoteChannelPannel.h"
#include "editor/PhraseNoteRules.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/PhraseCompent.h"
#include "phrase/channelMapPanel.h"
#include "phrase/makePhrasePanel.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/GridRectangles.h"
#include "pianoroll/NoteGrid.h"

namespace
{
using Phrase = juce::Array<ltPhrase::MidiNote_Phrase*>;
using pianoroll::ClipParam;
using pianoroll::clipParam;

constexpr const char* chooseNoteTextId = "201";
constexpr const char* chooseGrooveNotesTextId = "263";
constexpr int previewKeyWithoutSelection = 69;
constexpr int rhythmPreviewKey = 69;
constexpr int tonesBaseKey = 69;
constexpr int channelProperty = 10;
/** Edits closer together than this fold into one undo step with the phrase's. */
constexpr int commitIntervalMs = 100;
constexpr int slideWaitStepMs = 50;
// With one check every 50 ms, this allows about 100 checks before the wait ends.
constexpr int slideWaitLimitMs = 5000;

// These values match the plain int that the pad panel sends. extractFromPhrase handles a number
// outside this list as extractTones.
enum ExtractCommand
{
    extractTones = 0,
    extractRhythm = 1,
    applyRhythm = 2
};

// Searches the open clip's list from the front and returns the note itself, not a copy, so writes
// through the pointer change the clip. The answer is null when no clip is open or the id is not in
// it.
ltMidi::ltMidiNote* clipNoteWithId (NoteGrid& grid, int noteId)
{
    if (grid.currentNotes != nullptr)
        for (auto* note : *grid.currentNotes)
            if (note != nullptr && note->id == noteId)
                return note;

    return nullptr;
}

/** Checks every 50 ms whether the window shows; then starts its slide (or gives up after
    the limit and leaves it where it is). */
class SlideWait final : public juce::Timer
{
public:
    SlideWait (juce::Component& target, std::function<void (bool showed)> then)
        : window (&target), action (std::move (then)), startMs (juce::Time::getMillisecondCounter())
    {
        // The first check comes one interval later, so the action does not run inside the
        // constructor.
        startTimer (slideWaitStepMs);
    }

    void timerCallback() override
    {
        const auto showing = window != nullptr && window->isShowing() && window->isEnabled();
        // The subtraction is unsigned, so it survives the counter's wrap to zero: a start of
        // 4294967290 and a present value of 44 still give 50 ms.
        const auto expired = juce::Time::getMillisecondCounter() - startMs >= (juce::uint32) slideWaitLimitMs;

        if (showing || expired || window == nullptr)
        {
            // Stopped before the action, so that the action runs once however long it takes. A
            // deleted window also ends the wait, with showed false, so the action must check its
            // target itself.
            stopTimer();
            action (showing);
        }
    }

private:
    juce::Component::SafePointer<juce::Component> window;
    std::function<void (bool)> action;
    juce::uint32 startMs;
};
} // namespace

const char* const PhraseBindings::corruptPhraseText =
    "The data for this MIDI phrase is corrupted and cannot generate the phrase!!!";

PhraseBindings::PhraseBindings (PalvestrumAudioProcessor& processorToUse, PhraseBindingsContext& contextToUse)
    : processor (processorToUse), context (contextToUse)
{
}

PhraseBindings::~PhraseBindings()
{
    // Makes the weak references in the slide callback and in the queued purge read as null before
    // any member is destroyed.
    masterReference.clear();
}

//==============================================================================
void PhraseBindings::bindPhraseWindow (ltPhrase::PhraseCompent& window, ltPhrase::makePhrasePanel& maker)
{
    // Both pointers are used by later callbacks and are not reset in this class, so the window and
    // the maker must live as long as those callbacks can be raised.
    phraseWindow = &window;
    phraseMaker = &maker;

    auto& panel = window.phrasePanel;
    // The choice is kept in the processor and not here; the panel reads it back through
    // isDeleteConfirmSkipped.
    panel.onDontAskAgainChanged = [this] (bool skip) { processor.skipPhraseDeleteConfirm = skip; };
    panel.isDeleteConfirmSkipped = [this] { return processor.skipPhraseDeleteConfirm; };
    panel.onExtractPhrase = [this] (int command, Phrase notes, int resolution)
    { extractFromPhrase (command, notes, resolution); };

    window.onPhraseClicked = [this] (Phrase notes, bool insert, bool apply, int resolution)
    { applyPhrase (notes, insert, apply, resolution); };
    window.onShowMessage = [this] (juce::Component* target, juce::String text)
    { NoteGridEventModel::callIfBound (context.editorRecord().showBubbleMessage, target, text); };
    window.onUserTagsChanged = [this]
    {
        if (phraseMaker != nullptr && phraseMaker->userTags != nullptr)
            phraseMaker->userTags->reloadUserTags();
    };
    window.isKeyMatchAllClips = [this]
    {
        auto* toggle = config::utils::findComponentWithIDAs<juce::Button> (context.findPianoRollPage(),
                                                                           config::componentIds::keyMatchAllClips);
        // A page or button that is not built yet counts as switched off.
        return toggle != nullptr && toggle->getToggleState();
    };
    window.onKeyMatchAllClipsToggled = [this] (bool)
    {
        // Flipped with notification, so the slicer bar's own handling runs.
        if (auto* toggle = config::utils::findComponentWithIDAs<juce::Button> (context.findPianoRollPage(),
                                                                               config::componentIds::keyMatchAllClips))
            toggle->setToggleState (! toggle->getToggleState(), juce::sendNotificationSync);
    };
    window.onChannelMapToggled = [this] (bool shown)
    {
        NoteGridEventModel::callIfBound (context.editorRecord().requestShowPanel,
                                         NoteGridEventModel::ComponentName::ChannelMapPanel, shown, juce::String());
    };
    window.onApplyRhythmToggled = [this] (bool on) { processor.applyPhraseRhythm = on; };

    maker.onClose = [this]
    {
        NoteGridEventModel::callIfBound (context.editorRecord().requestShowPanel,
                                         NoteGridEventModel::ComponentName::MakePhrasePanel, false, juce::String());
    };
    // Must stay below the assignment of window.onPhraseClicked, because the maker is given
    // whatever handler the window holds at this moment.
    maker.onPhraseClicked = window.onPhraseClicked;
}

void PhraseBindings::bindChannelDialogs (setNoteChannelPannel& noteChannelDialog, ltPhrase::channelMapPanel& channelMap)
{
    channelMap.onClose = [&channelMap] { channelMap.saveToConfig(); };
    channelMap.onShowMessage = [this] (juce::Component* target, juce::String text)
    {
        // A message without a target component is shown at the grid instead.
        auto* at = target != nullptr ? target : static_cast<juce::Component*> (context.findNoteGrid());
        NoteGridEventModel::callIfBound (context.editorRecord().showBubbleMessage, at, text);
    };

    // The lambda refers to the dialog that stores it, so the reference is valid whenever the
    // dialog raises it.
    noteChannelDialog.onSubmit = [this, &noteChannelDialog] { applyChannel (noteChannelDialog); };
    noteChannelDialog.requestShowPanel = [this] (NoteGridEventModel::ComponentName panel, bool shown, juce::String text)
    { NoteGridEventModel::callIfBound (context.editorRecord().requestShowPanel, panel, shown, text); };
    noteChannelDialog.onArcNameModeChanged = [this] (bool on) { processor.useArcNamesForChannel = on; };
    noteChannelDialog.isArcNameMode = [this] { return processor.useArcNamesForChannel; };
}

void PhraseBindings::bindGridRecord (NoteGridEventModel& grid, ltPhrase::PhraseCompent& window)
{
    // The window is captured by reference and must outlive this slot of the grid's record.
    grid.togglePhraseLibrary = [this, &window] { togglePhraseLibrary (window); };
}

//==============================================================================
int PhraseBindings::channelOfStatus (int status)
{
    // Goes from status to articulation name to channel, so an edit of the channel map takes effect
    // at the next conversion.
    return context.language().getChannelMapByArc (ltPhrase::MidiNote_Phrase::getArcName (status));
}

// Supplies convertPhrase with the two things it needs from the editor: the channel of an
// articulation, and note ids from the grid's button manager. Insertion asks to keep rests; both
// previews leave them out.
void PhraseBindings::convert (NoteGrid& grid, const Phrase& phrase, float scale, int baseKey, bool keepRests,
                              juce::OwnedArray<ltMidi::ltMidiNote>& out)
{
    phraseNoteRules::convertPhrase (phrase, scale, baseKey, keepRests, [this] (int status) { return channelOfStatus (status); },
                                    [&grid] { return grid.noteButtonManager.getMaxID(); }, out);
}

void PhraseBindings::showAtGrid (NoteGrid& grid, const juce::String& text)
{
    NoteGridEventModel::callIfBound (context.editorRecord().showBubbleMessage, &grid, text);
}

juce::ComboBox* PhraseBindings::findKeyMatchBox (const char* id)
{
    return config::utils::findComponentWithIDAs<juce::ComboBox> (context.findPianoRollPage(), id);
}

void PhraseBindings::applyPhrase (Phrase phrase, bool insert, bool apply, int resolution)
{
    auto* grid = context.findNoteGrid();

    // Articulations choose channels, so per-note channels are switched on first: the grid
    // answers Alt+H by clicking the toolbar's toggle.
    if (auto* toggle = context.findMidiChannelToggle(); toggle != nullptr && grid != nullptr && ! toggle->getToggleState())
        grid->keyPressed (juce::KeyPress ('H', juce::ModifierKeys::altModifier, 0));

    // Reached after the channel toggle above, so even a click that applies nothing can switch
    // per-note channels on.
    if (! apply)
    {
        phraseNotes.clear();
        return;
    }

    if (grid == nullptr)
        return;

    if (resolution <= 0)
    {
        showAtGrid (*grid, corruptPhraseText);
        return;
    }

    // A reference to the live selection, not a snapshot. insertPhrase takes its own copy because
    // it replaces the selection.
    const auto& selection = grid->noteButtonManager.userSelectedArray;

    if (insert)
    {
        if (selection.isEmpty())
            showAtGrid (*grid, context.text (chooseNoteTextId));
        else
            insertPhrase (*grid, phrase, resolution);

        return;
    }

    if (! processor.applyPhraseRhythm)
    {
        previewFromKey (*grid, phrase, resolution);
        return;
    }

    juce::Array<NoteButton*> targets;

    // Without a selection the rhythm is previewed over all the grid's notes, whereas an insertion
    // needs selected notes as its anchors.
    if (selection.isEmpty())
        targets.addArray (grid->noteButtonManager.buttons.begin(), grid->noteButtonManager.buttons.size());
    else
        targets = selection;

    if (! targets.isEmpty())
        previewRhythm (*grid, phrase, resolution, targets);
}

//==============================================================================
void PhraseBindings::insertPhrase (NoteGrid& grid, const Phrase& phrase, int resolution)
{
    // Works in three stages: the first phrase note reshapes each selected note, the remaining ones
    // are added behind it, and then the new notes become the selection and the edit is committed.
    // The selected notes act as anchors, so the phrase is converted relative to key and time zero.
    auto& manager = grid.noteButtonManager;

    // The deletions are reported before clear_Pre_Edit, while the pending buttons and the notes
    // pointed at still exist.
    for (auto* pending : manager.editedArray)
        if (pending != nullptr)
            NoteGridEventModel::callIfBound (grid.onGridNoteEdited, &pending->note, config::noteEditKind::noteDeleted);

    {
        const juce::MessageManagerLock lock;
        grid.clear_Pre_Edit();
    }

    convert (grid, phrase, phraseNoteRules::phraseTickScale (processor.ticksPerQuarter.load(), resolution), 0, true,
             phraseNotes);

    if (phraseNotes.isEmpty())
        return;

    // Points into phraseNotes, so nothing may convert another phrase before this method has
    // finished with it.
    const auto* first = phraseNotes.getFirst();
    const auto firstLength = first->dEndTime - first->dStartTime;
    const auto mapping = grid.getMapping();
    // A copy of the list, so a handler raised in the loops below can change the live selection
    // without upsetting the iteration.
    const auto selection = manager.userSelectedArray;

    for (auto* button : selection)
    {
        if (button == nullptr)
            continue;

        // The same note is held by its button and by the clip, joined by the id, and the button
        // repeats mute and velocity in fields of its own. All of them are set here so that they
        // stay in step.
        auto* clipNote = clipNoteWithId (grid, button->noteId);
        button->note.isMute = first->isMute;
        button->isMuted = first->isMute;
        button->isSelected = false;
        button->note.nVelocity = first->nVelocity;
        button->velocity = first->nVelocity;

        // Only mute and velocity are written to the clip's note directly. The new end and the
        // channel go out through the button's callbacks below.
        if (clipNote != nullptr)
        {
            clipNote->isMute = first->isMute;
            clipNote->nVelocity = first->nVelocity;
        }

        // A first note without length cannot set an end. Mute and velocity are already taken over
        // at this point; end, channel and width stay as they were.
        if (firstLength <= 0.0)
        {
            showAtGrid (grid, corruptPhraseText);
            button->repaint();
            continue;
        }

        const auto start = button->note.dStartTime;
        // The start stays and only the end moves: a selected note at 1920 and a first phrase note
        // 480 ticks long give an end of 2400.
        const auto end = start + firstLength;
        button->note.dEndTime = end;
        // Despite its name, the slot is raised here with the note's new start and end, and the
        // button stays in use.
        NoteGridEventModel::callIfBound (button->onNoteButtonDeleted, button->noteId, start, end);
        button->note.channel = first->channel;

        if (button->onGroupEdit)
            button->onGroupEdit (button->noteId, channelProperty, (double) first->channel);

        NoteGridEventModel::callIfBound (grid.onGridNoteEdited, &button->note, config::noteEditKind::noteChanged);
        // Only the width follows the new length. noteRect is read back afterwards, as it has to
        // hold the resized bounds.
        button->setSize (mapping.lengthToWidth (start, end), button->getHeight());
        button->noteRect = button->getBounds();
        button->repaint();
    }

    // The rest of the phrase behind each selected note, as pending buttons first.
    if (grid.currentNotes != nullptr)
    {
        const auto clipTicks = clipParam (grid.params, ClipParam::clipTicks);

        for (const auto* target : selection)
        {
            if (target == nullptr)
                continue;

            // Starts at 1 because note 0 has already been merged into the selected note. Three
            // phrase notes and two selected notes therefore add at most four new notes.
            for (int i = 1; i < phraseNotes.size(); ++i)
            {
                const auto* q = phraseNotes.getUnchecked (i);
                const auto key = phraseNoteRules::shiftKey (q->nKey, target->note.nKey);

                // Muted entries, such as the kept rests, only take up time in the phrase. Keys
                // that the shift moves outside 0 to 127 are dropped, not clamped.
                if (q->isMute || key < 0 || key > 127)
                    continue;

                // Phrase times are relative, so the target's start is added to both ends: a phrase
                // note from 480 to 960 behind a target at 1920 lies from 2400 to 2880.
                const auto start = q->dStartTime + target->note.dStartTime;
                const auto end = q->dEndTime + target->note.dStartTime;
                auto* note = grid.currentNotes->add (
                    phraseNoteRules::makeNote (manager.getMaxID(), key, q->nVelocity, start, end, q->channel));
                NoteGridEventModel::callIfBound (grid.onGridNoteEdited, note, config::noteEditKind::noteAdded);

                // The button takes the id of the note just added to the clip, which is what lets
                // clipNoteWithId find the pair again in later edits.
                auto* pending = new NoteButton (note->id, *note, pianoroll::toRectangle (mapping.noteBox (start, end, key)));
                pending->tickScale = clipTicks;
                manager.editedArray.add (pending);
            }
        }
    }

    // The old selection is emptied first, so that only the added notes end up selected. Cloning
    // must come before the pending buttons are deleted below.
    manager.userSelectedArray.clear();
    manager.cloneEditedArrayToUserSelectedArray (&grid);

    // The clones are new buttons and get their callbacks here.
    for (auto* button : manager.userSelectedArray)
        grid.bindLamda (button);

    // The pending buttons were never put on the grid; their clones took their place.
    for (auto* pending : manager.editedArray)
        delete pending;

    // The list still holds the pointers freed above, so it must be emptied before anything walks
    // it again.
    manager.editedArray.clear();
    grid.playCursorLine.toFront (true);

    if (grid.currentNotes == nullptr)
        return;

    // Commits the inserted notes before key matching can alter them. The second commit at the end
    // takes in those changes, and the shared interval lets both fold into one undo step.
    NoteGridEventModel::callIfBound (grid.commitNoteEdit, *grid.currentNotes, commitIntervalMs, -1, juce::String());

    if (processor.isKeyMatchEnabled.load())
    {
        auto* keyBox = findKeyMatchBox (config::componentIds::keyMatchKey);
        auto* modeBox = findKeyMatchBox (config::componentIds::keyMatchMode);

        // A combo box answers id 0 when nothing is chosen, so a key and a mode must both be picked
        // before matching applies.
        if (keyBox != nullptr && modeBox != nullptr && keyBox->getSelectedId() > 0 && modeBox->getSelectedId() > 0)
        {
            // Combo ids count from 1 and the request counts from 0: chosen ids 3 and 2 give { 0,
            // 2, 1 }.
            juce::Array<int> request { 0, keyBox->getSelectedId() - 1, modeBox->getSelectedId() - 1 };
            NoteGridEventModel::callIfBound (grid.applyKeyMatchScale, request);
        }
    }

    NoteGridEventModel::callIfBound (grid.onClipNoteRangeChanged, clipParam (grid.params, ClipParam::clipIndex));
    NoteGridEventModel::callIfBound (grid.onClipNotesChanged, clipParam (grid.params, ClipParam::clipIndex));
    NoteGridEventModel::callIfBound (grid.commitNoteEdit, *grid.currentNotes, commitIntervalMs, -1, juce::String());
}

//==============================================================================
int PhraseBindings::previewBaseKey (NoteGrid& grid)
{
    // The key comes from one of three places: the fixed fallback without a selection, the selected
    // note nearest the play cursor during playback, or the note whose turn it is while stopped.
    const auto& selection = grid.noteButtonManager.userSelectedArray;

    if (selection.isEmpty())
        return previewKeyWithoutSelection;

    if (grid.isPlaying.load())
    {
        juce::Array<int> xs;

        // A null button still takes a place in the list, with the largest x, so that an index into
        // xs is also an index into the selection.
        for (const auto* button : selection)
            xs.add (button != nullptr ? button->getX() : std::numeric_limits<int>::max());

        const auto nearest = phraseNoteRules::nearestIndex (xs, grid.playCursorLine.getX());
        return selection[nearest] != nullptr ? selection[nearest]->note.nKey : previewKeyWithoutSelection;
    }

    // phrasePreviewIndex is kept between clicks, so previews can move through the selected notes.
    const auto turn = phraseNoteRules::takeTurn (phrasePreviewIndex, selection.size());
    return selection[turn] != nullptr ? selection[turn]->note.nKey : previewKeyWithoutSelection;
}

// Converts the phrase at the chosen base key, moves it to the present play position and queues
// copies for the processor. The clip is not touched.
void PhraseBindings::previewFromKey (NoteGrid& grid, const Phrase& phrase, int resolution)
{
    const auto baseKey = previewBaseKey (grid);
    convert (grid, phrase, phraseNoteRules::phraseTickScale (processor.ticksPerQuarter.load(), resolution), baseKey, false,
             phraseNotes);

    if (phraseNotes.isEmpty())
        return;

    const auto startTicks = phraseNoteRules::previewStartTicks (processor.playPosition.load(), processor.bpm.load(),
                                                                processor.ticksPerQuarter.load(), processor.playSpeed.load());
    // Without a bound window the preview keeps its keys unshifted.
    const auto shift = phraseWindow != nullptr ? phraseWindow->getInsertShift() : 0;

    // Zero stands for no key matching, and an empty scale goes with it.
    auto keyId = 0;
    juce::Array<int> scale;

    if (processor.isKeyMatchEnabled.load())
    {
        auto* keyBox = findKeyMatchBox (config::componentIds::keyMatchKey);
        auto* modeBox = findKeyMatchBox (config::componentIds::keyMatchMode);

        if (keyBox != nullptr && modeBox != nullptr && keyBox->getSelectedId() > 0 && modeBox->getSelectedId() > 0)
        {
            // Stays one-based, since 0 already means off, while the mode is lowered by one for its
            // table. Chosen ids 3 and 2 give key 3 and the scale of mode 1.
            keyId = keyBox->getSelectedId();
            scale = NoteGrid::getKeyModeScale (modeBox->getSelectedId() - 1);
        }
    }

    processor.isOfflinePlaying = true;
    // Held until the end of the method, so the processor's list is extended in one piece.
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

    for (auto* note : phraseNotes)
    {
        // Shift, snap and clamp run in this order. Clamping comes last because both earlier steps
        // can move the key.
        note->nKey = phraseNoteRules::shiftKey (note->nKey, shift);

        if (keyId > 0)
            note->nKey = phraseNoteRules::snapKeyToScale (note->nKey, keyId, scale);

        note->nKey = phraseNoteRules::clampPreviewKey (note->nKey);
        // Start and end move by the same amount, which keeps the length: with startTicks 1920, a
        // note from 0 to 480 plays from 1920 to 2400.
        note->dStartTime += startTicks;
        note->dEndTime += startTicks;
    }

    // Appends copies, so the processor owns what it plays and phraseNotes can be refilled by the
    // next click.
    processor.offlineNotes.addCopiesOf (phraseNotes);
}

// Each target supplies key and channel, each phrase note supplies timing and velocity. The
// phrase's own keys are not used, so the base key given to convert does not reach the result.
void PhraseBindings::previewRhythm (NoteGrid& grid, const Phrase& phrase, int resolution,
                                    const juce::Array<NoteButton*>& targets)
{
    convert (grid, phrase, phraseNoteRules::phraseTickScale (processor.ticksPerQuarter.load(), resolution), rhythmPreviewKey,
             false, phraseNotes);

    if (phraseNotes.isEmpty())
        return;

    // Measured from the first note's start to the last one's end; this relies on phraseNotes being
    // in time order and not empty.
    const auto span = phraseNotes.getLast()->dEndTime - phraseNotes.getFirst()->dStartTime;
    const auto period = phraseNoteRules::rhythmRepeatPeriod (span, clipParam (grid.params, ClipParam::tickResolution));
    const auto startTicks = phraseNoteRules::previewStartTicks (processor.playPosition.load(), processor.bpm.load(),
                                                                processor.ticksPerQuarter.load(), processor.playSpeed.load());

    juce::OwnedArray<ltMidi::ltMidiNote> made;
    auto index = 0;
    auto cycle = 0.0;

    for (const auto* target : targets)
    {
        if (target == nullptr)
            continue;

        // With three phrase notes, five targets and a period of 1920, targets one to three take
        // notes 0 to 2, and targets four and five take notes 0 and 1 moved 1920 ticks later. A
        // null target uses up no phrase note.
        const auto* p = phraseNotes.getUnchecked (index);
        made.add (phraseNoteRules::makeNote (grid.noteButtonManager.getMaxID(), target->note.nKey, p->nVelocity,
                                             p->dStartTime + startTicks + cycle, p->dEndTime + startTicks + cycle,
                                             target->note.channel));

        if (++index >= phraseNotes.size())
        {
            index = 0;
            cycle += period;
        }
    }

    // The notes are built beforehand, so the lock is held only while they are appended.
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    processor.offlineNotes.addCopiesOf (made);
}

//==============================================================================
void PhraseBindings::extractFromPhrase (int command, Phrase phrase, int resolution)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    if (resolution <= 0)
    {
        showAtGrid (*grid, corruptPhraseText);
        return;
    }

    auto& manager = grid->noteButtonManager;

    // Checked before anything is copied, so a refused command leaves the last copied rhythm in
    // place. Plain extraction needs no selection.
    if (command == applyRhythm && manager.userSelectedArray.isEmpty())
    {
        showAtGrid (*grid, context.text (chooseGrooveNotesTextId));
        return;
    }

    const auto tones = command != extractRhythm && command != applyRhythm;
    // Tones are scaled to the processor's ticks. A rhythm keeps the phrase's own ticks, and the
    // resolution is handed over beside it.
    const auto scale = tones ? phraseNoteRules::phraseTickScale (processor.ticksPerQuarter.load(), resolution) : 1.0f;
    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    // Unlike convert, this puts the notes on channel 1 whatever their articulation.
    phraseNoteRules::convertPhrase (phrase, scale, tones ? tonesBaseKey : 0, false, [] (int) { return 1; },
                                    [&manager] { return manager.getMaxID(); }, notes);

    if (tones)
    {
        manager.CopyUseTones (resolution, notes);
        return;
    }

    manager.CopyUseRhythm (resolution, notes);

    // Applying is an extraction followed by a paste, so CopyUseRhythm has to run first.
    if (command == applyRhythm)
        NoteGridEventModel::callIfBound (grid->onPhraseAction, NoteGridEventModel::enum_phraseAction::PasteRhythm);
}

//==============================================================================
void PhraseBindings::applyChannel (setNoteChannelPannel& dialog)
{
    auto* grid = context.findNoteGrid();
    auto changed = false;

    {
        // The audio thread reads the channel changes and the pad cache under this lock. Only
        // plain list changes happen inside it: no handler that could take it again is raised.
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        const auto channel = dialog.getSelectedChannel();

        // Outside 1 to 16 nothing is changed, but the dialog is still hidden at the end.
        if (grid != nullptr && channel >= 1 && channel <= 16)
        {
            for (auto* button : grid->noteButtonManager.userSelectedArray)
            {
                // Notes already on the channel do not count as a change. If all of them are,
                // neither the pad cache nor the toolbar toggle is touched.
                if (button == nullptr || button->note.channel == channel)
                    continue;

                button->note.channel = channel;

                if (button->onGroupEdit)
                    button->onGroupEdit (button->noteId, channelProperty, (double) channel);

                processor.noteChannelMap.add ({ button->noteId, channel });
                button->repaint();
                changed = true;
            }

            if (changed && grid->currentNotes != nullptr)
            {
                // The cache gets notes of its own, so the clip can be edited later without
                // changing what it holds. The unique_ptr owns them until the slot takes over.
                auto copies = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();

                for (const auto* note : *grid->currentNotes)
                {
                    if (note == nullptr)
                        continue;

                    auto* copy = copies->add (new ltMidi::ltMidiNote (*note));
                    // These fields are reset in the copy only, so values held by the clip's notes
                    // do not pass into the cache.
                    copy->StopNow = false;
                    copy->dAuxTime = 0.0;
                    copy->auxIndex = -1;
                    copy->recordState = -1;
                }

                // A reference to the clip's slot, so the assignment replaces the stored pointer.
                // Deleting a slot that is still null does nothing.
                auto& slot = processor.padNotes[clipParam (grid->params, ClipParam::clipIndex)];
                delete slot;
                slot = copies.release();
                // Called once the new list is in the slot and while the lock is still held.
                processor.reservePadStarts();
            }
        }
    }

    // Placed after the locked block: std::mutex is not recursive, so a handler that took it again
    // on this thread would hang.
    if (changed)
        if (auto* toggle = context.findMidiChannelToggle(); toggle != nullptr && ! toggle->getToggleState())
            toggle->triggerClick();

    dialog.setVisible (false);
}

//==============================================================================
void PhraseBindings::togglePhraseLibrary (ltPhrase::PhraseCompent& window)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    NoteGridEventModel::callIfBound (grid->showNoteHint, grid);

    // The library opens and closes only while the grid has a clip's notes; the hint above is
    // raised either way.
    if (grid->currentNotes == nullptr)
        return;

    auto* toggle = context.findPhraseLibraryToggle();

    if (window.isVisible())
    {
        window.setVisible (false);

        // Sent without notification, because a notified change would raise the button's click
        // handler, which bindPhraseButton can point back at this toggle.
        if (toggle != nullptr)
            toggle->setToggleState (false, juce::dontSendNotification);

        return;
    }

    if (toggle != nullptr)
        toggle->setToggleState (true, juce::dontSendNotification);

    window.setVisible (true);
    window.toFront (true);
    // Counted anew at each showing, over both lists: 12 phrases and 5 figures give 17.
    window.pager.setTotal (window.phrasePanel.phrases.size() + window.phrasePanel.figures.size());

    if (! phraseWindowSlidIn)
    {
        // Set before the slide starts, so hiding and showing the window during the wait does not
        // start a second one.
        phraseWindowSlidIn = true;
        slideIn (window);
    }
}

void PhraseBindings::slideIn (ltPhrase::PhraseCompent& window)
{
    // The callback can run seconds later, when this object or the window may be gone, so it holds
    // both weakly.
    const juce::WeakReference<PhraseBindings> self (this);
    const juce::Component::SafePointer<juce::Component> target (&window);

    slideWait = std::make_unique<SlideWait> (window, [self, target] (bool showed)
    {
        if (self == nullptr || target == nullptr)
            return;

        // Read when the wait ends, not when it begins, so a layout made in between is respected. A
        // window at y 600 ends at 350.
        const auto from = target->getPosition().toFloat();
        const auto to = from.translated (0.0f, (float) -slideDistancePx);

        // The wait ran out, so the window goes straight to its end position without an animation.
        if (! showed)
        {
            target->setTopLeftPosition (to.toInt());
            return;
        }

        // The list owns the mover and keeps it alive until purgeFinishedMovers removes it.
        auto* mover = self->movers.add (std::make_unique<animationMovetor> (target.getComponent(), from, to));
        mover->onFinished = [self]
        {
            // Raised from the mover's own timer: the purge runs later.
            juce::MessageManager::callAsync ([self]
            {
                if (self != nullptr)
                    self->purgeFinishedMovers();
            });
        };
    });
}

void PhraseBindings::purgeFinishedMovers()
{
    // Runs from the end, so removing an entry does not shift the ones still to be checked. Movers
    // that are still sliding stay.
    for (int i = movers.size(); --i >= 0;)
        if (movers.getUnchecked (i)->finished)
            movers.remove (i);
}

void PhraseBindings::bindPhraseButton (juce::Button& phraseButton)
{
    // The toolbar's own handlers may have bound the button already; they raise the same slot.
    if (phraseButton.onClick)
        return;

    phraseButton.onClick = [this]
    {
        // The grid is looked up at each click; without one the click does nothing.
        if (auto* grid = context.findNoteGrid())
            NoteGridEventModel::callIfBound (grid->togglePhraseLibrary);
    };
}

void PhraseBindings::bindToolbarRecord (NoteGridEventModel& toolbar, juce::Component& midiChannelToggle)
{
    // The toggle is captured by reference as the bubble's anchor and must outlive this slot.
    toolbar.setMidiChannelEnabled = [this, &midiChannelToggle] (bool on)
    {
        processor.isMidiChannelEnabled = on;

        if (on)
            NoteGridEventModel::callIfBound (context.editorRecord().showBubbleMessage, &midiChannelToggle,
                                             "Midi channel " + context.text ("207"));
    };
}
