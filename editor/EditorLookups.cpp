/*
 * Finds a pad by index; the first match wins, and no match gives nullptr.
 */
#include "editor/EditorLookups.h"

#include "slicer/MidiClipButton.h"

MidiClipButton* EditorLookups::findPad (int padIndex)
{
    for (auto* pad : findPads())
        if (pad != nullptr && pad->padIndex == padIndex)
            return pad;

    return nullptr;
}
