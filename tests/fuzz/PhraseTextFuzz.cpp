// A phrase's text, as a shared package carries it: read into phrase notes, converted into
// grid notes for insertion and for the preview, and their keys moved as the preview and
// the insertion move them.
#include "tests/fuzz/FuzzSupport.h"

#include "core/Utf8Text.h"
#include "editor/PhraseNoteRules.h"
#include "phrase/PhraseTextReader.h"

// Each run draws three numbers, decodes the remaining bytes as text, and takes the resulting
// phrase through conversion twice, without and with rests; the only explicit check is the final
// key range.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::Input input (data, size);
    // Starts below zero so that zero and negative resolutions also reach the scale and
    // repeat-period calculations.
    const auto resolution = input.intIn (-2, 3840);
    const auto baseKey = input.intIn (0, 127);
    const auto shift = input.intIn (-48, 48);

    const auto text = Utf8Text::decodeReplacingInvalid (reinterpret_cast<const char*> (input.rest()), input.restSize());
    juce::OwnedArray<ltPhrase::MidiNote_Phrase> owned;
    owned.addArray (ltPhrase::PhraseTextReader::read (text));
    // Borrows the pointers; `owned` must outlive it.
    const juce::Array<ltPhrase::MidiNote_Phrase*> phrase (owned.begin(), owned.size());

    const auto scale = phraseNoteRules::phraseTickScale (96.0, resolution);
    // The low four bits give channels 1 to 16: status 0x93 becomes 4.
    const auto channelOf = [] (int status) { return 1 + (status & 15); };
    int nextId = 1;
    const auto ids = [&nextId] { return nextId++; };

    for (const auto keepRests : { false, true })
    {
        juce::OwnedArray<ltMidi::ltMidiNote> notes;
        // With rests kept, the base key is left out here and added by shiftKey below instead.
        phraseNoteRules::convertPhrase (phrase, scale, keepRests ? 0 : baseKey, keepRests, channelOf, ids, notes);

        for (auto* note : notes)
        {
            const auto moved = phraseNoteRules::shiftKey (note->nKey, keepRests ? baseKey : shift);
            // The root stays within 1 to 12: base key 127 gives 1 + 7 = 8.
            const auto snapped = phraseNoteRules::snapKeyToScale (moved, 1 + baseKey % 12, { 0, 2, 4, 5, 7, 9, 11 });
            const auto audible = phraseNoteRules::clampPreviewKey (snapped);

            if (audible < 1 || audible > 127)
                std::abort();
        }

        // getLast() is null when no notes came out, hence the 0.0.
        phraseNoteRules::rhythmRepeatPeriod (notes.isEmpty() ? 0.0 : notes.getLast()->dEndTime, resolution);
    }

    return 0;
}
