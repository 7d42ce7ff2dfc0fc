#pragma once

#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace config
{
class Languge;
}

namespace pianoroll
{
/** What the grid does with one dropped file, by its extension. */
enum class DroppedFileKind
{
    none,          /**< not a kind the grid takes: nothing happens */
    midiFile,      /**< ".mid", ".midi": opened through the MIDI file browser */
    image,         /**< ".png", ".jpg", ".jpeg": becomes the grid's background picture */
    phrasePackage, /**< ".pfs": imported into the user's phrase library */
    audio          /**< ".wav", ".mp3": accepted while dragging, no effect when dropped */
};

/**
    Whether the grid takes a drag: exactly one path whose lower-cased text ends with one of
    the grid's extensions. The whole path is tested, so a folder named like a MIDI file is
    accepted too (dropping it then does nothing).
*/
bool acceptsFileDrag (const juce::StringArray& paths);

/**
    The kind of a dropped path by its extension (the file name from its last dot on,
    compared in lower case). An empty path, a name without an extension or any other
    extension gives DroppedFileKind::none. Looks at the text only, not at the disk.
*/
DroppedFileKind classifyDroppedPath (const juce::String& path);

/**
    Hands the first dropped file to its receiver.

    - MIDI file (existing, not a folder): the component with config::componentIds::fileBrowser found
      below the grid's fifth ancestor gets it through its openMidiFile slot; with fewer
      ancestors or no such component nothing happens.
    - Image (existing, not a folder): decoded by UserPictureDecoder, never by JUCE's image
      loaders. A PNG or JPEG that decodes reaches the grid's setDroppedImage slot while
      `isReceivingImage` is set, and the grid repaints. Any other file (damaged, too large,
      another format whatever its name) is refused with the grid's showBubbleMessage: the
      text for a file that cannot be opened, followed by the path.
    - Phrase package: the grid's importPhrasePackage slot gets the file, whether or not it
      still exists (the import checks it).
    - Audio and anything else: nothing.

    Unbound slots are skipped; other failures end the drop silently (the browser and the
    import report their own). Message thread only (JUCE calls filesDropped there).

    @param grid              the grid component (its ancestors are searched; it repaints)
    @param gridSlots         the grid's own slot record
    @param language          the texts of the refusal (null: the built-in ones)
    @param isReceivingImage  the grid's flag that keeps its painting off the picture meanwhile
*/
void dropFilesOnGrid (const juce::StringArray& paths, juce::Component& grid, NoteGridEventModel& gridSlots,
                      const config::Languge* language, bool& isReceivingImage);

} // namespace pianoroll
