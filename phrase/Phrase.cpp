#include "phrase/Phrase.h"

#include "core/InterfaceImages.h"
#include "phrase/PhraseTextReader.h"

#include <iterator>

namespace ltPhrase
{
namespace
{
    constexpr const char* arcImageResource = "string_arc_png";

    /** Frame index in the picture strip of each status 0..17, -1 for none, and the frame
        of the second picture of the two-part articulations. */
    struct ArcFrames
    {
        int first;
        int second;
    };

    constexpr ArcFrames arcFrames[] {
        { -1, -1 }, // Normal
        {  5, -1 }, // Accent
        {  0, -1 }, // Staccato
        {  2, -1 }, // Marcato
        {  4, -1 }, // Tremolo
        {  1, -1 }, // Trill
        { -1, -1 }, // Legato
        { -1, -1 }, // triplet member
        { -1, -1 }, // rest
        {  3, -1 }, // Pizzicato
        {  6,  8 }, // glissIn
        {  6,  7 }, // glissOut
        {  9, -1 }, // Crescendo
        { 10, -1 }, // Decrescendo
        {  9, 10 }, // Cres-decres
        { 10,  9 }, // Decres-cres
        {  6, -1 }, // glissTo
        { 11, -1 }  // Sustain
    };

    juce::Image frameOf (const juce::Image& strip, int frame)
    {
        const int frameWidth = strip.getWidth() / Phrase::arcImageFrames;

        if (frameWidth <= 0)
            return {};

        return strip.getClippedImage ({ frame * frameWidth, 0, frameWidth, strip.getHeight() });
    }
} // namespace

//==============================================================================
juce::Array<MidiNote_Phrase*> Phrase::getPhrase2 (const juce::String& phraseText)
{
    return PhraseTextReader::read (phraseText);
}

juce::Image Phrase::getArcImg2 (int status, juce::Image& second)
{
    if (status < 0 || status >= (int) std::size (arcFrames) || arcFrames[status].first < 0)
        return {};

    const auto strip = config::utils::loadEmbeddedImage (arcImageResource);

    if (! strip.isValid())
        return {};

    const auto& frames = arcFrames[status];

    if (frames.second >= 0)
        second = frameOf (strip, frames.second);

    return frameOf (strip, frames.first);
}
} // namespace ltPhrase
