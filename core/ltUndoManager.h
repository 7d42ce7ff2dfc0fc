#pragma once

#include "core/ltUndo.h"

/**
    The whole-clip undo history of one plug-in instance.

    Every entry is a snapshot of the complete note list of the clip shown in the grid. The
    processor owns one manager for its whole life, so the history survives closing and
    reopening the editor window; the grid empties it whenever it loads a different clip
    and pushes the loaded notes as the first snapshot.

    The position is the index of the snapshot that matches the notes the grid shows: -1
    while the history is empty, otherwise 0 .. getNumSnapshots() - 1. One undo step goes
    back exactly one committed edit; a push after some undo steps discards the undone
    snapshots first.

    Edits that come in bursts (a drag, a held key) are folded by the time gate of commit():
    the caller reads the clock and passes it in, so the gate can be tested without waiting.

    A plain class with no component behind it. Message thread only; no lock.
*/
class ltUndoManager final
{
public:
    ltUndoManager() = default;

    //==============================================================================
    // History

    /** Stores a deep copy of `notes` as the new current snapshot: every snapshot above the
        position is deleted first, the copy is appended, and the position becomes its index.
        `notes` is not changed, and a push ends any commit burst. On failure (out of memory)
        the history is left as it was. */
    void push (const juce::OwnedArray<ltMidi::ltMidiNote>& notes);

    /** Replaces the newest snapshot with a deep copy of `notes`, keeping the position.
        Applies only when the history is not empty and the position is at the newest
        snapshot; otherwise nothing changes and false is returned. */
    bool replaceNewest (const juce::OwnedArray<ltMidi::ltMidiNote>& notes);

    /** Deletes every snapshot and sets the position to -1. */
    void clear() noexcept;

    //==============================================================================
    // Stepping

    /** Moves the position one snapshot back, when it is above 0, and returns the snapshot
        now current for the caller to apply; returns nullptr and changes nothing otherwise.
        A step ends any commit burst. */
    const ltUndo* undo() noexcept;

    /** Moves the position one snapshot forward, when a newer one exists, and returns it;
        returns nullptr and changes nothing otherwise. A step ends any commit burst. */
    const ltUndo* redo() noexcept;

    /** True when undo() would step back: the position is above 0. */
    bool canUndo() const noexcept { return position > 0; }

    /** True when redo() would step forward: a snapshot newer than the position exists. */
    bool canRedo() const noexcept { return position + 1 < snapshots.size(); }

    //==============================================================================
    // Time-gated commits

    /** What a time-gated commit does to the history. */
    enum class CommitAction
    {
        push,          /**< the edit becomes a new snapshot */
        replaceNewest  /**< the edit belongs to the burst of the newest snapshot and replaces it */
    };

    /** The time gate, decided only: the caller reads the clock.

        A commit replaces the newest snapshot when its interval (`minGapMs`, > 0) has not
        passed since the previous commit (now - last <= minGapMs) and the burst can be
        extended; every other commit pushes. An interval of 0 (a clip load) or below
        (always record) pushes.

        @param nowMs          the current wall-clock time in milliseconds
        @param lastCommitMs   the time of the previous commit, pushed or replacing
        @param minGapMs       the interval the caller passes with its commit
        @param canExtendBurst canExtendCommitBurst() of the history concerned
    */
    static CommitAction decideCommit (juce::int64 nowMs, juce::int64 lastCommitMs,
                                      int minGapMs, bool canExtendBurst) noexcept;

    /** True when the previous change of the history was a commit with an interval above 0
        whose snapshot is still the newest and the current one. A push, undo, redo or
        clear ends the burst, as does a commit with an interval of 0 or below. */
    bool canExtendCommitBurst() const noexcept;

    /** Commits an edit through the time gate: decides with decideCommit(), then pushes or
        replaces the newest snapshot with a deep copy of `notes`. The caller keeps `nowMs`
        as the time of its last commit, whatever the action was.

        @returns the action taken
    */
    CommitAction commit (const juce::OwnedArray<ltMidi::ltMidiNote>& notes,
                         juce::int64 nowMs, juce::int64 lastCommitMs, int minGapMs);

    //==============================================================================
    // State

    /** Index of the snapshot matching the grid; -1 while the history is empty. */
    int getPosition() const noexcept { return position; }

    /** Number of snapshots held; nothing bounds it. */
    int getNumSnapshots() const noexcept { return snapshots.size(); }

    /** The snapshot at `index`, oldest first; nullptr when out of range. */
    const ltUndo* getSnapshot (int index) const noexcept { return snapshots[index]; }

    /** The snapshot at the position; nullptr while the history is empty. */
    const ltUndo* getCurrentSnapshot() const noexcept { return snapshots[position]; }

private:
    void appendSnapshot (const juce::OwnedArray<ltMidi::ltMidiNote>& notes);

    juce::OwnedArray<ltUndo> snapshots;  // oldest first
    juce::int32 position = -1;
    bool commitBurstOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ltUndoManager)
};
