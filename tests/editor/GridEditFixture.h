#pragma once

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"
#include "tests/TestNotes.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/editor/EditorFixture.h"
#include "tests/pianoroll/GridButtons.h"

#include <vector>

/**
    The real editor with clips put on its pads directly (no file), one of them shown in the
    grid as a pad press shows it. The handlers under test are the editor's own, bound by its
    constructor.
*/
class GridEditFixture : public EditorFixture
{
protected:
    NoteGrid& grid() { return editor->getNoteGrid(); }

    juce::OwnedArray<MidiClipButton>& pads() { return editor->getPadPanel().pads; }

    /** Pad `index` holding `notes` as its sliced and its working notes. */
    MidiClipButton& padWith (int index, const std::vector<testNotes::NoteSpec>& notes)
    {
        if (pads().isEmpty())
            editor->getPadPanel().reSetButtons();

        auto& pad = *pads()[index];
        pad.notes.clear();
        pad.loadedNotes.clear();

        for (const auto& spec : notes)
        {
            testNotes::add (pad.notes, spec);
            testNotes::add (pad.loadedNotes, spec);
        }

        return pad;
    }

    /** Shows the pad's clip in the grid (a clip of 384 ticks, 4/4, 96 per quarter). */
    void show (MidiClipButton& pad)
    {
        juce::Array<int> params { pad.padIndex, 4, 4, 384, 127, 0, 96, 120, 0 };
        grid().loadNotesIntoGrid (pad.notes, params);
    }

    /** Shows an empty clip of another pad, so the next show() renders afresh. */
    void showNothing()
    {
        juce::Array<int> otherClip { 99, 4, 4, 384, 127, 0, 96, 120, 0 };
        grid().loadNotesIntoGrid (emptyClip, otherClip);
    }

    NoteButton* buttonFor (int noteId) { return gridButtonOf (grid(), noteId); }

    /** Chooses the key and the mode of the slicer bar's key snap by their ids. */
    void chooseKeyAndMode (int keyId, int modeId)
    {
        namespace ids = config::componentIds;
        config::utils::findComponentWithIDAs<juce::ComboBox> (editor.get(), ids::keyMatchKey)->setSelectedId (keyId);
        config::utils::findComponentWithIDAs<juce::ComboBox> (editor.get(), ids::keyMatchMode)->setSelectedId (modeId);
        DialogTestSupport::pumpBriefly();
    }

    /** A key press on the grid, never taken for an auto-repeat of the one before. */
    void press (const juce::KeyPress& key)
    {
        grid().lastKeyCode = -1;
        grid().keyPressed (key);
    }

    static juce::Array<int> keysOf (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
    {
        juce::Array<int> keys;
        for (const auto* note : notes)
            keys.add (note->nKey);
        return keys;
    }

    juce::OwnedArray<ltMidi::ltMidiNote> emptyClip;

    /** Copies of the processor's playing list, taken under its lock. */
    juce::Array<ltMidi::ltMidiNote> playingNotes()
    {
        juce::Array<ltMidi::ltMidiNote> copies;
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        for (const auto* note : processor->offlineNotes)
            copies.add (*note);
        return copies;
    }

    /** A note-on the processor sent: its key and its sample position in its block. */
    struct SentNoteOn
    {
        int key = 0;
        int samplePosition = 0;
    };

    /** Runs `numBlocks` audio blocks of `blockSize` samples, `input` in the first, and
        returns the note-ons they send, in order. */
    std::vector<SentNoteOn> runBlocks (int numBlocks, int blockSize, const juce::MidiMessage& input)
    {
        std::vector<SentNoteOn> sent;
        juce::AudioBuffer<float> audio (2, blockSize);

        for (int i = 0; i < numBlocks; ++i)
        {
            juce::MidiBuffer midi;
            if (i == 0)
                midi.addEvent (input, 0);

            processor->processBlock (audio, midi);

            for (const auto event : midi)
                if (const auto message = event.getMessage(); message.isNoteOn())
                    sent.push_back ({ message.getNoteNumber(), event.samplePosition });
        }

        return sent;
    }

    /** Puts a playing copy of `note` in the processor's list and its arpeggio source. */
    void playing (const ltMidi::ltMidiNote& note)
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        processor->offlineNotes.add (new ltMidi::ltMidiNote (note));
        processor->arpSourceNotes.add (new ltMidi::ltMidiNote (note));
    }
};
