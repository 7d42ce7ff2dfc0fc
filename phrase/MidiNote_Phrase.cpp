/*
 * Translates a note's status number into a fixed English articulation name through a single switch
 * that depends on no other state.
 */
#include "phrase/MidiNote_Phrase.h"

namespace ltPhrase
{
juce::String MidiNote_Phrase::getArcName (int status)
{
    switch (status)
    {
        case Accent:      return "Accent";
        case Staccato:    return "Staccato";
        case Marcato:     return "Marcato";
        case Tremolo:     return "Tremolo";
        case Trill:       return "Trill";
        case Legato:      return "Legato";
        case Pizzicato:   return "Pizzicato";
        case glissIn:     return "glissIn";
        case glissOut:    return "glissOut";
        case Crescendo:   return "Crescendo";
        case Decrescendo: return "Decrescendo";
        // This label and the next differ from their enumerator names, so the text cannot be
        // matched back by identifier.
        case CresDecres:  return "Cres-decres";
        case DecresCres:  return "Decres-cres";
        case glissTo:     return "glissTo";
        case Sustain:     return "Sustain";
        // Any status not listed above reads as "Normal", so the result is not empty even for an
        // unknown number.
        default:          return "Normal";
    }
}
} // namespace ltPhrase
