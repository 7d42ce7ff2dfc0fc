/*
 * Decides by extension whether the grid takes a drag and what becomes of the file once dropped.
 * One table of extensions serves both steps, so a new entry is accepted and classified together,
 * though a new kind also needs a case in dropFilesOnGrid. A drop is classified from its text
 * first; MIDI files and images must then exist on disk before they go on. Each receiver is reached
 * through a slot, either the grid's own or that of the file browser.
 */
#include "pianoroll/GridFileDrop.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "core/InterfaceText.h"
#include "core/UserPictureDecoder.h"

#include <array>

namespace pianoroll
{
namespace
{
    struct ExtensionKind
    {
        const char* extension;
        DroppedFileKind kind;
    };

    constexpr std::array<ExtensionKind, 8> extensionKinds { {
        { ".mid", DroppedFileKind::midiFile },
        { ".midi", DroppedFileKind::midiFile },
        { ".mp3", DroppedFileKind::audio },
        { ".wav", DroppedFileKind::audio },
        { ".jpg", DroppedFileKind::image },
        { ".jpeg", DroppedFileKind::image },
        { ".png", DroppedFileKind::image },
        { ".pfs", DroppedFileKind::phrasePackage } } };

    /** Dropped paths are absolute; a relative one is read against the working folder
        rather than handed to juce::File as it is. */
    juce::File fileForPath (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    void openMidiFile (const juce::File& file, juce::Component& grid)
    {
        // The browser is not below the grid, so the search climbs to a shared ancestor first and
        // then looks down by component ID.
        auto* searchRoot = config::utils::ancestorOf (&grid, config::treeDepth::gridToEditor);

        if (searchRoot == nullptr)
            return;

        if (auto* browser = config::utils::findComponentWithIDAs<NoteGridEventModel> (searchRoot, config::componentIds::fileBrowser))
            NoteGridEventModel::callIfBound (browser->openMidiFile, file);
    }

    // The text the browser shows for a file it cannot open, followed by the path.
    constexpr const char* cannotOpenTextId = "64";

    void takeImage (const juce::File& file, juce::Component& grid, NoteGridEventModel& gridSlots,
                    const config::Languge* language, bool& isReceivingImage)
    {
        // Decoding comes before the slot check, so a file that fails to decode is reported even
        // when no slot would take the picture.
        const auto picture = UserPictureDecoder::load (file);

        if (! picture.isValid())
        {
            NoteGridEventModel::callIfBound (gridSlots.showBubbleMessage, &grid,
                                             config::utils::interfaceText (language, cannotOpenTextId)
                                                 + file.getFullPathName());
            return;
        }

        if (gridSlots.setDroppedImage == nullptr)
            return;

        const auto& image = picture.image;

        // The flag covers just the slot call and is down again before the repaint is requested.
        isReceivingImage = true;
        gridSlots.setDroppedImage (image);
        isReceivingImage = false;
        grid.repaint();
    }
}

bool acceptsFileDrag (const juce::StringArray& paths)
{
    if (paths.size() != 1)
        return false;

    const auto path = paths[0].toLowerCase();

    for (const auto& entry : extensionKinds)
        if (path.endsWith (entry.extension))
            return true;

    return false;
}

DroppedFileKind classifyDroppedPath (const juce::String& path)
{
    if (path.isEmpty())
        return DroppedFileKind::none;

    // Only the text from the last dot counts: "Song.MID" gives ".mid" and is a MIDI file, while
    // "take.mid.bak" gives ".bak" and is none.
    const auto extension = fileForPath (path).getFileExtension().toLowerCase();

    for (const auto& entry : extensionKinds)
        if (extension == entry.extension)
            return entry.kind;

    return DroppedFileKind::none;
}

void dropFilesOnGrid (const juce::StringArray& paths, juce::Component& grid, NoteGridEventModel& gridSlots,
                      const config::Languge* language, bool& isReceivingImage)
{
    // Indexing an empty StringArray gives an empty string, which classifies as none, so an empty
    // drop ends at the check below.
    const auto path = paths[0];
    const auto kind = classifyDroppedPath (path);

    if (kind == DroppedFileKind::none || kind == DroppedFileKind::audio)
        return;

    const auto file = fileForPath (path);

    switch (kind)
    {
        case DroppedFileKind::midiFile:
            if (file.existsAsFile())
                openMidiFile (file, grid);
            break;

        case DroppedFileKind::image:
            if (file.existsAsFile())
                takeImage (file, grid, gridSlots, language, isReceivingImage);
            break;

        case DroppedFileKind::phrasePackage:
        {
            // The slot gets a modifiable copy, so `file` stays as it is. The braces are needed
            // because the case labels below may not jump past an initialised variable.
            auto package = file;
            NoteGridEventModel::callIfBound (gridSlots.importPhrasePackage, package);
            break;
        }

        // Both have already returned above; they are listed so that the switch names every kind.
        case DroppedFileKind::none:
        case DroppedFileKind::audio:
            break;
    }
}

} // namespace pianoroll
