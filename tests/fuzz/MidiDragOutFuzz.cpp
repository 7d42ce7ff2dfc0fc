// A MIDI file a user opens or drops: parsed and cut into clips as the pads load them, then
// each clip written as the file a pad's drag-out hands the host, with settings chosen by a
// hash of the bytes (so any MIDI file, as it is, is a seed). Every note must fit the grid,
// and every drag-out file must read back as a MIDI file.
#include "tests/fuzz/FuzzSupport.h"

#include "core/MidiFile.h"
#include "slicer/ClipMidiExport.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    std::uint32_t hash = 2166136261u;

    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;

    const auto barsPerClip = (int) (hash % 17);
    const auto speedChoice = (int) ((hash >> 8) % 9);
    const auto flags = (std::uint8_t) (hash >> 16);

    juce::MemoryInputStream stream (data, size, false);
    ltMidi::MidiFile file;

    if (! file.ParseStream (stream, barsPerClip))
        return 0;

    for (auto* track : file.trackClips)
    {
        for (auto* clip : *track)
        {
            // Whatever the file, the clips hold notes the grid and the pads can show.
            for (const auto* note : clip->notes)
                if (note->nKey < 0 || note->nKey > 127 || note->nVelocity > 127 || note->channel < 1
                    || note->channel > 16 || ! (note->dEndTime >= note->dStartTime))
                    std::abort();

            ClipMidiExport::Settings settings;
            settings.numerator = clip->numerator;
            settings.denominator = clip->denominator;
            settings.ticksPerQuarter = clip->ticksPerQuarter;
            settings.key = clip->key;
            settings.isMajor = clip->isMajor;
            settings.speedFactor = ClipMidiExport::speedFactorForChoice (speedChoice);
            settings.pedal = (flags & 1) != 0;
            settings.tuningOn = (flags & 2) != 0;
            settings.tuningRoot = 1 + (flags >> 4) % 12;
            settings.ownChannels = (flags & 4) != 0;
            settings.controllerEvents = &clip->notes;

            const auto bytes = ClipMidiExport::fileBytes (clip->notes, settings);
            juce::MemoryInputStream written (bytes, false);
            juce::MidiFile readBack;

            if (! readBack.readFrom (written))
                std::abort();
        }
    }

    return 0;
}
