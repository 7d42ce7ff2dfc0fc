#include "core/ltUndoManager.h"

//==============================================================================
void ltUndoManager::push (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    appendSnapshot (notes);
    commitBurstOpen = false;
}

bool ltUndoManager::replaceNewest (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    if (snapshots.isEmpty() || position != snapshots.size() - 1)
        return false;

    // The copy is made before the old snapshot goes, so a failed copy loses nothing.
    auto replacement = std::make_unique<ltUndo> (notes);
    snapshots.set (position, replacement.release(), true);
    return true;
}

void ltUndoManager::clear() noexcept
{
    snapshots.clear (true);
    position = -1;
    commitBurstOpen = false;
}

//==============================================================================
const ltUndo* ltUndoManager::undo() noexcept
{
    if (! canUndo())
        return nullptr;

    --position;
    commitBurstOpen = false;
    return snapshots[position];
}

const ltUndo* ltUndoManager::redo() noexcept
{
    if (! canRedo())
        return nullptr;

    ++position;
    commitBurstOpen = false;
    return snapshots[position];
}

//==============================================================================
ltUndoManager::CommitAction ltUndoManager::decideCommit (juce::int64 nowMs, juce::int64 lastCommitMs,
                                                         int minGapMs, bool canExtendBurst) noexcept
{
    // A load commits with 0 and must always leave its own snapshot; a negative interval
    // asks for every commit to be recorded.
    if (minGapMs <= 0 || ! canExtendBurst)
        return CommitAction::push;

    return nowMs - lastCommitMs <= minGapMs ? CommitAction::replaceNewest
                                            : CommitAction::push;
}

bool ltUndoManager::canExtendCommitBurst() const noexcept
{
    return commitBurstOpen && ! snapshots.isEmpty() && position == snapshots.size() - 1;
}

ltUndoManager::CommitAction ltUndoManager::commit (const juce::OwnedArray<ltMidi::ltMidiNote>& notes,
                                                   juce::int64 nowMs, juce::int64 lastCommitMs, int minGapMs)
{
    const auto action = decideCommit (nowMs, lastCommitMs, minGapMs, canExtendCommitBurst());

    // Replacing rather than dropping an edit inside the gate keeps the burst's latest
    // state in the history, so it can always be redone.
    if (action == CommitAction::replaceNewest)
        replaceNewest (notes);
    else
        appendSnapshot (notes);

    commitBurstOpen = minGapMs > 0;
    return action;
}

//==============================================================================
void ltUndoManager::appendSnapshot (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    // Copy first: `notes` may be a snapshot of this history, and a failed copy must leave
    // the history untouched.
    auto snapshot = std::make_unique<ltUndo> (notes);

    snapshots.removeRange (position + 1, snapshots.size() - (position + 1), true);
    snapshots.add (snapshot.release());
    position = snapshots.size() - 1;
}
