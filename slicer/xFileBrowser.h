#pragma once

#include "core/Languge3.h"
#include "core/MidiFile.h"
#include "core/NoteGridEventModel.h"
#include "slicer/CustomLookAndFeel_ScrollBar.h"
#include "slicer/myFileComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The MIDI file browser: the panel in which the user picks the file to slice.

    It holds the editor's one parsed ltMidi::MidiFile. Opening a file (a double-click, a file
    dropped on the grid, or the editor's start-up) parses it with the current bars per clip
    and announces it through onMidiFileLoaded; a file that does not parse leaves the current
    one in place and shows "Unable to open file: " and the path in the footer. A new bar count
    parses the same file again; a new track or clip offset is stored in the parsed file and
    announced again without parsing. A new file starts at its first track, except that the
    current file opened again by the editor (not by the user) keeps the track the editor
    restored into `midiFile`, when the file still has it: a reopened window then shows the
    track the user had chosen.

    Everything runs on the message thread; the framework lists folders on its own thread.
*/
class xFileBrowser final : public juce::Component,
                           public juce::FileBrowserListener,
                           public NoteGridEventModel,
                           public config::Languge3
{
public:
    /** `editor` gives the language service (by cross-casting it to config::Languge); it may
        be null, which leaves the texts empty and the library folder at the home folder. */
    explicit xFileBrowser (juce::Component* editor);
    ~xFileBrowser() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // juce::FileBrowserListener
    void selectionChanged() override {}
    void fileClicked (const juce::File& file, const juce::MouseEvent&) override;
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    /** The file patterns the list shows. */
    static constexpr const char* filePatterns = "*.mid;*.MID;*.midi;*.MIDI";

    juce::String currentFilePath;
    ltMidi::MidiFile midiFile;
    /** The file list's look: its scroll bars are faint black thumbs without a track. Declared
        before the list, which is destroyed first. */
    config::styleSheet::CustomLookAndFeel_ScrollBar scrollBarLook;
    std::unique_ptr<juce::WildcardFileFilter> fileFilter;
    std::unique_ptr<myFileComponent> fileComponent;
    juce::int32 barsPerClip = 1;
    bool openedByUser = false;

private:
    juce::String text (const char* textId) const;
    void open (const juce::File& file, bool byUser);
    void showClickedFile (const juce::File& file);
    void reparse (int bars);
    void selectTrack (int track);
    void setClipOffset (int offset);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xFileBrowser)
};
