#include "TestMidiFiles.h"

// The folders are compiled into this file alone: they are absolute paths, and every other
// test file then compiles the same wherever the checkout lies (the compiler cache serves
// another checkout's build).
namespace TestMidiFiles
{
juce::File folder() { return juce::File (KORVANTA_TEST_MIDI_DIR); }

juce::File corpusFolder()
{
#ifdef KORVANTA_TEST_CORPUS_DIR
    return juce::File (KORVANTA_TEST_CORPUS_DIR);
#else
    return {};
#endif
}
} // namespace TestMidiFiles
