#pragma once

#include "core/NoteGridEventModel.h"
#include "pianoroll/ClipParam.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

class NoteButtonManager;

/**
    Starts and stops playback of the clip the note grid shows.

    Starting from the keyboard (Space or Y) while the REC recorder records with its
    metronome on first runs a count-in of one clip length, ticked by a 50 ms timer so the
    window stays responsive; the same key cancels it. The grid's own start check, when a
    clip arrives under the mouse, marks playback as started without a count-in.

    Owned by the grid, which outlives it; message thread only.
*/
class PlaybackStarter final : private juce::Timer
{
public:
    /** What the starter reads and changes on the grid. */
    struct GridAccess
    {
        juce::Component& component;                               /**< the grid; its fifth ancestor is the editor */
        NoteGridEventModel& slots;                                /**< recorder, metronome, tempo and play-cursor slots */
        const NoteButtonManager& noteButtonManager;               /**< the buttons whose curves are shown on start */
        juce::OwnedArray<ltMidi::ltMidiNote>* const& currentNotes; /**< the shown clip; null while none is */
        const std::array<juce::int32, pianoroll::numClipParams>& params;
        const float& speedFactor;                                 /**< playback speed of the count-in clicks */
        juce::Component& playCursorLine;                          /**< moved to the return position on start */
        const juce::Point<int>& playCursorPosition;               /**< where a start from the cursor begins */
        std::atomic<double>& playPosition;                        /**< set on a start from the cursor */
        std::atomic<bool>& isPlaying;                             /**< set on start, cleared by the editor */
        std::mutex& stateMutex;                                   /**< guards isClosing and the start */
        const bool& isClosing;                                    /**< the editor detaches: nothing starts */
        std::chrono::steady_clock::time_point& playStartTime;
    };

    /** Tick of the count-in timer. */
    static constexpr int countInTickMs = 50;

    /** The longest count-in, whatever the clip length and tempo. */
    static constexpr double maxCountInSeconds = 60.0;

    /** The grid must outlive this object. */
    explicit PlaybackStarter (GridAccess gridAccess);

    /** Stops a running count-in. */
    ~PlaybackStarter() override;

    //==============================================================================
    /** Cancels a running count-in, or stops playback, or starts it: with a count-in while
        the recorder records with its metronome on, else at once. `fromCursor` starts at
        the play cursor instead of the return position. */
    void playOrStop (bool fromCursor);

    /** Starts playback at once: places the play cursor, hands the clip to the editor and
        marks playback as started. */
    void startPlayback (bool fromCursor);

    /** Marks playback as started now, unless the editor is detaching; never counts in. */
    void markPlaying();

    //==============================================================================
    /** True while a count-in waits to start playback. */
    bool isCountInRunning() const noexcept { return countInActive; }

    /** One tick of the count-in, normally run by its timer: a metronome click, or the
        start of playback once the count-in time has passed. */
    void countInStep();

    /** A steady clock in milliseconds for the count-in; replaceable where time must be
        driven by hand. */
    std::function<double ()> steadyClockMs;

private:
    // juce::Timer
    void timerCallback() override;
    void cancelCountIn();
    NoteGridEventModel* editorRecord() const;

    GridAccess grid;

    bool countInActive = false;
    bool countInFromCursor = false;
    double countInStartMs = 0.0;
    double countInSeconds = 0.0;
    int countInTempo = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaybackStarter)
};
